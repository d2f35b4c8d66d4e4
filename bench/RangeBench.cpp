// What the shooting range's walls cost: one heartbeat plus one frame of the
// demo's range with its wall listed thirty times, against the same range
// with its one wall (the floor). A wall is never meant to be seen, so thirty
// of them should cost next to nothing over one. Prints the ratio at the end.
// `--benchmark_min_time=0.01` gives a short run.

#include "bench/GameBenchSetup.h"
#include "minigames/shooter/GShooterField.h"
#include "minigames/shooter/GShooterScene.h"
#include "sdk/TXmlNode.h"

namespace {

bench::Game gGame;

GShooterScene* Range() {
  return dynamic_cast<GShooterScene*>(gGame.Window()->GetCurrentScene());
}

// The range's state as the game has just read it, its first wall listed
// `walls` times and its tutorial left out, so the range plays at once.
bool ListWalls(int walls) {
  TXmlNode* state = OGame::GetInstance()->GetCurrentStateNode();
  TXmlNode* field = state ? state->GetChild("field") : nullptr;
  TXmlNode* masks = field ? field->GetChild("masks") : nullptr;
  if (!masks || masks->GetChildCount() == 0) return false;
  while (masks->GetChildCount() > 1) masks->RemoveChild(masks->GetChildAt(1));
  for (int i = 1; i < walls; ++i) masks->AdoptChild(masks->GetChildAt(0)->Clone());
  if (TXmlNode* tutorial = state->GetChild("tutorial")) state->RemoveChild(tutorial);
  return true;
}

// The range entered afresh with that many walls, and playing.
bool EnterRange(int walls) {
  if (Range() && !gGame.GoTo("tavern")) return false;
  gGame.Window()->GetCurrentScene()->GoToScene("range");
  if (!ListWalls(walls)) return false;
  for (int i = 0; i < 200; ++i) {
    GShooterScene* range = Range();
    if (range && range->GetState() == GScene::kActive)
      return range->GetField().GetMasks().size() == size_t(walls);
    gGame.Beat(1);
  }
  return false;
}

void BM_RangeFrame(benchmark::State& state) {
  const int walls = int(state.range(0));
  if (!EnterRange(walls)) {
    state.SkipWithError("the range does not play with its walls");
    return;
  }
  for (auto _ : state) {
    gGame.Beat(1);
    gGame.Draw();
  }
  state.counters["walls"] = walls;
}
// The one wall first: it is the floor of the thirty.
BENCHMARK(BM_RangeFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(gGame, argc, argv,
                     [](bench::RatioReporter& r) { r.PrintRatio("BM_RangeFrame/30", "BM_RangeFrame/1"); });
}
