/*
 * Implements a text label window and a one-line editable field built on it. TText caches a texture
 * of its rendered text. Layout rebuilds that texture lazily when a setter marks it dirty or the
 * width it depends on changes, and it may shorten the text or keep only its end to fit. TEditText
 * adds focus, UTF-8 typing and backspace, a character limit, Enter sent as a button-pressed
 * message, and a caret drawn after the text. Two free helpers give other code the text of a TText
 * or a TButton.
 */
#include "TText.h"

#include "TButton.h"
#include "TEvent.h"
#include "TFont.h"
#include "TRenderer.h"
#include "TWindowManager.h"
#include "TWindowStyle.h"

namespace {

bool TextUsable(const TTextureRef& t) {
  return t && !t->IsEmpty();
}

// An unknown or missing name keeps the current alignment.
int AlignFromName(const str& name, int def) {
  if (name == "left") return TText::kLeft;
  if (name == "center" || name == "centre") return TText::kCenter;
  if (name == "right") return TText::kRight;
  return def;
}

// Encodes one code point as 1 to 4 UTF-8 bytes; e.g. U+00E9 gives 0xC3 0xA9.
void AppendUtf8(str& text, uint32_t cp) {
  if (cp < 0x80) {
    text += char(cp);
  } else if (cp < 0x800) {
    text += char(0xC0 | (cp >> 6));
    text += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    text += char(0xE0 | (cp >> 12));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  } else {
    text += char(0xF0 | (cp >> 18));
    text += char(0x80 | ((cp >> 12) & 0x3F));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  }
}

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Printable: ASCII from space to tilde, and any Unicode character past the
// C1 controls that is not a surrogate half.
bool IsPrintable(int ch) {
  if (ch >= 32 && ch < 127) return true;
  return ch >= 0xA0 && ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

}  // namespace

TText::TText(bool wrap) : mWrap(wrap) {}

void TText::Init(TWindowStyle& style) {
  TWindow::Init(style);
  mText = style.GetString("text", mText);
  mFont = style.GetString("font", mFont);
  mSize = style.GetInt("size", mSize);
  mColour = style.GetColor("color", mColour);
  mAlign = AlignFromName(style.GetString("align"), mAlign);
  mWrap = style.GetBool("wrap", mWrap);
  mDirty = true;
}

bool TText::Create(const str& name, int w, int h, int flags, const str& font, int size, TColor32 colour) {
  SetName(name);
  SetWindowSize(w, h);
  mFont = font;
  mSize = size;
  mColour = colour;
  mDirty = true;
  return true;
}

void TText::SetText(const str& text) {
  if (text == mText) return;
  mText = text;
  mDirty = true;
}

void TText::SetFont(const str& font, int size) {
  mFont = font;
  mSize = size;
  mDirty = true;
}

void TText::SetColor(TColor32 colour) {
  mColour = colour;
  mDirty = true;
}

// Anything other than centre or right becomes left. Alignment only moves the texture, so nothing
// is marked dirty.
void TText::SetAlign(int align) {
  mAlign = (align == kCenter || align == kRight) ? align : kLeft;
}

void TText::SetWrap(bool wrap) {
  mWrap = wrap;
  mDirty = true;
}

void TText::SetFit(int fit) {
  mFit = (fit == kShorten || fit == kKeepEnd) ? fit : kRunOver;
  mDirty = true;
}

// Width matters only when wrapping or fitting, so a plain label keeps width 0 and a resize never
// re-renders it. A wrapped label widened from 200 to 240 re-renders even when not dirty.
void TText::Layout() {
  const bool fitted = !mWrap && mFit != kRunOver;
  const int width = mWrap || fitted ? GetWidth() : 0;
  if (!mDirty && width == mLaidOutWidth) return;
  if (!fitted)
    mShown.clear();  // the text itself is drawn; no copy of it is kept
  else if (mFit == kShorten)
    mShown = TFont::Shorten(mFont, mSize, mText, width, kShortenMargin);
  else
    mShown = TFont::KeepEnd(mFont, mSize, mText, width - mKeepEndMargin);
  mFitted = fitted;
  const str& shown = fitted ? mShown : mText;
  // Empty text leaves no texture, so GetTextBounds reports a zero-size rectangle.
  mRendered =
      shown.empty() ? TTextureRef() : TFont::RenderText(mFont, mSize, mColour, shown, mWrap ? width : 0);
  mLaidOutWidth = width;
  mDirty = false;
}

const str& TText::GetShownText() {
  Layout();
  return mFitted ? mShown : mText;
}

// Layout runs first so the bounds match the current text; e.g. 50 px of right-aligned text in a
// 200 px window starts at 150.
TRect TText::GetTextBounds() {
  Layout();
  const int w = TextUsable(mRendered) ? mRendered->GetWidth() : 0;
  const int h = TextUsable(mRendered) ? mRendered->GetHeight() : 0;
  int left = 0;
  if (mAlign == kCenter)
    left = (GetWidth() - w) / 2;
  else if (mAlign == kRight)
    left = GetWidth() - w;
  return TRect(left, 0, left + w, h);
}

void TText::Draw() {
  TRect bounds = GetTextBounds();
  if (!TextUsable(mRendered)) return;
  TDrawSpec spec;
  spec.flags = TDrawSpec::kLeftOrigin | TDrawSpec::kOriginPoint;
  spec.matrix.Translate(float(bounds.left), float(bounds.top));
  mRendered->Draw(spec);
}

// --- TEditText

// The caret is drawn past the text's right edge (see Draw): its 3 px stay
// inside the field however long the text.
TEditText::TEditText() : TText(false) {
  // Long text keeps its end in view, with 3 px left free for the caret.
  mFit = kKeepEnd;
  mKeepEndMargin = 3;
}

void TEditText::Init(TWindowStyle& style) {
  TText::Init(style);
  int maxLen = style.GetInt("maxlen", mMaxLen);
  // A negative maxlen becomes 0, which blocks all typing.
  mMaxLen = maxLen < 0 ? 0 : maxLen;
  mWrap = false;  // one line
}

int TEditText::GetLength() const {
  int n = 0;
  for (char c : mText)
    if (!IsContinuation(c)) ++n;
  return n;
}

bool TEditText::OnMouseDown(const TPoint& local) {
  TWindowManager::GetInstance()->SetFocus(this);
  return true;
}

void TEditText::OnFocus(bool gained) {
  mFocused = gained;
}

void TEditText::SetText(const str& text) {
  TText::SetText(text);
  mOffered = false;
}

void TEditText::OfferText(const str& text) {
  SetText(text);
  mOffered = true;
}

bool TEditText::OnChar(int ch) {
  // Printable characters are consumed even when the limit drops them.
  if (!IsPrintable(ch)) return false;
  // A name offered is one to keep or replace, never to add to.
  str text = mOffered ? str() : mText;
  // An offered text counts as length 0 because it is being replaced; otherwise, with a limit of 8
  // and 8 characters typed, a ninth is dropped.
  if ((mOffered ? 0 : GetLength()) < mMaxLen) {
    AppendUtf8(text, uint32_t(ch));
    SetText(text);
  }
  return true;
}

bool TEditText::OnKeyDown(int key, uint32_t flags) {
  if (key == TEvent::kBackspace) {
    // A whole character goes, never half of a multi-byte one.
    str text = mText;
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    // Trailing continuation bytes go first, then their lead byte, so 0xC3 0xA9 leaves in one
    // press; SetText also clears the offered state.
    if (!text.empty()) text.pop_back();
    SetText(text);
    return true;
  }
  if (key == TEvent::kEnter) {
    TMessage message;
    message.kind = TMessage::kButtonPressed;
    message.senderName = GetName();
    message.sender = this;
    // Enter reports the field as pressed, the way a button would.
    TWindowManager::GetInstance()->SendMessage(this, message);
    return true;
  }
  // Keys that type arrive again through OnChar; taking them here keeps the
  // game's shortcuts from firing while a name is typed.
  return key >= 32 && key < 127;
}

void TEditText::Draw() {
  TText::Draw();
  if (!mFocused) return;
  TRect bounds = GetTextBounds();
  // With no text, the caret takes the font size as its height.
  const int height = bounds.Height() > 0 ? bounds.Height() : mSize;
  // The caret is a 2 px bar starting one pixel after the text's right edge, in the text colour.
  TRenderer::GetInstance()->FillRect(TRect(bounds.right + 1, 0, bounds.right + 3, height), mColour);
}

// Returns a pointer into the window's own string, valid while the window lives, or null for any
// other kind of window.
const str* ShownText(const TWindow* window) {
  if (window && window->IsKindOf(TText::ClassId())) return &static_cast<const TText*>(window)->GetText();
  if (window && window->IsKindOf(TButton::ClassId())) return &static_cast<const TButton*>(window)->GetLabel();
  return nullptr;
}

// Unlike ShownText, this gives the text as drawn after fitting, together with its bounds; for a
// TText it runs Layout as a side effect.
bool DrawnText(TWindow* window, str* text, TRect* bounds) {
  if (window && window->IsKindOf(TText::ClassId())) {
    TText* shown = static_cast<TText*>(window);
    *text = shown->GetShownText();
    *bounds = shown->GetTextBounds();
    return true;
  }
  if (window && window->IsKindOf(TButton::ClassId())) {
    TButton* button = static_cast<TButton*>(window);
    *text = button->GetShownLabel();
    *bounds = button->GetLabelRect();
    return true;
  }
  return false;
}
