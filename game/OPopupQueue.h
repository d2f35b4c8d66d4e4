#pragma once
// Short messages to the player, shown one at a time in the one popup window,
// in the layer the current scene provides. Senders push texts already taken
// from the string table.

#include <deque>

#include "sdk/str.h"

class GPopup;
class TWindow;

class OPopupQueue {
 public:
  static OPopupQueue* GetInstance();
  static bool HasInstance();
  static void DeleteInstance();

  // What a notice speaks of: the whole game ("Game saved"), or the place
  // on screen when it was said ("No way leads there"), which would read as
  // said of the next place if it were still up there.
  enum Scope { kGameWide, kAboutPlace };

  // A text already waiting is not queued again, and one on show stays up
  // its full time from now instead: repeating the cause (ten clicks on a
  // cell with no way) must not line up copies that outlast it.
  void Push(const str& text, Scope scope = kGameWide);
  // The string table's text for `key`, or `fallback` for a content tree
  // that lacks it: the player is told either way.
  void PushString(const char* key, const char* fallback, Scope scope = kGameWide);
  // The player has left the place on screen (another scene, or a load):
  // notices about it go, shown or waiting; game-wide ones stay.
  void LeavePlace();
  // The player has left the game on screen for a loaded one: every notice
  // of it goes, shown or waiting, game-wide ones too ("Game saved" of the
  // game left would read as said of the one loaded).
  void LeaveGame();
  // One tick: takes the next text when the popup is free, counts the shown
  // one and hides it when its ticks are over.
  void Update();
  // A journey's or a full-screen effect's pictures lie over the popup, and
  // words seen through a fading picture cannot be read: while covered,
  // texts not yet shown wait and show once the screen is clear. One on
  // show when the cover comes has been read and goes: shown again after a
  // journey it would read as said of the world arrived in. Only one taken
  // on the update just before the cover came, up one frame at most, goes
  // back to the head of the line.
  void SetCovered(bool covered) { mCovered = covered; }
  // The scenes give their popup layer when made and null when destroyed; a
  // popup on show moves to the new layer without restarting its count, also
  // when the old scene went before the new one came.
  void SetParentLayer(TWindow* layer);
  TWindow* GetParentLayer() const { return mLayer; }

  // Builds the popup from "scripts/popup.lua" in a temporary modal window;
  // null when the script gives no "popup" of this kind.
  static GPopup* CreatePopupWindow();

  GPopup* GetPopup() const { return mPopup; }
  // The waiting texts, oldest first.
  std::deque<str> GetPending() const;

 private:
  OPopupQueue();
  ~OPopupQueue();
  OPopupQueue(const OPopupQueue&) = delete;
  OPopupQueue& operator=(const OPopupQueue&) = delete;
  void Hide();

  GPopup* mPopup = nullptr;   // owned
  TWindow* mLayer = nullptr;  // not owned
  bool mCovered = false;
  struct Notice {
    str text;
    Scope scope;
  };
  std::deque<Notice> mPending;
  Notice mShown{str(), kGameWide};  // meaningful while the popup is shown
  int mShownUpdates = 0;            // updates since mShown was taken
  static OPopupQueue* sInstance;
};
