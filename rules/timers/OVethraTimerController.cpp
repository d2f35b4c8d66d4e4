/*
 * Two air timers share one reading of a guide element. The Vethra controller reads "vethra_air",
 * and the under-water subclass, through the virtual GetGuideNode, reads "underwater_air" the same
 * way and adds its list of scene ids. They differ in how the health magic gives air. Both end the
 * same way, by going to the configured game-over scene and stopping.
 */
#include "OVethraTimerController.h"

#include <algorithm>

#include "OIndicatorsManager.h"
#include "OTimerIndicator.h"
#include "game/OSoundManager.h"
#include "rules/hints/OSimpleHint.h"
#include "sdk/TXmlNode.h"

namespace {
// Entering an under-water scene from this scene resumes the air rather than restarting it.
const char* const kVethraQuestBookScene = "basement_quest_book";
}  // namespace

TXmlNode* OVethraTimerController::GetGuideNode() const {
  return FindGuideNode("vethra_air");
}

void OVethraTimerController::Init() {
  ITimerController::Init();
  // Runs through the virtual GetGuideNode, so the under-water subclass reads its own element here.
  ReadAirGuide();
}

void OVethraTimerController::ReadAirGuide() {
  TXmlNode* guide = GetGuideNode();
  mInitialTime = SecondsAttributeToMs(guide, "initial_time");
  mLeftTime = mInitialTime;
  // Without a guide, the scene and hint are empty and the additional time is 0.
  mGameOverScene = guide ? guide->GetAttribute("game_over_scene_id") : str();
  TXmlNode* health = guide ? guide->GetChild("health_magic") : nullptr;
  mHelpedHint = health ? health->GetAttribute("health_helped_hint") : str();
  mAdditionalTime = health ? health->GetAttribute("additional_time").to_int() : 0;
}

IHint* OVethraTimerController::MakeHelpedHint() const {
  return new OSimpleHint(mHelpedHint, str(), true, IHint::kSmallHint);
}

IHint* OVethraTimerController::OnHealthMagic() {
  if (mState != kRunning) return nullptr;
  // The magic gives back the additional time; it never takes air away, so
  // with more than that left it has nothing to give and says nothing.
  const int32_t given = SecondsToMs(mAdditionalTime);
  // For example, with additional_time 30 the given time is 30000 ms: 12000 ms left becomes 30000
  // and a hint is returned, while 45000 ms left returns null.
  if (mLeftTime >= given) return nullptr;
  IHint* hint = MakeHelpedHint();
  mLeftTime = given;
  if (mIndicator) {
    mIndicator->SetTotalTime(mInitialTime);
    mIndicator->SetText(str());
  }
  return hint;
}

void OVethraTimerController::OnTimeOut() {
  // Indicators first, then GoToGameOver, and only after that the stopped state.
  if (mIndicator) mIndicator->SetTotalTime(0);
  // Both air indicators show the one air picture and text.
  OIndicatorsManager* indicators = OIndicatorsManager::GetInstance();
  indicators->GetVethra()->SetText(str());
  indicators->GetUnderwater()->SetText(str());
  GoToGameOver(mGameOverScene, {mIndicator, indicators->GetVethra(), indicators->GetUnderwater()});
  SetState(kStopped);
}

TXmlNode* OUnderwaterTimerController::GetGuideNode() const {
  return FindGuideNode("underwater_air");
}

void OUnderwaterTimerController::Init() {
  OVethraTimerController::Init();
  ReadScenes(GetGuideNode());
}

void OUnderwaterTimerController::ReadScenes(const TXmlNode* guide) {
  mScenes.clear();
  const TXmlNode* scenes = guide ? guide->GetChild("scenes") : nullptr;
  for (size_t i = 0; scenes && i < scenes->GetChildCount(); ++i)
    mScenes.push_back(scenes->GetChildAt(i)->GetAttribute("id"));
}

IHint* OUnderwaterTimerController::OnHealthMagic() {
  if (mState != kRunning) return nullptr;
  IHint* hint = MakeHelpedHint();
  // Added in 64 bits and clamped to INT32_MAX; for example, 20000 ms left with 30 s added gives
  // 50000 ms.
  mLeftTime = int32_t(std::min<int64_t>(int64_t(mLeftTime) + SecondsToMs(mAdditionalTime), INT32_MAX));
  if (mIndicator) {
    mIndicator->SetTotalTime(mInitialTime);
    mIndicator->SetText(str());
  }
  return hint;
}

bool OUnderwaterTimerController::IsOwnScene(const str& id) const {
  return std::find(mScenes.begin(), mScenes.end(), id) != mScenes.end();
}

void OUnderwaterTimerController::OnSceneChange(const str& from, const str& to) {
  // Staying inside or staying outside changes nothing.
  const bool fromIn = IsOwnScene(from), toIn = IsOwnScene(to);
  if (fromIn && !toIn) {
    Stop();
    OIndicatorsManager::GetInstance()->GetUnderwater()->Empty();
  } else if (!fromIn && toIn) {
    // Coming back from the quest book keeps the time left, with no sound and no new indicator
    // scale.
    if (from != kVethraQuestBookScene) {
      OSoundManager::GetInstance()->PlayNoAirSound();
      Restart();
      OIndicatorsManager::GetInstance()->GetUnderwater()->SetTotalTime(mLeftTime);
    }
    // In both cases the clock restarts at now before the timer runs again.
    mClock = Now();
    mState = kRunning;
  }
}
