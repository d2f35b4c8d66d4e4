// What saving and switching games cost as the saves pile up: the running
// game's save document holds 40 or 400 rows of other games' autosaves kept
// aside (each the running game's own save, under another game's number),
// and two games of the player's own to switch between, "A" and "B".
//
// - BM_QuickSave: a 't', the quick save written.
// - BM_FirstQuickSave: the same 't', the first after the saves are read
//   from the preference, as at a program start.
// - BM_Switch: the other game's named save loaded as the Escape menu's Load
//   game loads it: the room counted, the game left kept in its autosave
//   and the autosave and quick-save slots made the loaded game's (written
//   at once), the save loaded. The two games take turns.
// - BM_Floor: the preferences file as the game left it, serialised with
//   pugixml and written the same way (temp file, fsync, rename, fsync of
//   the folder): what any store of that document costs at the least.
//
// At the end it prints what 400 rows add to 40 for the saves and the
// switch, as a ratio of the 400-row floor.

#include "bench/GameBenchSetup.h"
#include "game/LuaBinding.h"
#include "game/OSaveData.h"
#include "sdk/TPrefs.h"
#include "sdk/TXmlNode.h"

namespace {

bench::Game gGame;

// The running game's autosave, as the rows and both games' saves copy it.
str gTemplate;
int gGameA = 0;
// The name a move aside gives game A's autosave.
str gAsideA;
const int kGameB = 900000;
const int kSlotA = 2;
const int kSlotB = 3;

// `save` (a whole <save> element) under another slot, name and game.
str Retag(const str& save, int slot, const str& name, int game, const char* aside) {
  TXmlNode node;
  node.ParseString(save, "bench save");
  node.SetAttribute("save_name", name);
  node.SetAttribute("ind", str::format("%d", slot));
  node.SetAttribute("game", str::format("%d", game));
  if (aside) node.SetAttribute("aside", aside);
  return node.AsString();
}

// The document with `rows` rows kept aside, game A playing from its own
// autosave, both games' named saves in slots 2 and 3.
void Setup(int rows) {
  OSaveData* data = OSaveData::GetInstance();
  if (gTemplate.empty()) {
    gGame.Window()->SaveGame(OSaveData::kAutosaveSlot, OSaveData::SlotName(OSaveData::kAutosaveSlot), true);
    gGameA = gGame.Window()->GetGameId();
    gTemplate = data->FindSave(OSaveData::kAutosaveSlot)->AsString();
    gAsideA = data->AsideName(OSaveData::kAutosaveSlot);
  }
  const str numberA = str::format(" %d,", gGameA);
  str doc = "<save_data>";
  doc += Retag(gTemplate, OSaveData::kAutosaveSlot, "Autosave", gGameA, nullptr);
  doc += Retag(gTemplate, kSlotA, "A hall", gGameA, nullptr);
  doc += Retag(gTemplate, kSlotB, "B hall", kGameB, nullptr);
  for (int i = 0; i < rows; ++i) {
    const int game = 1000 + i;
    // Named as a move names it, so every row is trusted as kept aside.
    str name = gAsideA;
    const size_t at = name.find(numberA);
    if (at != str::npos) name.replace(at, numberA.size(), str::format(" %d,", game));
    doc += Retag(gTemplate, kSlotB + 1 + i, name, game, "0");
  }
  doc += "</save_data>";
  OUsersManager::GetInstance()->GetPrefs()->SetStr(OSaveData::kPrefKey, doc, 0, true);
  data->Reload();
  // Game A again, from its named save: the window plays it.
  gGame.Window()->LoadGame(kSlotA);
  gGame.Beat(2);
}

// The switch as the Escape menu's Load game makes it: the room counted,
// then, as GGameWnd::LeaveThen runs them, the game left kept with the
// load's moves, written once, and the save loaded.
void Switch(int slot) {
  GGameWnd* wnd = gGame.Window();
  if (GGameWnd::PlanTakeOver(slot, wnd, true).rowsMissing > 0) return;
  if (!wnd->HoldsAnotherGamesSave(slot)) return;
  // The load window's own Lua name, which the leave calls: no load window
  // is open here.
  struct LoadWindow {
    void loadIntoGame(int at) { gGame.Window()->LoadGame(at, true); }
  };
  static LoadWindow loadWindow;
  BindLuaMember("loadIntoGame", &loadWindow, &LoadWindow::loadIntoGame);
  wnd->LeaveThen(str::format("function() loadIntoGame(%d) end", slot), "nil", slot);
}

void QuickSave() {
  gGame.Window()->SaveGame(OSaveData::kQuickSaveSlot, OSaveData::SlotName(OSaveData::kQuickSaveSlot), true);
}

void BM_QuickSave(benchmark::State& state) {
  Setup(int(state.range(0)));
  for (auto _ : state) QuickSave();
  state.counters["bytes"] = double(OSaveData::ReadPreference().size());
}
BENCHMARK(BM_QuickSave)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_FirstQuickSave(benchmark::State& state) {
  Setup(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // The saves read from the preference as the main menu reads them at a
    // program start: nothing of an earlier store is known.
    OSaveData::DeleteInstance();
    OSaveData::GetInstance()->Load();
    state.ResumeTiming();
    QuickSave();
  }
  state.counters["bytes"] = double(OSaveData::ReadPreference().size());
}
BENCHMARK(BM_FirstQuickSave)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_Switch(benchmark::State& state) {
  Setup(int(state.range(0)));
  // Once each way first: from then on each game has its autosave to bring
  // back, as in play.
  Switch(kSlotB);
  Switch(kSlotA);
  bool toB = true;
  for (auto _ : state) {
    Switch(toB ? kSlotB : kSlotA);
    state.PauseTiming();
    // The loaded scene fades in between one switch and the next.
    gGame.Beat(2);
    toB = !toB;
    state.ResumeTiming();
  }
  if (gGame.Window()->GetGameId() != (toB ? gGameA : kGameB)) state.SkipWithError("the games did not switch");
}
BENCHMARK(BM_Switch)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_Floor(benchmark::State& state) {
  Setup(int(state.range(0)));
  bench::SerialiseAndWritePrefs(state, gGame);
}
BENCHMARK(BM_Floor)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// What 400 rows add to 40, as a ratio of the 400-row floor.
void PrintGrowth(const bench::RatioReporter& r, const char* name) {
  const std::string small = std::string(name) + "/40", large = std::string(name) + "/400";
  auto get = [](const std::map<std::string, double>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? -1.0 : it->second;
  };
  const double floorReal = get(r.real, "BM_Floor/400"), floorCpu = get(r.cpu, "BM_Floor/400");
  if (get(r.real, small) < 0 || get(r.real, large) < 0 || floorReal <= 0 || floorCpu <= 0) return;
  std::printf("%s, 400 rows over 40 / floor at 400: %.2f real, %.2f CPU\n", name,
              (get(r.real, large) - get(r.real, small)) / floorReal,
              (get(r.cpu, large) - get(r.cpu, small)) / floorCpu);
}

}  // namespace

int main(int argc, char** argv) {
  return bench::Main(gGame, argc, argv, [](bench::RatioReporter& r) {
    PrintGrowth(r, "BM_QuickSave");
    PrintGrowth(r, "BM_FirstQuickSave");
    PrintGrowth(r, "BM_Switch");
  });
}
