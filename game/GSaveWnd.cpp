#include "GSaveWnd.h"

#include <algorithm>

#include "game/GGameWnd.h"
#include "game/ONotices.h"
#include "game/OSaveData.h"
#include "sdk/TButton.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TSlider.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "visual/LuaUtils.h"

namespace {
const char* const kSaveWhat = "save window";

// The game window of the game this window was opened over, or null.
GGameWnd* GameOf(const TWindow* window) {
  TWindow* game = FindAncestor(window, "thegame");
  return game ? WindowCast<GGameWnd>(game->GetChildWindow("gamewnd")) : nullptr;
}
}  // namespace

const char* const GSaveWnd::kEmptySlot = "Empty Slot";

GSaveWnd::GSaveWnd() : mLuaNames(this) {
  mLuaNames.Bind("saveOverChosen", this, &GSaveWnd::saveOverChosen);
}

void GSaveWnd::PostChildrenInit(TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  mColumn.SetVisible(style.GetInt("visible_slots", 5));
  mNameField = WindowCast<TText>(GetChildWindow("saveedit"));
  if (!mNameField) Report("%s: no text field \"saveedit\"; nothing can be saved from it", kSaveWhat);
  mColumn.CheckButtons(this, kSaveWhat);
  std::vector<str> names = OSaveData::GetInstance()->GetSaveNames();
  const std::vector<bool> aside = OSaveData::GetAsideSlots();
  std::vector<str>& entries = mColumn.Entries();
  entries.clear();
  mOfferable.clear();
  int firstEmpty = -1;
  for (size_t slot = kFirstSlot; slot < names.size(); ++slot) {
    if (names[slot].empty() && firstEmpty < 0) firstEmpty = int(entries.size());
    entries.push_back(names[slot].empty() ? str(kEmptySlot) : names[slot]);
    // A name the save window would refuse is not offered to keep either.
    mOfferable.push_back(!names[slot].empty() && !(slot < aside.size() && aside[slot]) &&
                         !RefusesName(names[slot], false));
  }
  // Every row taken: the next slot is offered, so the game can be saved
  // without writing over one.
  const bool roomBeyond = int(entries.size()) + kFirstSlot <= OSaveData::kLastSlot;
  if (firstEmpty < 0 && roomBeyond) firstEmpty = int(entries.size());
  while (entries.size() < size_t(kSliderEntries) || (roomBeyond && int(entries.size()) <= firstEmpty)) {
    entries.push_back(kEmptySlot);
    mOfferable.push_back(false);
  }
  // The slider reaches every entry, however many saves there are.
  mSliderEntries = int32_t(entries.size());
  // Opened on the first slot that holds no save, so that nothing is written
  // over that the player did not choose; shown, with the slider where it
  // shows it.
  mColumn.SetSelected(firstEmpty);
  const int lastFirst = std::max(0, mSliderEntries - mColumn.GetVisible());
  if (firstEmpty >= mColumn.GetVisible()) {
    mColumn.SetFirst(std::min(firstEmpty, lastFirst));
    if (TSlider* slider = WindowCast<TSlider>(GetChildWindow("saveslider")))
      slider->SetValue(lastFirst > 0 ? float(mColumn.GetFirst()) / float(lastFirst) : 0.f);
  }
  OfferName(firstEmpty);
  Refresh();
}

void GSaveWnd::Refresh() {
  // The name field is left as it is: scrolling must not undo what was typed.
  mColumn.ShowEntries(this);
  mColumn.SwitchOn(this);
}

void GSaveWnd::OfferName(int entry) {
  TEditText* field = WindowCast<TEditText>(mNameField);
  if (mColumn.IsEntry(entry) && mOfferable[entry]) {
    if (field)
      field->OfferText(mColumn.GetEntries()[entry]);
    else if (mNameField)
      mNameField->SetText(mColumn.GetEntries()[entry]);
  } else if (mNameField) {
    mNameField->SetText(str());
  }
}

bool GSaveWnd::OnMessage(const TMessage& message) {
  if (message.kind == TMessage::kSliderMoved) {
    if (!mColumn.Scroll(this, message, "saveslider", mSliderEntries)) return false;
    Refresh();
    return true;
  }
  if (message.kind != TMessage::kButtonPressed) return false;
  if (message.senderName == "btn_Ok") {
    Save();
  } else if (message.senderName == "btn_Cancel") {
    // The script's own command closes the window.
  } else if (mColumn.Choose(this, message.sender)) {
    OfferName(mColumn.GetSelected());
    if (mNameField) TWindowManager::GetInstance()->SetFocus(mNameField);
  }
  return true;
}

void GSaveWnd::Save() {
  // A name that shows nothing (spaces of any script, characters that show
  // nothing) is no name, as an empty field is: its row would read blank.
  if (!mNameField || OSaveData::IsBlankName(mNameField->GetText()) || !FindAncestor(this, "thegame")) return;
  const str name = mNameField->GetText();
  // Refused, the window stays with the typed name in it to mend.
  if (RefusesName(name, true)) {
    ONotices::ShowPending();
    return;
  }
  if (!mColumn.HasSelection()) {
    ONotices::Push("save_choose_row", "Every row holds a save: choose the one to write over.");
    ONotices::ShowPending();
    return;
  }
  const int slot = mColumn.GetSelected() + kFirstSlot;
  if (!OSaveData::HasSave(slot)) {
    SaveInto(slot, name);
    return;
  }
  // The player chose the row, but what it holds is lost for good: they are
  // asked, in words that name it.
  mAskedSlot = slot;
  mAskedName = name;
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  const str question =
      strings->GetStringOr("save_write_over", "Write over \"%s\"?", mColumn.GetSelectedEntry());
  TWindowManager* wm = TWindowManager::GetInstance();
  TModalWindow* below = wm->GetTopModalWindow();
  wm->DoLuaString(nullptr,
                  str::format("DisplayDialog{title=%s, body=%s, yes=function() saveOverChosen() end}",
                              LuaQuoted(strings->GetStringOr("save_title", "Save the game")).c_str(),
                              LuaQuoted(question).c_str()));
  // Without a question nothing is written over: the window stays.
  if (wm->GetTopModalWindow() == below) {
    Report("%s: the question before writing over slot %d did not open; nothing is saved", kSaveWhat, slot);
    mAskedSlot = -1;
  }
}

bool GSaveWnd::RefusesName(const str& name, bool say) {
  const int own = OSaveData::SlotNamed(name);
  if (own >= 0) {
    if (say)
      ONotices::Push("save_name_reserved",
                     "\"%s\" is the name of the game's own save: please choose another name.",
                     OSaveData::SlotName(own));
    return true;
  }
  const str mark = OSaveData::AsideMarkOf(name);
  if (mark.empty()) return false;
  if (say)
    ONotices::Push("save_name_mark",
                   "Names that end in \"%s\" are the game's own, for the saves it keeps aside: please choose "
                   "another name.",
                   mark);
  return true;
}

void GSaveWnd::saveOverChosen() {
  if (mAskedSlot < 0) return;
  const int slot = mAskedSlot;
  mAskedSlot = -1;
  SaveInto(slot, mAskedName);
}

void GSaveWnd::SaveInto(int slot, const str& name) {
  GGameWnd* wnd = GameOf(this);
  if (!wnd) {
    Report("%s: \"thegame\" has no game window \"gamewnd\"; nothing is saved", kSaveWhat);
    return;
  }
  // A save refused is told at once, over the Escape menu this window
  // closes onto, where the player may go on to Load game or Main menu: the
  // game's own heartbeat waits under the menu.
  wnd->SaveGame(slot, name, false, GGameWnd::Tell::kAtOnce);
  TWindowManager::GetInstance()->PopModal("save");
  ONotices::ShowPending();
}

bool GSaveWnd::OnMouseDown(const TPoint& local) {
  FocusFieldAt(this, local, mNameField);
  return false;
}
