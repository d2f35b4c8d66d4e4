#include "TModalWindow.h"

#include "TButton.h"
#include "TEvent.h"
#include "TText.h"
#include "TWindowStyle.h"

namespace {

// Depth first in the order the windows were built; hidden windows and what
// they hold cannot be typed in.
TWindow* FirstShownEditField(TWindow* w) {
  if (!w->IsShown()) return nullptr;
  if (w->IsKindOf(TEditText::ClassId())) return w;
  for (TWindow* child : w->GetChildren())
    if (TWindow* field = FirstShownEditField(child)) return field;
  return nullptr;
}

// The modals opened over this one are its children too; their windows are
// not this one's to click.
TWindow* FindOwnWindow(const TWindow* w, const str& name) {
  for (TWindow* child : w->GetChildren()) {
    if (child->IsModal()) continue;
    if (child->GetName() == name) return child;
    if (TWindow* found = FindOwnWindow(child, name)) return found;
  }
  return nullptr;
}

void CollectShownButtons(TWindow* w, bool (*skip)(const TWindow*), std::vector<TButton*>& out) {
  for (TWindow* child : w->GetChildren()) {
    if (child->IsModal() || !child->IsShown() || (skip && skip(child))) continue;
    if (child->IsKindOf(TButton::ClassId())) out.push_back(static_cast<TButton*>(child));
    CollectShownButtons(child, skip, out);
  }
}

}  // namespace

TModalWindow::TModalWindow() {}

TModalWindow::~TModalWindow() {
  // The children's animations live in mTasks, which dies with this object
  // before the base destructor would get to them.
  DeleteChildren();
  StopWindowAnimation();
}

void TModalWindow::Init(TWindowStyle& style) {
  TWindow::Init(style);
  mEscapeButton = style.GetString("escape", mEscapeButton);
}

void TModalWindow::PostChildrenInit(TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  // A player types into a dialog the moment it opens, never clicking its
  // field first.
  if (mFocus || mDefaultFocus) return;
  if (TWindow* field = FirstShownEditField(this)) SetFocus(field);
}

bool TModalWindow::OnChar(int ch) {
  // Answered on the character, not the key-down: the windows beneath act on
  // the character (the game window's Escape opens its menu), and a dialog
  // closed on the key-down would leave its character to them.
  if (ch == TEvent::kEscape) return ClickButton(mEscapeButton);
  if (ch != TEvent::kEnter) return false;
  // Enter in a field sends what was typed, never the way out.
  if (mFocus && mFocus->IsKindOf(TEditText::ClassId())) return ClickButton("btn_Ok");
  // A lone button is the dialog's OK only when it is named so or is the way
  // out Escape takes: a dialog that asks something shows two.
  TButton* only = OnlyShownButton(this);
  if (!only || (only->GetName() != mEscapeButton && only->GetName() != "btn_Ok")) return false;
  return ClickAsPlayer(only);
}

bool TModalWindow::ClickButton(const str& name) {
  TWindow* found = FindOwnWindow(this, name);
  if (!found || !found->IsKindOf(TButton::ClassId())) return false;
  return ClickAsPlayer(static_cast<TButton*>(found));
}

std::vector<TButton*> TModalWindow::ShownButtons(TWindow* w, bool (*skip)(const TWindow*)) {
  std::vector<TButton*> buttons;
  if (w && w->IsShown()) CollectShownButtons(w, skip, buttons);
  return buttons;
}

TButton* TModalWindow::OnlyShownButton(TWindow* w, bool (*skip)(const TWindow*)) {
  std::vector<TButton*> buttons = ShownButtons(w, skip);
  return buttons.size() == 1 ? buttons.front() : nullptr;
}

bool TModalWindow::ClickAsPlayer(TButton* button) {
  if (!button || !button->IsVisibleOnScreen() || !button->IsEnabled()) return false;
  button->Click();
  return true;
}

void TModalWindow::SetFocus(TWindow* w) {
  if (w == mFocus) return;
  TWindow* old = mFocus;
  mFocus = w;
  if (old) old->OnFocus(false);
  if (w && mFocus == w) w->OnFocus(true);
}

void TModalWindow::AdoptTask(TTask* task) {
  if (task) mTasks.Adopt(task, mTime);
}

void TModalWindow::OrphanTask(TTask* task) {
  if (task) mTasks.Orphan(task);
}

void TModalWindow::AdvanceTo(uint32_t platformNow) {
  if (!mClockStarted) ResumeAt(platformNow);
  mTime += platformNow - mLastPlatform;
  mLastPlatform = platformNow;
  mTasks.Run(mTime);
}

void TModalWindow::ResumeAt(uint32_t platformNow) {
  // The time spent beneath another modal does not count on this clock.
  mLastPlatform = platformNow;
  mClockStarted = true;
}

void TModalWindow::ForgetWindow(TWindow* w) {
  if (mFocus == w) mFocus = nullptr;
  if (mDefaultFocus == w) mDefaultFocus = nullptr;
}
