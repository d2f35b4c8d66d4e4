/*
 * Fills a slot column with the users manager's player names, the current one selected, and shows
 * "btnNew" and "btnDelete" by the player count. Clicks on a row select it, and a second click on
 * the same row confirms it. "btnChange" confirms too, and confirming switches the current user,
 * loads that user's saves and closes the sliding menu. The delete dialog's Lua yes-handler calls
 * "onListChanged", bound to ReloadList, so the list is read again after a deletion. The enter-name
 * window only finds its "nameedit" field and passes mouse-downs to FocusFieldAt.
 */
#include "GProfilesWnd.h"

#include "game/GSlidingPanel.h"
#include "game/OSaveData.h"
#include "game/OUsersManager.h"
#include "sdk/TButton.h"
#include "sdk/TPrefs.h"
#include "sdk/TReport.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"
#include "sdk/TWindowStyle.h"
#include "visual/LuaUtils.h"

namespace {
const char* const kProfilesWhat = "profiles window";
const char* const kModal = "profiles";
// The %d receives the selected row's index; the yes-handler deletes that user, then calls the
// bound "onListChanged" to rebuild the list.
const char* const kDeleteDialog =
    "DisplayDialog{ 'scripts/yesno.lua', yes=function() DeleteUser(%d); onListChanged(); end, title = "
    "'quittitle', body = 'deleteconfirm',};";

void ShowIf(TWindow* window, bool shown) {
  if (window) window->Show(shown);
}
}  // namespace

GProfilesWnd::GProfilesWnd() : mLuaNames(this) {
  mLuaNames.Bind("onListChanged", this, &GProfilesWnd::ReloadList);
}

GProfilesWnd::~GProfilesWnd() {
  // Unbinding here keeps a dialog still open after the window dies from calling ReloadList on a
  // deleted object.
  mLuaNames.UnbindAll();
}

void GProfilesWnd::PostChildrenInit(TWindowStyle& style) {
  mColumn.SetVisible(style.GetInt("kVisibleSlots", 5));
  mMaxPlayers = style.GetInt("kMaxSlots", 10);
  mPanel = WindowCast<GSlidingPanel>(GetChildWindow("panel"));
  mSelectedLabel = WindowCast<TText>(GetChildWindow("selected_slot"));
  // A name read from damaged preferences can be longer than any typed one.
  if (mSelectedLabel) mSelectedLabel->SetFit(TText::kShorten);
  // The base init runs before CheckButtons and ReadPlayers, which then look up the column's child
  // buttons by name.
  TWindow::PostChildrenInit(style);
  mColumn.CheckButtons(this, kProfilesWhat);
  ReadPlayers();
  SetUpButtons();
  Refresh();
  StartWindowAnimation(16, true, true, false);
  if (mPanel) mPanel->StartSlide(GSlidingPanel::kSlidingIn);
}

void GProfilesWnd::ReadPlayers() {
  OUsersManager* users = OUsersManager::GetInstance();
  std::vector<str>& entries = mColumn.Entries();
  entries.clear();
  // Without a users manager the selection is -1 and the list stays empty.
  mColumn.SetSelected(users ? users->GetCurrentUserIndex() : -1);
  for (int i = 0, n = users ? users->GetNumUsers() : 0; i < n; ++i) entries.push_back(users->GetUserName(i));
}

void GProfilesWnd::SetUpButtons() {
  const int players = int(mColumn.GetEntries().size());
  ShowIf(GetChildWindow("btnNew"), players < mMaxPlayers);
  // With no player, deleting would ask to delete player -1.
  ShowIf(GetChildWindow("btnDelete"), players > 1);
}

void GProfilesWnd::ReloadList() {
  ReadPlayers();
  SetUpButtons();
  Refresh();
}

void GProfilesWnd::Refresh() {
  const int entries = int(mColumn.GetEntries().size());
  const int visible = mColumn.GetVisible();
  int first = mColumn.GetFirst();
  // Pulls first back so the last page is full: 7 entries, 5 visible, first 4 gives 7 - 4 = 3 < 5,
  // so first becomes 2; 3 entries give -2, clamped to 0.
  if (entries - first < visible) first = entries - visible;
  mColumn.SetFirst(first < 0 ? 0 : first);
  mColumn.ShowEntries(this);
  if (mColumn.HasSelection()) {
    if (mSelectedLabel) mSelectedLabel->SetText(mColumn.GetSelectedEntry());
    mColumn.SwitchOn(this);
  }
  // The slider is shown only when there are more players than visible rows.
  ShowIf(GetChildWindow("profiles_slider"), visible < entries);
}

bool GProfilesWnd::OnTaskAnimate() {
  GSlidingPanel::StepMenuPanel(mPanel, kModal);
  return true;
}

bool GProfilesWnd::OnMessage(const TMessage& message) {
  if (message.kind == TMessage::kSliderMoved) {
    // The scroll range is mMaxPlayers, not the current count; a false return leaves the message
    // unhandled.
    if (!mColumn.Scroll(this, message, "profiles_slider", mMaxPlayers)) return false;
    Refresh();
    return true;
  }
  if (message.kind != TMessage::kButtonPressed) return false;
  if (message.senderName == "btnChange") {
    Confirm();
  } else if (message.senderName == "btnNew") {
    // The script's own command opens the enter-name window.
  } else if (message.senderName == "btnDelete") {
    TWindowManager::GetInstance()->DoLuaString(this, str::format(kDeleteDialog, mColumn.GetSelected()));
  } else {
    TButton* button = WindowCast<TButton>(message.sender);
    // A pressed button that is not one of the column's rows is still swallowed.
    if (!button || mColumn.IndexOf(this, button) < 0) return true;
    // A row without a name selects nothing, but still counts as a click.
    if (!button->GetLabel().empty()) {
      mColumn.Choose(this, button);
      if (mSelectedLabel) mSelectedLabel->SetText(button->GetLabel());
    }
    // A second click on the same player confirms it.
    if (mColumn.IsSecondClick(button)) Confirm();
  }
  return true;
}

void GProfilesWnd::Confirm() {
  OUsersManager* users = OUsersManager::GetInstance();
  // Saves are reloaded only when the selection differs from the current user; choosing the current
  // one just closes the menu.
  if (users && mColumn.GetSelected() != users->GetCurrentUserIndex()) {
    users->SetCurrentUser(mColumn.GetSelected());
    OSaveData::GetInstance()->Load();
  }
  GSlidingPanel::CloseMenu(mPanel, kModal);
}

void GEnterNameWnd::PostChildrenInit(TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  mNameField = WindowCast<TText>(GetChildWindow("nameedit"));
  if (!mNameField) Report("enter-name window: no text field \"nameedit\"");
}

bool GEnterNameWnd::OnMouseDown(const TPoint& local) {
  FocusFieldAt(this, local, mNameField);
  return false;
}
