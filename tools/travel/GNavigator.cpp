/*
 * Runs the journey as a tick-driven state machine: SetState makes each state's entry changes
 * (pointer, theme, effects volume, and which of the five windows are children) and Tick moves the
 * timed states on, mostly by fading one image over kFadeTicks ticks. Tick does nothing in states
 * 2, 5, 10 and 12, so only a SetState call moves on from them. The Lua calls from the selection's
 * buttons take kChoosing onto the cancel or the travel path. Every state change first detaches all
 * the windows, so only those the new state adopts stay on screen.
 */
#include "GNavigator.h"

#include "game/GMousePointer.h"
#include "game/OGame.h"
#include "game/OSoundManager.h"
#include "sdk/TEvent.h"
#include "sdk/TImage.h"
#include "sdk/TModalWindow.h"
#include "sdk/TRenderer.h"
#include "sdk/TReport.h"
#include "sdk/TScript.h"
#include "sdk/TXmlNode.h"
#include "tools/travel/GTravelSelection.h"
#include "visual/GBaseInterpolator.h"
#include "visual/GVData.h"
#include "visual/GVObjectWrapper.h"
#include "visual/GVXmlLoaders.h"
#include "visual/LuaUtils.h"

namespace {
// Null-tolerant lookup, so a navigator built without a config (the default constructor passes
// null) reads every node as absent.
TXmlNode* Child(TXmlNode* node, const char* name) {
  return node ? node->GetChild(name) : nullptr;
}

IMousePointerEventListener* NavigatorPointer() {
  return GMousePointer::GetInstance();
}
}  // namespace

GNavigator::GNavigator(TXmlNode* config, int kind, bool keepHome)
    : mConfig(config), mKind(kind), mKeepHome(keepHome), mLuaNames(this) {
  mSpriteRoot = TSprite::Create(0);
  mWrapper = new GVObjectWrapper();
  mWrapper->SetWindowSize(800, 600);
  // Makes this navigator the wrapper's GVObjectWrapperClient, whose DrawObjects draws the particle
  // sprite root.
  mWrapper->client = this;
  mPreTravel = LoadImageFromXml(Child(config, "pre_travel_img"));
  mTravel = LoadImageFromXml(Child(config, "travel_img"));
  mAfterPortal = LoadImageFromXml(Child(config, "after_portal_mask"));
  TXmlNode* start = Child(config, "start_particles");
  // A count near the int's end would hold the journey at its start for good.
  mStartTicks = GVReadRangedAttribute("num_ticks", start, 0, kContentNumberLimit, 0,
                                      "cfg/game_screen.xml: navigator/start_particles");
  mLuaNames.Bind("onNavigatorExitClick", this, &GNavigator::onNavigatorExitClick);
  mLuaNames.Bind("notifyWorldButtonClick", this, &GNavigator::notifyWorldButtonClick);
  SetWindowSize(800, 600);
  // This volume, read once at construction, is what kCancelSceneBack, kDone and the destructor
  // restore; kChoosing sets the volume to 0 in between.
  mSavedVolume = OSoundManager::GetInstance()->GetSoundVolume();
}

// The windows are detached from their parents before they are deleted, and the particle systems
// are marked done before the root drops its children.
GNavigator::~GNavigator() {
  OrphanChildren();
  DeleteSelection();
  delete mPreTravel;
  delete mTravel;
  delete mAfterPortal;
  delete mWrapper;
  mLuaNames.UnbindAll();
  for (TFxSpriteRef& sprite : mParticles) sprite->GetParticleSystem()->SetDone();
  mSpriteRoot->RemoveChildren();
  mParticles.clear();
  for (GBaseInterpolator* ip : mInterpolators) delete ip;
  mInterpolators.clear();
  // Deleted in the middle of a journey (the player quit while choosing):
  // the effects must not stay silent, nor the pointer hidden, for the rest
  // of the run.
  if (OSoundManager::HasInstance()) OSoundManager::GetInstance()->SetSoundVolume(mSavedVolume);
  if (mState != kDone)
    if (GMousePointer* pointer = GMousePointer::PeekInstance()) pointer->SetVisible(true);
}

// Example: n = 75 gives 0.5 both ways; n = 30 gives 0.2 in and 0.8 out.
float GNavigator::FadeAlpha(int n, bool in) {
  float f = float(n) / float(kFadeTicks);
  return in ? f : 1.0f - f;
}

// Detaches each of the five windows from whatever parent it has and skips the null ones, so every
// state builds its display set from nothing.
void GNavigator::OrphanChildren() {
  for (TWindow* child :
       {static_cast<TWindow*>(mAfterPortal), static_cast<TWindow*>(mSelection),
        static_cast<TWindow*>(mPreTravel), static_cast<TWindow*>(mTravel), static_cast<TWindow*>(mWrapper)})
    if (child && child->GetParent()) child->GetParent()->OrphanChild(child);
}

void GNavigator::Adopt(TWindow* child) {
  if (child) AdoptChild(child, true);
}

// The selection is detached before it is deleted, so no parent keeps a pointer to it; mSelection
// is set to null, so a second call does nothing.
void GNavigator::DeleteSelection() {
  if (!mSelection) return;
  if (mSelection->GetParent()) mSelection->GetParent()->OrphanChild(mSelection);
  delete mSelection;
  mSelection = nullptr;
}

// The start state's particles are marked done here, and any earlier selection is deleted before
// the new one is loaded, so a rebuild never leaves two.
void GNavigator::BuildSelection() {
  for (TFxSpriteRef& sprite : mParticles) sprite->GetParticleSystem()->SetDone();
  TXmlNode* node = Child(mConfig, "travel_selection");
  str file = node ? node->GetAttribute("file") : str();
  DeleteSelection();
  mSelection = LoadWindowFromScript<GTravelSelection>(file.c_str(), "travel_selection");
  if (!mSelection) {
    // The player can still leave through "onNavigatorExitClick".
    Report("navigator: \"%s\" builds no \"travel_selection\"; no world is offered", file.c_str());
    return;
  }
  if (!mKeepHome) mSelection->RemoveHomeLocation();
}

// Gives the enclosing modal's key focus to this window only for kChoosing. On release, focus is
// cleared only while this window still holds it, so focus given to another window stays. Without a
// modal parent nothing happens.
void GNavigator::HoldKeys(bool hold) {
  TModalWindow* modal = FindParentModal();
  if (!modal) return;
  if (hold)
    modal->SetFocus(this);
  else if (modal->GetFocus() == this)
    modal->SetFocus(nullptr);
}

void GNavigator::SetState(int state) {
  mState = state;
  // Resetting the count makes each fade's first FadeTick use n = 1.
  mTicks = 0;
  HoldKeys(state == kChoosing);
  OrphanChildren();
  OSoundManager* sound = OSoundManager::GetInstance();
  switch (state) {
    case kStart:
      NavigatorPointer()->SetVisible(false);
      NavigatorPointer()->SetInGameMode(false);
      LoadParticlesFromXml(Child(mConfig, "start_particles"), mParticles, mInterpolators, mSpriteRoot);
      Adopt(mWrapper);
      break;
    case kCover:
      // The theme saved here is put back only on the cancel path, in kCancelCover.
      mSavedTheme = sound->GetTheme();
      sound->SetTheme(mKind == kThroughTime ? "navigator_time" : "navigator_space", true);
      // Each particle script that exists gets its gActive global set to false.
      for (TFxSpriteRef& sprite : mParticles)
        if (TScript* script = sprite->GetScript()) script->DoLuaString("gActive = false", -1, 0);
      Adopt(mWrapper);
      mPreTravel->SetAlpha(0);
      Adopt(mPreTravel);
      break;
    case kSelectionIn:
      BuildSelection();
      Adopt(mSelection);
      // The pre-travel image is adopted after the selection at full alpha, and Tick then fades it
      // out.
      mPreTravel->SetAlpha(1);
      Adopt(mPreTravel);
      break;
    case kChoosing:
      NavigatorPointer()->SetSceneMode(0);
      NavigatorPointer()->SetVisible(true);
      Adopt(mSelection);
      sound->SetSoundVolume(0);
      break;
    case kCancelCover:
      sound->SetTheme(mSavedTheme, true);
      NavigatorPointer()->SetVisible(false);
      Adopt(mSelection);
      mPreTravel->SetAlpha(0);
      Adopt(mPreTravel);
      break;
    // Only the pre-travel image is adopted here; the selection stays alive but is not shown until
    // kCancelUncover deletes it.
    case kCancelSceneBack:
      mPreTravel->SetAlpha(1);
      Adopt(mPreTravel);
      sound->SetSoundVolume(mSavedVolume);
      break;
    case kCancelUncover:
      DeleteSelection();
      mPreTravel->SetAlpha(1);
      Adopt(mPreTravel);
      break;
    case kTravelCover:
      NavigatorPointer()->SetSceneMode(0);
      NavigatorPointer()->SetVisible(false);
      mTravel->SetAlpha(0);
      Adopt(mTravel);
      break;
    case kNewScene:
      mTravel->SetAlpha(1);
      Adopt(mTravel);
      // The selection is deleted only once the travel image fully covers the screen.
      DeleteSelection();
      break;
    case kTravelUncover:
      mTravel->SetAlpha(1);
      Adopt(mTravel);
      break;
    case kDone:
      NavigatorPointer()->SetSceneMode(0);
      NavigatorPointer()->SetVisible(true);
      NavigatorPointer()->SetInGameMode(true);
      sound->SetSoundVolume(mSavedVolume);
      break;
    default:
      break;
  }
}

bool GNavigator::FadeTick(TImage* image, bool in, bool inclusive) {
  ++mTicks;
  image->SetAlpha(FadeAlpha(mTicks, in));
  // The cover fade and the selection fade-in end on tick 151; the travel fades and the cancel
  // uncover end on tick 150.
  return inclusive ? mTicks > kFadeTicks : mTicks >= kFadeTicks;
}

void GNavigator::Tick() {
  switch (mState) {
    case kStart:
      // The start state lasts mStartTicks + 1 ticks; with 0, the first Tick already moves on to
      // kCover.
      if (++mTicks > mStartTicks) SetState(kCover);
      break;
    case kCover:
      if (FadeTick(mPreTravel, true, true)) SetState(kSceneOff);
      break;
    case kSelectionIn:
      if (FadeTick(mPreTravel, false, true)) SetState(kChoosing);
      break;
    case kChoosing:
      if (mSelection) mSelection->UpdateWorldImages();
      break;
    case kCancelCover:
      if (FadeTick(mPreTravel, true, true)) SetState(kCancelSceneBack);
      break;
    case kCancelUncover:
      if (FadeTick(mPreTravel, false, false)) SetState(kDone);
      break;
    case kTravelCover:
      if (FadeTick(mTravel, true, false)) SetState(kNewScene);
      break;
    case kTravelUncover:
      if (FadeTick(mTravel, false, false)) SetState(kDone);
      break;
    default:
      break;
  }
}

void GNavigator::DrawObjects(TWindow* wrapper) {
  T2dScope pass;
  mSpriteRoot->Draw(TDrawSpec());
}

bool GNavigator::OnChar(int ch) {
  // Every other key, and Escape in any other state or without a selection, returns false, so this
  // window does not consume it.
  if (ch != TEvent::kEscape || mState != kChoosing || !mSelection) return false;
  return TModalWindow::ClickAsPlayer(mSelection->GetStayButton());
}

void GNavigator::onNavigatorExitClick() {
  if (mState == kChoosing) SetState(kCancelCover);
}

void GNavigator::notifyWorldButtonClick(str worldId) {
  if (mState != kChoosing) return;
  // A button whose script passes no world names no journey.
  if (worldId.empty()) return;
  // A world the configuration does not know is refused (with a message):
  // the player stays in the choice rather than travelling nowhere.
  if (!OGame::GetInstance()->GoToWorld(worldId)) return;
  // The cover starts only after GoToWorld has accepted the world id.
  SetState(kTravelCover);
}
