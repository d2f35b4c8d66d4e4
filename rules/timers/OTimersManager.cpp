/*
 * Keeps one lazily made manager that owns the eight timer controllers, indexed by the enum in the
 * same order as the save-key table, so a single index picks a controller, its typed getter and its
 * saved child. Init makes all of them, initialises them in index order and binds the three that
 * have indicators. The scenes then call Update or UpdateSleeping each tick, while the game object
 * calls OnWorldChange and OnSceneChange. Save and Load walk the same order, writing or reading one
 * child per controller under one section.
 */
#include "OTimersManager.h"

#include "OGreeceScrollTimerController.h"
#include "OIndicatorsManager.h"
#include "OInvisibilityTimerController.h"
#include "OMouseTrapTimerController.h"
#include "OPoisonTimerController.h"
#include "OSleepingZoneTimerController.h"
#include "OTimerControllerHintInfo.h"
#include "OTimerIndicator.h"
#include "OVethraTimerController.h"
#include "game/OFlagsRegistry.h"
#include "game/OGame.h"
#include "game/OSoundManager.h"
#include "rules/hints/OHintsManager.h"
#include "sdk/TReport.h"
#include "sdk/TXmlNode.h"

namespace {
const char* const kTimersSection = "timer_controllers";
const char* const kTimersQuestBookScene = "basement_quest_book";
const char* const kVethraWorld = "vethra";
// Index i names mControllers[i] for GetController(key), GetSaveKey, Save and Load alike, so
// reordering this table or the enum renames or swaps the children that saves hold.
const char* const kSaveKeys[OTimersManager::kControllerCount] = {
    "poison",        "vethra",        "mousetrap",      "under_water",
    "sleeping_zone", "greece_scroll", "sleeping_hints", "invisibility"};

// False without a game object, so timers are then not forced paused.
bool InQuestBook() {
  return OGame::HasInstance() && OGame::GetInstance()->GetCurrentSceneId() == kTimersQuestBookScene;
}
}  // namespace

OTimersManager* OTimersManager::sInstance = nullptr;

OTimersManager* OTimersManager::GetInstance() {
  if (!sInstance) {
    sInstance = new OTimersManager();
    sInstance->Init();
  }
  return sInstance;
}

bool OTimersManager::HasInstance() {
  return sInstance != nullptr;
}

void OTimersManager::DeleteInstance() {
  // sInstance is cleared before the delete, so HasInstance is false while the destructor and the
  // controllers' destructors run.
  OTimersManager* manager = sInstance;
  sInstance = nullptr;
  delete manager;
}

OTimersManager::~OTimersManager() {
  // Timer hints belong to their controllers; a queue that outlives them
  // must not keep them.
  if (OHintsManager::HasInstance())
    for (ITimerController* controller : mControllers)
      if (controller)
        for (OTimerControllerHintInfo* hint : controller->GetHints())
          OHintsManager::GetInstance()->Unqueue(hint);
  // Only after the unqueue above; null entries are harmless here, since deleting null does
  // nothing.
  for (ITimerController* controller : mControllers) delete controller;
}

void OTimersManager::Init() {
  OIndicatorsManager* indicators = OIndicatorsManager::GetInstance();
  // All eight are constructed first, but each is stored only just before its own Init, so while
  // controller i initialises, getters for later indices still return null.
  ITimerController* made[kControllerCount] = {
      new OPoisonTimerController(),        new OVethraTimerController(),
      new OMouseTrapTimerController(),     new OUnderwaterTimerController(),
      new OSleepingZoneTimerController(),  new OGreeceScrollTimerController(),
      new OSleepingHintsTimerController(), new OInvisibilityTimerController()};
  for (int i = 0; i < kControllerCount; ++i) {
    mControllers[i] = made[i];
    made[i]->Init();
  }
  // Only these three are bound here; the others keep whatever indicator their own Init gave them.
  mControllers[kPoison]->SetIndicator(indicators->GetPoison());
  mControllers[kVethra]->SetIndicator(indicators->GetVethra());
  mControllers[kUnderwater]->SetIndicator(indicators->GetUnderwater());
}

const char* OTimersManager::GetSaveKey(int index) {
  // An out-of-range index, such as -1 or kControllerCount, gives an empty string rather than
  // reading past the table.
  return index >= 0 && index < kControllerCount ? kSaveKeys[index] : "";
}

ITimerController* OTimersManager::GetController(const str& key) const {
  // A linear scan of the eight keys; an unknown key, including an empty one, gives null.
  for (int i = 0; i < kControllerCount; ++i)
    if (key == kSaveKeys[i]) return mControllers[i];
  return nullptr;
}

OPoisonTimerController* OTimersManager::GetPoison() const {
  // The unchecked casts in these getters hold only because Init puts each concrete type at its
  // enum index.
  return static_cast<OPoisonTimerController*>(mControllers[kPoison]);
}
OVethraTimerController* OTimersManager::GetVethra() const {
  return static_cast<OVethraTimerController*>(mControllers[kVethra]);
}
OMouseTrapTimerController* OTimersManager::GetMouseTrap() const {
  return static_cast<OMouseTrapTimerController*>(mControllers[kMouseTrap]);
}
OUnderwaterTimerController* OTimersManager::GetUnderwater() const {
  return static_cast<OUnderwaterTimerController*>(mControllers[kUnderwater]);
}
OSleepingZoneTimerController* OTimersManager::GetSleepingZone() const {
  return static_cast<OSleepingZoneTimerController*>(mControllers[kSleepingZone]);
}
OGreeceScrollTimerController* OTimersManager::GetGreeceScroll() const {
  return static_cast<OGreeceScrollTimerController*>(mControllers[kGreeceScroll]);
}
OSleepingHintsTimerController* OTimersManager::GetSleepingHints() const {
  return static_cast<OSleepingHintsTimerController*>(mControllers[kSleepingHints]);
}
OInvisibilityTimerController* OTimersManager::GetInvisibility() const {
  return static_cast<OInvisibilityTimerController*>(mControllers[kInvisibility]);
}

void OTimersManager::Update(bool paused) {
  // A tick in the quest book is always paused, whatever the caller passes.
  const bool p = paused || InQuestBook();
  for (ITimerController* controller : mControllers) controller->Update(p);
}

void OTimersManager::UpdateSleeping(bool paused) {
  const bool p = paused || InQuestBook();
  // While asleep, every controller except the sleeping hints gets paused = true, so, for example,
  // the poison does not count; the sleeping hints follow the caller and the quest book as in
  // Update.
  for (int i = 0; i < kControllerCount; ++i) mControllers[i]->Update(i == kSleepingHints ? p : true);
}

void OTimersManager::OnWorldChange(const str& from, const str& to) {
  // Only a real crossing of the Vethra's border acts: Vethra to Vethra, or between two other
  // worlds, changes nothing.
  if (from == kVethraWorld && to != kVethraWorld) {
    GetVethra()->Stop();
    OIndicatorsManager::GetInstance()->GetVethra()->Empty();
  } else if (from != kVethraWorld && to == kVethraWorld) {
    ArriveOnVethra();
  }
}

void OTimersManager::ArriveOnVethra() {
  // A flag value of exactly "true" means the air is breathable and no timer starts.
  if (OFlagsRegistry::GetInstance()->GetValue("vethra_atmosphere") == "true") return;
  OVethraTimerController* air = GetVethra();
  OSoundManager::GetInstance()->PlayNoAirSound();
  air->Start();
  // The indicator's scale is taken from the time left after Start, so it shows full.
  OIndicatorsManager::GetInstance()->GetVethra()->SetTotalTime(air->GetLeftTime());
}

bool OTimersManager::LeavesEnd(const str& from) {
  // Called before the game object moves on, so within one world its state
  // node is still the one of `from`; a change of world has already entered
  // the new world's first scene, and its arrival was the world change's.
  if (!OGame::HasInstance()) return false;
  OGame* game = OGame::GetInstance();
  if (game->GetCurrentSceneId() != from) return false;
  TXmlNode* state = game->GetCurrentStateNode();
  // Only a state node whose "type" attribute is "game_over" counts; a missing node counts as no
  // end.
  return state && state->GetAttribute("type") == "game_over";
}

void OTimersManager::OnSceneChange(const str& from, const str& to) {
  // These two see every change of scene, before and whatever the end check below decides.
  GetUnderwater()->OnSceneChange(from, to);
  GetSleepingZone()->OnSceneChange(from, to);
  if (!LeavesEnd(from)) return;
  // Woken from an end on the Vethra, the player stands on it again as after
  // a journey there: without its atmosphere the air runs afresh. Left
  // stopped by its time-out, it would stay stopped for the whole stay.
  if (OGame::GetInstance()->GetCurrentWorldId() == kVethraWorld) ArriveOnVethra();
  // An end that was not the poison's (the air, or the skylight too early)
  // emptied its indicator; a poison still running must be seen again.
  GetPoison()->ShowOnIndicator();
}

void OTimersManager::StartInvisibility() {
  GetInvisibility()->Start();
}

std::vector<IHint*>* OTimersManager::ApplyHealthMagic() {
  // A new list on every call, even when it stays empty.
  std::vector<IHint*>* hints = new std::vector<IHint*>();
  // All three controllers are asked, even when an earlier one already answered; null answers are
  // dropped.
  IHint* answers[] = {GetVethra()->OnHealthMagic(), GetUnderwater()->OnHealthMagic(),
                      GetPoison()->OnHealthMagic()};
  for (IHint* hint : answers)
    if (hint) hints->push_back(hint);
  return hints;
}

void OTimersManager::Save(TXmlNode* parent) const {
  // A null parent writes nothing, not even the section.
  if (!parent) return;
  TXmlNode* section = parent->CreateChild(kTimersSection);
  // Every controller gets its own child, named by its save key, whatever its state.
  for (int i = 0; i < kControllerCount; ++i) mControllers[i]->SaveState(section->CreateChild(kSaveKeys[i]));
}

void OTimersManager::Load(const TXmlNode* parent) {
  const TXmlNode* section = parent ? parent->GetChild(kTimersSection) : nullptr;
  if (!section) return;
  for (int i = 0; i < kControllerCount; ++i) {
    ITimerController* controller = mControllers[i];
    const TXmlNode* child = section->GetChild(kSaveKeys[i]);
    // A child its controller cannot read is reported with its raw attributes and then handled like
    // a missing one.
    if (child && !controller->LoadState(child)) {
      Report("save: timer \"%s\" (state \"%s\", left_time \"%s\") does not read; it loads stopped",
             kSaveKeys[i], child->GetAttribute("state").c_str(), child->GetAttribute("left_time").c_str());
      child = nullptr;
    }
    if (!child) {
      // Stopped, with no time left and the clock at now, so nothing from before the load remains
      // in the controller.
      controller->SetState(ITimerController::kStopped);
      controller->SetLeftTime(0);
      controller->SetClock(ITimerController::Now());
    }
  }
}
