/*
 * Runs the magic part of the game panel. It takes eighteen windows from its style: a small button,
 * a big magic button and a picture for each magic. It keeps them all out of the window tree and
 * adopts them again to show a magic. The Lua click globals bound in PostChildrenInit lead either
 * to Select, which changes the shown magic, or to the cast handlers. Each cast handler must pass
 * CanCast, then acts through the sound, flag, timer, item and game window singletons, and usually
 * ends by emptying the button with StartRestore. Registry changes arrive through
 * OnMagicValueChanged: a lock hides the magic, and an unlock is queued in mPending until Tick
 * counts it down to UnlockMagic. Save flushes that queue before writing each button, and Load
 * reads the buttons back by position.
 */
#include "GMagicControl.h"

#include <algorithm>
#include <climits>

#include "game/GGameWnd.h"
#include "game/GMousePointer.h"
#include "game/GScene.h"
#include "game/OFlagsRegistry.h"
#include "game/OGame.h"
#include "game/OGameConfig.h"
#include "game/OMousePointerManager.h"
#include "game/OPopupQueue.h"
#include "game/OSoundManager.h"
#include "items/IItem.h"
#include "items/ItemTypeIds.h"
#include "items/OFireMagicItem.h"
#include "items/OItemFactory.h"
#include "items/OItemsManager.h"
#include "rules/actions/OActionFactory.h"
#include "rules/events/OMissionsManager.h"
#include "rules/timers/OSleepingZoneTimerController.h"
#include "rules/timers/OTimersManager.h"
#include "sdk/TImage.h"
#include "sdk/TReport.h"
#include "sdk/TXmlNode.h"
#include "tools/magic/GMagicButton.h"
#include "tools/magic/OMagicRegistry.h"
#include "tools/panel/GGamePanel.h"
#include "tools/panel/IPanelClient.h"
#include "visual/GButton.h"
#include "visual/GMagicEffect.h"
#include "visual/GVXmlLoaders.h"
#include "visual/LuaUtils.h"

// The position in this list is the index used by every per-magic array and by the Select calls in
// the header. For example, IndexOf("rainbow") is 3, so the rainbow's three windows sit in slot 3.
const char* const GMagicControl::kMagicIds[kMagicCount] = {"fire",    "health",        "invisibility",
                                                           "rainbow", "through_space", "through_time"};

namespace {
// The words of a cast that cannot act, as string-table keys.
const char* const kNoMagicHereKey = "hint_no_magic_here";
const char* const kOnlyHealthInDreamKey = "hint_only_health_in_dream";
const char* const kNothingToHealKey = "hint_health_nothing";
const char* const kNobodyWatchesKey = "hint_invisible_unwatched";
const char* const kNoRainbowHereKey = "hint_rainbow_not_here";

// Detaching does not delete: the caller keeps the pointer and deletes the window itself, as the
// destructor does. A null window or one without a parent is left as it is.
void Orphan(TWindow* w) {
  if (w && w->GetParent()) w->GetParent()->OrphanChild(w);
}

// Only a window without a parent is adopted, so adopting a window that already shows does nothing.
// A null slot, meaning the style gave no such window, shows nothing.
void Adopt(TWindow* parent, TWindow* w) {
  if (w && !w->GetParent()) parent->AdoptChild(w, true);
}

// The child of the style's tree by name when it is of class T.
template <class T>
T* Child(TWindow* parent, const str& name) {
  // A child that exists but is of another class comes back null from WindowCast, so each slot
  // holds either a window of class T or null.
  return WindowCast<T>(parent->GetChildWindow(name, -1));
}
}  // namespace

// A linear search over the six ids. "through_space" gives 4, and any other key, such as a world
// id, gives -1, which every caller here treats as "not a magic".
int GMagicControl::IndexOf(const str& magic) {
  for (int i = 0; i < kMagicCount; ++i)
    if (magic == kMagicIds[i]) return i;
  return -1;
}

GMagicControl::GMagicControl() : mLuaNames(this) {}

// Unbinding first stops the Lua globals from reaching this object while its windows are being
// deleted.
GMagicControl::~GMagicControl() {
  mLuaNames.UnbindAll();
  for (int i = 0; i < kMagicCount; ++i) {
    // All three windows of each magic belong to the control whether they show or not. Each is
    // detached from whatever parent holds it and then deleted; null slots pass through both steps.
    for (TWindow* w : {static_cast<TWindow*>(mMagicButtons[i]), static_cast<TWindow*>(mPictures[i]),
                       static_cast<TWindow*>(mSmallButtons[i])}) {
      Orphan(w);
      delete w;
    }
  }
}

void GMagicControl::PostChildrenInit(TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  // The twelve globals the style's scripts call: the six small-button ones select a magic and the
  // six magic-button ones cast it.
  mLuaNames.Bind("onFireSmallButtonClick", this, &GMagicControl::onFireSmallButtonClick);
  mLuaNames.Bind("onHealthSmallButtonClick", this, &GMagicControl::onHealthSmallButtonClick);
  mLuaNames.Bind("onInvisibilitySmallButtonClick", this, &GMagicControl::onInvisibilitySmallButtonClick);
  mLuaNames.Bind("onRainbowSmallButtonClick", this, &GMagicControl::onRainbowSmallButtonClick);
  mLuaNames.Bind("onThroughSpaceSmallButtonClick", this, &GMagicControl::onThroughSpaceSmallButtonClick);
  mLuaNames.Bind("onThroughTimeSmallButtonClick", this, &GMagicControl::onThroughTimeSmallButtonClick);
  mLuaNames.Bind("onFireMagicButtonClick", this, &GMagicControl::onFireMagicButtonClick);
  mLuaNames.Bind("onHealthMagicButtonClick", this, &GMagicControl::onHealthMagicButtonClick);
  mLuaNames.Bind("onInvisibilityMagicButtonClick", this, &GMagicControl::onInvisibilityMagicButtonClick);
  mLuaNames.Bind("onRainbowMagicButtonClick", this, &GMagicControl::onRainbowMagicButtonClick);
  mLuaNames.Bind("onThroughSpaceMagicButtonClick", this, &GMagicControl::onThroughSpaceMagicButtonClick);
  mLuaNames.Bind("onThroughTimeMagicButtonClick", this, &GMagicControl::onThroughTimeMagicButtonClick);
  // Found before any is taken out: a child may sit inside another.
  int configured = 0;
  for (int i = 0; i < kMagicCount; ++i) {
    const str id = kMagicIds[i];
    // The magic's id builds the child names: for "fire" the big button is "b_fire_b", the picture
    // "e_fire" and the small button "b_fire".
    mMagicButtons[i] = Child<GMagicButton>(this, "b_" + id + "_b");
    mPictures[i] = Child<TImage>(this, "e_" + id);
    mSmallButtons[i] = Child<GButton>(this, "b_" + id);
    // The guide entry gives the button its restore time from "restore_tics". A magic without an
    // entry gets 0, but its windows are still looked up and kept.
    TXmlNode* entry = OMagicRegistry::GetGuideEntry(id);
    if (entry) ++configured;
    if (mMagicButtons[i])
      mMagicButtons[i]->SetRestoreTicks(entry ? entry->GetAttribute("restore_tics").to_int() : 0);
  }
  // A game may offer fewer magics; a guide with none of them (an empty or
  // damaged document) leaves every button without its counts, and says so.
  if (configured == 0)
    Report(
        "cfg/magiccfg.xml: none of the six magics is configured; no magic button has an unlock count or "
        "a restore time");
  // Every window found leaves the tree, so none shows until SetCurrentMagic, UnlockMagic or Load
  // adopts it. The control still owns them all.
  for (int i = 0; i < kMagicCount; ++i) {
    Orphan(mMagicButtons[i]);
    Orphan(mPictures[i]);
    Orphan(mSmallButtons[i]);
  }
  // On a new control mCurrentMagic is -1, so this only hides. A valid index shows that magic's
  // picture and big button again.
  SetCurrentMagic(mCurrentMagic);
}

GButton* GMagicControl::GetSmallButton(int index) const {
  return index >= 0 && index < kMagicCount ? mSmallButtons[index] : nullptr;
}

GMagicButton* GMagicControl::GetMagicButton(int index) const {
  return index >= 0 && index < kMagicCount ? mMagicButtons[index] : nullptr;
}

TImage* GMagicControl::GetPicture(int index) const {
  return index >= 0 && index < kMagicCount ? mPictures[index] : nullptr;
}

// The small buttons are left alone: they show which magics the player has, whichever one is
// current.
void GMagicControl::HideMagicButtons() {
  for (int i = 0; i < kMagicCount; ++i) {
    Orphan(mMagicButtons[i]);
    Orphan(mPictures[i]);
  }
}

void GMagicControl::SetCurrentMagic(int index) {
  // The index is stored even when out of range, so -1 leaves no magic shown and GetCurrentMagic
  // reports -1.
  mCurrentMagic = index;
  HideMagicButtons();
  if (index < 0 || index >= kMagicCount) return;
  Adopt(this, mPictures[index]);
  Adopt(this, mMagicButtons[index]);
}

// A selection is ignored, with no message to the player, in several cases. These are: the control
// is locked, the panel has no client, the client disallows magic, or the scene is in an
// interaction mode other than 0.
void GMagicControl::Select(int index) {
  if (mLocked) return;
  IPanelClient* client = mPanel ? mPanel->GetClient() : nullptr;
  if (!client || !client->IsMagicEnabled()) return;
  GScene* scene = GGamePanel::CurrentScene();
  if (scene && scene->GetInteractionMode() != 0) return;
  SetCurrentMagic(index);
}

// The effects run here, once the lock is lifted, so magics earned while the control was locked are
// announced now.
void GMagicControl::Unlock() {
  mLocked = false;
  PlayUnlockEffects();
}

void GMagicControl::Tick() {
  // The buttons tick first so their refill goes on, then each pending unlock loses one tick.
  for (GMagicButton* button : mMagicButtons)
    if (button) button->Tick();
  for (size_t i = 0; i < mPending.size();) {
    // Because of the pre-decrement, a delay of 1 or less, including the 0 used when the config
    // lacks it, unlocks on the first Tick. A delay of 3 is checked as 2, then 1, and unlocks on
    // the third Tick.
    if (--mPending[i].second < 1) {
      // The name is copied before the erase destroys the pair. i is not advanced, so the entry
      // that moves into slot i is checked in this same pass.
      str magic = mPending[i].first;
      mPending.erase(mPending.begin() + i);
      UnlockMagic(magic);
    } else {
      ++i;
    }
  }
}

void GMagicControl::OnMagicValueChanged(const str& key, int value) {
  int index = IndexOf(key);
  // Only the six magic ids act. Registry values other than locked and unlocked, such as earned,
  // change nothing here.
  if (index < 0) return;
  if (value == OMagicRegistry::kLocked)
    HideMagic(index);
  else if (value == OMagicRegistry::kUnlocked)
    StartDelayedUnlock(key);
}

void GMagicControl::HideMagic(int index) {
  // The small and big buttons leave the tree while the picture is left where it is. The locked
  // mark on the button is what Save writes as "locked".
  Orphan(mSmallButtons[index]);
  Orphan(mMagicButtons[index]);
  if (mMagicButtons[index]) mMagicButtons[index]->SetLocked(true);
}

void GMagicControl::StartDelayedUnlock(const str& magic) {
  // The delay is the content of the game screen's "unlock_magic_delay" element, in ticks. A magic
  // queued twice gets two entries and is unlocked twice.
  TXmlNode* delay = OGameConfig::GetInstance()->GetGameScreenChild("unlock_magic_delay");
  mPending.push_back(std::make_pair(magic, delay ? delay->GetContent().to_int() : 0));
}

void GMagicControl::UnlockMagic(const str& magic) {
  int index = IndexOf(magic);
  if (index < 0) return;
  // The magic's small button shows, its big button and picture become the only ones shown, and its
  // button is marked unlocked and ready.
  Adopt(this, mSmallButtons[index]);
  // Shown as the current one, though the index stays what the player chose.
  HideMagicButtons();
  Adopt(this, mPictures[index]);
  Adopt(this, mMagicButtons[index]);
  if (GMagicButton* button = mMagicButtons[index]) {
    button->SetLocked(false);
    button->ShowReady();
  }
  // The missions hear of the unlock, and the current scene, which PlayUnlockEffects paused, is
  // resumed.
  OMissionsManager::GetInstance()->OnMagicButtonUnlock(magic);
  if (GScene* scene = GGamePanel::CurrentScene()) scene->Resume();
}

void GMagicControl::PlayUnlockEffects() {
  // The guide's child names are the magics checked, so only magics the guide lists can be
  // announced. Marking one unlocked is what keeps it from being announced twice, since only earned
  // values pass the test below.
  TXmlNode* guide = OMagicRegistry::GetGuide();
  OMagicRegistry* registry = OMagicRegistry::GetInstance();
  TXmlNode* effects = OGameConfig::GetInstance()->GetGameScreenChild("unlock_magic_effect");
  for (size_t i = 0; guide && i < guide->GetChildCount(); ++i) {
    const str magic = guide->GetChildAt(i)->GetName();
    if (registry->GetValue(magic) != OMagicRegistry::kEarned) continue;
    GScene* scene = GGamePanel::CurrentScene();
    // Without a scene nothing more is marked, so the remaining earned magics stay earned and are
    // announced by a later call.
    if (!scene) return;
    // The scene is paused once for each earned magic, and UnlockMagic resumes it.
    scene->Pause();
    registry->SetValue(magic, OMagicRegistry::kUnlocked);
    IPanelClient* client = mPanel ? mPanel->GetClient() : nullptr;
    std::vector<TFxSpriteRef>* list = client ? client->GetEffectsList() : nullptr;
    std::vector<GBaseInterpolator*>* host = client ? client->GetEffectsHost() : nullptr;
    // The particles are skipped when the panel has no client, the client gives no lists, or the
    // config lacks "unlock_magic_effect". The magic is marked unlocked all the same.
    if (list && host && effects)
      LoadParticlesFromXml(effects->GetChild(magic), *list, *host, client->GetEffectsSpriteB());
  }
}

void GMagicControl::Save(TXmlNode* panel) {
  // Swapping the queue out empties mPending before any UnlockMagic runs, and the loop walks a copy
  // nothing else changes. Each queued magic is therefore written as shown and unlocked.
  std::vector<std::pair<str, int>> pending;
  pending.swap(mPending);
  for (const auto& entry : pending) UnlockMagic(entry.first);
  // With no panel node the pending unlocks are still carried out; only nothing is written.
  if (!panel) return;
  TXmlNode* buttons = panel->CreateChild("magic_control")->CreateChild("buttons");
  // Six "button" elements are written in kMagicIds order, because Load matches them by position
  // and not by name. A magic without a big button writes state 0, counter 0 and locked "1".
  for (int i = 0; i < kMagicCount; ++i) {
    TXmlNode* node = buttons->CreateChild("button");
    GMagicButton* button = mMagicButtons[i];
    // Whether a window shows is read from whether it has a parent.
    node->SetAttribute("isSmall", mSmallButtons[i] && mSmallButtons[i]->GetParent() ? "true" : "false");
    node->SetAttribute("isMagic", button && button->GetParent() ? "true" : "false");
    node->SetAttribute("magicState", str::format("%d", button ? button->GetMagicState() : 0));
    node->SetAttribute("magicTimerVal", str::format("%d", button ? button->GetRestoreCounter() : 0));
    node->SetAttribute("locked", !button || button->IsLocked() ? "1" : "0");
  }
}

namespace {
// A number of a saved button, held to low..high with a report when outside.
int SavedNumber(TXmlNode* node, const char* name, int index, int low, int high) {
  // A value inside the range is returned as it is. For example, with low 0 and high 11, a saved 15
  // becomes 11 and -2 becomes 0, each with a report.
  str text = node->GetAttribute(name);
  int value = text.to_int();
  if (value >= low && value <= high) return value;
  int kept = std::min(std::max(value, low), high);
  Report("save: magic button %d: %s \"%s\" is outside %d..%d; %d is used", index, name, text.c_str(), low,
         high, kept);
  return kept;
}
}  // namespace

void GMagicControl::Load(TXmlNode* panel) {
  // Load starts from nothing shown and nothing pending, and only what the save marks as shown is
  // adopted again.
  mPending.clear();
  for (int i = 0; i < kMagicCount; ++i) Orphan(mSmallButtons[i]);
  HideMagicButtons();
  TXmlNode* control = panel ? panel->GetChild("magic_control") : nullptr;
  TXmlNode* buttons = control ? control->GetChild("buttons") : nullptr;
  int index = 0;
  // One "button" per magic, in magic order; any further one is not a magic.
  for (size_t c = 0; buttons && c < buttons->GetChildCount() && index < kMagicCount; ++c) {
    TXmlNode* node = buttons->GetChildAt(c);
    // Elements with other names are skipped without using up a magic's slot.
    if (node->GetName() != "button") continue;
    int i = index++;
    if (node->GetAttribute("isSmall") == "true") Adopt(this, mSmallButtons[i]);
    GMagicButton* button = mMagicButtons[i];
    if (button)
      button->SetMagicState(SavedNumber(node, "magicState", i, GMagicButton::kEmptied, GMagicButton::kReady));
    if (node->GetAttribute("isMagic") == "true") {
      Adopt(this, mPictures[i]);
      Adopt(this, button);
    }
    if (!button) continue;
    // A count past the restore time would only count on, to an overflow. A
    // button that has just filled counts one past it.
    const int ticks = std::max(0, button->GetRestoreTicks());
    // With a restore time of 40, the counter is held to 0..41. A negative restore time counts as
    // 0, giving 0..1. At INT_MAX the bound stays INT_MAX, because adding one would overflow.
    button->SetRestoreCounter(SavedNumber(node, "magicTimerVal", i, 0, ticks < INT_MAX ? ticks + 1 : ticks));
    button->Tick();
    // Only an exact "1" locks, so a missing attribute leaves the button unlocked.
    button->SetLocked(node->GetAttribute("locked") == "1");
  }
}

bool GMagicControl::CanCast(int index) {
  // The checks run in this order: a locked control or a missing client refuse silently; a place
  // without magic refuses with a message; a non-zero interaction mode refuses silently; the dream
  // check comes last.
  if (mLocked) return false;
  IPanelClient* client = mPanel ? mPanel->GetClient() : nullptr;
  if (!client) return false;
  // A scene that takes no magic, or a dream, would swallow the click with
  // the button still full: the player is told why nothing happened.
  if (!client->IsMagicEnabled()) {
    Tell(kNoMagicHereKey, "No magic works here");
    return false;
  }
  GScene* scene = GGamePanel::CurrentScene();
  if (scene && scene->GetInteractionMode() != 0) return false;
  // IndexOf("health") is 1, so every other index is refused while the flag reads exactly "true".
  if (index != IndexOf("health") && OFlagsRegistry::GetInstance()->GetValue("are_we_sleeping") == "true") {
    Tell(kOnlyHealthInDreamKey, "Only health works in dreams");
    return false;
  }
  return true;
}

void GMagicControl::Tell(const char* key, const char* fallback) {
  // Each says why a cast did nothing here; in the next place it would
  // read as said of that one.
  OPopupQueue::GetInstance()->PushString(key, fallback, OPopupQueue::kAboutPlace);
}

void GMagicControl::StartRestore(int index) {
  // A magic without a big button has nothing to empty.
  if (GMagicButton* button = mMagicButtons[index]) button->StartRestore();
}

void GMagicControl::ShowEffect(const char* magic, std::vector<IHint*>* hints) {
  // Every path either hands the hint list on or drops it. Without a list, a new empty one is made;
  // without a game window, the list goes to DropHints instead.
  if (!hints) hints = new std::vector<IHint*>();
  GGameWnd* game = mPanel ? mPanel->GetGameWnd() : nullptr;
  if (!game) {
    GMagicEffect::DropHints(hints);
    return;
  }
  TXmlNode* effects = OGameConfig::GetInstance()->GetGameScreenChild("magic_effects");
  // A missing "magic_effects" element, or one without a child for this magic, passes null as the
  // effect node.
  game->ShowMagicEffect(effects ? effects->GetChild(magic) : nullptr, hints);
}

void GMagicControl::RunSceneAction(TXmlNode* action) {
  // Without a scene or an items manager, the action runs with null masks.
  GScene* scene = GGamePanel::CurrentScene();
  OItemsManager* items = scene ? scene->GetItemsManager() : nullptr;
  OActionFactory::RunAction(action, items ? items->GetMasksManager() : nullptr);
}

void GMagicControl::onFireMagicButtonClick() {
  const int index = IndexOf("fire");
  if (!CanCast(index)) return;
  // Fire goes into the hand, so without a pointer manager the cast does nothing and the button
  // stays full.
  OMousePointerManager* pointer = GMousePointer::PeekManager();
  if (!pointer) return;
  GScene* scene = GGamePanel::CurrentScene();
  // The fire is made before the held item goes: a guide without it refuses
  // the cast rather than leave the player's item lost.
  IItem* fire = OItemFactory::CreateForPointer("fire_magic_item", scene ? scene->GetItemsManager() : nullptr);
  if (!fire) {
    Report("cfg/items_guide.xml: no \"fire_magic_item\" the hand can hold; the fire magic is not cast");
    return;
  }
  OSoundManager::GetInstance()->PlayMagicSound("fire");
  str saved;
  if (IItem* held = pointer->GetHeldItem()) {
    saved = held->GetName();
    held->SaveState();
    pointer->DeleteHeldItem();
  }
  OFlagsRegistry* flags = OFlagsRegistry::GetInstance();
  // The flag is written even with an empty hand, which replaces any name an earlier cast left
  // there.
  flags->SetValue("__fire_magic_saved_item", saved);
  fire->CreateObject();
  // Only a fire item of class OFireMagicItem sets its own flag to "true".
  if (fire->IsKindOf(ItemTypeId::OFireMagicItem))
    flags->SetValue(static_cast<OFireMagicItem*>(fire)->GetFlagName(), "true");
  // The button empties only once the fire is in the hand.
  pointer->HoldItem(fire);
  StartRestore(index);
  ShowEffect("fire");
}

void GMagicControl::onHealthMagicButtonClick() {
  const int index = IndexOf("health");
  if (!CanCast(index)) return;
  OSoundManager::GetInstance()->PlayMagicSound("health");
  OFlagsRegistry* flags = OFlagsRegistry::GetInstance();
  OTimersManager* timers = OTimersManager::GetInstance();
  // While asleep, health wakes the player instead. The flag is cleared, the cured hints are
  // dropped unseen, and the sleeping hints stop. The button empties on both branches.
  if (flags->GetValue("are_we_sleeping") == "true") {
    flags->SetValue("are_we_sleeping", "false");
    // Waking cures as well; the sleeper is not shown what was helped.
    GMagicEffect::DropHints(timers->ApplyHealthMagic());
    if (GGameWnd* game = mPanel ? mPanel->GetGameWnd() : nullptr) game->ShowWakeUpEffect();
    timers->GetSleepingHints()->Stop();
  } else {
    std::vector<IHint*>* helped = timers->ApplyHealthMagic();
    // Each hazard it helped answers with its words after the effect. With
    // none the cast is spent all the same, so the player is told why the
    // button emptied for nothing.
    if (helped->empty()) Tell(kNothingToHealKey, "Nothing to heal yet");
    ShowEffect("health", helped);
  }
  StartRestore(index);
}

void GMagicControl::onInvisibilityMagicButtonClick() {
  const int index = IndexOf("invisibility");
  if (!CanCast(index)) return;
  // The restore starts before the timer and flag, and the cast counts whether or not anything
  // watches.
  OSoundManager::GetInstance()->PlayMagicSound("invisibility");
  StartRestore(index);
  OTimersManager::GetInstance()->StartInvisibility();
  OFlagsRegistry::GetInstance()->SetValue("are_we_invisible", "true");
  ShowEffect("invisibility");
  // Its time runs on into the next scenes, so a cast is never wasted and is
  // spent; where nothing watches, the player is told so.
  if (!AnyWatcherHere()) Tell(kNobodyWatchesKey, "Unseen, but no one watches");
}

bool GMagicControl::AnyWatcherHere() {
  // A watcher is any item of class ORaptorItem among the current scene's items. Without a scene or
  // items manager, nobody counts as watching.
  GScene* scene = GGamePanel::CurrentScene();
  OItemsManager* items = scene ? scene->GetItemsManager() : nullptr;
  if (!items) return false;
  for (IItem* item : items->GetItems())
    if (item && item->IsKindOf(ItemTypeId::ORaptorItem)) return true;
  return false;
}

void GMagicControl::onRainbowMagicButtonClick() {
  const int index = IndexOf("rainbow");
  if (!CanCast(index)) return;
  TXmlNode* rainbow = OGameConfig::GetInstance()->GetGameScreenChild("rainbow_magic");
  // The rainbow works only in the scene whose id equals "work_scene_id". Elsewhere, or without the
  // config, it refuses with a message, and the button stays full because StartRestore comes last.
  if (!rainbow || OGame::GetInstance()->GetCurrentSceneId() != rainbow->GetAttribute("work_scene_id")) {
    Tell(kNoRainbowHereKey, "No rainbow to raise here");
    return;
  }
  OSoundManager::GetInstance()->PlayMagicSound("rainbow");
  ShowEffect("rainbow");
  RunSceneAction(rainbow->GetChild("action"));
  StartRestore(index);
}

void GMagicControl::onThroughSpaceMagicButtonClick() {
  const int index = IndexOf("through_space");
  if (!CanCast(index)) return;
  OSoundManager::GetInstance()->PlayMagicSound("through_space");
  StartRestore(index);
  // The cast is used up either way. In a world that allows it the client travels; elsewhere the
  // configured impossible-travel action runs.
  if (OGame::GetInstance()->IsThroughSpaceWorld())
    mPanel->GetClient()->OnThroughSpaceMagic();
  else
    RunSceneAction(OGameConfig::GetInstance()->GetGameScreenChild("impossible_travel_space_action"));
}

void GMagicControl::onThroughTimeMagicButtonClick() {
  const int index = IndexOf("through_time");
  if (!CanCast(index)) return;
  OSoundManager::GetInstance()->PlayMagicSound("through_time");
  StartRestore(index);
  // The button empties before the client travels through time.
  mPanel->GetClient()->OnThroughTimeMagic();
}
