#pragma once
// The window in which the game is played ("GameWindow"). It hosts the one
// current scene, owns the game panel, runs the heartbeat of the whole game
// every 16 ms, performs the changes of scene and of scene state that the
// game object asks for, answers the quick-save keys and the local menu, and
// owns the objects of one running game: its destructor deletes them all.

#include <deque>

#include "game/LuaBinding.h"
#include "game/OSaveData.h"
#include "sdk/TWindow.h"

class GGamePanel;
class GNavigator;
class GScene;
class GTravelEffect;
class IHint;
class OGame;
class OItemsManager;
class TXmlNode;

class GGameWnd : public TWindow {
  TWINDOW_CLASS(GGameWnd, TWindow)
 public:
  // Transition states.
  enum {
    kPlaying = 0,             // after a new scene faded in from black
    kPlayingAfterChange = 1,  // after a change of state or a journey
    kSceneChange = 2,         // change of scene requested
    kStateChange = 4,         // change of state requested (items kept)
    kNavigator = 5            // travel navigator running
  };
  enum { kAutosaveSlot = 0, kQuickSaveSlot = 1 };

  GGameWnd();
  ~GGameWnd() override;

  void Init(TWindowStyle& style) override;
  void PostChildrenInit(TWindowStyle& style) override;
  bool OnTaskAnimate() override;
  bool OnMouseMove(const TPoint& point) override;
  bool OnChar(int ch) override;
  bool OnKeyDown(int key, uint32_t flags) override;
  bool OnKeyUp(int key, uint32_t flags) override;

  GGamePanel* GetPanel() const { return mPanel; }
  // Each starts its effect over the paused scene, unless an effect already
  // runs: then the request is dropped. The magic effect takes the hints list
  // over and queues its hints when it ends; a refused or unknown one's hints
  // are queued after the running magic effect's, or at once.
  virtual void ShowMagicEffect(TXmlNode* node, std::vector<IHint*>* hints);
  virtual void ShowWakeUpEffect();

  // slot < 0 starts a new game, otherwise loads that slot. False when no
  // scene could be built (an empty slot, a state no builder knows): the
  // caller keeps the player in the menu.
  bool StartGame(int slot);
  // The scene of the game object's current state, adopted into the scene
  // host, initialised and made current; null (with a message) when the state
  // cannot be built. Not yet started: the caller runs OnStart and SetState.
  GScene* CreateCurrentScene();
  void DestroyCurrentScene(bool keepItems);
  // Behind a full-screen effect: the current scene goes at once (items not
  // kept), the scene `sceneId` becomes current and is built, started and
  // active at once, without a fade.
  void ChangeSceneAtOnce(const str& sceneId);
  // Opens the navigator of the kind the scene recorded; the scene has put
  // the window into its travel state.
  void OpenNavigator();
  GNavigator* GetNavigator() const { return mNavigator; }
  void ShowDialog(const str& script);
  void ShowLocalMenu();
  // How a save that could not be stored is told: once play goes on (a
  // popup), at once (a notice the caller shows over its menus), or by the
  // caller in its own words.
  enum class Tell { kInPlay, kAtOnce, kByCaller };
  // False when the save could not be stored (the player told as `tell`
  // says), also when the slot is the autosave's or the quick save's and
  // another game's save stays in either of them: those two slots are made
  // the running game's first, so no save of it ever stands beside another
  // game's, which a later start would take for one game.
  bool SaveGame(int slot, const str& name, bool silent, Tell tell = Tell::kInPlay);
  // False when the slot holds no save: then nothing changes. A save of
  // another game (HoldsAnotherGamesSave), or any of the save window's
  // slots, makes the autosave and quick-save slots the loaded game's, as a
  // new game does; the running game's own keeps its number. `leftFor`: the
  // load a leave was made for (LeaveThen's `loading`), which finds the
  // save chosen wherever the leave's writes put it.
  bool LoadGame(int slot, bool leftFor = false);
  // Whose saves the running game has: its number, and whether it was taken
  // up from a save of no game known in the autosave or quick-save slot.
  OSaveData::Owner GetOwner() const { return {mGameId, mTakenUpUnnumbered}; }
  // Whether `slot` holds a save that is not the running game's own
  // (OSaveData::Owner::Owns): the one question the load window's rows,
  // 'x', the saves into the two slots and the moves of a load all ask.
  // Before a game runs, the two slots are the last game's, a row another's.
  bool HoldsAnotherGamesSave(int slot) const;
  // Whether the autosave or the quick-save slot does.
  bool SlotsHoldAnotherGamesSave() const;
  // The slot of the running game's own quick save, which 'x' loads: slot 1,
  // or the row it was kept aside in while another game's saves hold the
  // slots; -1 for none.
  int OwnQuickSaveSlot() const;
  // What a start from `slot` (a new game: below 0) moves aside of the
  // autosave and quick-save slots, and whether each finds a save-window
  // slot (OSaveData::PlanTakeSlotsFor): nothing for a save of the game's
  // own in those slots. `running` is the game on screen as the start is
  // chosen (null: none), by whose saves the slot is told; with `leaving`,
  // it is left for another game's save, keeping itself in the autosave and
  // first making a quick save waiting.
  static OSaveData::TakeOver PlanTakeOver(int slot, const GGameWnd* running = nullptr, bool leaving = false);
  static bool HasRoomToTakeOverSaveSlots(int slot, const GGameWnd* running = nullptr, bool leaving = false);
  // Tells the player, in a notice, why a new game or a load was refused for
  // want of room: what `plan` would have moved, of the game on screen
  // (`inPlay`) or the one played last.
  static void RefuseForRoom(const OSaveData::TakeOver& plan, bool newGame, bool inPlay);
  // Whether a 't' waits to be made in the place on screen: leaving makes it.
  bool HasQuickSaveWaiting() const;
  void ResendHeldItemEvents();
  // The autosave runs at the end of the next heartbeat, and says so once
  // made. False, and nothing will be saved, while the current player has
  // autosaves turned off (also when they turn them off before it runs).
  bool RequestAutosave();
  bool IsAutosaveRequested() const { return mAutosaveRequested; }

  // Lua "onCancelExit", "quitGame", "unlockCurrentScene".
  void onCancelExit();
  void quitGame();
  void unlockCurrentScene();
  // Lua "saveGameOnLeaving": the scripts that leave the game (for the main
  // menu, or quitting) call it first, so that Continue resumes the game
  // where it was left. "" when the game is kept in the autosave slot (or
  // there is none to keep); otherwise the string key of the words that say
  // what leaving now loses, and nothing was saved or the save failed:
  // "leave_autosave_off" while the player has autosaves turned off,
  // "leave_not_saved" when the save could not be stored.
  str saveGameOnLeaving();
  // Runs the Lua function `leave` once the game is kept as it is left, or
  // once the player agrees to lose what could not be kept
  // (scripts/leavegame.lua); `stay` (Lua, may be "nil") when they do not.
  // `loading`: the slot, another game's save, that `leave` loads; the game
  // left and the moves of that load are then written together, before
  // anything is left, and the load finds the save chosen wherever the game
  // left taking its slots put it.
  void LeaveThen(const str& leave, const str& stay, int loading = -1);
  // The ways out that content has (the action "exit_to_main_menu", Lua
  // "QuitToMainMenu"): the game is left as "Main menu" leaves it, the scene
  // paused while the player is asked and resumed if they stay; at the end
  // of the heartbeat when the game's screen is on top, else at once.
  void LeaveForMainMenu();
  // The number every save of the running game carries (OSaveData::GameIdOf).
  int GetGameId() const { return mGameId; }
  // The main loop's close request: records whether the scene was already
  // paused, and pauses it.
  void OnCloseRequest();

  int GetTransitionState() const { return mTransitionState; }
  void SetTransitionState(int state) { mTransitionState = state; }
  GScene* GetCurrentScene() const { return mScene; }
  TWindow* GetSceneHost() const { return mSceneHost; }
  TWindow* GetEffectsLayer() const { return mEffectsLayer; }
  GTravelEffect* GetEffectWindow() const { return mEffectWindow; }
  // Written by the main loop at a close request; read by "onCancelExit".
  void SetSceneWasPaused(bool paused) { mSceneWasPaused = paused; }
  bool GetSceneWasPaused() const { return mSceneWasPaused; }
  // The items manager of the previous scene while a change of state is under
  // way. The builder takes it over (the window forgets it).
  OItemsManager* GetKeptItemsManager() const { return mKeptItems; }
  OItemsManager* TakeKeptItemsManager();

  // The game window of the running game, or null.
  static GGameWnd* GetCurrent() { return sCurrent; }

 private:
  // The change of scene or state the heartbeat owes, then the scene's tick.
  void SceneStep();
  // Whether the change of scene due now enters a game whose door could not
  // put away what the hand holds: no free cell in the main inventory.
  bool DoorKeepsHandOut(TXmlNode* node) const;
  void NavigatorStep();
  // A 't' or 'x' pressed, here or over one of the game's menus and dialogs:
  // it waits for the game to play, in the place where it was pressed.
  void QueueQuickKey(int key);
  // The quick saves and loads pressed, made in order while the game plays;
  // those of a place the player has left, or of an end screen, refused in
  // a word.
  void RunQuickKeys();
  // The quick-save slot written, under the string table's "quicksave".
  void QuickSave();
  // The player leaves the place on screen: another scene, or a load.
  void LeavePlace();
  // The autosave and quick-save slots made the running game's
  // (OSaveData::TakeSlotsFor), then, unless it has one, its autosave
  // written at once; the two stored in one write.
  void TakeOverSaveSlots();
  // The autosave asked for, made now (and said), unless autosaves are off.
  void MakeRequestedAutosave();
  // LeaveForMainMenu's leave, made now.
  void LeaveNow();
  // The moves a load of `slot` makes of the autosave and quick-save slots
  // (TakeOverSaveSlots), made now in the store of the game left, for the
  // load that follows (mPreparedLoad, whose `from` is the slot chosen).
  void PrepareLoad(int slot);
  // "The game could not be saved", as `tell` says: a popup, a notice
  // (ONotices, which the menus show), or nothing.
  static void TellNotSaved(Tell tell);
  // "hint_game_saved", once play goes on.
  static void TellSaved();
  // The particle children of `node` played in the current scene.
  void PlayEffectsInScene(TXmlNode* node);
  // The running effect's tick; a finished one is deleted.
  void EffectStep();
  // A new effect window: adopted into the effects layer and started.
  void StartEffect(GTravelEffect* effect);

  OGame* mGame = nullptr;
  OItemsManager* mKeptItems = nullptr;  // owned
  bool mSceneWasPaused = false;
  GScene* mScene = nullptr;          // owned
  GNavigator* mNavigator = nullptr;  // owned
  TWindow* mEffectsLayer = nullptr;
  GTravelEffect* mEffectWindow = nullptr;  // owned
  GGamePanel* mPanel = nullptr;            // owned
  int32_t mTransitionState = kPlaying;
  TWindow* mMousePointer = nullptr;
  TWindow* mSceneHost = nullptr;
  TWindow* mSecondLayer = nullptr;
  bool mAutosaveRequested = false;
  bool mLeaveRequested = false;  // LeaveForMainMenu, acted on by the heartbeat
  int mGameId = 0;               // 0 before a game starts or loads
  // Taken up from a save of no game known in the autosave or quick-save
  // slot: those slots' saves of no game known are its own.
  bool mTakenUpUnnumbered = false;
  int mLeavingFor = -1;  // LeaveThen's `loading`, while it runs
  // A load chosen as the game is left: the slot chosen, the slot its save
  // is in now (the game left may take the slots first), the loaded game's
  // number once its moves are made ahead (PrepareLoad; 0: not made), and
  // the version of the saves they stand for (OSaveData::GetVersion): once
  // they change, the load finds its save afresh.
  struct PreparedLoad {
    int from = -1;
    int to = -1;
    int game = 0;
    uint64_t version = 0;
  };
  PreparedLoad mPreparedLoad;
  struct QuickKey {
    char key;        // 't' or 'x'
    uint32_t place;  // mPlace when it was pressed
  };
  std::deque<QuickKey> mQuickKeys;  // not made yet, oldest first
  // Counts the places the player has left (LeavePlace): a key pressed in
  // one is made in no other.
  uint32_t mPlace = 0;
  str mUnused;
  // The scene the current scene window was built for, and whether it is a
  // game that took the hand at its door.
  str mShownSceneId;
  str mShownWorldId;
  bool mShownTakesHand = false;
  LuaNameSet mLuaNames;
  static GGameWnd* sCurrent;
};
