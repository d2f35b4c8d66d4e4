// The save, profiles and options windows, built from Lua tables as their
// scripts build them: the slot sliders' arithmetic, the players window's
// buttons, and what the options store and show.

#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "game/GGameWnd.h"
#include "game/GLoadWnd.h"
#include "game/GOptions.h"
#include "game/GProfilesWnd.h"
#include "game/GSaveWnd.h"
#include "game/GWindowTypes.h"
#include "sdk/TButton.h"
#include "sdk/TModalWindow.h"
#include "sdk/TPlatform.h"
#include "sdk/TPrefs.h"
#include "sdk/TSlider.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"

namespace {
class MenuWindowsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    wm = TWindowManager::GetInstance();
    if (!wm->HasWindowType("SaveWindow")) RegisterWindowTypes(wm);
    users = OUsersManager::Create();
  }
  void TearDown() override {
    if (!mQuickSaveName.empty()) TPlatform::GetInstance()->GetStringTable()->Set("quicksave", mQuickSaveName);
    Close();
    ShellTest::TearDown();
  }
  // A modal window holding the window that `lua` makes (the local `w`);
  // `rows(w, prefix, n)` adds buttons prefix0 ... and `slider(w, name)` a
  // slider, as the scripts lay them out.
  template <class T>
  T* Build(const str& lua, const char* modal = kModal) {
    wm->DoLuaString(nullptr, str(R"(
      local function rows(w, prefix, n)
        for i = 0, n - 1 do w[#w + 1] = {type = "TButton", name = prefix .. i, x = 0, y = i * 40, w = 100, h = 30} end
      end
      local function slider(w, name) w[#w + 1] = {type = "TSlider", name = name, x = 200, y = 0, w = 100, h = 20} end
      )") + lua +
                                 str::format(R"(
      Window{type = "TModalWindow", name = "%s", x = 0, y = 0, w = 800, h = 600, w})",
                                             modal));
    TModalWindow* top = wm->GetTopModalWindow();
    return top ? dynamic_cast<T*>(top->GetChildWindow("w")) : nullptr;
  }
  void Close(const char* modal = kModal) {
    while (TModalWindow* top = wm->GetTopModalWindow()) {
      const bool last = top->GetName() == modal;
      wm->PopModal(top);
      if (last) break;
    }
    wm->DeletePending();
  }
  str Label(TWindow* owner, const str& name) {
    TButton* button = dynamic_cast<TButton*>(owner->GetChildWindow(name));
    return button && button->IsShown() ? button->GetLabel() : str("(hidden)");
  }
  static void Slide(TWindow* owner, const char* name, float value) {
    static_cast<TSlider*>(owner->GetChildWindow(name))->SetValue(value, true);
  }
  TPrefs* Prefs() { return users->GetPrefs(); }
  // The quick save named as the bundled table names it, for this test
  // only: the other tests read the tree's own table.
  void NameQuickSave() {
    TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    mQuickSaveName = strings->GetString("quicksave");
    strings->Set("quicksave", "Quick save");
  }
  str mQuickSaveName;

  static constexpr const char* kModal = "options";
  TWindowManager* wm = nullptr;
  OUsersManager* users = nullptr;
};
}  // namespace

// Ten saves fill the ten rows the window shows at the least: one empty
// row more follows them, so the game can be saved without writing over
// one, and the window opens on it, scrolled to show it. The slider reaches
// every entry.
TEST_F(MenuWindowsTest, SaveSliderReachesEveryEntryAndTheWindowOpensOnAFreeOne) {
  // Entry k is save slot k + 2: "e0" in slot 2 ... "e9" in slot 11.
  str doc = "<save_data>";
  for (int k = 0; k < 10; ++k) doc += str::format(R"(<save save_name="e%d" ind="%d"/>)", k, k + 2);
  users->CreateNewUser("Ann");
  Prefs()->SetStr("save", doc + "</save_data>", 0);
  GSaveWnd* save =
      Build<GSaveWnd>(R"(local w = {type = "SaveWindow", name = "w", x = 0, y = 0, w = 800, h = 600,
      {type = "TEditText", name = "saveedit", x = 0, y = 300, w = 200, h = 20}}
      rows(w, "save", 5) slider(w, "saveslider"))");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->GetColumn().GetEntries().size(), 11u);
  EXPECT_EQ(save->GetColumn().GetSelected(), 10);
  EXPECT_EQ(save->GetColumn().GetFirst(), 6);
  EXPECT_EQ(static_cast<TSlider*>(save->GetChildWindow("saveslider"))->GetValue(), 1.f);
  EXPECT_EQ(Label(save, "save4"), "Empty Slot");
  EXPECT_EQ(save->GetNameField()->GetText(), "");
  struct Case {
    float value;
    int first;
  } cases[] = {{0.f, 0}, {0.5f, 3}, {0.99f, 5}};
  for (const Case& c : cases) {
    Slide(save, "saveslider", c.value);
    EXPECT_EQ(save->GetColumn().GetFirst(), c.first) << c.value;
    EXPECT_EQ(Label(save, "save0"), str::format("e%d", c.first)) << c.value;
    EXPECT_EQ(Label(save, "save4"), str::format("e%d", c.first + 4)) << c.value;
  }
}

// Over the running game's screen, OK refuses in a word what it cannot
// save, and the window stays with the name typed: a name that reads as the
// autosave's or the quick save's, or as a save the game moved aside (it
// would pass for the game's own in Load game), and, with every one of the
// 1000 slots taken, a name with no row chosen to write over. An empty name,
// or one that shows nothing, saves nothing and says nothing.
TEST_F(MenuWindowsTest, SaveRefusesInAWordWhatItCannotSave) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  NameQuickSave();
  strings->Set("save_name_reserved", "reserved: %s");
  strings->Set("save_choose_row", "choose a row");
  strings->Set("save_name_mark", "kept aside: %s");
  users->CreateNewUser("Ann");
  str full = "<save_data>";
  for (int slot = OSaveData::kFirstWindowSlot; slot <= OSaveData::kLastSlot; ++slot)
    full += str::format(R"(<save save_name="%s" ind="%d"/>)",
                        slot == 3   ? " quick SAVE"
                        : slot == 5 ? "Game 9, Hall (auto)"
                                    : "e",
                        slot);
  full += "</save_data>";
  const str some = R"(<save_data><save save_name="e" ind="2"/></save_data>)";
  const struct {
    const str& saves;
    const char* name;
    const char* told;  // null: nothing
  } cases[] = {
      {full, "", nullptr},
      // A name that shows nothing is no name.
      {full, " ", nullptr},
      {full, "   ", nullptr},
      {full, "\u00a0\u3000\u2003", nullptr},
      {full, "\u200b\u2060\ufeff", nullptr},
      {full, "\u2800 \u2800", nullptr},  // the blank braille cell
      {full, " .", "choose a row"},
      {full, "Mine", "choose a row"},
      {full, "Quick saves", "choose a row"},
      {full, "Quick save", "reserved: Quick save"},
      {some, "Quick save", "reserved: Quick save"},
      {some, "  quick   SAVE ", "reserved: Quick save"},
      {some, "autosave", "reserved: Autosave"},
      // Read by their letters and digits alone.
      {some, "Quicksave", "reserved: Quick save"},
      {some, "Auto save", "reserved: Autosave"},
      {some, "Quick-save", "reserved: Quick save"},
      {some, "AUTO-SAVE", "reserved: Autosave"},
      // Named as the game names a save it moves aside.
      {some, "Game 1, Hall (auto)", "kept aside: (auto)"},
      {some, "Game 1, Hall (quick) (2)", "kept aside: (quick)"},
      {some, "my trip  (AUTO) ", "kept aside: (auto)"},
      {some, "Quick saves", nullptr},
      {some, "Hall (auto) notes", nullptr},
      {some, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(str::format("%zu saves, \"%s\"", c.saves.size(), c.name));
    Prefs()->SetStr("save", c.saves, 0);
    GSaveWnd* save =
        Build<GSaveWnd>(R"(local w = {type = "SaveWindow", name = "w", x = 0, y = 0, w = 800, h = 600,
        {type = "TEditText", name = "saveedit", x = 0, y = 300, w = 200, h = 20},
        {type = "TButton", name = "btn_Ok", x = 0, y = 400, w = 100, h = 30}}
        rows(w, "save", 5) slider(w, "saveslider"))",
                        "thegame");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetColumn().HasSelection(), &c.saves == &some);
    save->GetNameField()->SetText(c.name);
    static_cast<TButton*>(save->GetChildWindow("btn_Ok"))->Click();
    TModalWindow* top = wm->GetTopModalWindow();
    if (c.told) {
      ASSERT_EQ(top->GetName(), "notice");
      EXPECT_EQ(static_cast<TText*>(top->GetChildWindow("notice_text"))->GetText(), c.told);
    } else {
      EXPECT_EQ(top->GetName(), "thegame");
    }
    EXPECT_EQ(save->GetNameField()->GetText(), c.name);
    EXPECT_EQ(Prefs()->GetStr("save", "", 0), c.saves);
    if (&c.saves == &full) {
      // A row of an older build's named so is not offered to keep; others are.
      for (const char* row : {"save1", "save3"}) {
        static_cast<TButton*>(save->GetChildWindow(row))->Click();
        EXPECT_EQ(save->GetNameField()->GetText(), "") << row;
      }
      static_cast<TButton*>(save->GetChildWindow("save2"))->Click();
      EXPECT_EQ(save->GetNameField()->GetText(), "e");
    }
    Close("thegame");
  }
}

// Load game names a save the player named as the game names its autosave
// or quick save for what it is; the game's own keep their names.
TEST_F(MenuWindowsTest, LoadTellsANamedSaveFromTheGamesOwn) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  NameQuickSave();
  strings->Set("save_named", "%s (named)");
  users->CreateNewUser("Ann");
  Prefs()->SetStr("save",
                  R"(<save_data><save save_name="Autosave" ind="0"/><save save_name="Quick save" ind="1"/>)"
                  R"(<save save_name="quick save " ind="2"/><save save_name="AutoSave" ind="3"/>)"
                  R"(<save save_name="Quick saves" ind="4"/></save_data>)",
                  0);
  GLoadWnd* load =
      Build<GLoadWnd>(R"(local w = {type = "LoadWindow", name = "w", x = 0, y = 0, w = 800, h = 600}
      rows(w, "load", 5) slider(w, "loadslider"))",
                      "load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->GetColumn().GetEntries(), (std::vector<str>{"Autosave", "Quick save", "quick save  (named)",
                                                              "AutoSave (named)", "Quick saves"}));
  EXPECT_EQ(load->GetSlots(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  Close("load");
}

TEST_F(MenuWindowsTest, ProfilesKeepTheLastPageFullAndOfferOnlyWhatCanBeDone) {
  const char* window = R"(local w = {type = "ProfilesWindow", name = "w", x = 0, y = 0, w = 800, h = 600,
      {type = "TButton", name = "btnNew", x = 0, y = 500, w = 100, h = 30},
      {type = "TButton", name = "btnDelete", x = 100, y = 500, w = 100, h = 30}}
      rows(w, "profile", 5) slider(w, "profiles_slider"))";
  // Players: "New" while there is room for one more, "Delete" while one
  // would be left.
  struct Buttons {
    int players;
    bool canAdd;
    bool canDelete;
  } buttons[] = {{0, true, false}, {1, true, false}, {2, true, true}, {10, false, true}};
  for (const Buttons& c : buttons) {
    while (Prefs()->GetNumUsers() < c.players)
      users->CreateNewUser(str::format("P%d", Prefs()->GetNumUsers()));
    GProfilesWnd* profiles = Build<GProfilesWnd>(window);
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->GetChildWindow("btnNew")->IsShown(), c.canAdd) << c.players;
    EXPECT_EQ(profiles->GetChildWindow("btnDelete")->IsShown(), c.canDelete) << c.players;
    Close();
  }
  while (Prefs()->GetNumUsers() > 7) Prefs()->DeleteUser(0);

  // Seven players, five rows: the slider scrolls over ten, the page stays
  // full, so the first row never shows more than the third player.
  GProfilesWnd* profiles = Build<GProfilesWnd>(window);
  ASSERT_NE(profiles, nullptr);
  EXPECT_TRUE(profiles->GetChildWindow("profiles_slider")->IsShown());
  struct Case {
    float value;
    int first;
  } cases[] = {{0.f, 0}, {0.2f, 1}, {0.5f, 2}, {1.f, 2}};
  for (const Case& c : cases) {
    Slide(profiles, "profiles_slider", c.value);
    EXPECT_EQ(profiles->GetColumn().GetFirst(), c.first) << c.value;
    EXPECT_EQ(Label(profiles, "profile4"), users->GetUserName(c.first + 4)) << c.value;
  }
}

TEST_F(MenuWindowsTest, OptionsShowTheStoredSettingsAndStoreTruncatedLevels) {
  const char* window = R"(local w = {type = "OptionsWindow", name = "w", x = 0, y = 0, w = 800, h = 600,
      {type = "TSlider", name = "sfxlevelslider", x = 0, y = 0, w = 100, h = 20},
      {type = "TSlider", name = "musiclevelslider", x = 0, y = 40, w = 100, h = 20},
      {type = "TButton", name = "mutesfx", x = 200, y = 0, w = 30, h = 30, toggle = true},
      {type = "TButton", name = "mutemusic", x = 200, y = 40, w = 30, h = 30, toggle = true},
      {type = "TButton", name = "btn_Ok", x = 0, y = 100, w = 100, h = 30}})";
  users->CreateNewUser("Ann");
  Prefs()->SetInt("soundlevel", 500, 0);
  Prefs()->SetInt("soundoff", 1, 0);
  Prefs()->SetInt("musiclevel", 250, 0);
  GOptions* options = Build<GOptions>(window);
  ASSERT_NE(options, nullptr);
  TSlider* sfx = static_cast<TSlider*>(options->GetChildWindow("sfxlevelslider"));
  TSlider* music = static_cast<TSlider*>(options->GetChildWindow("musiclevelslider"));
  EXPECT_FLOAT_EQ(sfx->GetValue(), 0.5f);
  EXPECT_FALSE(sfx->IsShown());
  EXPECT_FALSE(static_cast<TButton*>(options->GetChildWindow("mutesfx"))->IsOn());
  EXPECT_FLOAT_EQ(music->GetValue(), 0.25f);
  EXPECT_TRUE(music->IsShown());
  EXPECT_TRUE(static_cast<TButton*>(options->GetChildWindow("mutemusic"))->IsOn());
  Close();

  // OK stores the levels truncated; the switches stay as they were.
  struct Case {
    float value;
    int stored;
  } cases[] = {{0.9999f, 999}, {0.5f, 500}, {0.f, 0}, {1.f, 1000}};
  for (const Case& c : cases) {
    options = Build<GOptions>(window);
    ASSERT_NE(options, nullptr);
    static_cast<TSlider*>(options->GetChildWindow("musiclevelslider"))->SetValue(c.value, false);
    static_cast<TButton*>(options->GetChildWindow("btn_Ok"))->Click();
    EXPECT_EQ(wm->FindWindow(kModal), nullptr) << "OK closes the window";
    EXPECT_EQ(Prefs()->GetInt("musiclevel", -1, 0), c.stored) << c.value;
    EXPECT_EQ(Prefs()->GetInt("soundlevel", -1, 0), 500) << c.value;
    EXPECT_EQ(Prefs()->GetInt("soundoff", -1, 0), 1) << c.value;
    EXPECT_EQ(Prefs()->GetInt("musicoff", -1, 0), 0) << c.value;
    Close();
  }
}
