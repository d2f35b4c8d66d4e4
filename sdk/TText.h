#pragma once
#include "TMath.h"
#include "TTexture.h"
#include "TWindow.h"

// A window that shows text. Style keys: "text", "font", "size", "color"
// (0xAARRGGBB number or {r,g,b[,a]} 0..255), "align" ("left", "center",
// "right"), "wrap" (bool: wraps at the window's width). The text is drawn
// from the window's top.
class TText : public TWindow {
  TWINDOW_CLASS(TText, TWindow)
 public:
  explicit TText(bool wrap = false);
  void Init(TWindowStyle& style) override;
  void Draw() override;
  // `name` is the window's name; `flags` are kept for callers and unused.
  bool Create(const str& name, int w, int h, int flags, const str& font, int size, TColor32 colour);
  virtual void SetText(const str& text);
  const str& GetText() const { return mText; }
  void SetFont(const str& font, int size);
  void SetColor(TColor32 colour);
  TColor32 GetColor() const { return mColour; }
  int GetSize() const { return mSize; }
  enum Align { kLeft = 0, kCenter = 1, kRight = 2 };
  void SetAlign(int align);
  void SetWrap(bool wrap);
  // How a one-line text too wide for the window is drawn: in full, running
  // past its edge (kRunOver: the content's own words, written to fit);
  // shortened around "..." to keep kShortenMargin px clear of each edge,
  // as is any text that does not fit inside those margins (kShorten, see
  // TFont::Shorten: names the player or the game made, of any length); or
  // its end kept, cut at the left (kKeepEnd: what is being typed). A
  // wrapped text is drawn in full.
  enum Fit { kRunOver = 0, kShorten = 1, kKeepEnd = 2 };
  enum { kShortenMargin = 8 };  // px
  void SetFit(int fit);
  // What is drawn of the text: all of it, or the part that fits.
  const str& GetShownText();
  // Bounds of the laid-out text, local to the window.
  TRect GetTextBounds();

 protected:
  str mText;
  str mFont = "default";
  int mSize = 16;
  TColor32 mColour = TColor32(0xFFFFFFFF);
  int mAlign = kLeft;
  bool mWrap = false;
  int mFit = kRunOver;
  int mKeepEndMargin = 0;  // px at the right kept free of a text whose end is kept
  TTextureRef mRendered;
  bool mDirty = true;
  void Layout();

 private:
  str mShown;  // the part of the text that is drawn, when fitted
  bool mFitted = false;
  int mLaidOutWidth = -1;  // the width the rendered text was fitted or wrapped to
};

// A one-line edit field: takes focus on click (and when its modal opens, see
// TModalWindow) and text input (any printable character), backspace deletes,
// enter sends kButtonPressed; other keys go on to the windows above. Style
// keys as TText plus "maxlen" (characters). Text is kept as UTF-8.
class TEditText : public TText {
  TWINDOW_CLASS(TEditText, TText)
 public:
  TEditText();
  void Init(TWindowStyle& style) override;
  void Draw() override;
  bool OnMouseDown(const TPoint& local) override;
  bool OnKeyDown(int key, uint32_t flags) override;
  bool OnChar(int ch) override;
  void OnFocus(bool gained) override;
  void SetText(const str& text) override;
  // Shows `text` for the player to keep or replace: the first character
  // typed replaces it whole, while Backspace edits it as typed text.
  void OfferText(const str& text);
  void SetMaxLength(int n) { mMaxLen = n; }
  int GetMaxLength() const { return mMaxLen; }
  bool HasFocus() const { return mFocused; }
  // Characters (not bytes) in the text.
  int GetLength() const;

 private:
  int mMaxLen = 32;
  bool mFocused = false;
  bool mOffered = false;
};

// The text a window shows: a text window's (an edit field's too) or a
// button's label; null for any other window, or none.
const str* ShownText(const TWindow* window);
// What a text window or a button draws of that text, and where, local to the
// window (empty when nothing is drawn); false for any other window, or none.
bool DrawnText(TWindow* window, str* text, TRect* bounds);
