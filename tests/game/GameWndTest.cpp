// The game window: the heartbeat's scene changes and state changes, refused
// states, the quick-save keys and the autosave, a start from an empty slot,
// the close dialog's cancel, and quitting from inside the game's own modal.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <lua.hpp>

#include "game/GFullScreenGameScene.h"
#include "game/GGameWnd.h"
#include "game/GInventoryGameScene.h"
#include "game/GMiniGameScene.h"
#include "game/GMousePointer.h"
#include "game/LuaBinding.h"
#include "game/OFlagsRegistry.h"
#include "game/OGame.h"
#include "game/OMinigameRegistry.h"
#include "game/ONotices.h"
#include "game/OSimpleBackground.h"
#include "game/OUsersManager.h"
#include "game/SceneTestUtil.h"
#include "items/OItem.h"
#include "items/OItemFactory.h"
#include "items/OItemsManager.h"
#include "rules/actions/OExitToMainMenuAction.h"
#include "rules/events/OMissionsManager.h"
#include "rules/hints/IHint.h"
#include "rules/timers/OIndicatorsManager.h"
#include "rules/timers/OTimerIndicator.h"
#include "rules/timers/OTimersManager.h"
#include "sdk/TEvent.h"
#include "sdk/TImage.h"
#include "sdk/TModalWindow.h"
#include "sdk/TPlatform.h"
#include "sdk/TPrefs.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "sdk/TXmlNode.h"
#include "tools/panel/GGamePanel.h"
#include "visual/GMagicEffect.h"

namespace {

// An item of the one kind a kept items manager carries over; it tells when
// it dies.
class GlowItem : public OItem {
 public:
  GlowItem(const str& name, IItemsManager* owner, bool* deleted)
      : OItem(name, owner, "", ""), mDeleted(deleted) {}
  ~GlowItem() override {
    if (mDeleted) *mDeleted = true;
  }
  int32_t GetTypeId() const override { return ItemTypeId::OParticleItem; }
  void OnStateChange(GVObject*, TState, TState&) override {}
  void OnStateEnd(GVObject*, TState) override {}
  bool IsInScene() const override { return true; }
  bool IsInInventory() const override { return false; }
  bool IsOnPointer() const override { return false; }
  bool OnMaskClick(IMask*) override { return false; }
  void ReleaseMask() override {}
  void Detach() override {}
  void SaveState() override {}

 private:
  bool* mDeleted;
};

class GameWndTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Saves belong to a player.
    OUsersManager* users = OUsersManager::Create();
    users->CreateNewUser("Ada");
    users->SetCurrentUser(0);
  }
  void TearDown() override {
    delete mWnd;
    mWnd = nullptr;
    TWindowManager::DestroyInstance();
    SceneFixture::TearDown();
  }
  // A game window as the script makes it: initialised from a style, with
  // its "game_panel" child.
  GGameWnd* MakeWindow(TWindow* parent = nullptr) {
    GGameWnd* wnd = new GGameWnd();
    if (parent) parent->AdoptChild(wnd);
    TWindowStyle style;
    wnd->Init(style);
    GGamePanel* panel = new GGamePanel();
    panel->SetName("game_panel");
    wnd->AdoptChild(panel);
    wnd->PostChildrenInit(style);
    return wnd;
  }
  void Beat(int n) {
    for (int i = 0; i < n; ++i) mWnd->OnTaskAnimate();
  }
  // New game, faded in and playing.
  GScene* Play() {
    mWnd = MakeWindow();
    EXPECT_TRUE(mWnd->StartGame(-1));
    Beat(GScene::kFadeTicks);
    EXPECT_EQ(mWnd->GetCurrentScene()->GetState(), GScene::kActive);
    return mWnd->GetCurrentScene();
  }
  // The game the save in `slot` is written as; 0 for none or no game known.
  static int GameOf(int slot) {
    const TXmlNode* save = OSaveData::GetInstance()->FindSave(slot);
    return save ? OSaveData::GameIdOf(save) : 0;
  }
  static std::vector<str> SaveSlots() {
    std::vector<str> slots;
    const TXmlNode* doc = OSaveData::GetInstance()->GetDocument();
    for (size_t i = 0; doc && i < doc->GetChildCount(); ++i)
      slots.push_back(doc->GetChildAt(i)->GetAttribute("ind") + ":" +
                      doc->GetChildAt(i)->GetAttribute("save_name"));
    return slots;
  }
  // Changes the stored save of `slot` as a hand editing the player's file
  // would: the game reads the document again before it next looks.
  static void EditStoredSave(int slot, const std::function<void(TXmlNode*)>& edit) {
    TXmlNode doc;
    ASSERT_TRUE(doc.ParseString(OSaveData::ReadPreference()));
    TXmlNode* save = nullptr;
    for (size_t i = 0; i < doc.GetChildCount() && !save; ++i)
      if (doc.GetChildAt(i)->GetAttribute("ind") == str::format("%d", slot)) save = doc.GetChildAt(i);
    ASSERT_NE(save, nullptr) << "no save in slot " << slot;
    edit(save);
    OUsersManager::GetInstance()->GetPrefs()->SetStr("save", doc.AsString(), 0);
  }
  GGameWnd* mWnd = nullptr;
};

TEST_F(GameWndTest, NewGameFadesInAndASceneChangeWaitsForTheFadeOut) {
  mWnd = MakeWindow();
  ASSERT_TRUE(mWnd->StartGame(-1));
  GScene* first = mWnd->GetCurrentScene();
  ASSERT_NE(first, nullptr);
  // Names tell scenes apart: a new scene may take a freed one's address.
  first->SetName("first");
  EXPECT_EQ(first->GetParent(), mWnd->GetSceneHost());
  EXPECT_EQ(first->GetState(), GScene::kFadeIn);
  Beat(GScene::kFadeTicks - 1);
  EXPECT_FALSE(Sent("scene_enter living_room"));
  Beat(1);
  EXPECT_TRUE(Sent("scene_enter living_room"));

  OGame::GetInstance()->GoToScene("hall");
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kSceneChange);
  Beat(GScene::kFadeTicks);
  EXPECT_EQ(mWnd->GetCurrentScene(), first);
  EXPECT_EQ(first->GetState(), GScene::kFadedOutScene);
  Beat(1);
  GScene* hall = mWnd->GetCurrentScene();
  EXPECT_NE(hall->GetName(), "first");
  EXPECT_EQ(hall->GetState(), GScene::kFadeIn);
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlaying);
  Beat(GScene::kFadeTicks);
  EXPECT_TRUE(Sent("scene_enter hall"));
}

TEST_F(GameWndTest, AStateChangeRebuildsAtOnceAndReownsWhatItTakesOver) {
  GScene* first = Play();
  first->SetName("first");
  OItemsManager* oldItems = first->GetItemsManager();
  bool glowDeleted = false, strayDeleted = false;
  GlowItem* glow = new GlowItem("glow", oldItems, &glowDeleted);
  oldItems->AddItem(glow);
  oldItems->AddItem(new GlowItem("stray", oldItems, &strayDeleted));

  OFlagsRegistry::GetInstance()->SetValue("lamp", "on");
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kStateChange);
  EXPECT_TRUE(first->IsPaused());
  Beat(1);
  GScene* lit = mWnd->GetCurrentScene();
  ASSERT_NE(lit->GetName(), "first");
  EXPECT_TRUE(static_cast<GInventoryGameScene*>(lit)->IsFullScreen());
  EXPECT_EQ(lit->GetState(), GScene::kActive);
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlayingAfterChange);
  // The item the new state names is the same object, owned by the new
  // scene's manager; the one it does not name went with the old manager.
  EXPECT_FALSE(glowDeleted);
  EXPECT_TRUE(strayDeleted);
  EXPECT_EQ(lit->GetItemsManager()->FindItem("glow"), glow);
  EXPECT_EQ(glow->GetItemsManager(), lit->GetItemsManager());
  EXPECT_EQ(mWnd->GetKeptItemsManager(), nullptr);
}

// A quick save in the cellar is changed to hold the torch, whose variable
// the save does not carry: putting the torch back into the hand during the
// load selects the cellar's other state, and the load must not forget that.
TEST_F(GameWndTest, AStateChangeAskedForDuringALoadStands) {
  AddToGuide(
      "<torch><gvobject name=\"torch\">anim/</gvobject><scene_mask name=\"torch_mask\"/>"
      "<on_pointer_flag>torch_held</on_pointer_flag></torch>");
  TWindowStyle style;
  GMousePointer::GetInstance()->Init(style);  // a hand to hold the torch

  Play();
  OGame::GetInstance()->GoToScene("cellar");
  Beat(GScene::kFadeTicks + 1 + GScene::kFadeTicks);
  ASSERT_EQ(mWnd->GetCurrentScene()->GetState(), GScene::kActive);
  mWnd->OnKeyDown('t', 0);
  EditStoredSave(GGameWnd::kQuickSaveSlot,
                 [](TXmlNode* save) { save->GetChild("pointer_item")->SetAttribute("item_id", "torch"); });

  ASSERT_TRUE(mWnd->LoadGame(GGameWnd::kQuickSaveSlot));
  mWnd->GetCurrentScene()->SetName("loaded");
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("torch_held"), "true");
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kStateChange);
  Beat(1);
  GScene* lit = mWnd->GetCurrentScene();
  EXPECT_NE(lit->GetName(), "loaded");
  EXPECT_TRUE(static_cast<GInventoryGameScene*>(lit)->IsFullScreen());
  EXPECT_FALSE(lit->IsPaused());
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlayingAfterChange);
  ASSERT_NE(GMousePointer::GetInstance()->GetHeldItem(), nullptr);
  EXPECT_EQ(GMousePointer::GetInstance()->GetHeldItem()->GetName(), "torch");
}

// Made for the first time, the jar in the pantry sets its variable to
// "false", which selects the pantry's other state: the change of scene that
// built the pantry must not forget that.
TEST_F(GameWndTest, AStateChangeAskedForDuringASceneChangeStands) {
  AddToGuide(
      "<jar><gvobject name=\"torch\">anim/</gvobject><scene_mask name=\"jar_mask\"/>"
      "<on_pointer_flag>jar_placed</on_pointer_flag></jar>");
  Play();
  OGame::GetInstance()->GoToScene("pantry");
  Beat(GScene::kFadeTicks + 1);
  ASSERT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "pantry");
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("jar_placed"), "false");
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kStateChange);
  GScene* built = mWnd->GetCurrentScene();
  built->SetName("built");
  ASSERT_NE(built->GetItemsManager()->FindItem("jar"), nullptr);
  Beat(1);
  GScene* other = mWnd->GetCurrentScene();
  EXPECT_NE(other->GetName(), "built");
  EXPECT_TRUE(static_cast<GInventoryGameScene*>(other)->IsFullScreen());
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlayingAfterChange);
  // Made again there (only particle items are carried over), which asks
  // for nothing more.
  EXPECT_NE(other->GetItemsManager()->FindItem("jar"), nullptr);
  other->SetName("other");
  Beat(1);
  EXPECT_EQ(mWnd->GetCurrentScene()->GetName(), "other");
}

TEST_F(GameWndTest, AStateChangeWaitsWhileTheSceneIsFadedOut) {
  GScene* first = Play();
  first->SetName("first");
  first->SetState(GScene::kFadeOut);
  Beat(GScene::kFadeTicks);
  ASSERT_EQ(first->GetState(), GScene::kFadedOut);
  OFlagsRegistry::GetInstance()->SetValue("lamp", "on");
  Beat(3);
  EXPECT_EQ(mWnd->GetCurrentScene()->GetName(), "first");
  first->SetState(GScene::kActive);
  Beat(1);
  EXPECT_NE(mWnd->GetCurrentScene()->GetName(), "first");
}

TEST_F(GameWndTest, AStateNoBuilderKnowsLeavesTheSceneInPlay) {
  GScene* first = Play();
  size_t reports = ReportCount();
  OFlagsRegistry::GetInstance()->SetValue("lamp", "broken");
  Beat(1);
  EXPECT_EQ(mWnd->GetCurrentScene(), first);
  EXPECT_FALSE(first->IsPaused());
  EXPECT_EQ(ReportCount() - reports, 1u);
  // A scene whose only state is refused, reached by a link: the game object
  // goes back to the scene the player left, which fades in again.
  OGame::GetInstance()->GoToScene("kitchen");
  Beat(GScene::kFadeTicks + 1);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "living_room");
  Beat(1);
  EXPECT_EQ(mWnd->GetCurrentScene()->GetState(), GScene::kFadeIn);
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlaying);
}

// Whatever kind of scene the hand goes into, the held item is the new
// scene's (or, in a scene without items, no scene's): its "link" action then
// reaches nothing of the scene that was deleted.
TEST_F(GameWndTest, TheHeldItemBelongsToEveryNewSceneWhateverItsKind) {
  AddToGuide("<wand><gvobject name=\"torch\">anim/</gvobject><action link=\"hall\"/></wand>");
  OMinigameSceneBuilder::RegisterScene("arcade", [] { return new GMiniGameScene(); });
  TWindowStyle style;
  GMousePointer::GetInstance()->Init(style);
  for (const char* kind : {"cinema", "arcade"}) {
    SCOPED_TRACE(kind);
    GScene* first = Play();
    IItem* wand = OItemFactory::CreateForPointer("wand", first->GetItemsManager());
    ASSERT_NE(wand, nullptr);
    wand->CreateObject();
    ASSERT_EQ(GMousePointer::GetInstance()->GetHeldItem(), wand);

    OGame::GetInstance()->GoToScene(kind);
    Beat(GScene::kFadeTicks + 1 + GScene::kFadeTicks);
    ASSERT_EQ(OGame::GetInstance()->GetCurrentSceneId(), kind);
    GScene* scene = mWnd->GetCurrentScene();
    ASSERT_EQ(scene->GetState(), GScene::kActive);
    EXPECT_EQ(static_cast<OItem*>(wand)->GetItemsManager(), scene->GetItemsManager());
    // The right button uses it there; saving names it.
    scene->OnExtendedMouseEvent(TPoint(400, 300), 1);
    if (scene->GetItemsManager()) {
      EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
      EXPECT_EQ(scene->GetState(), GScene::kFadeOutScene);
    }
    mWnd->SaveGame(GGameWnd::kQuickSaveSlot, "quick", true);
    const TXmlNode* saved = OSaveData::GetInstance()->FindSave(GGameWnd::kQuickSaveSlot);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetChild("pointer_item")->GetAttribute("item_id"), "wand");

    // And back in a game scene, it is that scene's.
    OGame::GetInstance()->GoToScene("living_room");
    Beat(GScene::kFadeTicks + 1);
    EXPECT_EQ(static_cast<OItem*>(wand)->GetItemsManager(), mWnd->GetCurrentScene()->GetItemsManager());
    delete mWnd;
    mWnd = nullptr;
  }
  OMinigameSceneBuilder::RegisterScene("arcade", nullptr);
}

// A game that ends on the panel's done with the flag it is given and an
// empty exit scene, which means "this scene again".
class ArcadeScene : public GMiniGameScene {
 public:
  static str sFlag;
  const char* GetRegistryName() const override { return "arcade"; }
  void WriteState(TXmlNode* node) override { node->SetAttribute("score", "7"); }
  void OnDoneClick() override {
    if (IsFinished()) return;
    FinishWith("arcade", "wand", sFlag, "true", "");
  }
};
str ArcadeScene::sFlag;

TEST_F(GameWndTest, AMiniGameEndsOnceAndAnEmptyExitSceneEntersTheSceneAgain) {
  AddToGuide("<wand><gvobject name=\"torch\">anim/</gvobject></wand>");
  OMinigameSceneBuilder::RegisterScene("arcade",
                                       [] { return static_cast<GMiniGameScene*>(new ArcadeScene()); });
  TWindowStyle style;
  GMousePointer::GetInstance()->Init(style);
  // "arcade_won" makes the scene a plain room; another flag leaves it the
  // game, which starts again.
  for (const char* flag : {"arcade_played", "arcade_won"}) {
    SCOPED_TRACE(flag);
    ArcadeScene::sFlag = flag;
    Play();
    OGame::GetInstance()->GoToScene("arcade");
    Beat(GScene::kFadeTicks + 1 + GScene::kFadeTicks);
    GScene* game = mWnd->GetCurrentScene();
    ASSERT_TRUE(game->IsKindOf(GMiniGameScene::ClassId()));
    EXPECT_EQ(mWnd->GetPanel()->GetClient(), game);

    // Saved while it runs.
    game->SaveState();
    ASSERT_NE(OMinigameRegistry::GetInstance()->GetNode("arcade"), nullptr);
    EXPECT_EQ(OMinigameRegistry::GetInstance()->GetNode("arcade")->GetAttribute("score"), "7");

    const str event = str("flag ") + flag + "=true";
    auto flagEvents = [&event] {
      const std::vector<str>& asked = OMissionsManager::GetInstance()->GetAsked();
      return std::count(asked.begin(), asked.end(), event);
    };
    game->OnDoneClick();
    IItem* given = GMousePointer::GetInstance()->GetHeldItem();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetName(), "wand");
    EXPECT_EQ(OMinigameRegistry::GetInstance()->GetNode("arcade"), nullptr);
    EXPECT_EQ(game->GetState(), GScene::kFadeOutScene);
    // Nothing acts or saves after the end: a save in the fade-out (an
    // autosave of the win) keeps no state that would end the game again.
    game->OnDoneClick();
    game->SaveState();
    EXPECT_EQ(GMousePointer::GetInstance()->GetHeldItem(), given);
    EXPECT_EQ(flagEvents(), 1);
    EXPECT_EQ(OMinigameRegistry::GetInstance()->GetNode("arcade"), nullptr);

    // The scene comes back in the state the flags now choose, and the panel
    // keeps no client that was deleted.
    Beat(GScene::kFadeTicks + 1 + GScene::kFadeTicks);
    EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "arcade");
    GScene* after = mWnd->GetCurrentScene();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->IsKindOf(GMiniGameScene::ClassId()), str(flag) != "arcade_won");
    EXPECT_EQ(after->GetState(), GScene::kActive);
    EXPECT_EQ(mWnd->GetPanel()->GetClient(), after);
    EXPECT_EQ(GMousePointer::GetInstance()->GetHeldItem(), given);
    delete mWnd;
    mWnd = nullptr;
  }
  OMinigameSceneBuilder::RegisterScene("arcade", nullptr);
}

TEST_F(GameWndTest, ADeletedMiniGameLeavesThePanelWithoutItsClient) {
  GGamePanel panel;
  ArcadeScene* game = new ArcadeScene();
  game->AttachPanel(&panel);
  panel.SetClient(game);
  EXPECT_EQ(panel.GetParent(), game);
  delete game;
  EXPECT_EQ(panel.GetClient(), nullptr);
  EXPECT_EQ(panel.GetParent(), nullptr);
}

// Pressed while the scene is held (a fade, a hint), a quick save or load is
// made once it plays again, in the order pressed; never dropped. A key
// pressed before a load is of the place the load left: refused in a word.
TEST_F(GameWndTest, QuickSaveAndLoadWaitForTheSceneToPlay) {
  GScene* scene = Play();
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"0:Autosave"}));
  scene->Pause();
  mWnd->OnKeyDown('t', 0);
  Beat(2);
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"0:Autosave"}));
  scene->Resume();
  Beat(1);
  ASSERT_EQ(SaveSlots(), (std::vector<str>{"0:Autosave", "1:quicksave"}));
  const TXmlNode* save = OSaveData::GetInstance()->FindSave(1);
  std::vector<str> sections;
  for (size_t i = 0; i < save->GetChildCount(); ++i) sections.push_back(save->GetChildAt(i)->GetName());
  EXPECT_EQ(sections,
            (std::vector<str>{"items_registry", "panel", "pointer_item", "current_world", "current_scene",
                              "flags_registry", "minigame_registry", "drop_zones", "magic_registry",
                              "timer_controllers", "missions_manager", "hints_manager", "indicators"}));

  OGame::GetInstance()->GoToScene("hall");
  Beat(GScene::kFadeTicks + GScene::kFadeTicks + 1);
  ASSERT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
  mWnd->GetCurrentScene()->Pause();
  mWnd->OnKeyDown('x', 0);
  mWnd->OnKeyDown('t', 0);
  Beat(1);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
  mWnd->GetCurrentScene()->Resume();
  Beat(1);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "living_room");
  EXPECT_EQ(mWnd->GetCurrentScene()->GetState(), GScene::kFadeIn);
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlaying);
  EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(), (std::deque<str>{"Not saved: you moved on"}));
  // The save pressed in the hall is not made in the loaded game.
  EXPECT_EQ(OSaveData::GetInstance()->GetSaveNames().size(), 2u);
  const str before = OSaveData::GetInstance()->FindSave(1)->AsString();
  OFlagsRegistry::GetInstance()->SetValue("after_load", "1");
  Beat(GScene::kFadeTicks + 1);
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(1)->AsString(), before);

  // Pressed in the loaded game as it fades in, the save is made there.
  mWnd->OnKeyDown('t', 0);
  Beat(1);
  EXPECT_NE(OSaveData::GetInstance()->FindSave(1)->AsString(), before);
}

// 'x' with no quick save says so, and the game plays on.
TEST_F(GameWndTest, AQuickLoadWithNoQuickSaveTellsThePlayer) {
  GScene* scene = Play();
  mWnd->OnKeyDown('x', 0);
  EXPECT_EQ(mWnd->GetCurrentScene(), scene);
  EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(), (std::deque<str>{"There is no quick save to load"}));
}

// New game: the autosave and quick-save slots become the new game's; what
// an earlier game left in them moves, as it was written, to free save-
// window slots, named by that game; the player's named saves stay where
// they are. Every game keeps its own, even one left at its start, whose
// saves read just like the next game's.
TEST_F(GameWndTest, ANewGameTakesTheAutosaveAndQuickSaveSlotsOverAndKeepsTheEarlierGame) {
  auto Sorted = [](std::vector<str> slots) {
    std::sort(slots.begin(), slots.end());
    return slots;
  };
  // A save's sections, which moving it aside must leave as they were.
  auto Sections = [](int slot) {
    const TXmlNode* save = OSaveData::GetInstance()->FindSave(slot);
    str text;
    for (size_t i = 0; save && i < save->GetChildCount(); ++i) text += save->GetChildAt(i)->AsString();
    return text;
  };
  Play();
  // Three moments of the earlier game, each its own.
  OFlagsRegistry::GetInstance()->SetValue("earlier", "1");
  mWnd->SaveGame(2, "mine", true);
  OFlagsRegistry::GetInstance()->SetValue("earlier", "2");
  mWnd->SaveGame(0, "Autosave", true);
  OFlagsRegistry::GetInstance()->SetValue("earlier", "3");
  mWnd->SaveGame(1, "quicksave", true);
  const str earlierAuto = Sections(0), earlierQuick = Sections(1);
  delete mWnd;
  Play();
  EXPECT_EQ(Sorted(SaveSlots()), (std::vector<str>{"0:Autosave", "2:mine", "3:Game 1, Living room (auto)",
                                                   "4:Game 1, Living room (quick)"}));
  EXPECT_EQ(Sections(3), earlierAuto);
  EXPECT_EQ(Sections(4), earlierQuick);
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("earlier"), "null");
  // Game 2, left at its start, is kept all the same: its autosave is not
  // game 3's, however alike they read.
  delete mWnd;
  Play();
  EXPECT_EQ(Sorted(SaveSlots()),
            (std::vector<str>{"0:Autosave", "2:mine", "3:Game 1, Living room (auto)",
                              "4:Game 1, Living room (quick)", "5:Game 2, Living room (auto)"}));
  // With autosaves turned off the new game has none, so Continue cannot
  // bring the earlier one back.
  OUsersManager::GetInstance()->GetPrefs()->SetInt("autosaveoff", 1, 0, true);
  delete mWnd;
  Play();
  EXPECT_EQ(Sorted(SaveSlots()),
            (std::vector<str>{"2:mine", "3:Game 1, Living room (auto)", "4:Game 1, Living room (quick)",
                              "5:Game 2, Living room (auto)", "6:Game 3, Living room (auto)"}));
}

// Loading any save of a game brings its own autosave and quick save back
// into their slots, exactly as they were written, and the game left waits
// aside with its own: 't' and 'x' pair in every game, and going back and
// forth between games adds no row. Two games whose saves read alike keep
// theirs apart.
TEST_F(GameWndTest, LoadingAGameBringsItsOwnAutosaveAndQuickSaveBack) {
  auto Flag = [] { return OFlagsRegistry::GetInstance()->GetValue("game"); };
  auto RowOf = [](int game, int aside) {
    const TXmlNode* doc = OSaveData::GetInstance()->GetDocument();
    for (size_t i = 0; i < doc->GetChildCount(); ++i) {
      const TXmlNode* save = doc->GetChildAt(i);
      if (OSaveData::GameIdOf(save) == game && save->GetAttribute("aside") == str::format("%d", aside))
        return save->GetAttribute("ind").to_int();
    }
    return -1;
  };
  auto Held = [](int slot) {
    const TXmlNode* save = OSaveData::GetInstance()->FindSave(slot);
    return save ? save->AsString() : str("none");
  };
  Play();  // game A
  const int a = mWnd->GetGameId();
  OFlagsRegistry::GetInstance()->SetValue("game", "A quick");
  mWnd->OnKeyDown('t', 0);
  OFlagsRegistry::GetInstance()->SetValue("game", "A auto");
  mWnd->SaveGame(0, "Autosave", true);
  const str autoA = Held(0), quickA = Held(1);
  delete mWnd;
  Play();  // game B, at the same place with the same flag as A's quick save
  const int b = mWnd->GetGameId();
  OFlagsRegistry::GetInstance()->SetValue("game", "A quick");
  mWnd->OnKeyDown('t', 0);
  OFlagsRegistry::GetInstance()->SetValue("game", "B auto");
  mWnd->SaveGame(0, "Autosave", true);
  const str autoB = Held(0), quickB = Held(1);
  const size_t rows = SaveSlots().size();
  EXPECT_EQ(rows, 4u);

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // A, from its quick save kept aside.
    ASSERT_TRUE(mWnd->LoadGame(RowOf(a, 1)));
    EXPECT_EQ(mWnd->GetGameId(), a);
    EXPECT_EQ(Flag(), "A quick");
    EXPECT_EQ(Held(0), autoA);
    EXPECT_EQ(Held(1), quickA);
    EXPECT_EQ(SaveSlots().size(), rows);
    ASSERT_GE(RowOf(b, 0), 2);
    ASSERT_GE(RowOf(b, 1), 2);
    Beat(GScene::kFadeTicks);
    OFlagsRegistry::GetInstance()->SetValue("game", "A later");
    mWnd->OnKeyDown('x', 0);
    EXPECT_EQ(Flag(), "A quick");
    // B, from its autosave kept aside: its quick save comes back too.
    ASSERT_TRUE(mWnd->LoadGame(RowOf(b, 0)));
    EXPECT_EQ(mWnd->GetGameId(), b);
    EXPECT_EQ(Flag(), "B auto");
    EXPECT_EQ(Held(0), autoB);
    EXPECT_EQ(Held(1), quickB);
    EXPECT_EQ(SaveSlots().size(), rows);
    Beat(GScene::kFadeTicks);
    mWnd->OnKeyDown('x', 0);
    EXPECT_EQ(Flag(), "A quick");  // B's quick save, made as A's was
    EXPECT_EQ(mWnd->GetGameId(), b);
  }
  // A marker no move can have made (a hand save's, of the game that holds
  // that slot) costs nothing when that game moves aside again: the save
  // stays a row of its own, and the game's autosave takes a row beside it.
  ASSERT_TRUE(mWnd->LoadGame(RowOf(a, 0)));
  OSaveData* data = OSaveData::GetInstance();
  data->CreateSave(9, "stale", a)->SetAttribute("aside", "0");
  ASSERT_TRUE(data->Store());
  ASSERT_TRUE(mWnd->LoadGame(RowOf(b, 1)));
  EXPECT_EQ(SaveSlots().size(), rows + 1);
  EXPECT_NE(RowOf(a, 0), 9);
  EXPECT_NE(Held(RowOf(a, 0)).find("A auto"), str::npos) << Held(RowOf(a, 0));
  EXPECT_EQ(data->FindSave(9)->GetAttribute("save_name"), "stale");
  EXPECT_FALSE(data->FindSave(9)->HasAttribute("aside"));
}

// The save window's saves of each game: loading one of another game (or of
// no game known, from an older build) makes the autosave and quick-save
// slots the loaded game's, and what the game left stood in them moves to
// free save-window slots, so no 't' of the loaded game writes over it. One
// of the running game's own leaves every slot where it is.
TEST_F(GameWndTest, ALoadOfAnotherGamesSaveKeepsWhatTheLeftGameHadInTheSlots) {
  auto Flag = [](int slot) {
    const TXmlNode* save = OSaveData::GetInstance()->FindSave(slot);
    TXmlNode* section = save ? save->GetChild("flags_registry") : nullptr;
    return section ? section->AsString() : str("none");
  };
  auto Named = [](int slot) {
    std::vector<str> names = OSaveData::GetInstance()->GetSaveNames();
    return size_t(slot) < names.size() ? names[slot] : str();
  };
  Play();
  OFlagsRegistry::GetInstance()->SetValue("game", "A's own");
  mWnd->SaveGame(5, "A's own", true);
  OFlagsRegistry::GetInstance()->SetValue("game", "A");
  mWnd->SaveGame(1, "quicksave", true);
  const int idA = mWnd->GetGameId();
  delete mWnd;
  Play();  // game B: A's saves go to slots 2 and 3
  EXPECT_NE(mWnd->GetGameId(), idA);
  EXPECT_EQ(GameOf(2), idA);
  OFlagsRegistry::GetInstance()->SetValue("game", "B's own");
  mWnd->SaveGame(4, "B's own", true);
  OFlagsRegistry::GetInstance()->SetValue("game", "B");
  mWnd->SaveGame(1, "quicksave", true);
  const str gameB = Flag(1);
  const int idB = mWnd->GetGameId();
  const str before = OSaveData::GetInstance()->GetDocument()->AsString();

  // B's own named save: nothing moves, nothing is written.
  ASSERT_TRUE(mWnd->LoadGame(4));
  EXPECT_EQ(mWnd->GetGameId(), idB);
  EXPECT_EQ(OSaveData::GetInstance()->GetDocument()->AsString(), before);

  // A's own named save: A's autosave and quick save come back with it.
  ASSERT_TRUE(mWnd->LoadGame(5));
  EXPECT_EQ(mWnd->GetGameId(), idA);
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("game"), "A's own");
  EXPECT_EQ(GameOf(0), idA);  // Continue is A's
  EXPECT_EQ(GameOf(1), idA);
  int keptB = -1;
  for (int slot = 2; slot < 10; ++slot)
    if (GameOf(slot) == idB && Flag(slot) == gameB &&
        Named(slot) == str::format("Game %d, Living room (quick)", idB))
      keptB = slot;
  ASSERT_GE(keptB, 2) << OSaveData::GetInstance()->GetDocument()->AsString();

  // A save of no game known may be another game's: the slots move again,
  // and the game loaded from it goes on as a game of its own.
  OSaveData* data = OSaveData::GetInstance();
  EditStoredSave(4, [](TXmlNode* save) { save->SetAttribute("game", ""); });
  ASSERT_TRUE(mWnd->LoadGame(4));
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("game"), "B's own");
  EXPECT_NE(mWnd->GetGameId(), idA);
  EXPECT_NE(mWnd->GetGameId(), idB);
  EXPECT_EQ(GameOf(0), mWnd->GetGameId());
  EXPECT_FALSE(OSaveData::HasSave(1));
  int keptA = -1;
  for (int slot = 2; slot < 12; ++slot)
    if (GameOf(slot) == idA && Named(slot) == str::format("Game %d, Living room (quick)", idA)) keptA = slot;
  EXPECT_GE(keptA, 2) << data->GetDocument()->AsString();
}

// A save of the running game's own, loaded from the save window while the
// quick-save slot holds a save of no game known: only that save moves, and
// the game's autosave, which may hold more than the save chosen, stays.
TEST_F(GameWndTest, ALoadOfTheRunningGamesOwnSaveKeepsItsAutosave) {
  Play();
  OFlagsRegistry::GetInstance()->SetValue("at", "named");
  mWnd->SaveGame(2, "mine", true);
  OFlagsRegistry::GetInstance()->SetValue("at", "later");
  mWnd->SaveGame(0, "Autosave", true);
  OFlagsRegistry::GetInstance()->SetValue("at", "quick");
  mWnd->SaveGame(1, "quicksave", true);
  OSaveData* data = OSaveData::GetInstance();
  EditStoredSave(1, [](TXmlNode* save) { save->SetAttribute("game", ""); });
  const str autosave = data->FindSave(0)->AsString();
  ASSERT_TRUE(mWnd->LoadGame(2));
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("at"), "named");
  EXPECT_EQ(data->FindSave(0)->AsString(), autosave);
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"2:mine", "0:Autosave", "3:Old game, Living room (quick)"}));
}

// Another game starts only where the saves it moves aside find rows: a
// load of another game's save and a new game are refused while a row is
// missing, and nothing changes; with just enough rows they go ahead. The
// game left writes its autosave as it goes, unless autosaves are off: then
// it needs one row fewer.
TEST_F(GameWndTest, WithNoRoomToKeepTheSlotsAsideNoOtherGameStarts) {
  enum Way { kLoad, kNewGame, kLeaveForLoad };
  const struct {
    const char* what;
    Way way;
    bool autosaveOff;
    int free;  // save-window slots left free
    bool starts;
  } cases[] = {
      {"a load, a row short", kLoad, false, 1, false},
      {"a load, rows enough", kLoad, false, 2, true},
      {"a new game, a row short", kNewGame, false, 1, false},
      {"a new game, rows enough", kNewGame, false, 2, true},
      {"a load leaving a game that will autosave", kLeaveForLoad, false, 1, false},
      {"a load leaving a game with autosaves off", kLeaveForLoad, true, 1, true},
  };
  TPrefs* prefs = OUsersManager::GetInstance()->GetPrefs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prefs->SetInt("autosaveoff", 0, 0, true);
    prefs->SetStr("save", OSaveData::kEmptyDocument, 0);
    delete mWnd;
    Play();  // game A, with its autosave
    const int a = mWnd->GetGameId();
    mWnd->OnKeyDown('t', 0);
    OSaveData* data = OSaveData::GetInstance();
    // A's quick save, as another game's ("Other", slot 2) that would load;
    // a game that has made no autosave of its own (autosaves off at its
    // start) leaves one as it goes only while autosaves are on.
    TXmlNode other;
    ASSERT_TRUE(other.ParseString(data->FindSave(1)->AsString()));
    other.SetAttribute("ind", "2");
    other.SetAttribute("game", "99");
    str doc = "<save_data>";
    if (c.way != kLeaveForLoad) doc += data->FindSave(0)->AsString();
    doc += data->FindSave(1)->AsString() + other.AsString();
    for (int slot = 3; slot <= OSaveData::kLastSlot - c.free; ++slot)
      doc += str::format("<save save_name=\"Old %d\" ind=\"%d\" game=\"99\"/>", slot, slot);
    doc += "</save_data>";
    prefs->SetStr("save", doc, 0);
    data->Reload();
    ASSERT_EQ(GameOf(2), 99);
    prefs->SetInt("autosaveoff", c.autosaveOff ? 1 : 0, 0, true);
    const str before = OSaveData::ReadPreference();
    bool started = false;
    switch (c.way) {
      case kLoad:
        started = mWnd->LoadGame(2);
        EXPECT_EQ(mWnd->GetGameId(), started ? 99 : a);
        break;
      case kNewGame:
        delete mWnd;
        mWnd = MakeWindow();
        started = mWnd->StartGame(-1);
        break;
      case kLeaveForLoad:
        started = GGameWnd::HasRoomToTakeOverSaveSlots(2, mWnd, true);
        break;
    }
    EXPECT_EQ(started, c.starts);
    if (!started) {
      EXPECT_EQ(OSaveData::ReadPreference(), before);
    }
  }
  prefs->SetInt("autosaveoff", 0, 0, true);
}

// Another game's autosave and quick save standing in the two slots while
// this game plays (taking them failed, or the document changed behind the
// game) are never written over, numbered or of no game known (an older
// build's): a 't' or an autosave takes the slots first, moving them aside,
// and is refused in a word while they have nowhere to go. Only a game
// taken up from such a save of no game known in those slots has them as
// its own.
TEST_F(GameWndTest, AnotherGamesSavesInTheSlotsAreMovedAsideOrTheSaveRefused) {
  Play();
  OSaveData* data = OSaveData::GetInstance();
  TPrefs* prefs = OUsersManager::GetInstance()->GetPrefs();
  // The other game's saves in both slots, or only in the slot not written:
  // the game's save goes in beside none of them, where a start from the
  // two slots would take the two games for one.
  for (const str holder : {"99", ""})
    for (const bool both : {true, false})
      for (const bool autosave : {false, true}) {
        SCOPED_TRACE(str(autosave ? "an autosave" : "a quick save") + " with game \"" + holder + "\"'s " +
                     (both ? "in both slots" : "in the other slot"));
        auto document = [&](int lastRow) {
          const str game = holder.empty() ? str() : str(" game=\"" + holder + "\"");
          str doc = "<save_data>";
          if (both || !autosave)
            doc += str::format(R"(<save save_name="Autosave" ind="0"%s/>)", game.c_str());
          if (both || autosave)
            doc += str::format(R"(<save save_name="Quick save" ind="1"%s/>)", game.c_str());
          for (int slot = OSaveData::kFirstWindowSlot; slot <= lastRow; ++slot)
            doc += str::format(R"(<save save_name="Old %d" ind="%d" game="98"/>)", slot, slot);
          return doc + "</save_data>";
        };
        prefs->SetStr("save", document(OSaveData::kLastSlot), 0);
        OPopupQueue::GetInstance()->LeaveGame();
        const str before = OSaveData::ReadPreference();
        EXPECT_FALSE(mWnd->SaveGame(autosave ? 0 : 1, "mine", true));
        EXPECT_EQ(OSaveData::ReadPreference(), before);
        EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(), (std::deque<str>{"The game could not be saved"}));
        // Two rows free: the other game's saves go there, then the game's
        // own.
        prefs->SetStr("save", document(OSaveData::kLastSlot - 2), 0);
        EXPECT_TRUE(mWnd->SaveGame(autosave ? 0 : 1, "mine", true));
        const int moved = both ? 2 : 1;
        for (int row = OSaveData::kLastSlot - 1; row < OSaveData::kLastSlot - 1 + moved; ++row) {
          EXPECT_TRUE(OSaveData::HasSave(row));
          EXPECT_EQ(GameOf(row), holder.to_int());
        }
        EXPECT_EQ(OSaveData::HasSave(OSaveData::kLastSlot), both);
        EXPECT_EQ(GameOf(autosave ? 0 : 1), mWnd->GetGameId());
        EXPECT_FALSE(OSaveData::HasSave(autosave ? 1 : 0));
      }
  // Taken up from an older build's autosave (Continue, from the title),
  // the game writes over it and over that build's quick save, as that
  // build did.
  mWnd->SaveGame(0, "Autosave", true);
  str kept = data->FindSave(0)->AsString();
  kept.replace(kept.find(str::format(" game=\"%d\"", mWnd->GetGameId())),
               str::format(" game=\"%d\"", mWnd->GetGameId()).size(), "");
  prefs->SetStr("save", "<save_data>" + kept + R"(<save save_name="Quick save" ind="1"/></save_data>)", 0);
  delete mWnd;
  mWnd = MakeWindow();
  ASSERT_TRUE(mWnd->StartGame(0));
  EXPECT_TRUE(mWnd->SaveGame(1, "quicksave", true));
  EXPECT_TRUE(mWnd->SaveGame(0, "Autosave", true));
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"1:quicksave", "0:Autosave"}));
}

// 'x' is the quick load of the game on screen, whatever the quick-save
// slot holds: its own quick save there, or kept aside in a row while
// another game's saves stand in the slots (their move refused), which
// brings its saves back; another game's quick save, numbered or an older
// build's, is not its own, and 'x' then has none to load.
TEST_F(GameWndTest, QuickLoadTakesUpTheGamesOwnQuickSaveWhereverItIsKept) {
  Play();
  const int a = mWnd->GetGameId();
  OFlagsRegistry::GetInstance()->SetValue("at", "quick save");
  mWnd->OnKeyDown('t', 0);
  OSaveData* data = OSaveData::GetInstance();
  const str quick = data->FindSave(1)->AsString();
  const str aside = data->AsideName(1);
  // Another game's saves in the slots: numbered (game 99), or an older
  // build's, of no game known.
  for (const char* other : {" game=\"99\"", ""}) {
    SCOPED_TRACE(*other ? "game 99" : "an older build's");
    str theirs = quick;
    theirs.replace(theirs.find(str::format(" game=\"%d\"", a)), str::format(" game=\"%d\"", a).size(), other);
    str kept = quick;
    kept.replace(kept.find("ind=\"1\""), 7, "ind=\"2\" aside=\"1\"");
    kept.replace(kept.find("save_name=\""), str("save_name=\"" + OSaveData::SlotName(1)).size(),
                 "save_name=\"" + aside);
    OUsersManager::GetInstance()->GetPrefs()->SetStr("save", "<save_data>" + theirs + kept + "</save_data>",
                                                     0);
    OFlagsRegistry::GetInstance()->SetValue("at", "later");
    OPopupQueue::GetInstance()->LeaveGame();
    mWnd->OnKeyDown('x', 0);
    EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("at"), "quick save");
    EXPECT_EQ(mWnd->GetGameId(), a);
    EXPECT_EQ(GameOf(1), a) << "its quick save is not back in its slot";
    EXPECT_EQ(data->GetSaveNames().size(), 3u) << "the other game's quick save was not kept aside";
    Beat(GScene::kFadeTicks);
    // Kept nowhere of its own, the other game's is not taken up.
    OUsersManager::GetInstance()->GetPrefs()->SetStr("save", "<save_data>" + theirs + "</save_data>", 0);
    OFlagsRegistry::GetInstance()->SetValue("at", "later");
    OPopupQueue::GetInstance()->LeaveGame();
    mWnd->OnKeyDown('x', 0);
    EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("at"), "later");
    EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(), (std::deque<str>{"There is no quick save to load"}));
  }
}

// A game taken up from an older build's save in the two slots (Continue)
// has those saves as its own as long as it plays on: loading its own
// saves ('x' here) keeps them so, and the autosave of its leave writes
// over the older build's, which is never kept aside as another game's.
TEST_F(GameWndTest, AGameTakenUpFromAnOlderBuildsSaveKeepsItThroughItsOwnLoads) {
  Play();
  mWnd->SaveGame(0, "Autosave", true);
  str old = OSaveData::GetInstance()->FindSave(0)->AsString();
  const str number = str::format(" game=\"%d\"", mWnd->GetGameId());
  old.replace(old.find(number), number.size(), "");
  str oldQuick = old;
  oldQuick.replace(oldQuick.find("ind=\"0\""), 7, "ind=\"1\"");
  OUsersManager::GetInstance()->GetPrefs()->SetStr("save", "<save_data>" + old + oldQuick + "</save_data>",
                                                   0);
  delete mWnd;
  mWnd = MakeWindow();
  ASSERT_TRUE(mWnd->StartGame(GGameWnd::kQuickSaveSlot));
  Beat(GScene::kFadeTicks);
  mWnd->OnKeyDown('t', 0);
  mWnd->OnKeyDown('x', 0);
  Beat(GScene::kFadeTicks);
  EXPECT_EQ(mWnd->GetOwner().unnumbered, true);
  EXPECT_TRUE(mWnd->SaveGame(0, "Autosave", true));
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"1:quicksave", "0:Autosave"}));
}

// Leaving the game ("saveGameOnLeaving", which the menu's and the quit
// box's scripts call first) keeps it in the autosave slot as it stands, even
// halfway through a fade, and Continue brings it back there; with autosaves
// turned off, or a save that fails, nothing is written and the script is
// given the words to ask with.
TEST_F(GameWndTest, LeavingKeepsTheGameForContinueOrSaysWhatIsLost) {
  // As the scripts call it.
  auto Leave = [] {
    TWindowManager::GetInstance()->DoLuaString(nullptr, "left_words = saveGameOnLeaving()");
    lua_State* L = LuaBinding::GetState();
    lua_getglobal(L, "left_words");
    const char* words = lua_tostring(L, -1);
    const str result = words ? words : "(none)";
    lua_pop(L, 1);
    return result;
  };
  Play();
  OFlagsRegistry::GetInstance()->SetValue("left", "here");
  OGame::GetInstance()->GoToScene("hall");
  Beat(3);
  ASSERT_EQ(mWnd->GetTransitionState(), GGameWnd::kSceneChange);
  EXPECT_EQ(Leave(), "");
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"0:Autosave"}));
  delete mWnd;
  mWnd = MakeWindow();
  ASSERT_TRUE(mWnd->StartGame(GGameWnd::kAutosaveSlot));
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("left"), "here");
  Beat(GScene::kFadeTicks);

  const str kept = OSaveData::GetInstance()->FindSave(0)->AsString();
  OFlagsRegistry::GetInstance()->SetValue("left", "later");
  OUsersManager::GetInstance()->GetPrefs()->SetInt("autosaveoff", 1, 0, true);
  EXPECT_EQ(Leave(), "leave_autosave_off");
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(0)->AsString(), kept);
  OUsersManager::GetInstance()->GetPrefs()->SetInt("autosaveoff", 0, 0, true);
  OMinigameRegistry::GetInstance()->CreateNode("fishing")->SetAttribute("no=", "1");
  EXPECT_EQ(Leave(), "leave_not_saved");
  EXPECT_EQ(OSaveData::GetInstance()->FindSave(0)->AsString(), kept);
  // The question says it: staying adds no second word.
  for (const str& pending : OPopupQueue::GetInstance()->GetPending())
    EXPECT_NE(pending, "The game could not be saved");
}

// A quick save pressed under the menu the player leaves by is made with
// the leave's one write: said saved only once that write lands, and told
// lost in a notice only when the leave itself asks nothing.
TEST_F(GameWndTest, AQuickSaveWaitingInALeaveIsToldAsTheWriteLands) {
  Play();
  TPrefs* prefs = OUsersManager::GetInstance()->GetPrefs();
  const str blocker = prefs->GetPath() + ".tmp";
  const str saved = TPlatform::GetInstance()->GetStringTable()->GetString("hint_game_saved");
  str full = "<save_data>";
  for (int row = OSaveData::kFirstWindowSlot; row <= OSaveData::kLastSlot; ++row)
    full += str::format(R"(<save save_name="Old %d" ind="%d" game="98"/>)", row, row);
  const str theirQuick = R"(<save save_name="Quick save" ind="1" game="99"/>)";
  const struct {
    const char* what;
    str saves;
    bool refuse;
    const char* asked;
    std::deque<str> told;  // in popups
    const char* noticed;   // null: nothing
  } cases[] = {
      {"all lands", "<save_data></save_data>", false, "", {saved}, nullptr},
      {"the disk refuses", "<save_data></save_data>", true, "leave_not_saved", {}, nullptr},
      // Nor does the autosave go in beside it, where a start from the two
      // slots would take the two games for one: the leave asks.
      {"another game's quick save has no row to go to",
       full + theirQuick + "</save_data>",
       false,
       "leave_not_saved",
       {},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prefs->SetStr("save", c.saves, 0);
    OPopupQueue::GetInstance()->LeaveGame();
    ONotices::Clear();
    mWnd->GetCurrentScene()->Pause();
    mWnd->OnKeyDown('t', 0);
    ASSERT_TRUE(mWnd->HasQuickSaveWaiting());
    if (c.refuse) {
      ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    }
    TWindowManager::GetInstance()->DoLuaString(nullptr, "left_words = saveGameOnLeaving()");
    if (c.refuse) rmdir(blocker.c_str());
    lua_State* L = LuaBinding::GetState();
    lua_getglobal(L, "left_words");
    EXPECT_STREQ(lua_tostring(L, -1), c.asked);
    lua_pop(L, 1);
    EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(), c.told);
    EXPECT_EQ(ONotices::GetPendingCount(), c.noticed ? 1u : 0u);
    if (c.noticed) {
      EXPECT_EQ(ONotices::PeekText(), c.noticed);
    }
    mWnd->GetCurrentScene()->Resume();
  }
}

// A mission's autosave asked for in the heartbeat a load comes in (the
// quick key, or Load game from the menu) belongs to the game that asked:
// made before the load, never by the next heartbeat with the loaded game.
TEST_F(GameWndTest, AnAutosaveAskedForBeforeALoadKeepsTheGameThatAskedForIt) {
  auto At = [](int slot) {
    const str flags = OSaveData::GetInstance()->FindSave(slot)->GetChild("flags_registry")->AsString();
    return flags.find("coin") != str::npos ? "coin" : "quick save";
  };
  Play();
  OFlagsRegistry::GetInstance()->SetValue("at", "quick save");
  mWnd->OnKeyDown('t', 0);
  OFlagsRegistry::GetInstance()->SetValue("at", "coin");
  ASSERT_TRUE(mWnd->RequestAutosave());
  mWnd->OnKeyDown('x', 0);
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("at"), "quick save");
  Beat(1);
  EXPECT_STREQ(At(GGameWnd::kAutosaveSlot), "coin");
  EXPECT_STREQ(At(GGameWnd::kQuickSaveSlot), "quick save");
  EXPECT_FALSE(mWnd->IsAutosaveRequested());
}

// Where that autosave first takes the slots from another game's saves
// standing there (their move refused), the save chosen among them moves to
// a row with them: the load follows it, and takes up that game.
TEST_F(GameWndTest, AnAutosaveMadeBeforeALoadLeavesTheChosenSaveToBeLoaded) {
  Play();
  OFlagsRegistry::GetInstance()->SetValue("at", "theirs");
  mWnd->OnKeyDown('t', 0);
  str theirs = OSaveData::GetInstance()->FindSave(1)->AsString();
  const str number = str::format(" game=\"%d\"", mWnd->GetGameId());
  theirs.replace(theirs.find(number), number.size(), " game=\"99\"");
  str theirAuto = theirs;
  theirAuto.replace(theirAuto.find("ind=\"1\""), 7, "ind=\"0\"");
  OUsersManager::GetInstance()->GetPrefs()->SetStr("save",
                                                   "<save_data>" + theirAuto + theirs + "</save_data>", 0);
  OFlagsRegistry::GetInstance()->SetValue("at", "mine");
  ASSERT_TRUE(mWnd->RequestAutosave());
  ASSERT_TRUE(mWnd->LoadGame(GGameWnd::kQuickSaveSlot));
  EXPECT_EQ(mWnd->GetGameId(), 99);
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("at"), "theirs");
}

// The content's ways out, the action "exit_to_main_menu" and Lua
// "QuitToMainMenu", leave as the menu's "Main menu" does: through the leave
// script, which keeps the game for Continue or asks first. From within play
// (the game's screen on top) that waits for the heartbeat to be done with
// the action; from a dialog over the game, whose heartbeat then waits, it
// is at once. The scene waits paused for the answer and goes on if the
// player stays.
TEST_F(GameWndTest, TheContentsWaysOutLeaveAsMainMenuDoes) {
  TWindowManager* wm = TWindowManager::GetInstance();
  // The leave script's part: the game kept, and how it leaves or stays.
  wm->DoLuaString(nullptr,
                  "function LeaveGame(leave, stay) left_words = saveGameOnLeaving() "
                  "left_by = (leave == quitGame and 'quitGame' or '?') .. ' ' .. "
                  "(stay == onCancelExit and 'onCancelExit' or '?') end");
  auto Global = [](const char* name) {
    lua_State* L = LuaBinding::GetState();
    lua_getglobal(L, name);
    const char* value = lua_tostring(L, -1);
    const str result = value ? value : "(none)";
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setglobal(L, name);
    return result;
  };
  TModalWindow* screen = new TModalWindow();
  wm->PushModal(screen);
  mWnd = MakeWindow(screen);
  ASSERT_TRUE(mWnd->StartGame(-1));
  Beat(GScene::kFadeTicks);
  GScene* scene = mWnd->GetCurrentScene();
  const struct {
    const char* way;
    void (*leave)();
  } ways[] = {
      {"exit_to_main_menu", [] { OExitToMainMenuAction(nullptr).Execute(); }},
      {"QuitToMainMenu", [] { TWindowManager::GetInstance()->DoLuaString(nullptr, "QuitToMainMenu()"); }},
  };
  for (bool overDialog : {false, true}) {
    TModalWindow* dialog = overDialog ? new TModalWindow() : nullptr;
    if (dialog) wm->PushModal(dialog);
    for (const auto& w : ways) {
      SCOPED_TRACE(str::format("%s%s", w.way, overDialog ? " over a dialog" : ""));
      OFlagsRegistry::GetInstance()->SetValue("left", w.way);
      w.leave();
      if (!overDialog) {
        EXPECT_EQ(Global("left_by"), "(none)");
        Beat(1);
      }
      EXPECT_EQ(Global("left_by"), "quitGame onCancelExit");
      EXPECT_EQ(Global("left_words"), "");
      EXPECT_NE(OSaveData::GetInstance()->FindSave(0)->AsString().find(w.way), str::npos);
      EXPECT_TRUE(scene->IsPaused());
      mWnd->onCancelExit();
      EXPECT_FALSE(scene->IsPaused());
    }
    if (dialog) wm->PopModal(dialog);
  }
  screen->OrphanChild(mWnd);
}

// Two requests in one tick save once, and say so once it is made. One
// still waiting when the player turns autosaves off is not made, by the
// heartbeat nor by a load, and nothing says it was.
TEST_F(GameWndTest, AnAutosaveAskedForIsMadeOnceAndOnlyWhileAutosavesAreOn) {
  Play();
  OPopupQueue* popups = OPopupQueue::GetInstance();
  auto Said = [popups] {
    std::deque<str> pending = popups->GetPending();
    return std::count(pending.begin(), pending.end(), str("hint_autosave_complete"));
  };
  OFlagsRegistry::GetInstance()->SetValue("at", "first");
  mWnd->RequestAutosave();
  mWnd->RequestAutosave();
  EXPECT_EQ(Said(), 0);
  Beat(1);
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"0:Autosave"}));
  EXPECT_FALSE(mWnd->IsAutosaveRequested());
  EXPECT_EQ(Said(), 1);
  mWnd->OnKeyDown('t', 0);
  const str kept = OSaveData::GetInstance()->FindSave(0)->AsString();

  TPrefs* prefs = OUsersManager::GetInstance()->GetPrefs();
  for (bool byLoad : {false, true}) {
    SCOPED_TRACE(byLoad ? "a load" : "the heartbeat");
    Beat(GScene::kFadeTicks);
    OFlagsRegistry::GetInstance()->SetValue("at", "later");
    for (int i = 0; i < 1000 && !popups->GetPending().empty(); ++i) Beat(1);
    ASSERT_TRUE(mWnd->RequestAutosave());
    prefs->SetInt("autosaveoff", 1, 0, true);
    if (byLoad)
      ASSERT_TRUE(mWnd->LoadGame(GGameWnd::kQuickSaveSlot));
    else
      Beat(1);
    EXPECT_FALSE(mWnd->IsAutosaveRequested());
    EXPECT_EQ(OSaveData::GetInstance()->FindSave(0)->AsString(), kept);
    EXPECT_EQ(Said(), 0);
    prefs->SetInt("autosaveoff", 0, 0, true);
  }
}

TEST_F(GameWndTest, AStartFromAnEmptySlotBuildsNothingAndEveryStepCopes) {
  mWnd = MakeWindow();
  EXPECT_FALSE(mWnd->StartGame(3));
  EXPECT_EQ(mWnd->GetCurrentScene(), nullptr);
  Beat(3);
  mWnd->OnChar(TEvent::kEscape);
  mWnd->OnKeyDown('t', 0);
  mWnd->OnKeyDown('x', 0);
  mWnd->OnKeyDown('q', 0);
  mWnd->OnKeyUp('q', 0);
  mWnd->unlockCurrentScene();
  mWnd->onCancelExit();
  EXPECT_EQ(mWnd->GetCurrentScene(), nullptr);
  EXPECT_TRUE(SaveSlots().empty());
}

TEST_F(GameWndTest, CancelExitResumesOnlyASceneThatWasRunning) {
  GScene* scene = Play();
  mWnd->SetSceneWasPaused(true);
  scene->Pause();
  mWnd->onCancelExit();
  EXPECT_TRUE(scene->IsPaused());
  mWnd->SetSceneWasPaused(false);
  mWnd->onCancelExit();
  EXPECT_FALSE(scene->IsPaused());
}

// What the running game holds, as its own sections would save it.
str Snapshot() {
  TXmlNode node("state");
  OItemsRegistry::GetInstance()->Save(&node);
  OFlagsRegistry::GetInstance()->Save(&node);
  OGame::GetInstance()->Save(&node);
  return node.AsString();
}

// Quick-loading a save whose scene cannot be built (a listed scene without
// its layout file, a state no builder knows, no scene named at all) is
// refused before anything is torn down or replaced: the scene on screen
// plays on with the item in hand.
TEST_F(GameWndTest, ASaveThatCannotBeBuiltIsRefusedBeforeAnythingChanges) {
  AddToGuide("<torch><gvobject name=\"torch\">anim/</gvobject><scene_mask name=\"torch_mask\"/></torch>");
  TWindowStyle style;
  GMousePointer::GetInstance()->Init(style);
  Play();
  mWnd->OnKeyDown('t', 0);
  EditStoredSave(GGameWnd::kQuickSaveSlot,
                 [](TXmlNode* save) { save->GetChild("pointer_item")->SetAttribute("item_id", "torch"); });
  ASSERT_TRUE(mWnd->LoadGame(GGameWnd::kQuickSaveSlot));
  Beat(GScene::kFadeTicks);
  GScene* scene = mWnd->GetCurrentScene();
  scene->SetName("playing");
  IItem* torch = GMousePointer::GetInstance()->GetHeldItem();
  ASSERT_NE(torch, nullptr);
  OFlagsRegistry::GetInstance()->SetValue("mood", "after the save");
  const str before = Snapshot();

  const struct {
    const char* what;
    void (*damage)(TXmlNode* save);
  } cases[] = {
      {"a listed scene without its file",
       [](TXmlNode* save) { save->GetChild("current_scene")->SetAttribute("id", "attic"); }},
      {"a state no builder knows",
       [](TXmlNode* save) {
         save->GetChild("flags_registry")->CreateChild("lamp")->SetAttribute("value", "broken");
       }},
      {"no current world", [](TXmlNode* save) { save->RemoveChild(save->GetChild("current_world")); }},
      {"no current scene", [](TXmlNode* save) { save->RemoveChild(save->GetChild("current_scene")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mWnd->OnKeyDown('t', 0);
    EditStoredSave(GGameWnd::kQuickSaveSlot, c.damage);
    const size_t reports = ReportCount();
    mWnd->OnKeyDown('x', 0);
    EXPECT_GT(ReportCount(), reports);
    EXPECT_EQ(mWnd->GetCurrentScene(), scene);
    EXPECT_EQ(scene->GetName(), "playing");
    EXPECT_EQ(scene->GetParent(), mWnd->GetSceneHost());
    EXPECT_EQ(scene->GetState(), GScene::kActive);
    EXPECT_EQ(GMousePointer::GetInstance()->GetHeldItem(), torch);
    EXPECT_EQ(static_cast<OItem*>(torch)->GetItemsManager(), scene->GetItemsManager());
    EXPECT_EQ(Snapshot(), before);
    Beat(1);
    EXPECT_EQ(mWnd->GetCurrentScene(), scene);
  }
}

// A save that fails says so, the autosave too.
TEST_F(GameWndTest, ASaveThatFailsTellsThePlayer) {
  Play();
  mWnd->OnKeyDown('t', 0);
  ASSERT_EQ(OPopupQueue::GetInstance()->GetPending().size(), 1u);
  EXPECT_EQ(OPopupQueue::GetInstance()->GetPending().back(), "hint_game_saved");
  // A section that cannot be written back makes either save fail.
  OMinigameRegistry::GetInstance()->CreateNode("fishing")->SetAttribute("no=", "1");
  mWnd->OnKeyDown('t', 0);
  EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(),
            (std::deque<str>{"hint_game_saved", "The game could not be saved"}));
  Beat(20);
  ASSERT_TRUE(OPopupQueue::GetInstance()->GetPending().empty());
  OMinigameRegistry::GetInstance()->CreateNode("fishing")->SetAttribute("no=", "1");
  mWnd->RequestAutosave();
  Beat(1);
  EXPECT_EQ(OPopupQueue::GetInstance()->GetPending(), (std::deque<str>{"The game could not be saved"}));
  EXPECT_EQ(SaveSlots(), (std::vector<str>{"0:Autosave", "1:quicksave"}));
}

// A dialog's script path comes from content: quotes and backslashes in it
// reach the dialog as they stand instead of breaking the call.
TEST_F(GameWndTest, ADialogScriptPathReachesTheDialogAsItStands) {
  Play();
  TWindowManager* wm = TWindowManager::GetInstance();
  wm->DoLuaString(nullptr, "function DisplayDialog(t) shown_script = t[1] end");
  const str path = "scripts/it's \\\"odd\".lua";
  mWnd->ShowDialog(path);
  lua_State* L = LuaBinding::GetState();
  lua_getglobal(L, "shown_script");
  const char* shown = lua_tostring(L, -1);
  EXPECT_EQ(str(shown ? shown : "(none)"), path);
  lua_pop(L, 1);
}

// Only a dialog's closing resumes the scene: one whose script cannot be
// opened is said, and the game plays on as if it had been read; a local
// menu that cannot open leaves the game running. One that opens pauses.
TEST_F(GameWndTest, ADialogThatCannotOpenLeavesTheGamePlaying) {
  GScene* scene = Play();
  scene->Pause();  // as a game waiting for its lesson
  size_t reports = ReportCount();
  mWnd->ShowDialog("scripts/no_such_lesson.lua");
  EXPECT_FALSE(scene->IsPaused());
  EXPECT_GE(ReportCount() - reports, 1u);

  reports = ReportCount();
  mWnd->ShowLocalMenu();  // the fixtures give no local menu
  EXPECT_FALSE(scene->IsPaused());
  EXPECT_GE(ReportCount() - reports, 1u);

  mWnd->ShowDialog("../scripts/modal.lua");
  EXPECT_EQ(TWindowManager::GetInstance()->GetTopModalWindow()->GetName(), "extra");
  EXPECT_TRUE(scene->IsPaused());
}

// Runs "quitGame" from a key handler inside the game's own modal, then
// keeps using itself, as a real handler would.
class Quitter : public TWindow {
 public:
  bool OnKeyDown(int key, uint32_t) override {
    TWindowManager::GetInstance()->DoLuaString(this, "quitGame()");
    handled = GetName() + " done";
    return true;
  }
  str handled;
};

TEST_F(GameWndTest, QuitGameFromInsideThePoppedModalLeavesOnlyTheRoot) {
  TWindowManager* wm = TWindowManager::GetInstance();
  TModalWindow* root = new TModalWindow();
  wm->PushModal(root);
  TModalWindow* game = new TModalWindow();
  wm->PushModal(game);
  GGameWnd* wnd = MakeWindow(game);
  ASSERT_TRUE(wnd->StartGame(-1));
  TModalWindow* dialog = new TModalWindow();
  wm->PushModal(dialog);
  Quitter* quitter = new Quitter();
  quitter->SetName("quitter");
  dialog->AdoptChild(quitter);
  dialog->SetDefaultFocus(quitter);
  TEvent key;
  key.type = TEvent::kKeyDown;
  key.key = 'q';
  wm->HandleEvent(key);
  EXPECT_EQ(wm->GetModalStack(), std::vector<TModalWindow*>{root});
  // The game window went with its modal, and with it the running game.
  EXPECT_EQ(GGameWnd::GetCurrent(), nullptr);
  EXPECT_FALSE(OGame::HasInstance());
}

}  // namespace

namespace {
// A hint that counts its deletions.
class CountedHint : public IHint {
 public:
  CountedHint(bool queueOwnsIt, int* deleted) : IHint("", queueOwnsIt, kSmallHint), mDeleted(deleted) {}
  ~CountedHint() override { ++*mDeleted; }
  str GetText() const override { return "counted"; }

 private:
  int* mDeleted;
};

std::unique_ptr<TXmlNode> Xml(const str& text) {
  std::unique_ptr<TXmlNode> node(new TXmlNode());
  EXPECT_TRUE(node->ParseString(text));
  return node;
}

// The alpha of the given image (after the blank one) of the running effect.
float ShownAlpha(GGameWnd* wnd) {
  GTravelEffect* effect = wnd->GetEffectWindow();
  return effect ? effect->GetImages()[1]->GetAlpha() : -1;
}
}  // namespace

// Heartbeat by heartbeat as the player sees it: the picture fades in over
// anim_ticks, out over as many, and the effect window goes on the heartbeat
// the fade-out ends; a start wait delays it all, and fewer than one tick per
// fade counts as one.
TEST_F(GameWndTest, AMagicEffectFadesInAndOutOnItsTicksOverThePausedScene) {
  struct Probe {
    int beat;
    float alpha;
  };
  struct Case {
    const char* attributes;
    std::vector<Probe> probes;
    int goneAt;
    bool resumed;
  } cases[] = {
      {"anim_ticks='30'",
       {{1, 1 / 30.f}, {15, 0.5f}, {29, 29 / 30.f}, {30, 29 / 30.f}, {58, 1 / 30.f}},
       59,
       true},
      {"anim_ticks='30' start_wait_ticks='20'", {{19, 0}, {20, 1 / 30.f}, {34, 0.5f}}, 78, true},
      {"anim_ticks='2' unlock_after_effect='false'", {{1, 0.5f}, {2, 0.5f}}, 3, false},
      {"anim_ticks='0'", {}, 2, true},
      {"anim_ticks='-4' start_wait_ticks=''", {}, 2, true},
  };
  GScene* scene = Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::unique_ptr<TXmlNode> node = Xml(str("<fire ") + c.attributes + "/>");
    mWnd->ShowMagicEffect(node.get(), new std::vector<IHint*>());
    ASSERT_NE(mWnd->GetEffectWindow(), nullptr);
    EXPECT_EQ(mWnd->GetEffectWindow()->GetParent(), mWnd->GetEffectsLayer());
    EXPECT_TRUE(scene->IsPaused());
    size_t next = 0;
    int beat = 0;
    while (mWnd->GetEffectWindow() && beat < 200) {
      Beat(1);
      ++beat;
      if (next < c.probes.size() && c.probes[next].beat == beat) {
        EXPECT_NEAR(ShownAlpha(mWnd), c.probes[next].alpha, 1e-5) << "heartbeat " << beat;
        ++next;
      }
    }
    EXPECT_EQ(beat, c.goneAt);
    EXPECT_EQ(next, c.probes.size());
    EXPECT_TRUE(mWnd->GetEffectsLayer()->GetChildren().empty());
    EXPECT_EQ(scene->IsPaused(), !c.resumed);
    scene->Resume();
  }
}

TEST_F(GameWndTest, AMagicEffectQueuesItsHintsWhenItEndsWithThoseOfAnEffectRefusedMeanwhile) {
  Play();
  std::unique_ptr<TXmlNode> node = Xml("<health anim_ticks='2'/>");
  int deleted = 0;
  std::vector<IHint*>* hints = new std::vector<IHint*>();
  for (int i = 0; i < 3; ++i) hints->push_back(new CountedHint(true, &deleted));
  std::vector<IHint*> given = *hints;
  mWnd->ShowMagicEffect(node.get(), hints);
  GTravelEffect* first = mWnd->GetEffectWindow();

  // Refused while the first runs: its hints wait for the first's end, after
  // the first's own, a hint that belongs to someone else among them.
  CountedHint kept(false, &deleted);
  std::vector<IHint*>* refused = new std::vector<IHint*>{new CountedHint(true, &deleted), &kept};
  given.insert(given.end(), refused->begin(), refused->end());
  mWnd->ShowMagicEffect(node.get(), refused);
  EXPECT_EQ(mWnd->GetEffectWindow(), first);
  EXPECT_EQ(deleted, 0);

  const std::vector<IHint*>& queue = OHintsManager::GetInstance()->GetQueue();
  size_t before = queue.size();
  Beat(2);
  EXPECT_EQ(queue.size(), before) << "not before the effect ends";
  Beat(1);
  EXPECT_EQ(mWnd->GetEffectWindow(), nullptr);
  ASSERT_EQ(queue.size(), before + 5);
  EXPECT_TRUE(std::equal(given.begin(), given.end(), queue.begin() + before)) << "in their order";
  EXPECT_EQ(deleted, 0);
  // The game's end frees each hint the queue owns once.
  delete mWnd;
  mWnd = nullptr;
  EXPECT_EQ(deleted, 4);
}

// Behind a wake-up, or with no effect to show, the hints are queued at once.
TEST_F(GameWndTest, HintsOfAMagicEffectThatCannotBeShownAreQueuedAtOnce) {
  Play();
  int deleted = 0;
  const std::vector<IHint*>& queue = OHintsManager::GetInstance()->GetQueue();
  IHint* unknown = new CountedHint(true, &deleted);
  mWnd->ShowMagicEffect(nullptr, new std::vector<IHint*>{unknown});
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue.back(), unknown);

  std::unique_ptr<TXmlNode> node = Xml("<health anim_ticks='2'/>");
  mWnd->ShowWakeUpEffect();
  ASSERT_NE(mWnd->GetEffectWindow(), nullptr);
  IHint* behind = new CountedHint(true, &deleted);
  mWnd->ShowMagicEffect(node.get(), new std::vector<IHint*>{behind});
  EXPECT_EQ(queue.back(), behind);
  EXPECT_EQ(deleted, 0);
  delete mWnd;
  mWnd = nullptr;
  EXPECT_EQ(deleted, 2);
}

TEST_F(GameWndTest, AMagicEffectEndedEarlyPassesNoHintsOn) {
  Play();
  std::unique_ptr<TXmlNode> node = Xml("<health anim_ticks='30'/>");
  int deleted = 0;
  mWnd->ShowMagicEffect(node.get(), new std::vector<IHint*>{new CountedHint(true, &deleted)});
  Beat(5);
  // A refused effect's hints go with the running one's, once each.
  mWnd->ShowMagicEffect(node.get(), new std::vector<IHint*>{new CountedHint(true, &deleted)});
  delete mWnd;
  mWnd = nullptr;
  EXPECT_EQ(deleted, 2);
}

TEST_F(GameWndTest, AMagicEffectStopsAPoisonAndLaysItsParticlesOnTheScene) {
  GScene* scene = Play();
  OSimpleBackground* background = new OSimpleBackground();
  static_cast<GFullScreenGameScene*>(scene)->SetBackground(background);
  background->StartBerryPoisonEffect();
  ASSERT_NE(background->GetEffect(), nullptr);
  size_t particles = scene->GetEffectsList()->size();
  std::unique_ptr<TXmlNode> node =
      Xml("<health anim_ticks='3'><effects><a file='scripts/empty.lua' x='5' y='6'/></effects></health>");
  mWnd->ShowMagicEffect(node.get(), new std::vector<IHint*>());
  EXPECT_EQ(background->GetEffect(), nullptr);
  EXPECT_EQ(scene->GetEffectsList()->size(), particles + 1);

  // A magic effect that the configuration lacks is not shown.
  Beat(10);
  size_t reports = ReportCount();
  mWnd->ShowMagicEffect(nullptr, new std::vector<IHint*>());
  EXPECT_EQ(mWnd->GetEffectWindow(), nullptr);
  EXPECT_FALSE(scene->IsPaused());
  EXPECT_EQ(ReportCount() - reports, 1u);
}

// A hazard that runs out where the world has no game-over scene (this
// tree's guide names none) leaves the player in the scene, with its
// picture effect and indicators cleared.
TEST_F(GameWndTest, AHazardEndingWithNoGameOverSceneLeavesNoTraceOnScreen) {
  GScene* scene = Play();
  OSimpleBackground* background = new OSimpleBackground();
  static_cast<GFullScreenGameScene*>(scene)->SetBackground(background);
  OIndicatorsManager* shown = OIndicatorsManager::GetInstance();
  for (int index : {int(OTimersManager::kPoison), int(OTimersManager::kVethra)}) {
    SCOPED_TRACE(index);
    background->StartBerryPoisonEffect();
    for (OTimerIndicator* indicator : {shown->GetPoison(), shown->GetVethra(), shown->GetUnderwater()}) {
      indicator->SetTotalTime(2000);
      indicator->SetText("soon");
    }
    ITimerController* timer = OTimersManager::GetInstance()->GetController(index);
    timer->SetState(ITimerController::kRunning);
    timer->SetLeftTime(10);
    timer->SetClock(ITimerController::Now() - 16);
    size_t reports = ReportCount();
    timer->Update(false);
    EXPECT_EQ(timer->GetState(), ITimerController::kStopped);
    EXPECT_EQ(ReportCount() - reports, 1u);
    EXPECT_EQ(mWnd->GetCurrentScene(), scene);
    EXPECT_EQ(background->GetEffect(), nullptr);
    OTimerIndicator* own = index == OTimersManager::kPoison ? shown->GetPoison() : shown->GetVethra();
    EXPECT_EQ(own->GetTotalTime(), 0);
    EXPECT_EQ(own->GetTextKey(), "");
  }
}

// The picture covers the screen at once with one tick a fade: the slept
// scene is there, active, the moment the effect starts. A wake-up whose
// description or action is missing or unknown still wakes the player into
// that scene, runs nothing and says so (beyond what building the scene
// says, which the first case measures).
TEST_F(GameWndTest, WakingUpChangesTheSceneBehindThePictureAndRunsItsAction) {
  struct Case {
    const char* effect;
    const char* woke;
    size_t reports;
  } cases[] = {
      {"<wake_up folder='anim/' asset='torch.png' anim_ticks='1'><action flag_name='woke' "
       "flag_value='yes'/></wake_up>",
       "yes", 0},
      {"<wake_up folder='anim/' asset='torch.png' anim_ticks='1'><action type='no_such_action'/></wake_up>",
       "null", 1},
      {"<wake_up folder='anim/' asset='torch.png' anim_ticks='1'/>", "null", 1},
      {"", "null", 2},
  };
  size_t building = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    GScene* scene = Play();
    scene->SetName("slept in");
    TXmlNode* screen = OGameConfig::GetInstance()->GetGameScreen();
    screen->AdoptChild(Xml(str("<magic_effects>") + c.effect + "</magic_effects>"));
    OFlagsRegistry::GetInstance()->SetValue("slept_scene", "hall");
    size_t reports = ReportCount();
    mWnd->ShowWakeUpEffect();
    EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
    EXPECT_NE(mWnd->GetCurrentScene()->GetName(), "slept in");
    EXPECT_EQ(mWnd->GetCurrentScene()->GetState(), GScene::kActive);
    EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlayingAfterChange);
    EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("woke"), c.woke);
    if (&c == cases) building = ReportCount() - reports;
    EXPECT_EQ(ReportCount() - reports, building + c.reports);
    Beat(1);
    EXPECT_EQ(mWnd->GetEffectWindow(), nullptr);
    EXPECT_FALSE(mWnd->GetCurrentScene()->IsPaused());
    delete mWnd;
    mWnd = nullptr;
    ResetGame();
    OGameConfig::DeleteInstance();
  }
}
