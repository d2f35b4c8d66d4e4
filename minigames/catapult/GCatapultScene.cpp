/*
 * Runs the catapult minigame. It puts an overlay and a visual-object wrapper on the scene layer,
 * takes the steering panel from a Lua script and the exits, flags and field from the config, then
 * restores a registry-saved game or starts a new one behind an optional tutorial. Each tick turns
 * held arrow buttons into cursor moves, advances the field and opens the local menu on an
 * aiming-panel click; Finish picks the win or lose flag and exit scene.
 */
#include "GCatapultScene.h"

#include "game/GGameWnd.h"
#include "game/OGame.h"
#include "game/OMinigameRegistry.h"
#include "minigames/catapult/GCatapultPanel.h"
#include "sdk/TButton.h"
#include "sdk/TReport.h"
#include "sdk/TWindowManager.h"
#include "sdk/TXmlNode.h"
#include "visual/GVObjectWrapper.h"
#include "visual/LuaUtils.h"

namespace {
// A missing button counts as not held, so a panel without one of the four arrows only loses that
// direction.
bool Held(const TButton* button) {
  return button && button->IsHeld();
}

TButton* ButtonOf(TWindow* panel, const char* name) {
  return panel ? WindowCast<TButton>(panel->GetChildWindow(name)) : nullptr;
}
}  // namespace

GMiniGameScene* NewCatapultScene() {
  return new GCatapultScene();
}

GCatapultScene::GCatapultScene() : mField(this, &GetRandom(), &GetDrawList()) {
  mOverlay = new TWindow();
  mOverlay->SetWindowSize(800, 600);
  mWrapper = new GVObjectWrapper();
  mWrapper->SetWindowSize(800, 600);
  mWrapper->client = this;
  GetSceneLayer()->AdoptChild(mOverlay);
  GetSceneLayer()->AdoptChild(mWrapper);
}

GCatapultScene::~GCatapultScene() {
  // The wrapper dies with the window tree; it must not draw a dying scene.
  mWrapper->client = nullptr;
}

void GCatapultScene::Init(TWindowStyle& style) {
  StartWindowAnimation(16, true, true, false);
  PutAwayHeldItem();
  mLuaPanel = LoadWindowFromScript("scripts/catapult.lua", "panel");
  if (mLuaPanel)
    GetSceneLayer()->AdoptChild(mLuaPanel);
  else
    Report("catapult: scripts/catapult.lua gives no \"panel\"; the game is steered by the keys alone");
  TXmlNode* config = mConfig;
  // Each config child is optional; without it the matching exit scene or flag strings stay as they
  // were.
  if (TXmlNode* exits = config ? config->GetChild("exit_scene_id") : nullptr) {
    mWinScene = exits->GetAttribute("win");
    mLostScene = exits->GetAttribute("lost");
  }
  if (TXmlNode* flag = config ? config->GetChild("win_flag") : nullptr) {
    mWinFlag = flag->GetAttribute("flag_name");
    mWinValue = flag->GetAttribute("flag_value");
  }
  if (TXmlNode* flag = config ? config->GetChild("lose_flag") : nullptr) {
    mLoseFlag = flag->GetAttribute("flag_name");
    mLoseValue = flag->GetAttribute("flag_value");
  }
  // With no script panel or no "forrotate" child, the field is still loaded and is handed the null
  // panel.
  mAimingPanel = mLuaPanel ? WindowCast<GCatapultPanel>(mLuaPanel->GetChildWindow("forrotate")) : nullptr;
  mField.Load(config ? config->GetChild("field") : nullptr, mAimingPanel);
  mUp = ButtonOf(mLuaPanel, "btn_up");
  mDown = ButtonOf(mLuaPanel, "btn_down");
  mLeft = ButtonOf(mLuaPanel, "btn_left");
  mRight = ButtonOf(mLuaPanel, "btn_right");
  if (TXmlNode* saved = OMinigameRegistry::GetInstance()->GetNode("catapult")) {
    // A restored game runs at once, without its tutorial.
    mField.Restore(saved);
    return;
  }
  mField.StartNew();
  // Paused only when ReadTutorial reports a tutorial; Resume then refuses while WaitsForLesson
  // holds.
  if (ReadTutorial(config)) Pause();
}

bool GCatapultScene::OnTaskAnimate() {
  // Whatever resumes a scene in its fade-out, the game is over.
  if (IsPaused() || IsFinished()) return true;
  // Reset every tick so the field sees only movement from a button held in this tick.
  mButtonMoved = false;
  GCatapultCursor& cursor = mField.GetCursor();
  // "btn_up" brings the aim nearer the shore: down the screen.
  if (Held(mUp)) {
    mButtonMoved = true;
    cursor.MoveDown();
  } else if (Held(mDown)) {
    cursor.MoveUp();
    mButtonMoved = true;
  }
  if (Held(mLeft)) {
    cursor.MoveLeft();
    mButtonMoved = true;
  } else if (Held(mRight)) {
    cursor.MoveRight();
    mButtonMoved = true;
  } else if (!mField.WasMovedByKey()) {
    cursor.ResetSpeedX();
    cursor.ResetSpeedY();
  }
  mField.Update(mButtonMoved);
  // The click is cleared before acting, so one click opens the menu at most once; nothing opens
  // without a game window or while the current scene is paused.
  if (mAimingPanel && mAimingPanel->IsClicked()) {
    mAimingPanel->ClearClicked();
    GGameWnd* wnd = OGame::GetInstance()->GetGameWindow();
    GScene* current = wnd ? wnd->GetCurrentScene() : nullptr;
    if (wnd && current && !current->IsPaused()) wnd->ShowLocalMenu();
  }
  TWindowManager::GetInstance()->InvalidateScreen();
  return true;
}

void GCatapultScene::Update() {
  GMiniGameScene::Update();
  TickTutorial();
}

void GCatapultScene::Pause() {
  GScene::Pause();
  // A menu click made in the heartbeat Escape opened the menu is spent: kept
  // through the pause, it would open the menu again once play went on.
  if (mAimingPanel) mAimingPanel->ClearClicked();
}

void GCatapultScene::Resume() {
  // The ships must not sail before the lesson has been read.
  if (WaitsForLesson()) return;
  GScene::Resume();
}

void GCatapultScene::AttachPanel(GGamePanel* panel) {
  mPanel = panel;
}

void GCatapultScene::OnGameKeyDown(char key, unsigned flags) {
  if (IsPaused() || IsFinished()) return;
  mField.OnKeyDown(static_cast<unsigned char>(key));
}

void GCatapultScene::OnGameKeyUp(char key) {
  // Unlike key-down, key-up is not blocked after the game finishes, so a key released during the
  // fade-out still reaches the field.
  if (IsPaused()) return;
  mField.OnKeyUp(static_cast<unsigned char>(key));
}

void GCatapultScene::WriteState(TXmlNode* node) {
  mField.Save(node);
}

void GCatapultScene::DescribeState(TXmlNode* node) {
  WriteState(node);
  GVObject* catapult = mField.GetCursor().GetCatapultObject();
  node->SetAttribute("catapult", catapult ? catapult->GetState().ToStr() : str());
  const std::vector<GCatapultShip*>& ships = mField.GetShips();
  TXmlNode* saved = node->GetChild("ships");
  // Ships are matched to the saved "ships" children by position, up to the shorter of the two
  // lists; nothing is added when WriteState wrote no "ships" child.
  for (size_t i = 0; saved && i < ships.size() && i < saved->GetChildCount(); ++i) {
    GVObject* visual = ships[i]->GetVisual();
    saved->GetChildAt(i)->SetAttribute("visual", visual ? visual->GetId() : str());
  }
  // The "splash" element is written only when the splash has a "main" child.
  GVObject* splash = mField.GetSplash() ? mField.GetSplash()->GetChild("main") : nullptr;
  if (!splash) return;
  TXmlNode* look = node->CreateChild("splash");
  look->SetAttribute("state", splash->GetState().ToStr());
  look->SetAttribute("x", str::format("%f", splash->deltaX));
  look->SetAttribute("y", str::format("%f", splash->deltaY));
  look->SetAttribute("z", str::format("%f", splash->deltaZ));
}

void GCatapultScene::AdoptOverlayChild(TWindow* child) {
  if (child) mOverlay->AdoptChild(child);
}

void GCatapultScene::Finish(bool won) {
  // The catapult gives no item; its end is otherwise every game's.
  if (won)
    FinishWith(GetRegistryName(), str(), mWinFlag, mWinValue, mWinScene);
  else
    FinishWith(GetRegistryName(), str(), mLoseFlag, mLoseValue, mLostScene);
}
