// The sliding panel and the main menu: slide in, choices, entry slides and
// the start of the game.

#include <gtest/gtest.h>

#include <lua.hpp>

#include "ShellTestUtil.h"
#include "game/GMainMenu.h"
#include "game/GMousePointer.h"
#include "game/GSlidingPanel.h"
#include "game/GWindowTypes.h"
#include "game/ONotices.h"
#include "sdk/TEvent.h"
#include "sdk/TImage.h"
#include "sdk/TModalWindow.h"
#include "sdk/TPrefs.h"
#include "sdk/TScript.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"

namespace {
class MainMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    wm = TWindowManager::GetInstance();
    if (!wm->HasWindowType("MainMenu")) RegisterWindowTypes(wm);
    users = OUsersManager::Create();
  }
  void TearDown() override {
    while (wm->GetTopModalWindow() && wm->GetTopModalWindow()->GetName() == "mainmenu")
      wm->PopModal(wm->GetTopModalWindow());
    wm->DeletePending();
    GMousePointer::DestroyInstance();
    ShellTest::TearDown();
  }
  // Builds the menu with `slides` entry slides ("nil" for none at all).
  GMainMenu* Open(const char* slides) {
    wm->DoLuaString(nullptr, str("slides = ") + slides);
    wm->RunScript(nullptr, "scripts/menu.lua");
    TModalWindow* top = wm->GetTopModalWindow();
    return top ? dynamic_cast<GMainMenu*>(top->GetChildWindow("menuwnd")) : nullptr;
  }
  int GotoCalls() {
    wm->GetScript()->DoLuaString("return gotoCalls", 1);
    lua_State* L = wm->GetScript()->GetState();
    int n = int(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return n;
  }
  // Ticks until the menu leaves `state`; how many it took.
  int TicksIn(GMainMenu* menu, int state) {
    int n = 0;
    while (menu->GetState() == state && n < 1000) {
      menu->OnTaskAnimate();
      ++n;
    }
    return n;
  }
  TWindowManager* wm = nullptr;
  OUsersManager* users = nullptr;
};

const char* const kThreeSlides = "{'images/slide.png', 'images/slide.png', 'images/slide.png'}";
}  // namespace

TEST_F(MainMenuTest, PanelSlidesInAndOutThroughItsPositions) {
  GSlidingPanel panel;
  panel.SetPositions({{0, 0}, {10, 1}, {20, 2}, {30, 3}});
  struct Case {
    int mode;
    std::vector<int> xs;  // where the panel is after the start and each step
    int rest;
  } cases[] = {
      {GSlidingPanel::kSlidingIn, {0, 10, 20, 30, 30}, GSlidingPanel::kRestIn},
      {GSlidingPanel::kSlidingOut, {30, 20, 10, 0, 0}, GSlidingPanel::kRestOut},
  };
  for (const Case& c : cases) {
    panel.StartSlide(c.mode);
    std::vector<int> xs{panel.GetX()};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(panel.GetMode(), c.mode);
      panel.Step();
      xs.push_back(panel.GetX());
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(panel.GetMode(), c.rest);
  }
  GSlidingPanel empty;
  empty.StartSlide(GSlidingPanel::kSlidingIn);
  empty.Step();
  EXPECT_EQ(empty.GetMode(), GSlidingPanel::kRestIn);
}

TEST_F(MainMenuTest, NewGamePlaysTheSlidesThenRunsGotoGame) {
  GMainMenu* menu = Open(kThreeSlides);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->GetLeftPanel(), nullptr);
  EXPECT_EQ(menu->GetLeftPanel()->GetPositions().size(), 4u);
  EXPECT_EQ(menu->GetLeftPanel()->GetPositions()[2].y, 5);  // truncated
  EXPECT_EQ(menu->GetSlides().size(), 3u);
  EXPECT_EQ(TicksIn(menu, GMainMenu::kSlidingIn), 4);
  EXPECT_EQ(menu->GetState(), GMainMenu::kIdle);

  wm->DoLuaString(nullptr, "onNewGameClick()");
  EXPECT_EQ(menu->GetState(), GMainMenu::kSlidingOut);
  EXPECT_EQ(menu->GetStartSlot(), -1);
  wm->DoLuaString(nullptr, "onLoadGameClick()");  // ignored while sliding out
  EXPECT_EQ(menu->GetStartSlot(), -1);
  EXPECT_EQ(TicksIn(menu, GMainMenu::kSlidingOut), 4);
  EXPECT_EQ(menu->GetState(), GMainMenu::kSlides);
  EXPECT_EQ(TicksIn(menu, GMainMenu::kSlides), 240);
  EXPECT_EQ(GotoCalls(), 1);
  // This gotoGame() opens no game: the player is back in the menu, its
  // slides taken down.
  EXPECT_EQ(menu->GetState(), GMainMenu::kSlidingIn);
  for (TWindow* slide : menu->GetSlides()) EXPECT_EQ(slide->GetParent(), nullptr);
}

TEST_F(MainMenuTest, WithoutSlidesTheGameStartsRightAfterTheSlideOut) {
  users->GetPrefs()->SetStr("save", "<save_data><save save_name=\"Autosave\" ind=\"0\"/></save_data>", -1);
  for (const char* slides : {"{}", "nil"}) {
    GMainMenu* menu = Open(slides);
    ASSERT_NE(menu, nullptr) << slides;
    TicksIn(menu, GMainMenu::kSlidingIn);
    wm->DoLuaString(nullptr, "onLoadGameClick()");
    EXPECT_EQ(menu->GetStartSlot(), 0);
    EXPECT_EQ(TicksIn(menu, GMainMenu::kSlidingOut), 4) << slides;
    EXPECT_EQ(GotoCalls(), 1) << slides;
    wm->PopModal(wm->GetTopModalWindow());
    wm->DeletePending();
  }
}

// Continue takes the last game up at the save it wrote last: the later of
// the autosave and the quick save, or a save of the same game the player
// named after both; never another game's, nor one kept aside. The last
// game is the one the slots hold, else the one the document names as
// started or loaded last, else (an older build's document) the one whose
// save was written last. When that game has no save, or there is none, the
// title stays and tells the player on screen, pointing to Load game when
// it lists saves.
TEST_F(MainMenuTest, ContinueTakesUpTheLastGamesNewestSave) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  strings->Set("notice_no_autosave", "nothing saved");
  strings->Set("notice_last_game_unsaved", "see Load game");
  const char* const kept3 = R"x(<save save_name="Game 3, Somewhere (quick)" ind="5" game="3" aside="1"/>)x";
  const struct {
    const char* root;  // attributes of the document's root
    str saves;
    int slot;          // -1: the title stays
    const char* told;  // then: what it says
  } cases[] = {
      {"", R"(<save save_name="q" ind="1"/>)", 1},
      {"", R"(<save save_name="Autosave" ind="0" game="3"/><save save_name="q" ind="1" game="3"/>)", 1},
      {"", R"(<save save_name="q" ind="1" game="3"/><save save_name="Autosave" ind="0" game="3"/>)", 0},
      {"", R"(<save save_name="Autosave" ind="0" game="3"/><save save_name="mine" ind="4" game="3"/>)", 4},
      {"",
       R"(<save save_name="Autosave" ind="0" game="3"/><save save_name="other" ind="4" game="2"/>)" +
           str(kept3),
       0},
      // A marker no move makes, on the autosave itself: still the newest.
      {"",
       R"(<save save_name="mine" ind="4" game="3"/><save save_name="Autosave" ind="0" game="3" aside="0"/>)",
       0},
      {"", R"(<save save_name="mine" ind="4" game="3"/>)", 4},
      {"", R"(<save save_name="mine" ind="4" game="3"/><save save_name="later" ind="2" game="3"/>)", 2},
      // With the slots empty, a save kept aside counts as its game's.
      {"", kept3 + str(R"(<save save_name="theirs" ind="3" game="2"/>)"), 3},
      {"", R"(<save save_name="theirs" ind="3" game="2"/>)" + str(kept3), 5},
      {"", R"(<save save_name="old" ind="7"/>)", 7},
      // The game loaded last, though another's save was written after.
      {R"( last_game="3")",
       R"(<save save_name="mine" ind="4" game="3"/><save save_name="theirs" ind="5" game="2"/>)", 4},
      {R"( last_game="3")", kept3 + str(R"(<save save_name="theirs" ind="3" game="2"/>)"), 5},
      // The slots are the running game's, whatever the document says.
      {R"( last_game="2")",
       R"(<save save_name="Autosave" ind="0" game="3"/><save save_name="theirs" ind="5" game="2"/>)", 0},
      {R"( last_game="4")", R"(<save save_name="theirs" ind="3" game="2"/>)", -1, "see Load game"},
      {R"( last_game="4")", "", -1, "nothing saved"},
      {"", "", -1, "nothing saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(str(c.root) + c.saves);
    users->GetPrefs()->SetStr("save", str("<save_data") + c.root + ">" + c.saves + "</save_data>", -1);
    GMainMenu* menu = Open(kThreeSlides);
    TicksIn(menu, GMainMenu::kSlidingIn);
    TModalWindow* own = wm->GetTopModalWindow();
    wm->DoLuaString(nullptr, "onLoadGameClick()");
    if (c.slot >= 0) {
      EXPECT_EQ(menu->GetState(), GMainMenu::kSlidingOut);
      EXPECT_EQ(menu->GetStartSlot(), c.slot);
    } else {
      EXPECT_EQ(menu->GetState(), GMainMenu::kIdle);
      menu->OnTaskAnimate();
      EXPECT_EQ(menu->GetState(), GMainMenu::kIdle);
      EXPECT_EQ(GotoCalls(), 0);
      TModalWindow* notice = wm->GetTopModalWindow();
      ASSERT_NE(notice, own);
      EXPECT_EQ(notice->GetName(), "notice");
      EXPECT_EQ(static_cast<TText*>(notice->GetChildWindow("notice_text"))->GetText(), c.told);
      wm->PopModal(notice);
    }
    wm->PopModal(own);
    wm->DeletePending();
  }
}

// The quick keys on the title: 'x' without a quick save, and 't' always,
// tell the player why nothing starts, once however often the key was
// pressed before the word shows; 'x' says where other saves wait.
TEST_F(MainMenuTest, QuickKeysOnTheTitleAnswerInAWord) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  strings->Set("notice_no_quick_save", "none");
  strings->Set("notice_no_quick_save_listed", "none here, others listed");
  strings->Set("notice_no_game_to_save", "no game");
  GMainMenu* menu = Open(kThreeSlides);
  TicksIn(menu, GMainMenu::kSlidingIn);
  const struct {
    const char* saves;
    int key;
    const char* told;
  } cases[] = {
      {"", 'x', "none"},
      {"<save save_name=\"Autosave\" ind=\"0\"/>", 'x', "none"},
      {"<save save_name=\"Game 1, Hall: quick save\" ind=\"2\"/>", 'x', "none here, others listed"},
      {"", 't', "no game"},
      {"<save save_name=\"q\" ind=\"1\"/>", 't', "no game"},
  };
  for (const auto& c : cases) {
    users->GetPrefs()->SetStr("save", str("<save_data>") + c.saves + "</save_data>", -1);
    ONotices::Clear();
    EXPECT_TRUE(menu->OnKeyDown(c.key, 0));
    EXPECT_TRUE(menu->OnKeyDown(c.key, 0));
    EXPECT_EQ(ONotices::GetPendingCount(), 1u) << c.saves;
    EXPECT_EQ(ONotices::PeekText(), c.told) << c.saves;
    EXPECT_EQ(menu->GetState(), GMainMenu::kIdle);
  }
  ONotices::Clear();
  menu->OnTaskAnimate();

  users->GetPrefs()->SetStr("save", "<save_data><save save_name=\"q\" ind=\"1\"/></save_data>", -1);
  EXPECT_TRUE(menu->OnKeyDown('x', 0));
  EXPECT_EQ(menu->GetState(), GMainMenu::kSlidingOut);
  EXPECT_EQ(menu->GetStartSlot(), 1);
}

// Over the title's own windows the quick keys are no window's: the title
// answers them in a word shown at once over the window, which stays; 'x'
// starts nothing from under it. Over a window with a field to type in they
// are letters, and over a notice the word on screen is the answer.
TEST_F(MainMenuTest, QuickKeysOverTheTitlesWindowsAnswerInAWord) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  strings->Set("notice_no_quick_save", "none");
  strings->Set("notice_no_quick_save_listed", "none here, others listed");
  strings->Set("notice_no_game_to_save", "no game");
  strings->Set("notice_quick_load_close_window", "close first");
  GMainMenu* menu = Open(kThreeSlides);
  TicksIn(menu, GMainMenu::kSlidingIn);
  TModalWindow* own = wm->GetTopModalWindow();
  const struct {
    const char* window;  // the children of the modal over the title
    const char* saves;
    int key;
    const char* told;  // null: nothing
  } cases[] = {
      {"{type = 'TButton', name = 'btn_Ok', w = 100, h = 30}", "", 't', "no game"},
      {"{type = 'TButton', name = 'btn_Ok', w = 100, h = 30}", "", 'x', "none"},
      {"{type = 'TButton', name = 'btn_Ok', w = 100, h = 30}", R"(<save save_name="mine" ind="2"/>)", 'x',
       "none here, others listed"},
      {"{type = 'TButton', name = 'btn_Ok', w = 100, h = 30}", R"(<save save_name="q" ind="1"/>)", 'x',
       "close first"},
      {"{type = 'TText', name = 'words', w = 100, h = 30}", R"(<save save_name="q" ind="1"/>)", 't',
       "no game"},
      {"{type = 'TEditText', name = 'nameedit', w = 100, h = 30}", R"(<save save_name="q" ind="1"/>)", 'x',
       nullptr},
      {"{type = 'TEditText', name = 'nameedit', w = 100, h = 30}", "", 't', nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(str::format("%s %s %c", c.window, c.saves, c.key));
    users->GetPrefs()->SetStr("save", str("<save_data>") + c.saves + "</save_data>", -1);
    ONotices::Clear();
    wm->DoLuaString(nullptr,
                    str("Window{type = 'TModalWindow', name = 'over', w = 800, h = 600, ") + c.window + "}");
    TModalWindow* over = wm->GetTopModalWindow();
    ASSERT_EQ(over->GetName(), "over");
    // The field not clicked yet: the keys reach no window.
    over->SetFocus(nullptr);
    TEvent key;
    key.type = TEvent::kKeyDown;
    key.key = c.key;
    wm->HandleEvent(key);
    wm->DeletePending();
    TModalWindow* top = wm->GetTopModalWindow();
    if (c.told) {
      ASSERT_EQ(top->GetName(), "notice");
      TText* text = dynamic_cast<TText*>(top->GetChildWindow("notice_text"));
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetText(), c.told);
      // Pressed again over the word, the key adds none behind it.
      wm->HandleEvent(key);
      EXPECT_EQ(ONotices::GetPendingCount(), 0u);
      wm->PopModal(top);
      wm->DeletePending();
    } else {
      EXPECT_EQ(top, over);
      EXPECT_EQ(ONotices::GetPendingCount(), 0u);
    }
    EXPECT_EQ(wm->GetTopModalWindow(), over) << "the window stays";
    EXPECT_EQ(menu->GetState(), GMainMenu::kIdle);
    wm->PopModal(over);
    wm->DeletePending();
    ASSERT_EQ(wm->GetTopModalWindow(), own);
  }
}

TEST_F(MainMenuTest, GreetingShowsOnlyWithAPlayer) {
  TPlatform::GetInstance()->GetStringTable()->Set("welcome", "Welcome, %s!");
  GMainMenu* menu = Open(kThreeSlides);
  TWindow* welcome = menu->GetChildWindow("welcome");
  TWindow* change = menu->GetChildWindow("changeplayer");
  EXPECT_FALSE(welcome->IsShown());
  EXPECT_FALSE(change->IsShown());

  users->CreateNewUser("Ada");
  users->SetCurrentUser(0);
  wm->DoLuaString(nullptr, "SetWelcomeName()");
  EXPECT_TRUE(welcome->IsShown());
  EXPECT_TRUE(change->IsShown());
  EXPECT_EQ(static_cast<TText*>(welcome)->GetText(), "Welcome, Ada!");

  // Players, but none current: nobody to greet, someone to choose.
  users->SetCurrentUser(-1);
  wm->DoLuaString(nullptr, "SetWelcomeName()");
  EXPECT_FALSE(welcome->IsShown());
  EXPECT_TRUE(change->IsShown());
}

// Damaged preferences are moved aside at start-up, before any screen: the
// menu tells the player on its first tick, and where the copy went.
TEST_F(MainMenuTest, DamagedPreferencesAreToldOnScreenWhenTheMenuComes) {
  OUsersManager::Delete();
  mPrefs.Write("prefs.xml", "<prefs><user><value key=\"name\">Ann");
  users = OUsersManager::Create();
  GMainMenu* menu = Open(kThreeSlides);
  ASSERT_NE(menu, nullptr);
  TModalWindow* own = wm->GetTopModalWindow();
  menu->OnTaskAnimate();
  TModalWindow* notice = wm->GetTopModalWindow();
  ASSERT_NE(notice, own);
  EXPECT_EQ(notice->GetName(), "notice");
  TText* text = dynamic_cast<TText*>(notice->GetChildWindow("notice_text"));
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetText().find(mPrefs.Path() + "/prefs.xml.damaged"), str::npos) << text->GetText();
  menu->OnTaskAnimate();
  EXPECT_EQ(wm->GetTopModalWindow(), notice) << "shown once";
  wm->PopModal(notice);
  wm->DeletePending();
  menu->OnTaskAnimate();
  EXPECT_EQ(wm->GetTopModalWindow(), own);
}

TEST_F(MainMenuTest, ClosingAScreenHandsThePointerToTheScreenUnderneath) {
  const char* screen =
      "Window{type = 'TModalWindow', name = 'mainmenu', x = 0, y = 0, w = 800, h = 600,"
      "  {type = 'TolvWindow', name = 'TolvWindow', x = 0, y = 0, w = 800, h = 600}}";
  wm->DoLuaString(nullptr, screen);
  TWindow* lower = wm->GetTopModalWindow()->GetChildWindow("TolvWindow");
  GMousePointer* pointer = GMousePointer::PeekInstance();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->GetParent(), lower);
  EXPECT_EQ(lower->GetWidth(), 800);

  wm->DoLuaString(nullptr, screen);
  TModalWindow* upperModal = wm->GetTopModalWindow();
  TWindow* upper = upperModal->GetChildWindow("TolvWindow");
  ASSERT_NE(upper, lower);
  EXPECT_EQ(pointer->GetParent(), upper);
  wm->PopModal(upperModal);
  wm->DeletePending();
  EXPECT_EQ(pointer->GetParent(), lower);
}
