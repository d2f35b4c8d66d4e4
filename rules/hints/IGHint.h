#pragma once
// The window a hint is shown in. The hints manager creates it, sets its text
// and after-close action once, ticks it while it is shown and deletes it on
// the tick after it closed itself (it then has no parent). Closing resumes
// the hints manager's scene and runs the after-close composite once.
// While shown it holds the keys of the game's modal: Escape and Enter are
// its OK, when it has one; what it leaves goes on to the game window.

#include "sdk/TWindow.h"

class IGHint : public TWindow {
 public:
  virtual void Tick() = 0;
  virtual void SetText(const str& text) = 0;
  virtual void SetAfterCloseAction(const str& name) { mAfterCloseAction = name; }
  const str& GetAfterCloseAction() const { return mAfterCloseAction; }

  // Once adopted, the keys of its modal come to it first; given back when it
  // closes or is dropped.
  void TakeKeys();
  void ReleaseKeys();
  // Escape and Enter click its one shown button, its OK, while
  // AnswersKeys() says the player could click it to effect. A hint without
  // a button leaves them to the game window, which ignores them while the
  // hint holds the scene.
  bool OnChar(int ch) override;

 protected:
  // Out of the window tree, the scene resumed, the after-close action run.
  void Close();
  bool IsClosed() const { return mClosed; }
  virtual bool AnswersKeys() const { return true; }

 private:
  str mAfterCloseAction;
  bool mClosed = false;
};
