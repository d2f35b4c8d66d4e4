// What a save costs over writing its bytes: a save into slot 2 of a late
// game in the bundled content (every scene of the house visited, its
// mini-games begun, every magic earned, a poison counting down, the main
// inventory full and an item in hand; every section gathered, the save
// document stored in the player's preferences, the preferences file replaced
// atomically), against serialising the same preferences document with
// pugixml and writing it the same way (temp file, fsync, rename, fsync of the
// folder) (the floor). Prints the ratio at the end.

#include "bench/GameBenchSetup.h"
#include "game/GMiniGameScene.h"
#include "game/OFlagsRegistry.h"
#include "rules/timers/OPoisonTimerController.h"
#include "rules/timers/OTimersManager.h"
#include "sdk/TEvent.h"
#include "sdk/TModalWindow.h"
#include "tools/panel/GInventory.h"
#include "tools/panel/GInventoryCell.h"

namespace {

bench::Game gGame;

TWindowManager* Wm() {
  return TWindowManager::GetInstance();
}

// Closes what a scene opens over the game (a tutorial, a hint) as its own
// button does.
void CloseModals() {
  for (TModalWindow* top = Wm()->GetTopModalWindow(); top && top->GetName() != "thegame";
       top = Wm()->GetTopModalWindow()) {
    Wm()->DoLuaString(top, "CloseWindow() unlockCurrentScene()");
    gGame.Beat(1);
    if (Wm()->GetTopModalWindow() == top) Wm()->PopModal(top);
  }
}

void Click(const TPoint& at) {
  TEvent event;
  event.point = at;
  for (uint32_t type : {TEvent::kMouseMove, TEvent::kMouseDown, TEvent::kMouseUp}) {
    event.type = type;
    Wm()->HandleEvent(event);
  }
  gGame.Beat(1);
}

// A game far along: what each section of the save holds grows with it.
bool PlayLateGame() {
  const char* const kScenes[] = {
      "hall",    "living_room",      "study",   "gallery", "parlour", "crypt",       "workshop",
      "lab",     "nursery",          "kitchen", "garden",  "pond",    "herb_garden", "pier",
      "harbour", "harbour_catapult", "tavern",  "tower",   "yard",    "attic"};
  for (const char* scene : kScenes) {
    if (!gGame.GoTo(scene)) std::fprintf(stderr, "bench_SaveBench: %s does not play\n", scene);
    gGame.Beat(60);
    CloseModals();
  }
  if (!gGame.GoTo("gallery")) return false;
  OFlagsRegistry::GetInstance()->SetValue("gift_of_travel", "true");
  OTimersManager::GetInstance()->GetPoison()->StartWithTime(3600);
  gGame.Beat(2);
  CloseModals();
  const char* const kItems[] = {"coin",   "ring",  "lamp",  "key",   "rope",   "apple",      "rock",
                                "letter", "flask", "stick", "spoon", "shears", "herb_bunch", "tower_plan"};
  GInventory* inventory = gGame.Window()->GetPanel()->GetMainInventory();
  size_t next = 0;
  for (GInventoryCell* cell : inventory->GetCells()) {
    if (next == sizeof kItems / sizeof *kItems) break;
    if (cell->GetItem()) continue;
    // Only the cells in sight take a click: the rest come into sight as
    // the first ones fill.
    inventory->SetFirstCell(std::min(cell->GetIndex(), inventory->GetLastFirstCell()));
    inventory->LayOut();
    GMiniGameScene::GiveExitItem(kItems[next++]);
    const TRect at = cell->GetWindowRect();
    Click(TPoint(float(at.left + at.Width() / 2), float(at.top + at.Height() / 2)));
  }
  GMiniGameScene::GiveExitItem("coin");
  return true;
}

void BM_SaveGame(benchmark::State& state) {
  if (!PlayLateGame()) {
    state.SkipWithError("the late game does not play");
    return;
  }
  int filled = 0;
  for (GInventoryCell* cell : gGame.Window()->GetPanel()->GetMainInventory()->GetCells())
    filled += cell->GetItem() ? 1 : 0;
  state.counters["inventory"] = filled;
  for (auto _ : state) gGame.Window()->SaveGame(2, "bench", true);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_SerialiseAndWriteFloor(benchmark::State& state) {
  bench::SerialiseAndWritePrefs(state, gGame);
}
BENCHMARK(BM_SerialiseAndWriteFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(gGame, argc, argv, [](bench::RatioReporter& r) {
    r.PrintRatio("BM_SaveGame", "BM_SerialiseAndWriteFloor");
  });
}
