// The per-player save document and the mini-game registry.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "ShellTestUtil.h"
#include "game/ONotices.h"
#include "sdk/TPlatform.h"
#include "sdk/TPrefs.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "sdk/TXmlNode.h"

namespace {
class SaveDataTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    users = OUsersManager::Create();
    users->CreateNewUser("Ada");
    users->CreateNewUser("Bo");
    users->SetCurrentUser(0);
  }
  TPrefs* prefs() { return users->GetPrefs(); }
  str Pref(int user) { return prefs()->GetStr("save", "(unset)", user); }
  void Save(int slot, const str& name) {
    OSaveData::GetInstance()->CreateSave(slot, name);
    ASSERT_TRUE(OSaveData::GetInstance()->Store());
  }
  OUsersManager* users = nullptr;
};
}  // namespace

TEST_F(SaveDataTest, SavingASlotAgainMovesItToTheEnd) {
  Save(3, "first");
  Save(0, "Autosave");
  Save(3, "second");
  EXPECT_EQ(Compact(Pref(0)),
            "<save_data><save save_name=\"Autosave\" ind=\"0\"/><save save_name=\"second\" "
            "ind=\"3\"/></save_data>");
  EXPECT_EQ(OSaveData::GetInstance()->GetSaveNames(), (std::vector<str>{"Autosave", "", "", "second"}));
  ASSERT_NE(OSaveData::GetInstance()->FindSave(3), nullptr);
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(3)->GetAttribute("save_name"), "second");
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(1), nullptr);
}

TEST_F(SaveDataTest, SlotsThatCannotBeBelievedAreNeverLoadedNorReplaced) {
  const str odd =
      "<save save_name=\"blank\" ind=\"\"/><save save_name=\"huge\" ind=\"99999999\"/>"
      "<save save_name=\"neg\" ind=\"-2\"/><save save_name=\"word\" ind=\"x\"/>"
      "<save save_name=\"tail\" ind=\"1x\"/><save save_name=\"zero\" ind=\"01\"/>"
      "<save save_name=\"plus\" ind=\"+1\"/><save save_name=\"none\"/>";
  prefs()->SetStr("save", "<save_data>" + odd + "<save save_name=\"one\" ind=\"1\"/></save_data>", 0);
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(0), nullptr) << "an empty ind is not slot 0";
  EXPECT_FALSE(OSaveData::HasSave(0));
  EXPECT_TRUE(OSaveData::HasSave(1));
  EXPECT_EQ(OSaveData::GetInstance()->GetSaveNames(), (std::vector<str>{"", "one"}));
  // What a load refuses, a save leaves alone.
  Save(0, "Autosave");
  Save(1, "quick");
  EXPECT_EQ(Compact(Pref(0)), "<save_data>" + odd +
                                  "<save save_name=\"Autosave\" ind=\"0\"/><save save_name=\"quick\" "
                                  "ind=\"1\"/></save_data>");
}

// A slot written by a later version or by hand, with names this version
// would not make: saves of other slots write it back as it was read.
TEST_F(SaveDataTest, AForeignSlotNeitherStopsSavesNorChanges) {
  const str foreign =
      "<save save_name=\"later\" ind=\"5\"><ext:data v=\"1\"><caf\xc3\xa9 "
      "\xc3\xa9t\xc3\xa9=\"x\"/></ext:data>"
      "<notes><![CDATA[ ]]><n/></notes></save>";
  prefs()->SetStr("save", "<save_data>" + foreign + "</save_data>", 0);
  Save(1, "quick");
  Save(0, "Autosave");
  TXmlNode stored;
  ASSERT_TRUE(stored.ParseString(Pref(0)));
  TXmlNode expected;
  ASSERT_TRUE(expected.ParseString(foreign));
  ASSERT_EQ(stored.GetChildCount(), 3u);
  EXPECT_TRUE(stored.GetChildAt(0)->SameTreeAs(expected)) << Pref(0);
  EXPECT_EQ(OSaveData::GetInstance()->GetSaveNames(),
            (std::vector<str>{"Autosave", "quick", "", "", "", "later"}));
}

// A game's quick save or autosave moved aside is named by its game, its
// place and its kind, so that the load window never lists two games' saves
// alike; a name already taken is numbered on.
TEST_F(SaveDataTest, ASaveMovedAsideSaysWhichGameAndWhere) {
  TPlatform::GetInstance()->GetStringTable()->Set("place_hall_test", "The hall");
  auto save = [](int slot, const char* game, const char* scene) {
    str text = str::format("<save save_name=\"n\" ind=\"%d\"", slot);
    if (*game) text += str::format(" game=\"%s\"", game);
    text += ">";
    if (*scene) text += str::format("<current_scene id=\"%s\"/>", scene);
    return text + "</save>";
  };
  const struct {
    str others;  // the document's other saves
    int slot;
    const char *game, *scene, *name;
  } cases[] = {
      {"", 1, "3", "hall_test", "Game 3, The hall (quick)"},
      {"", 0, "12", "north_tower", "Game 12, North tower (auto)"},
      {"", 1, "", "hall_test", "Old game, The hall (quick)"},
      {"", 1, "x", "", "Old game, Somewhere (quick)"},
      {"<save save_name=\"Game 3, The hall (quick)\" ind=\"2\"/>", 1, "3", "hall_test",
       "Game 3, The hall (quick) (2)"},
      {"<save save_name=\"Game 3, The hall (quick)\" ind=\"2\"/>"
       "<save save_name=\"Game 3, The hall (quick) (2)\" ind=\"5\"/>",
       1, "3", "hall_test", "Game 3, The hall (quick) (3)"},
  };
  for (const auto& c : cases) {
    prefs()->SetStr("save", "<save_data>" + c.others + save(c.slot, c.game, c.scene) + "</save_data>", 0);
    EXPECT_EQ(OSaveData::GetInstance()->AsideName(c.slot), c.name) << c.others;
  }
}

// A marker of a save kept aside that no move can have made (a damaged
// document) costs only that marker: the save stays a row of its own under
// its name, never deleted, renamed or taken for its game's own, while the
// game's true saves move as ever. Each row: slot:name, and "*" plus the
// kind where a save is marked.
TEST_F(SaveDataTest, ADamagedAsideMarkerCostsOnlyItsOwnSave) {
  auto save = [](int slot, int game, const char* name, const char* aside = nullptr) {
    str text = str::format("<save save_name=\"%s\" ind=\"%d\" game=\"%d\"", name, slot, game);
    if (aside) text += str::format(" aside=\"%s\"", aside);
    return text + "/>";
  };
  auto rows = [] {
    std::vector<str> rows;
    const TXmlNode* doc = OSaveData::GetInstance()->GetDocument();
    for (size_t i = 0; i < doc->GetChildCount(); ++i) {
      const TXmlNode* s = doc->GetChildAt(i);
      str row = s->GetAttribute("ind") + ":" + s->GetAttribute("save_name");
      if (s->HasAttribute("aside")) row += "*" + s->GetAttribute("aside");
      rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    str joined;
    for (const str& row : rows) joined += (joined.empty() ? "" : " | ") + row;
    return joined;
  };
  const struct {
    const char* what;
    str saves;
    int game;  // the slots are made this game's
    str after;
  } cases[] = {
      {"a hand save marked, its game moving aside",
       save(0, 3, "Autosave") + save(1, 3, "Quick save") + save(2, 3, "Mine", "1"), 4,
       "2:Mine | 3:Game 3, Somewhere (auto)*0 | 4:Game 3, Somewhere (quick)*1"},
      {"a hand save marked, its game coming back", save(0, 4, "Autosave") + save(2, 3, "Mine", "1"), 3,
       "2:Mine | 3:Game 4, Somewhere (auto)*0"},
      {"two of one game and kind",
       save(0, 4, "Autosave") + save(2, 3, "Game 3, Somewhere (quick)", "1") +
           save(3, 3, "Game 3, Somewhere (quick) (2)", "1"),
       3, "2:Game 3, Somewhere (quick) | 3:Game 3, Somewhere (quick) (2) | 4:Game 4, Somewhere (auto)*0"},
      {"one of the game holding that slot",
       save(1, 3, "Quick save") + save(2, 3, "Game 3, Somewhere (quick)", "1"), 4,
       "2:Game 3, Somewhere (quick) | 3:Game 3, Somewhere (quick) (2)*1"},
      {"a kind no move writes", save(0, 4, "Autosave") + save(2, 3, "Game 3, Somewhere (quick)", "7"), 3,
       "2:Game 3, Somewhere (quick) | 3:Game 4, Somewhere (auto)*0"},
      // A save of no game known could never come back with its game.
      {"an older build's autosave moving aside", save(0, 0, "Autosave"), 4, "2:Old game, Somewhere (auto)"},
      // What a move made comes back, numbered or not.
      {"true ones",
       save(0, 4, "Autosave") + save(2, 3, "Game 3, Somewhere (quick) (2)", "1") +
           save(3, 3, "Game 3, Somewhere (auto)", "0"),
       3, "0:Autosave | 1:" + OSaveData::SlotName(1) + " | 2:Game 4, Somewhere (auto)*0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prefs()->SetStr("save", "<save_data>" + c.saves + "</save_data>", 0);
    ASSERT_TRUE(OSaveData::GetInstance()->TakeSlotsFor({c.game, false}));
    OSaveData::GetInstance()->Reload();
    EXPECT_EQ(rows(), c.after);
    // What the move stored is the document as it stands, whole.
    EXPECT_EQ(Pref(0), OSaveData::GetInstance()->GetDocument()->AsString());
  }
}

// The kind's words a name ends with as the names of saves moved aside end,
// as the string table writes them: after the game and the place, or before
// them when a content tree puts the kind first; words with no letter or
// digit mark nothing.
TEST_F(SaveDataTest, ANameEndingAsAKeptAsideSaveIsTold) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  const struct {
    const char *autosave, *quick;  // the two kinds' words; null: the game's own
    const char *name, *mark;
  } cases[] = {
      {nullptr, nullptr, "Trip (auto)", "(auto)"},
      {nullptr, nullptr, " game 1, HALL  (Quick) (2) ", "(quick)"},
      {nullptr, nullptr, "Trip (auto) (02)", ""},
      {nullptr, nullptr, "Hall (auto) notes", ""},
      {nullptr, nullptr, "Autos", ""},
      {"%s, %s.", "Quick: %s, %s", "My save.", ""},
      {"%s, %s.", "Quick: %s, %s", "quick:  hall", "Quick:"},
      {"Kept aside", "Quick: %s, %s", "kept  ASIDE", "Kept aside"},
      // Spaces of any script fold as spaces; what shows nothing is nothing.
      {nullptr, nullptr, "Hall\u00a0(auto)", "(auto)"},
      {nullptr, nullptr, "Hall (au\u200bto)", "(auto)"},
      {nullptr, nullptr, "Hall (quick)\u2060", "(quick)"},
      {nullptr, nullptr, "Trip (auto)\u3000(2)", "(auto)"},
      {"Kept aside", "Quick: %s, %s", "kept\u2003\ufeffaside", "Kept aside"},
      {nullptr, nullptr, "Hall (auto\u0301)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    strings->Set("save_aside_autosave", c.autosave ? c.autosave : "%s, %s (auto)");
    strings->Set("save_aside_quicksave", c.quick ? c.quick : "%s, %s (quick)");
    EXPECT_EQ(OSaveData::AsideMarkOf(c.name), c.mark);
  }
  strings->Set("save_aside_autosave", "%s, %s (auto)");
  strings->Set("save_aside_quicksave", "%s, %s (quick)");
}

// A name reads as the autosave's or the quick save's by its letters and
// digits alone, so no name typed passes for the game's own in Load game:
// spaces of any script and characters that show nothing count as nothing.
// Letters of other scripts, and bytes that are no UTF-8 character, count
// as letters.
TEST_F(SaveDataTest, ANameIsTheGamesOwnByItsLettersAlone) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  const str quick = strings->GetString("quicksave");
  strings->Set("quicksave", "Quick save");
  const struct {
    const char* name;
    int slot;
  } cases[] = {
      {"QUICK-SAVE", OSaveData::kQuickSaveSlot},
      {"Quick\u00a0save", OSaveData::kQuickSaveSlot},
      {"Quick\u3000save", OSaveData::kQuickSaveSlot},
      {"Auto\u200bsave", OSaveData::kAutosaveSlot},
      {"\ufeffAuto\u00adsave\u2060", OSaveData::kAutosaveSlot},
      {"Quick\U000e0020save", OSaveData::kQuickSaveSlot},
      {"Quicksaves", -1},
      {"Autosave\u0301", -1},
      {"Быстрое сохранение", -1},
      // No character: a lone byte, a no-break space cut short, one overlong.
      {"Quick\xa0save", -1},
      {"Quick\xc2 save", -1},
      {"Quick\xe0\x82\xa0save", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(OSaveData::SlotNamed(c.name), c.slot) << c.name;
  strings->Set("quicksave", quick);
}

// Only a marker a move can have made makes a save a row kept aside, which
// the save window does not offer to keep the name of: a hand save marked,
// one of a game holding that slot, two of one game and kind, and markers
// on the game's own slots are rows like any other.
TEST_F(SaveDataTest, OnlyTrueMarkersMakeRowsKeptAside) {
  prefs()->SetStr("save",
                  R"(<save_data><save save_name="Autosave" ind="0" game="5" aside="0"/>)"
                  R"(<save save_name="Quick save" ind="1" game="5" aside="1"/>)"
                  R"x(<save save_name="Game 3, Somewhere (quick)" ind="2" game="3" aside="1"/>)x"
                  R"(<save save_name="Mine" ind="3" game="4" aside="0"/>)"
                  R"x(<save save_name="Game 5, Somewhere (auto)" ind="4" game="5" aside="0"/>)x"
                  R"x(<save save_name="Game 6, Somewhere (auto)" ind="5" game="6" aside="0"/>)x"
                  R"x(<save save_name="Game 6, Somewhere (auto) (2)" ind="6" game="6" aside="0"/>)x"
                  R"x(<save save_name="Game 7, Somewhere (auto) (2)" ind="7" game="7" aside="0"/>)x"
                  "</save_data>",
                  0);
  EXPECT_EQ(OSaveData::GetAsideSlots(),
            (std::vector<bool>{false, false, true, false, false, false, false, true}));
}

// A new game's number is one no save and no last game holds: one above the
// largest, and where the largest is an int's last, the least one free, so
// a new game never takes an earlier one's saves for its own.
TEST_F(SaveDataTest, ANewGameTakesANumberNoGameHolds) {
  auto saves = [](std::initializer_list<const char*> games) {
    str text;
    int slot = OSaveData::kFirstWindowSlot;
    for (const char* game : games)
      text += str::format(R"(<save save_name="s" ind="%d" game="%s"/>)", slot++, game);
    return text;
  };
  const struct {
    const char* lastGame;
    str saves;
    int id;
  } cases[] = {
      {"", "", 1},
      {"", saves({"3", "5"}), 6},
      {"7", saves({"3"}), 8},
      {"2147483647", "", 1},
      {"2147483647", saves({"1", "2", "4"}), 3},
      {"", saves({"2147483647", "2", "1", "1"}), 3},
      // Numbers the game never writes hold none.
      {"x", saves({"01", "-3", "1x", "2147483648"}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(str::format("last game \"%s\", %s", c.lastGame, c.saves.c_str()));
    prefs()->SetStr("save",
                    str::format(R"(<save_data last_game="%s">)", c.lastGame) + c.saves + "</save_data>", 0);
    EXPECT_EQ(OSaveData::GetInstance()->NewGameId(), c.id);
  }
}

// A document changed behind the one in memory, a save edited in place or
// the whole replaced, is read again before the next store: no save is
// written from a copy of its own that is no longer what is stored.
TEST_F(SaveDataTest, AStoreWritesWhatChangedAndNothingStale) {
  Save(2, "two");
  Save(3, "three");
  str edited = Pref(0);
  const size_t at = edited.find(R"(save_name="two")");
  ASSERT_NE(at, str::npos);
  edited.insert(at, R"(note="changed" )");
  prefs()->SetStr("save", edited, 0);
  Save(5, "five");
  EXPECT_EQ(Compact(Pref(0)),
            R"(<save_data><save note="changed" save_name="two" ind="2"/><save save_name="three" ind="3"/>)"
            R"(<save save_name="five" ind="5"/></save_data>)");
  prefs()->SetStr("save", R"(<save_data><save save_name="other" ind="4"/></save_data>)", 0);
  Save(5, "five");
  EXPECT_EQ(Compact(Pref(0)),
            R"(<save_data><save save_name="other" ind="4"/><save save_name="five" ind="5"/></save_data>)");
}

// Stores made while a batch lives reach the disk once, when the last batch
// goes; a write that fails then is told.
TEST_F(SaveDataTest, ABatchWritesItsStoresOnce) {
  const str path = prefs()->GetPath();
  auto stored = [&path] {
    return TPrefs::ReadOnly(path.substr(0, path.rfind('/'))).GetStr("save", "(unset)", 0);
  };
  Save(2, "before");
  {
    OSaveData::Batch outer;
    {
      OSaveData::Batch inner;
      Save(3, "held");
    }
    Save(4, "held too");
    EXPECT_EQ(stored().find("held"), str::npos);
    EXPECT_NE(Pref(0).find("held too"), str::npos);
  }
  EXPECT_EQ(stored(), Pref(0));
  // A folder where the temp file must go: the write at the end fails.
  const str blocker = prefs()->GetPath() + ".tmp";
  ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
  ONotices::Clear();
  {
    OSaveData::Batch batch;
    Save(5, "lost");
  }
  rmdir(blocker.c_str());
  EXPECT_EQ(stored().find("lost"), str::npos);
  // Nor is it held as saved, where the next write would take it to disk.
  EXPECT_EQ(Pref(0), stored());
  EXPECT_EQ(OSaveData::GetInstance()->GetDocument()->AsString().find("lost"), str::npos);
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(5), nullptr);
  EXPECT_EQ(ONotices::GetPendingCount(), 1u);
  EXPECT_EQ(ONotices::PeekText(), "The game could not be saved");
}

// A write refused while a batch lives (an option's, say) took back what
// the batch had stored by then: the batch answers false even when its own
// write lands afterwards, and the saves are the disk's.
TEST_F(SaveDataTest, ABatchAnswersFalseWhenAWriteWithinItWasRefused) {
  const str path = prefs()->GetPath();
  const str blocker = path + ".tmp";
  Save(2, "before");
  const str kept = Pref(0);
  {
    OSaveData::Batch batch;
    Save(3, "held");
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    EXPECT_FALSE(prefs()->SetInt("musiclevel", 500, 0, true));
    rmdir(blocker.c_str());
    EXPECT_FALSE(batch.End());
  }
  EXPECT_EQ(TPrefs::ReadOnly(path.substr(0, path.rfind('/'))).GetStr("save", "(unset)", 0), kept);
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(3), nullptr);
  // The next batch starts clean.
  OSaveData::Batch batch;
  Save(4, "landed");
  EXPECT_TRUE(batch.End());
}

// Whose a save is, by one rule: a game's number, or, for a game taken up
// from an older build's save in the autosave or quick-save slot, a save of
// no game known there. With no game running, the two slots are the last
// game's and a row is another game's.
TEST_F(SaveDataTest, OneRuleTellsWhoseASaveIs) {
  prefs()->SetStr(
      "save",
      R"(<save_data><save save_name="Autosave" ind="0"/><save save_name="Quick save" ind="1" game="4"/>)"
      R"(<save save_name="Mine" ind="2" game="3"/><save save_name="Old" ind="3"/></save_data>)",
      0);
  OSaveData* data = OSaveData::GetInstance();
  const struct {
    OSaveData::Owner owner;
    bool another[5];  // by slot; 4 is empty
  } cases[] = {
      {{0, false}, {false, false, true, true, false}},
      {{3, false}, {true, true, false, true, false}},
      {{4, false}, {true, false, true, true, false}},
      {{3, true}, {false, true, false, true, false}},
  };
  for (const auto& c : cases)
    for (int slot = 0; slot < 5; ++slot)
      EXPECT_EQ(data->HoldsAnotherGamesSave(slot, c.owner), c.another[slot])
          << "game " << c.owner.game << (c.owner.unnumbered ? " (older build's)" : "") << ", slot " << slot;
}

// Left for another game's save that stands in slot 0 (its move refused
// earlier), a game takes the slots before it writes its autosave there,
// and the load then takes them back: the room counted is what those moves
// need, the rows the game left frees as its own come back counted too.
TEST_F(SaveDataTest, ALeaveThatTakesTheSlotsFirstIsCountedAsItWillBeMade) {
  // Game 2 holds the slots; game 1 plays, kept aside or not.
  auto document = [](bool keptAside, int free) {
    str doc =
        R"(<save_data><save save_name="Autosave" ind="0" game="2"/><save save_name="Quick save" ind="1" game="2"/>)";
    int row = OSaveData::kFirstWindowSlot;
    if (keptAside) {
      doc +=
          str::format(R"x(<save save_name="Game 1, Somewhere (auto)" ind="%d" game="1" aside="0"/>)x", row++);
      doc += str::format(R"x(<save save_name="Game 1, Somewhere (quick)" ind="%d" game="1" aside="1"/>)x",
                         row++);
    }
    for (; row <= OSaveData::kLastSlot - free; ++row)
      doc += str::format(R"(<save save_name="Old %d" ind="%d" game="98"/>)", row, row);
    return doc + "</save_data>";
  };
  const struct {
    bool keptAside;
    int free;
    int missing;
  } cases[] = {
      // Game 1's two rows are freed as they come back, and taken again.
      {true, 0, 0},
      // Game 2's two saves need two rows before game 1's autosave goes.
      {false, 1, 1},
      {false, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(str::format("%s, %d free", c.keptAside ? "kept aside" : "none aside", c.free));
    prefs()->SetStr("save", document(c.keptAside, c.free), 0);
    EXPECT_EQ(OSaveData::GetInstance()
                  ->PlanTakeSlotsFor(OSaveData::kAutosaveSlot, {1, false}, true, false)
                  .rowsMissing,
              c.missing);
  }
}

// The slots taken by a game while the disk refuses are claimed: the next
// write that lands carries the moves and the last game, whatever makes it,
// and a write after that has nothing left to carry.
TEST_F(SaveDataTest, MovesTheDiskRefusedGoWithTheNextWriteThatLands) {
  const str path = prefs()->GetPath();
  const str blocker = path + ".tmp";
  auto onDisk = [&path] { return TPrefs::ReadOnly(path.substr(0, path.rfind('/'))).GetStr("save", "", 0); };
  // Game 2 holds the slots; game 1's autosave and quick save are kept aside.
  const str document =
      R"(<save_data last_game="2"><save save_name="Autosave" ind="0" game="2"/>)"
      R"(<save save_name="Quick save" ind="1" game="2"/>)"
      R"x(<save save_name="Game 1, Somewhere (auto)" ind="2" game="1" aside="0"/>)x"
      R"x(<save save_name="Game 1, Somewhere (quick)" ind="3" game="1" aside="1"/></save_data>)x";
  // Each save keeps its place in the document as it moves.
  const str taken =
      R"x(<save_data last_game="1"><save save_name="Game 2, Somewhere (auto)" ind="2" game="2" aside="0"/>)x"
      R"x(<save save_name="Game 2, Somewhere (quick)" ind="3" game="2" aside="1"/>)x"
      R"(<save save_name="Autosave" ind="0" game="1"/><save save_name=")" +
      OSaveData::SlotName(1) + R"(" ind="1" game="1"/></save_data>)";
  const struct {
    const char* what;
    std::function<bool()> write;
  } writes[] = {
      {"an option", [this] { return prefs()->SetInt("musiclevel", 400, 0, true); }},
      {"a save by name",
       [] {
         OSaveData::GetInstance()->CreateSave(5, "Named", 1);
         return OSaveData::GetInstance()->Store();
       }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    prefs()->SetStr("save", document, 0);
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    EXPECT_FALSE(OSaveData::GetInstance()->TakeSlotsFor({1, false}));
    EXPECT_FALSE(w.write());
    rmdir(blocker.c_str());
    EXPECT_EQ(Compact(onDisk()), Compact(document));
    EXPECT_EQ(Compact(Pref(0)), Compact(document)) << "the saves in memory are not the disk's";
    ASSERT_TRUE(w.write());
    str expected = Compact(taken);
    if (str(w.what) == "a save by name")
      expected.insert(expected.size() - str("</save_data>").size(),
                      R"(<save save_name="Named" ind="5" game="1"/>)");
    EXPECT_EQ(Compact(onDisk()), expected);
    EXPECT_EQ(Compact(Pref(0)), expected);
    // Settled: a hand's edit stays as it is through the next write.
    prefs()->SetStr("save", document, 0);
    EXPECT_EQ(Compact(onDisk()), Compact(document));
  }
}

// A game taken up from an older build's saves in the two slots owns them
// in memory only until a write lands: that write numbers them as the
// game's, so the next window, Continue and 'x' know them by the number.
// A refused write leaves the numbering owed.
TEST_F(SaveDataTest, AGameTakenUpFromAnOlderBuildsSavesNumbersThemWithItsFirstWrite) {
  const str path = prefs()->GetPath();
  const str blocker = path + ".tmp";
  auto onDisk = [&path] { return TPrefs::ReadOnly(path.substr(0, path.rfind('/'))).GetStr("save", "", 0); };
  const str older = R"(<save_data><save save_name="Autosave" ind="0"/><save save_name="Quick save" ind="1"/>)"
                    R"(<save save_name="Mine" ind="2"/></save_data>)";
  prefs()->SetStr("save", older, 0);
  OSaveData* data = OSaveData::GetInstance();
  data->Reload();  // as the game has, taking them up
  data->Claim({7, true});
  ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
  EXPECT_FALSE(prefs()->SetInt("musiclevel", 400, 0, true));
  rmdir(blocker.c_str());
  EXPECT_EQ(Compact(onDisk()), Compact(older));
  EXPECT_EQ(data->OwedGame().game, 7);
  ASSERT_TRUE(prefs()->SetInt("musiclevel", 300, 0, true));
  // A row of no game known is no game's: the save window's saves were
  // never the two slots' game's.
  const str numbered =
      R"(<save_data last_game="7"><save save_name="Autosave" ind="0" game="7"/>)"
      R"(<save save_name="Quick save" ind="1" game="7"/><save save_name="Mine" ind="2"/></save_data>)";
  EXPECT_EQ(Compact(onDisk()), Compact(numbered));
  EXPECT_EQ(data->OwedGame().game, 0);
  EXPECT_FALSE(data->HoldsAnotherGamesSave(1, {7, false}));
}

// Whose game a start from the title goes on as: the save's number, else
// the number the other slot's save carries (a game taken up from an older
// build's saves, which an earlier build numbered only where it wrote),
// else none yet; the game owed, whose moves the disk refused, is itself.
TEST_F(SaveDataTest, AStartFromTheSlotsGoesOnAsTheGameTheyHold) {
  const struct {
    const char* slots;
    int slot;
    int game;
    bool unnumbered;
  } cases[] = {
      {R"(<save ind="0" game="5"/><save ind="1" game="5"/>)", 1, 5, false},
      {R"(<save ind="0" game="5"/><save ind="1" game="6"/>)", 0, 5, false},
      {R"(<save ind="0" game="5"/><save ind="1"/>)", 1, 5, true},
      {R"(<save ind="0" game="5"/><save ind="1"/>)", 0, 5, true},
      {R"(<save ind="0"/><save ind="1"/>)", 0, 0, true},
      {R"(<save ind="0"/>)", 0, 0, true},
      {R"(<save ind="1" game="5"/>)", 1, 5, false},
      {R"(<save ind="0"/><save ind="1"/><save ind="2" game="3"/>)", 2, 3, false},
      {R"(<save ind="0"/><save ind="2"/>)", 2, 0, false},
  };
  OSaveData* data = OSaveData::GetInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(str::format("%s, slot %d", c.slots, c.slot));
    prefs()->SetStr("save", str("<save_data>") + c.slots + "</save_data>", 0);
    const OSaveData::Owner owner = data->TakenUpOwner(c.slot);
    EXPECT_EQ(owner.game, c.game);
    EXPECT_EQ(owner.unnumbered, c.unnumbered);
  }
  // Game 9, taken up from them, claimed them while the disk refused.
  const str blocker = prefs()->GetPath() + ".tmp";
  prefs()->SetStr("save", R"(<save_data><save ind="0"/><save ind="1"/></save_data>)", 0);
  ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
  data->Reload();
  data->Claim({9, true});
  EXPECT_FALSE(prefs()->SetInt("musiclevel", 400, 0, true));
  rmdir(blocker.c_str());
  EXPECT_EQ(data->TakenUpOwner(1).game, 9);
  EXPECT_TRUE(data->TakenUpOwner(1).unnumbered);
}

// While the moves of the game played last are owed, the disk's slots hold
// another game's saves: Continue and 'x' follow the game owed, wherever
// its saves stand, and say truly when it has none. Another player's own
// saves decide for them; back to the first player, the game is still owed.
TEST_F(SaveDataTest, ContinueAndTheQuickSaveFollowTheGameOwed) {
  const str blocker = prefs()->GetPath() + ".tmp";
  OSaveData* data = OSaveData::GetInstance();
  const struct {
    const char* rows;
    int continued;
    int quick;
  } cases[] = {
      {R"x(<save save_name="Game 1, Somewhere (auto)" ind="2" game="1" aside="0"/>)x"
       R"x(<save save_name="Game 1, Somewhere (quick)" ind="3" game="1" aside="1"/>)x"
       R"(<save save_name="Trip" ind="4" game="1"/>)",
       4, 3},
      {R"x(<save save_name="Trip" ind="4" game="1"/><save save_name="Game 1, Somewhere (auto)" ind="2" game="1" aside="0"/>)x",
       2, -1},
      {R"(<save save_name="Other" ind="4" game="3"/>)", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    prefs()->SetStr("save",
                    str(R"(<save_data last_game="2"><save save_name="Autosave" ind="0" game="2"/>)") +
                        R"(<save save_name="Quick save" ind="1" game="2"/>)" + c.rows + "</save_data>",
                    0);
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    EXPECT_FALSE(data->TakeSlotsFor({1, false}));
    rmdir(blocker.c_str());
    EXPECT_EQ(OSaveData::ContinueSlot(), c.continued);
    EXPECT_EQ(data->QuickSaveSlotOf(data->OwedGame()), c.quick);
    users->SetCurrentUser(1);
    EXPECT_EQ(data->OwedGame().game, 0);
    EXPECT_EQ(OSaveData::ContinueSlot(), -1);
    users->SetCurrentUser(0);
    EXPECT_EQ(OSaveData::ContinueSlot(), c.continued);
    EXPECT_EQ(data->QuickSaveSlotOf(data->OwedGame()), c.quick);
  }
}

// A move with no row to go to is made by no write, which would leave the
// other game's save where the running game's own go; the first write that
// lands once a row is free makes it.
TEST_F(SaveDataTest, AMoveWithNoRowWaitsForOne) {
  auto document = [](int lastRow) {
    str doc = R"(<save_data><save save_name="Quick save" ind="1"/>)";
    for (int row = OSaveData::kFirstWindowSlot; row <= lastRow; ++row)
      doc += str::format(R"(<save save_name="Old %d" ind="%d" game="9"/>)", row, row);
    return doc + "</save_data>";
  };
  prefs()->SetStr("save", document(OSaveData::kLastSlot), 0);
  OSaveData* data = OSaveData::GetInstance();
  EXPECT_FALSE(data->TakeSlotsFor({10, false}));
  ASSERT_TRUE(prefs()->SetInt("musiclevel", 300, 0, true));
  EXPECT_EQ(Pref(0), document(OSaveData::kLastSlot));
  EXPECT_EQ(data->OwedGame().game, 10);
  prefs()->SetStr("save", document(OSaveData::kLastSlot - 1), 0);
  data->Reload();
  ASSERT_TRUE(prefs()->SetInt("musiclevel", 200, 0, true));
  EXPECT_EQ(data->OwedGame().game, 0);
  EXPECT_FALSE(OSaveData::HasSave(OSaveData::kQuickSaveSlot));
  ASSERT_NE(data->FindSave(OSaveData::kLastSlot), nullptr);
  EXPECT_EQ(data->FindSave(OSaveData::kLastSlot)->GetAttribute("save_name"), "Old game, Somewhere (quick)");
}

// A game taken up from an older build's saves and left before a write
// landed with its number: the next game's moves number them as that game's
// and keep them aside as its own, the write refused or not; meanwhile no
// game takes the number, and a start from the two slots is that game.
TEST_F(SaveDataTest, TheNumberAnOlderBuildsSavesOweGoesWithThemAside) {
  const str path = prefs()->GetPath();
  const str blocker = path + ".tmp";
  auto onDisk = [&path] { return TPrefs::ReadOnly(path.substr(0, path.rfind('/'))).GetStr("save", "", 0); };
  const str older = R"(<save_data><save save_name="Autosave" ind="0"><current_scene id="hall"/></save>)"
                    R"(<save save_name="Quick save" ind="1"><current_scene id="attic"/></save>)"
                    R"(<save save_name="Five" ind="2" game="5"/></save_data>)";
  const str aside =
      R"x(<save_data last_game="7"><save save_name="Game 6, Hall (auto)" ind="3" game="6" aside="0">)x"
      R"x(<current_scene id="hall"/></save><save save_name="Game 6, Attic (quick)" ind="4" game="6" aside="1">)x"
      R"(<current_scene id="attic"/></save><save save_name="Five" ind="2" game="5"/></save_data>)";
  OSaveData* data = OSaveData::GetInstance();
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "the disk refuses, then a write lands" : "the disk takes the write");
    prefs()->SetStr("save", older, 0);
    data->Reload();
    data->Claim({6, true});  // taken up by the title's 'x'
    if (refused) {
      ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
      EXPECT_FALSE(data->TakeSlotsFor({7, false}));
      rmdir(blocker.c_str());
      EXPECT_EQ(Compact(onDisk()), Compact(older));
      EXPECT_EQ(data->NumberOwed().game, 6);
      EXPECT_EQ(data->NewGameId(), 8);
      const OSaveData::Owner up = data->TakenUpOwner(1);
      EXPECT_EQ(up.game, 6);
      EXPECT_TRUE(up.unnumbered);
      ASSERT_TRUE(prefs()->SetInt("musiclevel", 300, 0, true));
    } else {
      EXPECT_TRUE(data->TakeSlotsFor({7, false}));
    }
    EXPECT_EQ(Compact(onDisk()), Compact(aside));
    EXPECT_EQ(data->NumberOwed().game, 0);
    EXPECT_EQ(OSaveData::KeptAsideSlot(6, OSaveData::kQuickSaveSlot), 4);
  }
}

// Each player's claim is their own: it waits through another player's
// turn, goes into no one else's saves, follows its player when a player
// before them is deleted, and goes with its player.
TEST_F(SaveDataTest, AClaimStaysWithItsPlayer) {
  const str blocker = prefs()->GetPath() + ".tmp";
  OSaveData* data = OSaveData::GetInstance();
  users->CreateNewUser("Cy");
  const str slots =
      R"(<save_data><save save_name="Autosave" ind="0" game="2"/><save save_name="Quick save" ind="1" game="2"/>)"
      R"(</save_data>)";
  for (int user = 0; user < 3; ++user) prefs()->SetStr("save", slots, user);
  users->SetCurrentUser(1);  // Bo plays game 1 while the disk refuses
  ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
  EXPECT_FALSE(data->TakeSlotsFor({1, false}));
  rmdir(blocker.c_str());
  users->SetCurrentUser(2);
  EXPECT_EQ(data->OwedGame().game, 0);
  ASSERT_TRUE(prefs()->SetInt("musiclevel", 300, 2, true));
  EXPECT_EQ(Compact(Pref(2)), Compact(slots));
  EXPECT_EQ(Compact(Pref(1)), Compact(slots));
  users->DeleteUser(0);  // Ada: Bo is player 0 now
  users->SetCurrentUser(0);
  ASSERT_EQ(users->GetCurrentUserName(), "Bo");
  EXPECT_EQ(data->OwedGame().game, 1);
  users->DeleteUser(0);
  users->CreateNewUser("Bo");  // another Bo
  EXPECT_EQ(data->OwedGame().game, 0);
  ASSERT_TRUE(prefs()->SetInt("musiclevel", 200, 1, true));
  EXPECT_EQ(Pref(1), "(unset)");
  // A player renamed is not the player a new one of the old name is.
  ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
  EXPECT_FALSE(data->TakeSlotsFor({3, false}));
  rmdir(blocker.c_str());
  users->ChangeCurrentUserName("Di");
  users->CreateNewUser("Bo");
  EXPECT_EQ(data->OwedGame().game, 0);
}

TEST_F(SaveDataTest, APlayerChangeNeverWritesOnePlayersSlotsOverAnothers) {
  OSaveData::GetInstance()->Load();
  Save(1, "Ada's quick save");
  users->SetCurrentUser(1);
  EXPECT_EQ(OSaveData::GetInstance()->GetUserIndex(), 1);
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(1), nullptr);
  Save(2, "Bo's");
  EXPECT_EQ(Compact(Pref(0)), "<save_data><save save_name=\"Ada's quick save\" ind=\"1\"/></save_data>");
  EXPECT_EQ(Compact(Pref(1)), "<save_data><save save_name=\"Bo's\" ind=\"2\"/></save_data>");

  // A save starts from what is stored, even when the preference changed
  // behind the loaded document.
  prefs()->SetStr("save", "<save_data><save save_name=\"elsewhere\" ind=\"5\"/></save_data>", 1);
  Save(2, "Bo's again");
  EXPECT_EQ(Compact(Pref(1)),
            "<save_data><save save_name=\"elsewhere\" ind=\"5\"/><save save_name=\"Bo's again\" ind=\"2\"/>"
            "</save_data>");
}

TEST_F(SaveDataTest, ASaveThatWouldNotReadBackLeavesItsSlotAsItWas) {
  Save(0, "Autosave");
  Save(1, "old");
  str before = Pref(0);
  TXmlNode* save = OSaveData::GetInstance()->CreateSave(1, "bad");
  // A game variable whose name cannot be an element name.
  save->CreateChild("flags_registry")->CreateChild("2 words");
  size_t reports = ReportCount();
  EXPECT_FALSE(OSaveData::GetInstance()->Store());
  EXPECT_GT(ReportCount(), reports);
  EXPECT_EQ(Pref(0), before);
  // The document in memory is what is stored, not the save that failed.
  const TXmlNode* doc = OSaveData::GetInstance()->GetDocument();
  ASSERT_EQ(doc->GetChildCount(), 2u);
  EXPECT_EQ(doc->GetChildAt(1)->GetAttribute("save_name"), "old");
}

// The first store after the saves are read writes every save it did not
// change exactly as it was read, however the document was laid out, and
// what it stores reads back as the document the game holds.
TEST_F(SaveDataTest, TheFirstStoreAfterAReadKeepsEverySaveAsRead) {
  const struct {
    const char* what;
    str before, between, after;  // the document around the saves
    std::vector<str> saves;
  } cases[] = {
      {"as the game writes it",
       "<save_data>\n",
       "\n",
       "\n</save_data>\n",
       {"  <save save_name=\"a\" ind=\"2\">\n    <x v=\"1\">t</x>\n  </save>",
        "  <save save_name=\"b\" ind=\"3\"/>"}},
      {"all on one line",
       "<save_data>",
       "",
       "</save_data>",
       {"<save save_name=\"a\" ind=\"2\"><x v=\"1\"/></save>", "<save ind=\"3\"/>"}},
      {"single quotes and references",
       "<?xml version='1.0'?>\n<save_data>\n",
       "\n",
       "\n</save_data>",
       {"\t<save save_name='caf&#233; &amp; tea' ind='2'>\n\t\t<x v='a&#10;b'>c&#x20;d</x>\n\t</save>"}},
      {"comments and carriage returns",
       "<save_data>\r\n<!-- top -->\r\n",
       "\r\n",
       "\r\n</save_data >\r\n",
       {" <save ind=\"2\"/> <!-- kept -->", " <save ind=\"3\"\r\n  save_name=\"b\"/>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    str doc = c.before, kept;
    for (const str& save : c.saves) {
      doc += save + c.between;
      kept += "\n" + save;
    }
    // A save in the slot written, which the new one replaces.
    prefs()->SetStr("save", doc + "<save ind=\"5\"/>" + c.after, 0);
    Save(5, "new");
    EXPECT_EQ(Pref(0), "<save_data>" + kept + "\n  <save save_name=\"new\" ind=\"5\"/>\n</save_data>\n");
    TXmlNode stored;
    ASSERT_TRUE(stored.ParseString(Pref(0)));
    EXPECT_TRUE(stored.SameTreeAs(*OSaveData::GetInstance()->GetDocument()));
  }
}

// Right after a read, a new save that would not read back is refused as
// ever, even when it replaces a save read in its slot.
TEST_F(SaveDataTest, ASaveThatWouldNotReadBackIsRefusedRightAfterARead) {
  const str before = "<save_data><save save_name=\"old\" ind=\"1\"/><save ind=\"2\"/></save_data>";
  prefs()->SetStr("save", before, 0);
  OSaveData::DeleteInstance();
  OSaveData::GetInstance()->Load();
  TXmlNode* save = OSaveData::GetInstance()->CreateSave(1, "bad");
  save->CreateChild("flags_registry")->CreateChild("2 words");
  const size_t reports = ReportCount();
  EXPECT_FALSE(OSaveData::GetInstance()->Store());
  EXPECT_GT(ReportCount(), reports);
  EXPECT_EQ(Pref(0), before);
}

TEST_F(SaveDataTest, ASaveThatDoesNotReachTheDiskFails) {
  // A folder where the temp file must go: no write can land.
  const str blocker = prefs()->GetPath() + ".tmp";
  ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
  OSaveData::GetInstance()->CreateSave(1, "quick");
  EXPECT_FALSE(OSaveData::GetInstance()->Store());
  EXPECT_FALSE(prefs()->Has("save", 0));
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(1), nullptr);
  EXPECT_FALSE(OSaveData::HasSave(1));
  rmdir(blocker.c_str());
  Save(1, "quick");
}

TEST_F(SaveDataTest, ADamagedDocumentIsKeptAsideAtOnceAndEveryCopyStays) {
  const str texts[] = {"<save_data><save ind=\"1\"", "<other/>"};
  const str keys[] = {"save_damaged", "save_damaged.1"};
  for (int i = 0; i < 2; ++i) {
    OSaveData::DeleteInstance();
    ONotices::Clear();
    prefs()->SetStr("save", texts[i], 0);
    size_t reports = ReportCount();
    OSaveData::GetInstance()->Load();
    EXPECT_GT(ReportCount(), reports) << texts[i];
    EXPECT_EQ(OSaveData::GetInstance()->GetDocument()->GetChildCount(), 0u) << texts[i];
    EXPECT_EQ(prefs()->GetStr(keys[i], "", 0), texts[i]);
    EXPECT_EQ(Pref(0), OSaveData::kEmptyDocument);
    // The player is told where and under which key.
    ASSERT_EQ(ONotices::GetPendingCount(), 1u);
    const str notice = ONotices::PeekText();
    for (const str& part : {prefs()->GetPath(), keys[i]}) EXPECT_NE(notice.find(part), str::npos) << notice;
    Save(2, "fresh");
    EXPECT_EQ(Compact(Pref(0)), "<save_data><save save_name=\"fresh\" ind=\"2\"/></save_data>");
  }
  EXPECT_EQ(prefs()->GetStr(keys[0], "", 0), texts[0]);
  ONotices::Clear();
}

TEST_F(SaveDataTest, MinigameRegistryReachesOneSaveOnly) {
  OMinigameRegistry* reg = OMinigameRegistry::GetInstance();
  TXmlNode* fishing = reg->CreateNode("fishing");
  fishing->SetAttribute("rod_x", "12");
  fishing->CreateChild("fish")->SetAttribute("kind", "2");
  reg->CreateNode("tags");
  // Creating a node again replaces the old one and its content.
  reg->CreateNode("tags")->SetAttribute("visible_note", "1");
  EXPECT_EQ(reg->GetRoot()->GetChildCount(), 2u);

  TXmlNode first("save"), second("save");
  reg->Save(&first);
  reg->Save(&second);
  EXPECT_EQ(Compact(first.AsString()),
            "<save><minigame_registry><fishing rod_x=\"12\"><fish kind=\"2\"/></fishing>"
            "<tags visible_note=\"1\"/></minigame_registry></save>");
  EXPECT_EQ(Compact(second.AsString()), "<save><minigame_registry/></save>");

  reg->Load(&first);
  ASSERT_NE(reg->GetNode("fishing"), nullptr);
  EXPECT_EQ(reg->GetNode("fishing")->GetChild("fish")->GetAttribute("kind"), "2");
  reg->DeleteNode("fishing");
  reg->DeleteNode("fishing");
  EXPECT_EQ(reg->GetNode("fishing"), nullptr);
  reg->Load(nullptr);
  EXPECT_EQ(reg->GetRoot()->GetChildCount(), 0u);
}
