#pragma once
// A window at the root of a modal layer. Its tasks and its windows'
// animations run on its own clock, which only moves while it is on top.

#include <vector>

#include "TWindow.h"

class TButton;

class TModalWindow : public TWindow, public TClock {
  TWINDOW_CLASS(TModalWindow, TWindow)
 public:
  TModalWindow();
  ~TModalWindow() override;
  bool IsModal() const override { return true; }
  bool ClipsChildren() const override { return false; }
  // "escape": the button Escape clicks; a script names the one that answers
  // "leave this window" where it is not "btn_Cancel" (No, Back, Resume, OK).
  void Init(TWindowStyle& style) override;
  // A modal with a text field is a dialog to type in: unless one of its
  // windows claimed the keys while it was built (focus or default focus),
  // its first shown edit field takes them.
  void PostChildrenInit(TWindowStyle& style) override;
  // The keys a dialog answers when none of its windows took them: Escape
  // clicks its escape button; Enter in a text field its "btn_Ok", and
  // elsewhere the dialog's one button when that is its escape button or
  // "btn_Ok" (a notice's or a lesson's OK, never a question's Yes or No);
  // each only where the player could click it. The title and the game's
  // own window have no such button, so these keys never close them.
  bool OnChar(int ch) override;
  // Clicks this modal's own button of that name (not one of a modal opened
  // over it) as the player would; false when it is absent, hidden or
  // disabled.
  bool ClickButton(const str& name);

  // The buttons a player sees among `w`'s own windows, in build order: none
  // in a hidden window, in a modal opened over it, or under a window that
  // `skip` (when given) sets apart. A disabled button counts: it shows.
  static std::vector<TButton*> ShownButtons(TWindow* w, bool (*skip)(const TWindow*) = nullptr);
  // The one button `w` shows, or null when it shows none or several.
  static TButton* OnlyShownButton(TWindow* w, bool (*skip)(const TWindow*) = nullptr);
  // A click as the player's: false, and nothing done, when the button is
  // hidden or disabled.
  static bool ClickAsPlayer(TButton* button);

  void SetDefaultFocus(TWindow* w) { mDefaultFocus = w; }
  TWindow* GetDefaultFocus() const { return mDefaultFocus; }
  TWindow* GetFocus() const { return mFocus; }
  void SetFocus(TWindow* w);

  void AdoptTask(TTask* task);
  void OrphanTask(TTask* task);
  TClock* GetClock() { return this; }
  uint32_t GetTime() const override { return mTime; }

  // Internal: advances this modal's clock and runs its tasks (top modal only).
  void AdvanceTo(uint32_t platformNow);
  void ResumeAt(uint32_t platformNow);
  TTaskList& GetTaskList() { return mTasks; }
  void ForgetWindow(TWindow* w);  // focus pointers that reach a dying window

 private:
  str mEscapeButton = "btn_Cancel";
  TWindow* mDefaultFocus = nullptr;
  TWindow* mFocus = nullptr;
  TTaskList mTasks;
  uint32_t mTime = 0;
  uint32_t mLastPlatform = 0;
  bool mClockStarted = false;
};
