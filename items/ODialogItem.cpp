/*
 * Plays a scripted dialog as a scene item. Update runs once per tick through the phases waiting,
 * sliding in, talking, sliding out and finished, all timed by the shared counter mCounter. The
 * panel slides down from above the screen to the position "bg" gives it. Phrases then show one at
 * a time in the player's or the interlocutor's text window, each with its bubble, and a click on
 * the "all_scene" mask moves to the next one. After the last phrase, any result item replaces what
 * the pointer held, the panel slides back up, and the result action runs once the dialog has
 * stopped being the front item.
 */
#include "ODialogItem.h"

#include "game/GFullScreenGameScene.h"
#include "game/GMasksManager.h"
#include "game/GMousePointer.h"
#include "game/OItemMask.h"
#include "game/OMousePointerManager.h"
#include "items/IItemsManager.h"
#include "items/OItemFactory.h"
#include "rules/actions/IAction.h"
#include "rules/actions/OActionFactory.h"
#include "sdk/TImage.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TScript.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "sdk/TXmlNode.h"
#include "tools/GFrontItemHolder.h"
#include "visual/GVXmlLoaders.h"

namespace {
const char* const kClickMask = "all_scene";
const char* const kPlayerBubbleTexture = "windows/gamescreen/back_for_text_down.png";
const char* const kInterlocutorBubbleTexture = "windows/gamescreen/back_for_text_up.png";
// Fixed height of both phrase text windows. Their width comes from the XML.
const int kTextHeight = 108;
// Set once the figure fell silent, so that it does not fall silent again.
const int32_t kSilenced = -100000000;

TImage* MakeBubble(TXmlNode* pos, const char* texture) {
  TImage* bubble = new TImage();
  bubble->SetTexture(TTexture::Get(texture));
  if (pos) bubble->SetWindowPos(pos->GetAttribute("x").to_int(), pos->GetAttribute("y").to_int());
  return bubble;
}

void Orphan(TWindow* window) {
  if (window && window->GetParent()) window->GetParent()->OrphanChild(window);
}
}  // namespace

// The text is adopted by the holder before the early return, so even a dialog without a "dialog"
// node has its text windows in place, left at their default size. A "table" attribute names a Lua
// global whose fields style the text. An empty name gives an empty table reference.
TText* ODialogItem::MakePhraseText(TXmlNode* dialog, const str& prefix, GFrontItemHolder* holder) {
  TText* text = new TText();
  if (holder) holder->AdoptChild(text);
  if (!dialog) return text;
  text->SetWindowSize(dialog->GetAttribute(prefix + "default_width").to_int(), kTextHeight);
  str table = dialog->GetAttribute(prefix + "table");
  TScript* script = table.empty() ? nullptr : TWindowManager::GetInstance()->GetScript();
  TWindowStyle style(script ? script->GetGlobalTable(table) : TLuaTableRef());
  text->Init(style);
  text->SetWindowPos(dialog->GetAttribute(prefix + "default_x").to_int(),
                     dialog->GetAttribute(prefix + "default_y").to_int());
  return text;
}

TImage* ODialogItem::MakePhraseBubble(TXmlNode* node, const str& prefix) {
  // Only the prefix "my_" picks the player's bubble. Any other prefix gives the interlocutor's.
  return prefix == "my_"
             ? MakeBubble(node->GetChild("my_phrases_back_pos"), kPlayerBubbleTexture)
             : MakeBubble(node->GetChild("interlocutor_phrases_back_pos"), kInterlocutorBubbleTexture);
}

ODialogItem::~ODialogItem() {
  // ReleaseWindows takes the texts and the panel out of their parents before they are deleted
  // here.
  ReleaseWindows();
  if (mClickMask && mClickMask->GetItem() == this) mClickMask->SetItem(nullptr);
  delete mResultAction;
  delete mPlayerText;
  delete mInterlocutorText;
  delete mBackground;
}

int32_t ODialogItem::SlideCoordinate(int32_t from, int32_t to, int32_t step, int32_t steps) {
  // Moves linearly, with integer division. For example, from -200 to 100 at step 1 of 3 gives -200
  // + 300*1/3 = -100, and step 3 gives 100.
  return from + (to - from) * step / steps;
}

ODialogItem* ODialogItem::CreateFromXml(const str& name, TXmlNode* node, IItemsManager* owner,
                                        TWindow* backgroundLayer, GFrontItemHolder* frontHolder) {
  if (!node) return nullptr;
  const str guide = OItemFactory::GetGuidePath();
  TXmlNode* bg = node->GetChild("bg");
  TImage* background = bg ? LoadImageFromXml(bg) : nullptr;
  // An empty image stands in for a missing panel, so the position and height read below always
  // exist.
  if (!background) {
    Report("%s: dialog \"%s\" has no bg; it plays without its panel", guide.c_str(), name.c_str());
    background = new TImage();
  }
  TImage* playerBubble = MakePhraseBubble(node, "my_");
  TImage* interlocutorBubble = MakePhraseBubble(node, "his_");
  if (backgroundLayer) backgroundLayer->AdoptChild(background);
  OItemMask* clickMask = FindItemMask(owner ? owner->GetMasksManager() : nullptr, kClickMask);

  TXmlNode* gvobject = node->GetChild("gvobject");
  ODialogItem* item = new ODialogItem(name, owner, gvobject ? gvobject->GetContent() : str(),
                                      gvobject ? gvobject->GetAttribute("name") : str());
  item->mBackground = background;
  item->mBackgroundLayer = backgroundLayer;
  item->mPlayerBubble = playerBubble;
  item->mInterlocutorBubble = interlocutorBubble;
  item->mFrontHolder = frontHolder;
  if (clickMask) {
    clickMask->SetItem(item);
    item->mClickMask = clickMask;
  }

  if (gvobject) item->mInitialState = gvobject->GetAttribute("initial_state");
  TXmlNode* dialog = node->GetChild("dialog");
  str defaultDelay = dialog ? dialog->GetAttribute("default_delay") : str();
  // Each child of "dialog" becomes one phrase in document order. A child without its own "delay"
  // uses the dialog's "default_delay".
  for (size_t i = 0; dialog && i < dialog->GetChildCount(); ++i) {
    TXmlNode* child = dialog->GetChildAt(i);
    ODialogPhrase phrase;
    phrase.text = child->GetContent();
    phrase.mine = child->GetAttribute("my") == "true";
    phrase.emotion = child->GetAttribute("emotion");
    str delay = child->GetAttribute("delay");
    phrase.delay = (delay.empty() ? defaultDelay : delay).to_int();
    item->mPhrases.push_back(phrase);
  }

  // The slide length divides the panel's path.
  item->mSlideLength = node->GetChildContent("num_anim_frames").to_int();
  // A zero here would divide by zero in SlideCoordinate.
  if (item->mSlideLength < 1) {
    Report("%s: dialog \"%s\": num_anim_frames must be at least 1; 1 is used", guide.c_str(), name.c_str());
    item->mSlideLength = 1;
  }
  // It starts wholly above the screen's top and rests where "bg" puts it.
  item->mEndX = background->GetX();
  item->mEndY = background->GetY();
  item->mStartX = item->mEndX;
  // A panel 200 high starts at y -200, so its bottom edge touches the top of the screen.
  item->mStartY = -background->GetHeight();

  // A full-screen layer in the front holder. The current phrase's bubble is adopted into it.
  item->mBubbleWindow = new TWindow();
  item->mBubbleWindow->SetWindowSize(800, 600);
  if (frontHolder) frontHolder->AdoptChild(item->mBubbleWindow);
  item->mPlayerText = MakePhraseText(dialog, "my_", frontHolder);
  item->mInterlocutorText = MakePhraseText(dialog, "his_", frontHolder);

  if (TXmlNode* action = node->GetChild("result_action"))
    item->mResultAction = OActionFactory::CreateAction(action, owner ? owner->GetMasksManager() : nullptr);
  item->mStartDelay = node->GetAttribute("start_delay").to_int();
  item->mResultItem = node->GetChildContent("result_item");
  return item;
}

IItem* ODialogItem::CreateForScene(const str& name, TXmlNode* node, IItemsManager* owner) {
  GFullScreenGameScene* scene = owner ? owner->GetScene() : nullptr;
  return CreateFromXml(name, node, owner, scene ? scene->GetBackgroundLayer() : nullptr,
                       scene ? scene->GetFrontItemHolder() : nullptr);
}

// Each object build starts the dialog over from waiting, with the panel above the screen and the
// figure hidden. The phrase index is not reset here.
void ODialogItem::CreateObject() {
  IItem::CreateObject();
  if (mOwner) mOwner->ShowFrontItem(this);
  if (mObject) mObject->SetState(TState::FromStr(mInitialState), true);
  mPhase = kWaiting;
  mCounter = 0;
  PlaceBackground(mStartX, mStartY);
  ShowFigure(false);
}

bool ODialogItem::OnMaskClick(IMask* mask) {
  // Clicks on any other mask are not handled. Clicks on this mask are handled in every phase but
  // advance only while talking.
  if (!mask || mask != mClickMask) return false;
  if (mPhase == kTalking) NextPhrase();
  return true;
}

void ODialogItem::Update() {
  switch (mPhase) {
    case kWaiting:
      // A start delay of 0 or 1 starts the slide on the first tick.
      if (++mCounter >= mStartDelay) {
        mPhase = kSlidingIn;
        mCounter = 0;
        PlaceBackground(mStartX, mStartY);
        ShowFigure(false);
      }
      break;
    case kSlidingIn:
      ++mCounter;
      // With mSlideLength 4, ticks 1 to 4 place the panel 1/4, 2/4, 3/4 and all the way along its
      // path, and the fourth tick starts the talk.
      PlaceBackground(SlideCoordinate(mStartX, mEndX, mCounter, mSlideLength),
                      SlideCoordinate(mStartY, mEndY, mCounter, mSlideLength));
      if (mCounter >= mSlideLength) {
        mPhase = kTalking;
        mCounter = 0;
        ShowFigure(true);
        NextPhrase();
      }
      break;
    case kTalking: {
      // Only the interlocutor falls silent; the player's phrases wait.
      if (mCurrentPhrase < 0 || mCurrentPhrase >= int32_t(mPhrases.size())) break;
      const ODialogPhrase& phrase = mPhrases[mCurrentPhrase];
      if (phrase.mine) break;
      // Counts from 0, which NextPhrase sets. A delay of 50 silences the figure on the 51st tick
      // of the phrase.
      if (++mCounter > phrase.delay) {
        mCounter = kSilenced;
        if (mObject) mObject->SetState(TState::FromCStr("silent"), true);
      }
      break;
    }
    case kSlidingOut:
      ++mCounter;
      // Runs the slide in reverse. Step length minus counter goes from length-1 down to 0, which
      // is the start position above the screen.
      PlaceBackground(SlideCoordinate(mStartX, mEndX, mSlideLength - mCounter, mSlideLength),
                      SlideCoordinate(mStartY, mEndY, mSlideLength - mCounter, mSlideLength));
      if (mCounter >= mSlideLength) Finish();
      break;
    case kFinished:
      break;
  }
}

void ODialogItem::NextPhrase() {
  OrphanBubbles();
  ++mCurrentPhrase;
  // Moving past the last phrase ends the talk instead of showing anything.
  if (mCurrentPhrase >= int32_t(mPhrases.size())) {
    EndTalk();
    return;
  }
  const ODialogPhrase& phrase = mPhrases[mCurrentPhrase];
  str text;
  TPlatform* platform = TPlatform::GetInstance();
  // An empty key, or no platform, shows an empty text.
  if (!phrase.text.empty() && platform) text = platform->GetStringTable()->GetString(phrase.text);
  (phrase.mine ? mPlayerText : mInterlocutorText)->SetText(text);
  (phrase.mine ? mInterlocutorText : mPlayerText)->SetText(str());
  if (mBubbleWindow) mBubbleWindow->AdoptChild(phrase.mine ? mPlayerBubble : mInterlocutorBubble);
  if (mObject) mObject->SetState(TState::FromStr(phrase.emotion), true);
  mCounter = 0;
}

void ODialogItem::EndTalk() {
  GMousePointer* pointer = GMousePointer::PeekInstance();
  // Only a named result item, given a pointer manager, changes the hand. Otherwise the held item
  // stays.
  if (!mResultItem.empty() && pointer && pointer->GetManager()) {
    // Whatever the player held is gone: the result takes its place.
    pointer->GetManager()->ConsumeHeldItem();
    if (IItem* result = OItemFactory::CreateForPointer(mResultItem, mOwner)) {
      result->CreateObject();
      pointer->HoldItem(result);
    } else {
      Report("%s: dialog \"%s\": result item \"%s\" cannot be made; the hand stays empty",
             OItemFactory::GetGuidePath().c_str(), mName.c_str(), mResultItem.c_str());
    }
  }
  mPhase = kSlidingOut;
  mCounter = 0;
  mPlayerText->SetText(str());
  mInterlocutorText->SetText(str());
  // The slide out starts from the rest position, whatever the last frame was.
  PlaceBackground(mEndX, mEndY);
  ShowFigure(false);
}

void ODialogItem::Finish() {
  mPhase = kFinished;
  mCounter = 0;
  PlaceBackground(mStartX, mStartY);
  ShowFigure(false);
  // Finished, the dialog stands no longer in front: the scene plays again,
  // saves and opens its menu, before the result action may take it away.
  GFullScreenGameScene* scene = mOwner ? mOwner->GetScene() : nullptr;
  // Only clears the front item if this dialog still holds it.
  if (scene && scene->GetFrontItemHolder()->mItem == this) {
    mOwner->ClearFrontItem();
    scene->SetInteractionMode(GFullScreenGameScene::kPlay);
  }
  // Runs last, after the phase is finished and the panel is parked above the screen.
  if (mResultAction) mResultAction->Execute();
}

void ODialogItem::PlaceBackground(int32_t x, int32_t y) {
  if (mBackground) mBackground->SetWindowPos(x, y);
}

void ODialogItem::ShowFigure(bool shown) {
  if (!mObject) return;
  mObject->visible = shown ? 1 : 0;
  mObject->changed = 1;
}

void ODialogItem::OrphanBubbles() {
  if (!mBubbleWindow) return;
  // Only bubbles now inside the bubble window are taken out. The item keeps them, to be adopted
  // again for a later phrase.
  for (TWindow* bubble : {static_cast<TWindow*>(mPlayerBubble), static_cast<TWindow*>(mInterlocutorBubble)})
    if (bubble && bubble->GetParent() == mBubbleWindow) mBubbleWindow->OrphanChild(bubble);
}

void ODialogItem::Detach() {
  GFullScreenGameScene* scene = mOwner ? mOwner->GetScene() : nullptr;
  // Leaves the front item and the click mask alone when they already belong to something else.
  if (scene && scene->GetFrontItemHolder()->mItem == this) mOwner->ClearFrontItem();
  ReleaseWindows();
  if (mClickMask && mClickMask->GetItem() == this) mClickMask->SetItem(nullptr);
  mClickMask = nullptr;
}

void ODialogItem::ReleaseWindows() {
  OrphanBubbles();
  Orphan(mPlayerText);
  Orphan(mInterlocutorText);
  // The bubbles were taken out of the window before it is deleted, and each is deleted on its own.
  // Every pointer is then nulled, so a destructor call after Detach deletes nothing twice.
  delete mBubbleWindow;
  delete mPlayerBubble;
  delete mInterlocutorBubble;
  mBubbleWindow = nullptr;
  mPlayerBubble = mInterlocutorBubble = nullptr;
  mFrontHolder = nullptr;
  // The panel is only orphaned here. The destructor deletes it, along with the two text windows.
  Orphan(mBackground);
  mBackgroundLayer = nullptr;
}
