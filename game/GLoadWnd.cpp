#include "GLoadWnd.h"

#include <algorithm>

#include "game/GGameWnd.h"
#include "game/GMainMenu.h"
#include "game/GSlidingPanel.h"
#include "game/ONotices.h"
#include "game/OSaveData.h"
#include "sdk/TButton.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "visual/LuaUtils.h"

namespace {
const char* const kWhat = "load window";
}  // namespace

GLoadWnd::GLoadWnd() : mLuaNames(this) {
  mLuaNames.Bind("loadIntoGame", this, &GLoadWnd::loadIntoGame);
}

void GLoadWnd::PostChildrenInit(TWindowStyle& style) {
  mColumn.SetVisible(style.GetInt("visible_slots", 5));
  mPanel = WindowCast<GSlidingPanel>(GetChildWindow("panel"));
  mSelectedLabel = WindowCast<TText>(GetChildWindow("selected_slot"));
  // It names the chosen save, and a save's name may be of any length.
  if (mSelectedLabel) mSelectedLabel->SetFit(TText::kShorten);
  TWindow::PostChildrenInit(style);
  mColumn.CheckButtons(this, kWhat);
  ReadRows();
  Refresh();
  StartWindowAnimation(16, true, true, false);
  if (mPanel) mPanel->StartSlide(GSlidingPanel::kSlidingIn);
}

void GLoadWnd::ReadRows() {
  OSaveData* data = OSaveData::GetInstance();
  mRowsVersion = data->GetVersion();
  std::vector<str> names = data->GetSaveNames();
  std::vector<str>& entries = mColumn.Entries();
  entries.clear();
  mSlots.clear();
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  for (size_t slot = 0; slot < names.size(); ++slot) {
    if (names[slot].empty()) continue;
    // A save the player named as the game names its autosave or quick save
    // (the save window refuses such names; stored ones stay) must not pass
    // for the running game's own.
    if (slot >= size_t(OSaveData::kFirstWindowSlot) && OSaveData::SlotNamed(names[slot]) >= 0)
      entries.push_back(strings->GetStringOr("save_named", "%s (named)", names[slot]));
    else
      entries.push_back(names[slot]);
    mSlots.push_back(int32_t(slot));
  }
  mEntryCount = int32_t(entries.size());
  if (TWindow* slider = GetChildWindow("loadslider")) slider->Show(mColumn.GetVisible() < mEntryCount);
}

void GLoadWnd::ReadRowsIfChanged() {
  if (OSaveData::GetInstance()->GetVersion() == mRowsVersion) return;
  ReadRows();
  // The row chosen may hold another save now, or none: the player
  // chooses again among what the rows say.
  mColumn.SetSelected(-1);
  mColumn.ForgetClick();
  mColumn.SetFirst(std::max(0, std::min(mColumn.GetFirst(), mEntryCount - mColumn.GetVisible())));
  if (mSelectedLabel) mSelectedLabel->SetText("");
  for (int i = 0; i < mColumn.GetVisible(); ++i)
    if (TButton* button = mColumn.GetButton(this, i)) button->SetOn(false);
  Refresh();
}

void GLoadWnd::Refresh() {
  mColumn.ShowEntries(this);
  if (!mColumn.HasSelection()) return;
  if (mSelectedLabel) mSelectedLabel->SetText(mColumn.GetSelectedEntry());
  mColumn.SwitchOn(this);
}

bool GLoadWnd::OnTaskAnimate() {
  GSlidingPanel::StepMenuPanel(mPanel, "loadmenu");
  ReadRowsIfChanged();
  return true;
}

bool GLoadWnd::OnMessage(const TMessage& message) {
  if (message.kind == TMessage::kSliderMoved) {
    if (!mColumn.Scroll(this, message, "loadslider", mEntryCount)) return false;
    Refresh();
    return true;
  }
  if (message.kind != TMessage::kButtonPressed) return false;
  if (message.senderName == "btn_Ok") {
    LoadSelected();
  } else if (message.senderName == "btn_Cancel") {
    GSlidingPanel::CloseMenu(mPanel, "load");
  } else {
    TButton* button = WindowCast<TButton>(message.sender);
    if (!button || button->GetLabel().empty() || !mColumn.Choose(this, button)) return true;
    if (mSelectedLabel) mSelectedLabel->SetText(button->GetLabel());
    // A second click on the same slot loads it.
    if (mColumn.IsSecondClick(button)) LoadSelected();
  }
  return true;
}

void GLoadWnd::LoadSelected() {
  if (!mColumn.HasSelection()) return;
  const int slot = mSlots[mColumn.GetSelected()];
  for (TWindow* w = GetParent(); w; w = w->GetParent()) {
    if (w->GetName() == "thegame") {
      GGameWnd* game = WindowCast<GGameWnd>(w->GetChildWindow("gamewnd"));
      if (game && !HasRoomFor(slot, game)) return;
      // Another game's save leaves this one, in the save window's rows or
      // left in the autosave or quick-save slot: kept as "Main menu" keeps
      // it, written with the load's moves before anything loads, or lost
      // only once the player agrees.
      if (game && game->HoldsAnotherGamesSave(slot))
        game->LeaveThen(str::format("function() loadIntoGame(%d) end", slot), "nil", slot);
      else
        LoadIntoGame(slot, false);
      return;
    }
    if (w->GetName() == "mainmenu") {
      if (!HasRoomFor(slot, nullptr)) return;
      if (GMainMenu* menu = WindowCast<GMainMenu>(w->GetChildWindow("menuwnd")))
        menu->StartFromSlot(slot);
      else
        Report("%s: \"mainmenu\" has no main menu \"menuwnd\"; nothing is loaded", kWhat);
      GSlidingPanel::CloseMenu(mPanel, "load");
      return;
    }
  }
}

bool GLoadWnd::HasRoomFor(int slot, const GGameWnd* game) {
  const OSaveData::TakeOver plan = GGameWnd::PlanTakeOver(slot, game, true);
  if (plan.rowsMissing == 0) return true;
  Report("%s: save slot %d is not loaded: %d save(s) of the game left would find no free save slot", kWhat,
         slot, plan.rowsMissing);
  GGameWnd::RefuseForRoom(plan, false, game != nullptr);
  ONotices::ShowPending();
  return false;
}

void GLoadWnd::loadIntoGame(int slot) {
  LoadIntoGame(slot, true);
}

void GLoadWnd::LoadIntoGame(int slot, bool leftFor) {
  TWindow* host = FindAncestor(this, "thegame");
  GGameWnd* game = host ? WindowCast<GGameWnd>(host->GetChildWindow("gamewnd")) : nullptr;
  // A save that cannot be loaded leaves the menus open: closed, they would
  // leave the player in a paused scene with no way back.
  if (!game || !game->LoadGame(slot, leftFor)) {
    Report("%s: save slot %d could not be loaded; the menus stay open", kWhat, slot);
    // Leaving may have made saves the room was counted without.
    if (game && !HasRoomFor(slot, game)) return;
    // Said on screen too: a double click that seems to do nothing leaves
    // the player guessing.
    ONotices::Push(
        "notice_load_refused",
        "This saved game cannot be loaded. The game goes on as it was, and the other saved games are "
        "kept.");
    ONotices::ShowPending();
    return;
  }
  TWindowManager* wm = TWindowManager::GetInstance();
  wm->PopModal("load");
  wm->PopModal("localmenu");
}
