#include "GGameOverScene.h"

#include "game/GMousePointer.h"
#include "game/OSimpleBackground.h"
#include "items/OItemsManager.h"
#include "rules/timers/OIndicatorsManager.h"
#include "rules/timers/OTimerIndicator.h"
#include "rules/timers/OTimersManager.h"
#include "sdk/TWindowManager.h"
#include "tools/panel/GGamePanel.h"

GGameOverScene::GGameOverScene() {
  // A poison counter left running would otherwise stay over the end screen;
  // waking, the player sees it again as it stood.
  OIndicatorsManager::GetInstance()->GetPoison()->Hide();
}

GGameOverScene::~GGameOverScene() {
  DetachPanel();
}

void GGameOverScene::Update() {
  TWindowManager::GetInstance()->InvalidateScreen();
  if (mBackground) mBackground->Update();
  if (mItemsManager) mItemsManager->Update();
  GScene::Update();
  OTimersManager::GetInstance()->Update(true);
}

void GGameOverScene::AttachPanel(GGamePanel* panel) {
  mPanel = panel;
  if (!mPanel) return;
  mPanel->SetKind(kPanelKind);
  mPanelLayer->AdoptChild(mPanel);
}

void GGameOverScene::DetachPanel() {
  if (!mPanel) return;
  mPanel->Release(this, mPanelLayer);
  mPanel = nullptr;
}

void GGameOverScene::Pause() {
  GFullScreenGameScene::Pause();
  if (mPanel) mPanel->Lock();
}

// The in-game pointer stays on: the standard one would hide the way's sign
// over the box that wakes the player, the one way on from here.
void GGameOverScene::Resume() {
  GFullScreenGameScene::Resume();
  if (mPanel) mPanel->Unlock();
  GMousePointer::GetInstance()->SetInGameMode(true);
}
