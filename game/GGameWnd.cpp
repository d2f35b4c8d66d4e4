#include "GGameWnd.h"

#include "game/GGameOverScene.h"
#include "game/GMiniGameScene.h"
#include "game/GMousePointer.h"
#include "game/GScene.h"
#include "game/GStartup.h"
#include "game/ODropZonesRegistry.h"
#include "game/OGame.h"
#include "game/OGameConfig.h"
#include "game/OMinigameRegistry.h"
#include "game/OMousePointerManager.h"
#include "game/ONotices.h"
#include "game/OPopupQueue.h"
#include "game/OSaveData.h"
#include "game/OSceneBuilder.h"
#include "game/OSceneDirector.h"
#include "game/OSimpleBackground.h"
#include "game/OSoundManager.h"
#include "game/OUsersManager.h"
#include "items/IItem.h"
#include "items/OComboGuide.h"
#include "items/OItem.h"
#include "items/OItemsManager.h"
#include "items/OItemsRegistry.h"
#include "rules/events/OMissionsManager.h"
#include "rules/hints/OHintsManager.h"
#include "rules/timers/OIndicatorsManager.h"
#include "rules/timers/OTimersManager.h"
#include "sdk/TEvent.h"
#include "sdk/TGameServices.h"
#include "sdk/TModalWindow.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TScript.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "sdk/TXmlNode.h"
#include "tools/magic/OMagicRegistry.h"
#include "tools/panel/GGamePanel.h"
#include "tools/panel/GInventory.h"
#include "tools/panel/GInventoryCell.h"
#include "tools/travel/GNavigator.h"
#include "visual/GMagicEffect.h"
#include "visual/GVXmlLoaders.h"
#include "visual/LuaUtils.h"

GGameWnd* GGameWnd::sCurrent = nullptr;

namespace {
const char* const kNotSavedKey = "hint_game_not_saved";
const char* const kNoRoomKey = "hint_no_room_at_door";
const char* const kNoQuickSaveKey = "hint_no_quick_save";
const char* const kQuickSaveNotLoadedKey = "hint_quick_save_not_loaded";
const char* const kNoQuickSaveHereKey = "hint_no_quick_save_here";
const char* const kNoQuickLoadHereKey = "hint_no_quick_load_here";
const char* const kQuickSaveMovedOnKey = "hint_quick_save_moved_on";
const char* const kQuickLoadMovedOnKey = "hint_quick_load_moved_on";
const char* const kQuickKeysLeftKey = "notice_quick_keys_left";
const char* const kLeaveAutosaveOffKey = "leave_autosave_off";
const char* const kLeaveNotSavedKey = "leave_not_saved";

IItem* GameHeldItem() {
  GMousePointer* pointer = GMousePointer::PeekInstance();
  return pointer && pointer->GetManager() ? pointer->GetManager()->GetHeldItem() : nullptr;
}

// Runs Lua that should open a modal dialog; whether one came up on top.
bool OpensModal(TWindow* target, const str& code) {
  TWindowManager* wm = TWindowManager::GetInstance();
  TModalWindow* below = wm->GetTopModalWindow();
  wm->DoLuaString(target, code);
  return wm->GetTopModalWindow() != below;
}

// The hand outlives every scene: what it holds belongs to the scene on
// screen, or to none (null) while no scene is there or the scene keeps no
// items; it must never keep the items manager of a deleted scene.
void GiveHeldItemTo(OItemsManager* items) {
  if (OItem* held = dynamic_cast<OItem*>(GameHeldItem())) held->SetItemsManager(items);
}
}  // namespace

GGameWnd::GGameWnd() : mLuaNames(this) {
  TPlatform::GetInstance()->SetConfig(TPlatform::kVsync, "1");
  mMousePointer = GMousePointer::GetInstance();
  mLuaNames.Bind("onCancelExit", this, &GGameWnd::onCancelExit);
  mLuaNames.Bind("quitGame", this, &GGameWnd::quitGame);
  mLuaNames.Bind("unlockCurrentScene", this, &GGameWnd::unlockCurrentScene);
  mLuaNames.Bind("saveGameOnLeaving", this, &GGameWnd::saveGameOnLeaving);
  sCurrent = this;
  SetCloseRequestHandler([this] { OnCloseRequest(); });
  // Over the local menu, a lesson or a notice the keys reach the window on
  // top, which has no use for these two: the game still hears them. While
  // a field to type in is open, letters are its words; under a word or a
  // question over its window (a name refused, a save to write over) they
  // are dropped. Either way they neither save nor load, then or once the
  // windows close.
  TWindowManager::GetInstance()->SetUntakenKeyHandler(this, [this](int key) {
    if (key != 't' && key != 'x') return;
    for (const TModalWindow* modal : TWindowManager::GetInstance()->GetModalStack())
      if (TWindowManager::HoldsTextField(modal)) return;
    QueueQuickKey(key);
  });
  // At exit the main loop deletes the game window still open, first of all.
  SetShutdownWindow(kShutdownGameWindow, [] { return static_cast<TWindow*>(GGameWnd::GetCurrent()); });
}

GGameWnd::~GGameWnd() {
  // Keys still waiting when the game is left (a load pressed under the
  // menu, and a save behind it; see saveGameOnLeaving) are never made: the
  // title says so.
  if (!mQuickKeys.empty())
    ONotices::Push(kQuickKeysLeftKey,
                   "The quick save or load you pressed last was not made: you left the game before play went "
                   "on.");
  if (mScene) {
    mScene->DetachPanel();
    if (mScene->GetParent()) mScene->GetParent()->OrphanChild(mScene);
    delete mScene;
    mScene = nullptr;
  }
  delete mKeptItems;
  mKeptItems = nullptr;
  if (mNavigator) {
    if (mNavigator->GetParent()) mNavigator->GetParent()->OrphanChild(mNavigator);
    delete mNavigator;
    mNavigator = nullptr;
  }
  if (mEffectWindow) {
    if (mEffectWindow->GetParent()) mEffectWindow->GetParent()->OrphanChild(mEffectWindow);
    delete mEffectWindow;
    mEffectWindow = nullptr;
  }
  // The objects of the running game, in the order they depend on each other.
  OItemsRegistry::DeleteInstance();
  ODropZonesRegistry::DeleteInstance();
  OComboGuide::DeleteInstance();
  OMissionsManager::DeleteInstance();
  OMagicRegistry::DeleteInstance();
  OHintsManager::DeleteInstance();
  OTimersManager::DeleteInstance();
  OPopupQueue::DeleteInstance();
  OIndicatorsManager::DeleteInstance();
  if (mPanel) {
    if (mPanel->GetParent()) mPanel->GetParent()->OrphanChild(mPanel);
    delete mPanel;
    mPanel = nullptr;
  }
  OGame::DeleteInstance();
  mGame = nullptr;
  if (GMousePointer* pointer = GMousePointer::PeekInstance())
    if (pointer->GetManager()) pointer->GetManager()->DeleteHeldItem();
  mLuaNames.UnbindAll();
  if (TWindowManager* wm = TWindowManager::Peek()) wm->RemoveUntakenKeyHandler(this);
  if (sCurrent == this) {
    sCurrent = nullptr;
    SetCloseRequestHandler(nullptr);
  }
}

void GGameWnd::OnCloseRequest() {
  mSceneWasPaused = !mScene || mScene->IsPaused();
  if (!mSceneWasPaused) mScene->Pause();
}

void GGameWnd::Init(TWindowStyle& style) {
  TWindow::Init(style);
  mSceneHost = GScene::NewLayer();
  mSecondLayer = GScene::NewLayer();
  AdoptChild(mSceneHost);
  AdoptChild(mSecondLayer);
  mGame = OGame::GetInstance();
  mGame->SetGameWindow(this);
  mEffectsLayer = GScene::NewLayer();
  AdoptChild(mEffectsLayer);
  GMousePointer::GetInstance()->SetMode(1);
  if (TModalWindow* modal = FindParentModal()) modal->SetDefaultFocus(this);
}

void GGameWnd::PostChildrenInit(TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  mPanel = WindowCast<GGamePanel>(GetChildWindow("game_panel"));
  if (mPanel) {
    mPanel->SetGameWnd(this);
    // The scenes take the panel up into their own panel layers.
    if (mPanel->GetParent()) mPanel->GetParent()->OrphanChild(mPanel);
    OMagicRegistry::GetInstance()->SetListener(mPanel);
  } else {
    Report("game window: the style gives no \"game_panel\"; the game runs without a panel");
  }
  SetWindowSize(800, 600);
  // A window made from a script is initialised before its parent adopts it,
  // so only now can it find its modal and take the keys there.
  if (TModalWindow* modal = FindParentModal())
    if (!modal->GetDefaultFocus()) modal->SetDefaultFocus(this);
}

bool GGameWnd::OnTaskAnimate() {
  ONotices::ShowPending();
  if (mPanel) mPanel->Update();
  OPopupQueue::GetInstance()->SetCovered(mNavigator || mEffectWindow);
  OPopupQueue::GetInstance()->Update();
  OSoundManager::GetInstance()->GetThemeController().Update();
  if (mTransitionState == kNavigator)
    NavigatorStep();
  else
    SceneStep();
  RunQuickKeys();
  if (TGameState::GetInstance()->QueryJumpToMenu())
    TWindowManager::GetInstance()->DoLuaString(this, "SendGameMessage('quit')");
  MakeRequestedAutosave();
  // Asked by content in the middle of an action: the game is saved as it
  // is left once the heartbeat is done with it, as the autosave is.
  if (mLeaveRequested) {
    mLeaveRequested = false;
    LeaveNow();
  }
  return true;
}

void GGameWnd::SceneStep() {
  if (mScene) {
    int state = mScene->GetState();
    bool due = (mTransitionState == kSceneChange && state == GScene::kFadedOutScene) ||
               (mTransitionState == kStateChange && state != GScene::kFadedOut);
    if (due) {
      bool keep = mTransitionState == kStateChange;
      OGame* game = OGame::GetInstance();
      TXmlNode* node = game->GetCurrentStateNode();
      bool refused = !CanBuildSceneState(node, game->GetCurrentSceneId());
      if (!refused && DoorKeepsHandOut(node)) {
        // A game's door: what the hand holds would go back to a scene
        // that may never have had it (a prize), so the player stays with it.
        refused = true;
        Report("scene \"%s\": no free cell for \"%s\" in the hand; the player stays",
               game->GetCurrentSceneId().c_str(), GameHeldItem()->GetName().c_str());
        OPopupQueue::GetInstance()->PushString(kNoRoomKey, "Make room in your bag first",
                                               OPopupQueue::kAboutPlace);
      }
      if (refused) {
        // The player stays in the scene on screen. After a refused change of
        // scene the game object is sent back there too, so a save names the
        // scene the player sees; it is rebuilt on the next tick.
        bool sentBack = mTransitionState == kSceneChange && game->GetCurrentSceneId() != mShownSceneId &&
                        game->SetCurrentScene(mShownSceneId);
        if (sentBack) {
          // The transition stays a change of scene, back to this one.
        } else if (state == GScene::kFadedOutScene || state == GScene::kFadedOut) {
          mTransitionState = kPlaying;
          mScene->SetState(GScene::kFadeIn);
        } else {
          mTransitionState = kPlayingAfterChange;
          mScene->Resume();
        }
      } else {
        if (mScene->GetParent()) mSceneHost->OrphanChild(mScene);
        DestroyCurrentScene(keep);
        // Set before the build, so that a change of state asked for during
        // it stands (see StartGame).
        mTransitionState = keep ? kPlayingAfterChange : kPlaying;
        if (CreateCurrentScene()) {
          if (keep) {
            mScene->SetState(GScene::kActive);
            GMousePointer::GetInstance()->SetMode(1);
          } else {
            mScene->SetState(GScene::kFadeIn);
          }
          mScene->OnStart();
          if (mPanel) mPanel->RefreshInventoryItems();
        }
      }
    }
  }
  if (mScene) mScene->Update();
  EffectStep();
}

bool GGameWnd::DoorKeepsHandOut(TXmlNode* node) const {
  // Only a way in from elsewhere is a door: a game on screen has dealt with
  // the hand by its own rules, and a game built again for a new state of
  // its scene keeps what it holds. Where the main inventory has no cell,
  // no room can ever be made.
  if (!mPanel || mPanel->GetMainInventory()->GetTotalCells() == 0) return false;
  if (mTransitionState != kSceneChange || mShownTakesHand || !StateTakesHand(node)) return false;
  return !GMiniGameScene::CanPutAwayHeldItem();
}

void GGameWnd::EffectStep() {
  if (!mEffectWindow) return;
  mEffectWindow->Tick();
  int state = mEffectWindow->GetEffectState();
  if (state == GTravelEffect::kFadeEnded) {
    mEffectWindow->SetEffectState(GTravelEffect::kRunning);
  } else if (state == GTravelEffect::kFinished) {
    GTravelEffect* effect = mEffectWindow;
    mEffectWindow = nullptr;
    mEffectsLayer->OrphanChild(effect);
    if (effect->GetUnlock() && mScene) mScene->Resume();
    delete effect;
  }
}

void GGameWnd::NavigatorStep() {
  // A journey whose navigator could not be made ends at once.
  if (!mNavigator) {
    mTransitionState = kPlayingAfterChange;
    if (mScene) mScene->Resume();
    return;
  }
  mNavigator->Tick();
  switch (mNavigator->GetState()) {
    case GNavigator::kSceneOff:
      if (mScene && mScene->GetParent()) mSceneHost->OrphanChild(mScene);
      mNavigator->SetState(GNavigator::kSelectionIn);
      break;
    case GNavigator::kCancelSceneBack:
      if (mScene && !mScene->GetParent()) mSceneHost->AdoptChild(mScene);
      mNavigator->SetState(GNavigator::kCancelUncover);
      break;
    case GNavigator::kNewScene:
      if (mScene && mScene->GetParent()) mSceneHost->OrphanChild(mScene);
      DestroyCurrentScene(false);
      if (CreateCurrentScene()) {
        mScene->OnStart();
        mScene->SetState(GScene::kActive);
        mScene->Pause();
      }
      mNavigator->SetState(GNavigator::kTravelUncover);
      break;
    case GNavigator::kDone: {
      if (mScene) mScene->Resume();
      OrphanChild(mNavigator);
      delete mNavigator;
      mNavigator = nullptr;
      TXmlNode* effects = OGameConfig::GetInstance()->GetGameScreenChild("world_enter_effects");
      str world = OGame::GetInstance()->GetCurrentWorldId();
      PlayEffectsInScene(effects && TXmlNode::IsValidName(world) ? effects->GetChild(world) : nullptr);
      mTransitionState = kPlayingAfterChange;
      break;
    }
    default:
      break;
  }
}

bool GGameWnd::OnMouseMove(const TPoint& point) {
  if (GMousePointer* pointer = GMousePointer::PeekInstance())
    if (pointer->GetManager()) pointer->GetManager()->MoveTo(int(point.x), int(point.y));
  TWindowManager::GetInstance()->InvalidateScreen();
  return false;
}

bool GGameWnd::OnChar(int ch) {
  if (ch == TEvent::kEscape && mScene && !mScene->IsPaused()) ShowLocalMenu();
  return true;
}

bool GGameWnd::OnKeyDown(int key, uint32_t flags) {
  if (key == 't' || key == 'x') {
    QueueQuickKey(key);
    RunQuickKeys();
  } else if (mScene) {
    mScene->OnGameKeyDown(char(key), flags);
  }
  return true;
}

void GGameWnd::QueueQuickKey(int key) {
  // Pressed while a room fades, a hint or a menu is up, the key waits until
  // the game plays again: the player who asked for it goes on trusting it.
  if (mQuickKeys.empty() || mQuickKeys.back().key != key || mQuickKeys.back().place != mPlace)
    mQuickKeys.push_back({char(key), mPlace});
}

void GGameWnd::RunQuickKeys() {
  // One at a time, oldest first; a key behind one of the same place is of
  // that place too.
  while (!mQuickKeys.empty()) {
    const QuickKey key = mQuickKeys.front();
    // Made after the player has gone on (a door, a journey, a load), a save
    // would keep another place than the one it was asked in, and a load
    // would undo the way just come. An end screen never plays: a key made
    // after waking would come long after the player took it for refused.
    // Either way the player is told at once.
    const bool movedOn = key.place != mPlace;
    const bool endScreen = mScene && mScene->IsKindOf(GGameOverScene::ClassId());
    if (!movedOn && !endScreen && (!mScene || mScene->IsPaused())) break;
    mQuickKeys.pop_front();
    const bool save = key.key == 't';
    if (movedOn) {
      OPopupQueue::GetInstance()->PushString(save ? kQuickSaveMovedOnKey : kQuickLoadMovedOnKey,
                                             save ? "Not saved: you moved on" : "Not loaded: you moved on");
    } else if (endScreen) {
      OPopupQueue::GetInstance()->PushString(save ? kNoQuickSaveHereKey : kNoQuickLoadHereKey,
                                             save ? "No quick save here" : "No quick load here",
                                             OPopupQueue::kAboutPlace);
    } else if (save) {
      QuickSave();
    } else {
      // 'x' is the quick load of the game on screen, never a switch to
      // another: another game's quick save in the slot is not its own.
      // The saves are read first, so a damaged document is kept aside
      // (and the player told) before anything is looked for in it.
      OSaveData::GetInstance()->Reload();
      const int quick = OwnQuickSaveSlot();
      if (quick < 0 || !LoadGame(quick)) {
        // Asked after the load, which keeps a damaged document aside first.
        if (OwnQuickSaveSlot() < 0)
          OPopupQueue::GetInstance()->PushString(kNoQuickSaveKey, "There is no quick save to load");
        else
          OPopupQueue::GetInstance()->PushString(kQuickSaveNotLoadedKey, "Quick save cannot be loaded");
      }
    }
  }
}

void GGameWnd::QuickSave() {
  SaveGame(kQuickSaveSlot, OSaveData::SlotName(kQuickSaveSlot), false);
}

void GGameWnd::LeavePlace() {
  ++mPlace;
  OPopupQueue::GetInstance()->LeavePlace();
}

void GGameWnd::TakeOverSaveSlots() {
  // The autosave and the quick save are the running game's: Continue and
  // 'x' must not bring back a game the player has left, and a game brought
  // back has its own again. What another game left in them was the
  // player's all the same: it waits in the save window's slots, where Load
  // game finds it. A save of no game known (written before games were told
  // apart) is another game's unless this game was taken up from it there:
  // it moves too. When they cannot move (a store the disk refuses; the
  // room is counted before a game starts) the game plays on, and the moves
  // stay claimed: the next write that lands carries them. Until then no
  // save of another game in the slots (HoldsAnotherGamesSave) is written
  // over: this game's autosaves and quick saves take the slots first, or
  // are refused in a word (SaveGame), and 'x' takes up its own quick save
  // wherever it is kept (OwnQuickSaveSlot).
  OSaveData::Batch batch;
  if (!OSaveData::GetInstance()->TakeSlotsFor(GetOwner())) return;
  // With autosaves turned off the game has none until the player saves.
  OUsersManager* users = OUsersManager::GetInstance();
  if (users && users->IsAutosaveOff()) return;
  // A game brought back keeps its own autosave, which may hold more than
  // the save the player chose.
  if (!OSaveData::HasSave(kAutosaveSlot)) SaveGame(kAutosaveSlot, OSaveData::SlotName(kAutosaveSlot), true);
}

bool GGameWnd::OnKeyUp(int key, uint32_t flags) {
  if (mScene) mScene->OnGameKeyUp(char(key));
  return true;
}

void GGameWnd::StartEffect(GTravelEffect* effect) {
  mEffectWindow = effect;
  mEffectsLayer->AdoptChild(effect);
  effect->SetEffectState(GTravelEffect::kRunning);
}

void GGameWnd::ShowMagicEffect(TXmlNode* node, std::vector<IHint*>* hints) {
  if (mEffectWindow) {
    // The second effect is not shown, but its hints still reach the player:
    // after the running magic effect's own, or at once behind another kind
    // of effect (the paused scene holds them back until it ends).
    if (GMagicEffect* running = dynamic_cast<GMagicEffect*>(mEffectWindow))
      running->AddHints(hints);
    else
      GMagicEffect::QueueHints(hints);
    return;
  }
  if (!node) {
    Report("cfg/game_screen.xml: a magic effect missing from magic_effects is not shown");
    GMagicEffect::QueueHints(hints);
    return;
  }
  StartEffect(GMagicEffect::Create(node, hints));
  if (!mScene) return;
  if (OSimpleBackground* background = mScene->GetBackground()) background->StopEffect();
  PlayEffectsInScene(node->GetChild("effects"));
  mScene->Pause();
}

void GGameWnd::PlayEffectsInScene(TXmlNode* node) {
  if (!node || !mScene) return;
  // A scene without effect lists (a mini-game) has nowhere to play them.
  std::vector<TFxSpriteRef>* sprites = mScene->GetEffectsList();
  std::vector<GBaseInterpolator*>* interpolators = mScene->GetEffectsHost();
  if (sprites && interpolators)
    LoadParticlesFromXml(node, *sprites, *interpolators, mScene->GetEffectsSpriteB());
}

void GGameWnd::ShowWakeUpEffect() {
  if (mEffectWindow) return;
  TXmlNode* effects = OGameConfig::GetInstance()->GetGameScreenChild("magic_effects");
  TXmlNode* node = effects ? effects->GetChild("wake_up") : nullptr;
  // The player still wakes, behind a blank picture.
  if (!node) Report("cfg/game_screen.xml: no magic_effects/wake_up; the wake-up shows no picture");
  StartEffect(GWakeUpEffect::Create(node));
  if (mScene) mScene->Pause();
}

void GGameWnd::ChangeSceneAtOnce(const str& sceneId) {
  DestroyCurrentScene(false);
  // A name that is no scene of the world is reported, and the player wakes
  // in the scene they slept in.
  OGame::GetInstance()->SetCurrentScene(sceneId);
  // The change is done here: no fade-out is awaited.
  mTransitionState = kPlayingAfterChange;
  if (!CreateCurrentScene()) return;
  mScene->OnStart();
  mScene->SetState(GScene::kActive);
  if (mPanel) mPanel->RefreshInventoryItems();
}

bool GGameWnd::StartGame(int slot) {
  OMissionsManager::GetInstance()->Reset();
  OHintsManager::GetInstance()->ResetHints();
  bool started = false;
  if (slot < 0 && !HasRoomToTakeOverSaveSlots(slot)) {
    // The last game's autosave and quick save would stay in the new game's
    // slots, and its first save would write over them.
    Report("no free save slot to keep the last game's autosave and quick save; no new game starts");
  } else if (slot < 0) {
    // Set before the build: a change of state asked for while the scene is
    // built or started must stand, so the next heartbeat rebuilds the scene.
    mTransitionState = kPlaying;
    if (CreateCurrentScene()) {
      mScene->OnStart();
      mScene->SetState(GScene::kFadeIn);
      started = true;
      mGameId = OSaveData::GetInstance()->NewGameId();
      mTakenUpUnnumbered = false;
      TakeOverSaveSlots();
    }
  } else {
    started = LoadGame(slot) && mScene;
  }
  StartWindowAnimation(16, true, true, false);
  return started;
}

GScene* GGameWnd::CreateCurrentScene() {
  OGame* game = OGame::GetInstance();
  TXmlNode* node = game->GetCurrentStateNode();
  if (!CanBuildSceneState(node, game->GetCurrentSceneId())) return nullptr;
  ISceneBuilder* builder = CreateSceneBuilder(node, this);
  ISceneDirector* director = CreateSceneDirector(builder);
  director->Direct();
  GScene* scene = builder->GetScene();
  delete director;
  delete builder;
  if (!scene) {
    Report("scene \"%s\": its state made no scene", game->GetCurrentSceneId().c_str());
    return nullptr;
  }
  mScene = scene;
  GiveHeldItemTo(scene->GetItemsManager());
  // A state of the same scene (a lamp lit) is the same place; a journey may
  // reach a scene of the same name in another world.
  if (game->GetCurrentSceneId() != mShownSceneId || game->GetCurrentWorldId() != mShownWorldId) LeavePlace();
  mShownSceneId = game->GetCurrentSceneId();
  mShownWorldId = game->GetCurrentWorldId();
  mShownTakesHand = StateTakesHand(node);
  mSceneHost->AdoptChild(scene);
  TScript* script = TWindowManager::GetInstance()->GetScript();
  TWindowStyle style(script ? script->GetGlobalTable("DefaultStyle") : TLuaTableRef());
  scene->Init(style);
  return scene;
}

void GGameWnd::DestroyCurrentScene(bool keepItems) {
  if (mPanel) mPanel->RefreshInventoryItems();
  if (!mScene) return;
  if (keepItems)
    mScene->OnDestroyKeepItems();
  else
    mScene->OnDestroy();
  // After OnDestroy, which may have put the note in front into the hand: the
  // held item forgets the masks and items manager that go with the scene.
  if (IItem* held = GameHeldItem()) held->ReleaseMask();
  GiveHeldItemTo(nullptr);
  if (mScene->GetParent()) mScene->GetParent()->OrphanChild(mScene);
  if (keepItems) {
    delete mKeptItems;
    mKeptItems = mScene->GetItemsManager();
    if (mKeptItems) mKeptItems->Clear();
    mScene->ReleaseItemsManager();
  } else {
    delete mKeptItems;
    mKeptItems = nullptr;
  }
  mScene->DetachPanel();
  delete mScene;
  mScene = nullptr;
}

OItemsManager* GGameWnd::TakeKeptItemsManager() {
  OItemsManager* kept = mKeptItems;
  mKeptItems = nullptr;
  return kept;
}

void GGameWnd::OpenNavigator() {
  if (mScene) mScene->Pause();
  if (mNavigator) return;
  bool throughTime = mScene && mScene->GetNavigatorKind() == GNavigator::kThroughTime;
  const char* kind = throughTime ? "through_time" : "through_space";
  TXmlNode* navigator = OGameConfig::GetInstance()->GetGameScreenChild("navigator");
  TXmlNode* node = navigator ? navigator->GetChild(kind) : nullptr;
  if (!node) {
    // The next heartbeat ends the journey that has no navigator.
    Report("cfg/game_screen.xml: no navigator/%s; the player stays where they are", kind);
    return;
  }
  bool keepHome = !throughTime || OGame::GetInstance()->IsThroughTimeWorld();
  mNavigator =
      new GNavigator(node, throughTime ? GNavigator::kThroughTime : GNavigator::kThroughSpace, keepHome);
  mNavigator->SetState(GNavigator::kStart);
  AdoptChild(mNavigator);
}

void GGameWnd::ShowDialog(const str& script) {
  if (!OpensModal(this, str::format("DisplayDialog{%s,body='',title=''}", LuaQuoted(script).c_str()))) {
    // Only the dialog's closing resumes the scene; one that never opened
    // would hold the game still for good. It plays on as if it were read.
    Report("%s: the dialog did not open; the game plays on", script.c_str());
    if (mScene) mScene->Resume();
    return;
  }
  if (mScene) mScene->Pause();
}

void GGameWnd::ShowLocalMenu() {
  const char* const script = "scripts/localmenu.lua";
  if (!OpensModal(this, str::format("DisplayDialog{\"%s\",body=\"\",title=\"\"}", script))) {
    // Nothing would resume the scene, and Escape works only while it runs.
    Report("%s: the local menu did not open; the game goes on", script);
    return;
  }
  if (mScene) mScene->Pause();
}

void GGameWnd::TellNotSaved(Tell tell) {
  // Said even for the autosave: a player who goes on trusting a save that
  // never happened loses the game since the last one that did. A save
  // asked for from the menus is told there, where the player goes on
  // from: a word in play would come only once they went back to it.
  if (tell == Tell::kAtOnce)
    ONotices::Push(kNotSavedKey, "The game could not be saved");
  else if (tell == Tell::kInPlay)
    OPopupQueue::GetInstance()->PushString(kNotSavedKey, "The game could not be saved");
}

void GGameWnd::TellSaved() {
  OPopupQueue::GetInstance()->Push(TPlatform::GetInstance()->GetStringTable()->GetString("hint_game_saved"));
}

bool GGameWnd::SaveGame(int slot, const str& name, bool silent, Tell tell) {
  OSaveData* data = OSaveData::GetInstance();
  // The autosave and the quick save are another game's still when taking
  // them failed (or the document changed behind the game): they are taken
  // now, or this game's save is refused rather than written over that
  // game's, or beside it: a start from the two slots would take them for
  // one game's, and its saves would write over the other's.
  const bool ownSlot = slot == kAutosaveSlot || slot == kQuickSaveSlot;
  if (ownSlot && SlotsHoldAnotherGamesSave() && !data->TakeSlotsFor(GetOwner())) {
    Report(
        "save slot %d: another game's save in the autosave or quick-save slot cannot be moved aside; "
        "the game is not saved",
        slot);
    TellNotSaved(tell);
    return false;
  }
  TXmlNode* save = data->CreateSave(slot, name, mGameId);
  if (!save) return false;
  if (mScene) mScene->SaveState();
  OItemsRegistry::GetInstance()->Save(save);
  if (mPanel)
    mPanel->Save(save);
  else
    save->CreateChild("panel");
  GMousePointer::GetInstance()->SaveItem(save);
  OGame::GetInstance()->Save(save);
  OFlagsRegistry::GetInstance()->Save(save);
  OMinigameRegistry::GetInstance()->Save(save);
  ODropZonesRegistry::GetInstance()->Save(save);
  OMagicRegistry::GetInstance()->Save(save);
  OTimersManager::GetInstance()->Save(save);
  OMissionsManager::GetInstance()->Save(save);
  OHintsManager::GetInstance()->Save(save);
  OIndicatorsManager::GetInstance()->Save(save);
  if (!data->Store()) {
    TellNotSaved(tell);
    return false;
  }
  if (!silent) TellSaved();
  return true;
}

bool GGameWnd::LoadGame(int slot, bool leftFor) {
  OSaveData* data = OSaveData::GetInstance();
  // The load a leave was made for finds the save chosen where the leave's
  // writes put it (saveGameOnLeaving), unless the saves changed since; any
  // other load forgets it.
  const PreparedLoad prepared = mPreparedLoad;
  mPreparedLoad = PreparedLoad();
  const bool followed =
      leftFor && prepared.from >= 0 && prepared.from == slot && prepared.version == data->GetVersion();
  if (followed) slot = prepared.to;
  // An autosave the running game asked for is its own: made now, while it
  // still runs, never by the next heartbeat with the loaded game. Where it
  // takes the slots first, the save chosen is followed.
  OUsersManager* users = OUsersManager::GetInstance();
  if (mAutosaveRequested && !(users && users->IsAutosaveOff()) && SlotsHoldAnotherGamesSave())
    data->TakeSlotsFor(GetOwner(), &slot);
  MakeRequestedAutosave();
  // Whose the save is, asked before anything moves: another game's is
  // taken up with the slots, as is any of the save window's slots.
  const bool another = HoldsAnotherGamesSave(slot);
  const bool takesOver = another || slot >= OSaveData::kFirstWindowSlot;
  if (takesOver && !HasRoomToTakeOverSaveSlots(slot, this)) {
    Report(
        "save slot %d: too few free save slots to move the autosave and quick save aside; nothing is loaded",
        slot);
    return false;
  }
  // The sections read a copy: they take a node they could change, and the
  // stored save must stay as it was written.
  const TXmlNode* found = data->FindSave(slot);
  const std::unique_ptr<TXmlNode> copy = found ? found->Clone() : nullptr;
  TXmlNode* save = copy.get();
  if (!save) return false;
  // Asked before anything is torn down or replaced: a save whose scene
  // cannot be built would leave the player in a black screen with nothing
  // to go back to.
  if (!OGame::GetInstance()->CanLoad(save)) {
    Report("save slot %d cannot be loaded; the game goes on as it was", slot);
    return false;
  }
  const int game = OSaveData::GameIdOf(save);
  // An effect still running belongs to the game being left: its action (a
  // wake-up's flag) must not land on the loaded one.
  if (mEffectWindow) {
    if (mEffectWindow->GetParent()) mEffectWindow->GetParent()->OrphanChild(mEffectWindow);
    delete mEffectWindow;
    mEffectWindow = nullptr;
  }
  if (mScene) {
    if (mScene->GetParent()) mSceneHost->OrphanChild(mScene);
    delete mKeptItems;
    mKeptItems = nullptr;
    DestroyCurrentScene(false);
  }
  // Nothing the game being left holds reaches the loaded one. Its hand and
  // cells go before the loaded scene is built: a game's door would put the
  // old hand's item away into the loaded inventory and its records.
  if (OMousePointerManager* hand = GMousePointer::PeekManager()) hand->DeleteHeldItem();
  if (mPanel) mPanel->DeleteInventoryItems();
  // The game on screen is left, even when the save is of the same place.
  LeavePlace();
  OPopupQueue::GetInstance()->LeaveGame();
  OFlagsRegistry::GetInstance()->Load(save);
  OMinigameRegistry::GetInstance()->Load(save);
  OGame::GetInstance()->Load(save);
  OItemsRegistry::GetInstance()->Load(save);
  ODropZonesRegistry::GetInstance()->Load(save);
  OMagicRegistry::GetInstance()->Load(save);
  OTimersManager::GetInstance()->Load(save);
  OMissionsManager::GetInstance()->Load(save);
  OHintsManager::GetInstance()->Load(save);
  OIndicatorsManager::GetInstance()->Load(save);
  // Set before the build: the held item, put back into the hand below, may
  // set a variable that selects another state; that request must stand.
  mTransitionState = kPlaying;
  if (!CreateCurrentScene()) return false;
  mScene->OnStart();
  // An item the save puts in two places is made once, where it comes first.
  std::set<str> placed;
  if (mPanel) mPanel->Load(save, &placed);
  GMousePointer::GetInstance()->LoadItem(save, mScene->GetItemsManager(), &placed);
  if (mPanel) mPanel->RefreshInventoryItems();
  mScene->OnSavedItemsPlaced();
  mScene->SetState(GScene::kFadeIn);
  // The running game's own save goes on as the same game, taken up from
  // an older build's save or not. A save of no game known goes on as a
  // game of its own: its own saves from now on are told apart from every
  // other game's. Taken up from the autosave or quick-save slot (a start
  // from the title), it is the game those slots' saves of no game known
  // belong to, and the game owed is taken up as itself.
  if (another || mGameId <= 0) {
    OSaveData::Owner owner{game, false};
    if (!takesOver)
      owner = data->TakenUpOwner(slot);
    else if (game <= 0 && followed)
      owner.game = prepared.game;
    else if (game <= 0 && slot < OSaveData::kFirstWindowSlot)
      // Another game's save of no game known in the two slots: the game
      // taken up from them whose number they still owe, when there is one.
      owner = data->NumberOwed();
    mGameId = owner.game > 0 ? owner.game : data->NewGameId();
    mTakenUpUnnumbered = owner.unnumbered;
  }
  if (takesOver)
    TakeOverSaveSlots();
  else
    data->Claim(GetOwner());
  return true;
}

bool GGameWnd::HoldsAnotherGamesSave(int slot) const {
  return OSaveData::GetInstance()->HoldsAnotherGamesSave(slot, GetOwner());
}

bool GGameWnd::SlotsHoldAnotherGamesSave() const {
  return HoldsAnotherGamesSave(kAutosaveSlot) || HoldsAnotherGamesSave(kQuickSaveSlot);
}

int GGameWnd::OwnQuickSaveSlot() const {
  return OSaveData::GetInstance()->QuickSaveSlotOf(GetOwner());
}

OSaveData::TakeOver GGameWnd::PlanTakeOver(int slot, const GGameWnd* running, bool leaving) {
  OSaveData* data = OSaveData::GetInstance();
  // An empty slot loads nothing, so it moves nothing; nor does the running
  // game's own save in the two slots (or, before a game runs, whatever
  // they hold): it is taken up as it stands.
  if (slot >= 0 && !OSaveData::HasSave(slot)) return {};
  const OSaveData::Owner owner = running ? running->GetOwner() : OSaveData::Owner();
  const bool another = slot < 0 || data->HoldsAnotherGamesSave(slot, owner);
  if (!another && slot < OSaveData::kFirstWindowSlot) return {};
  // Left for another game, the game on screen keeps itself in its autosave
  // and first makes a quick save waiting.
  const bool left = leaving && another && owner.game > 0;
  OUsersManager* users = OUsersManager::GetInstance();
  const bool autosaveOff = users && users->IsAutosaveOff();
  return data->PlanTakeSlotsFor(slot, left ? owner : OSaveData::Owner(), left && !autosaveOff,
                                left && running->HasQuickSaveWaiting());
}

bool GGameWnd::HasRoomToTakeOverSaveSlots(int slot, const GGameWnd* running, bool leaving) {
  return PlanTakeOver(slot, running, leaving).rowsMissing == 0;
}

void GGameWnd::RefuseForRoom(const OSaveData::TakeOver& plan, bool newGame, bool inPlay) {
  // Words for the game on screen: only the saves it has, and the true
  // count of slots.
  const char* key;
  const char* fallback;
  if (plan.autosave && plan.quick) {
    key = inPlay ? "room_both_playing" : "room_both_last";
    fallback = inPlay ? "the autosave and the quick save of the game you are playing"
                      : "the autosave and the quick save of the game you played last";
  } else if (plan.quick) {
    key = inPlay ? "room_quick_playing" : "room_quick_last";
    fallback =
        inPlay ? "the quick save of the game you are playing" : "the quick save of the game you played last";
  } else {
    key = inPlay ? "room_autosave_playing" : "room_autosave_last";
    fallback =
        inPlay ? "the autosave of the game you are playing" : "the autosave of the game you played last";
  }
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  const str what = strings->GetStringOr(key, fallback);
  const int moving = int(plan.autosave) + int(plan.quick);
  const str why = plan.rowsMissing < moving
                      ? strings->GetStringOr("room_one_free", "only one save slot is free for the two")
                      : strings->GetStringOr("room_none_free", "every save slot is taken");
  if (newGame)
    ONotices::Push("notice_new_game_no_room",
                   "A new game cannot start: %s must be kept in Load game, and %s. Nothing was changed.",
                   what, why);
  else
    ONotices::Push(
        "notice_load_no_room",
        "This saved game was not loaded: %s must be kept in Load game, and %s. Nothing was changed.", what,
        why);
}

bool GGameWnd::HasQuickSaveWaiting() const {
  // As saveGameOnLeaving makes them.
  return !mQuickKeys.empty() && mQuickKeys.front().key == 't' && mQuickKeys.front().place == mPlace;
}

void GGameWnd::MakeRequestedAutosave() {
  if (!mAutosaveRequested) return;
  mAutosaveRequested = false;
  // Turned off since it was asked for: the player's choice stands.
  OUsersManager* users = OUsersManager::GetInstance();
  if (users && users->IsAutosaveOff()) return;
  // Said once it is made, so no word tells of a save that never was.
  if (SaveGame(kAutosaveSlot, OSaveData::SlotName(kAutosaveSlot), true))
    OPopupQueue::GetInstance()->Push(
        TPlatform::GetInstance()->GetStringTable()->GetString("hint_autosave_complete"));
}

bool GGameWnd::RequestAutosave() {
  // Quick saves and the save window are the player's own choice and save
  // all the same.
  OUsersManager* users = OUsersManager::GetInstance();
  if (users && users->IsAutosaveOff()) return false;
  mAutosaveRequested = true;
  return true;
}

void GGameWnd::ResendHeldItemEvents() {
  OMissionsManager* missions = OMissionsManager::GetInstance();
  if (mPanel) {
    for (GInventoryCell* cell : mPanel->GetMainInventory()->GetCells()) {
      IItem* item = cell->GetItem();
      if (!item) continue;
      missions->OnItemCreate(item->GetCurrentName());
      missions->OnItemGet(item->GetCurrentName());
      if (item->GetTypeId() == ItemTypeId::OBasementFlaskItem)
        missions->OnPotionCreate(item->GetCurrentName());
    }
  }
  if (IItem* held = GameHeldItem()) {
    missions->OnItemCreate(held->GetCurrentName());
    missions->OnItemGet(held->GetCurrentName());
  }
}

void GGameWnd::onCancelExit() {
  if (mScene && !mSceneWasPaused) mScene->Resume();
}

void GGameWnd::unlockCurrentScene() {
  if (mScene) mScene->Resume();
}

str GGameWnd::saveGameOnLeaving() {
  if (!mScene) return "";
  OSaveData* data = OSaveData::GetInstance();
  OUsersManager* users = OUsersManager::GetInstance();
  const bool autosaveOff = users && users->IsAutosaveOff();
  // All the leave writes (a quick save waiting, the game kept as it is
  // left, the moves of a load it leaves for) go in one write, each a store
  // of megabytes when the saves pile up, made before anything is left, so
  // that a write the disk refuses is asked about while this game is still
  // on screen.
  OSaveData::Batch batch;
  // What of this game goes into the two slots takes them first (SaveGame);
  // leaving for a load, the save chosen is followed to where that puts
  // it (another game's save left there). With nothing to write, the load
  // moves them itself.
  int chosen = mLeavingFor;
  const bool writesSlots = !autosaveOff || HasQuickSaveWaiting();
  if (mLeavingFor >= 0 && writesSlots && SlotsHoldAnotherGamesSave()) data->TakeSlotsFor(GetOwner(), &chosen);
  // A quick save pressed under the menu the player now leaves by waits for
  // play that will not come: it is made here, in the place it was pressed,
  // and said once the leave's write lands (a store in the batch reaches the
  // disk then or not at all). One behind a waiting load would save what
  // the load brings back, so it waits with the load (the title then says
  // neither was made).
  bool quickMade = false;
  bool quickSaved = true;
  while (!mQuickKeys.empty() && mQuickKeys.front().key == 't' && mQuickKeys.front().place == mPlace) {
    mQuickKeys.pop_front();
    quickMade = true;
    if (!SaveGame(kQuickSaveSlot, OSaveData::SlotName(kQuickSaveSlot), true, Tell::kByCaller))
      quickSaved = false;
  }
  // The save made now is the one a mission asked for too: a second one,
  // made by a load that follows, would not be the game as it was left.
  mAutosaveRequested = false;
  // The player chose no autosaves: nothing is written behind their back,
  // and the script asks before the game is left. Only the moves this
  // game's start or load could not make are made, so that Continue takes
  // up the game played last; a load that follows makes its own. Else the
  // game is kept as it is left, wherever play stands (a fade, a game, an
  // end screen), as the missions' autosaves are: every save names a scene
  // the load can build.
  if (autosaveOff && mLeavingFor < 0) data->TakeSlotsFor(GetOwner());
  const bool saved =
      !autosaveOff && SaveGame(kAutosaveSlot, OSaveData::SlotName(kAutosaveSlot), true, Tell::kByCaller);
  if (saved && mLeavingFor >= 0) PrepareLoad(chosen);
  const bool kept = batch.End();
  if (quickMade && quickSaved && kept) TellSaved();
  if (!kept) {
    // Every store of the leave went back, the load's moves among them:
    // this game is still the one played, and the save chosen where it was.
    data->Claim(GetOwner());
    chosen = mLeavingFor;
  }
  // The quick save the player pressed for, refused while the game is kept
  // all the same, is told in a notice: the leave asks nothing, and a popup
  // of the game left goes with it. A leave that asks says it in its
  // question, unless autosaves are off: that question speaks of them, and
  // a notice over the menus of the save.
  const bool quickLost = quickMade && (!quickSaved || !kept);
  if (saved && kept) {
    if (quickLost) TellNotSaved(Tell::kAtOnce);
    mPreparedLoad.version = data->GetVersion();
    return "";
  }
  if (autosaveOff && (!kept || quickLost)) TellNotSaved(Tell::kAtOnce);
  mPreparedLoad =
      mLeavingFor >= 0 ? PreparedLoad{mLeavingFor, chosen, 0, data->GetVersion()} : PreparedLoad();
  return autosaveOff ? kLeaveAutosaveOffKey : kLeaveNotSavedKey;
}

void GGameWnd::PrepareLoad(int slot) {
  OSaveData* data = OSaveData::GetInstance();
  mPreparedLoad = {mLeavingFor, slot, 0, 0};
  const TXmlNode* save = data->FindSave(slot);
  // A save the load will refuse moves nothing: the game left plays on.
  if (!save || !OGame::GetInstance()->CanLoad(save)) return;
  // As LoadGame numbers it.
  int game = OSaveData::GameIdOf(save);
  if (game <= 0) game = data->NewGameId();
  int at = slot;
  if (data->TakeSlotsFor({game, false}, &at)) mPreparedLoad = {mLeavingFor, at, game, 0};
}

void GGameWnd::LeaveThen(const str& leave, const str& stay, int loading) {
  mLeavingFor = loading;
  mPreparedLoad = PreparedLoad();
  // Read each time: content may leave before the Escape menu, which reads
  // it too, ever opened. Run with no target, as a button's command is, so
  // that the question is a modal window of its own. Answered later, the
  // load finds the save chosen as the leave left it (mPreparedLoad).
  TWindowManager::GetInstance()->DoLuaString(
      nullptr,
      str::format("DoModal(\"scripts/leavegame.lua\") LeaveGame(%s, %s)", leave.c_str(), stay.c_str()));
  mLeavingFor = -1;
}

void GGameWnd::LeaveForMainMenu() {
  // Over the game's own screen the call comes from within play (an
  // action), and the heartbeat that follows leaves. Over a window of its
  // own (a content's dialog) the game's heartbeat waits for that window:
  // the game is left at once.
  TModalWindow* own = FindParentModal();
  if (own && own == TWindowManager::GetInstance()->GetTopModalWindow()) {
    mLeaveRequested = true;
    return;
  }
  LeaveNow();
}

void GGameWnd::LeaveNow() {
  OnCloseRequest();
  LeaveThen("quitGame", "onCancelExit");
}

void GGameWnd::quitGame() {
  OSoundManager::GetInstance()->StopAllSounds();
  TWindowManager* wm = TWindowManager::GetInstance();
  // Popping is deferred by the window manager, so this may run inside a
  // handler of the very window being popped.
  while (TModalWindow* top = wm->GetTopModalWindow()) {
    if (!top->GetParent()) break;
    size_t before = wm->GetModalStack().size();
    wm->PopModal(top->GetID());
    if (wm->GetModalStack().size() >= before) break;
  }
}
