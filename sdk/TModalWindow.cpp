#include "TModalWindow.h"

#include "TText.h"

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

}  // namespace

TModalWindow::TModalWindow() {}

TModalWindow::~TModalWindow() {
  // The children's animations live in mTasks, which dies with this object
  // before the base destructor would get to them.
  DeleteChildren();
  StopWindowAnimation();
}

void TModalWindow::PostChildrenInit(TWindowStyle& style) {
  TWindow::PostChildrenInit(style);
  // Without this the player's first keys went nowhere until the field was
  // clicked.
  if (mFocus || mDefaultFocus) return;
  if (TWindow* field = FirstShownEditField(this)) SetFocus(field);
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
