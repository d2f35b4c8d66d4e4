/*
 * Builds, lays out and draws the pointer caption. Build reads the look (text colour, text box
 * size, font, three frame pieces) and makes the text window. SetText measures the text and works
 * out how many middle pieces the frame needs. Refresh, which uses that count and the text bounds
 * together with anchorX, anchorY and shown as they are at the time of the call, adopts or orphans
 * the text window and places frame and text beside the anchor. Draw then paints the pieces at the
 * frame that Refresh last placed.
 */
#include "GSceneCaption.h"

#include "game/OGameConfig.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "sdk/TText.h"
#include "sdk/TXmlNode.h"
#include "visual/GVDrawList.h"
#include "visual/GVXmlLoaders.h"

namespace {
const TXmlNode* ConfiguredLook() {
  TXmlNode* screen = OGameConfig::GetInstance()->GetGameScreen();
  return screen ? screen->GetChild("scene_caption") : nullptr;
}

// A channel given as 0 to 1 is clamped and rounded to 0 to 255: 0.5 gives 128.0 and so 128.
// Without the element every channel is 255.
uint8_t Channel(const TXmlNode* e, const char* name) {
  float v = e ? e->GetAttribute(name).to_float() : 1.f;
  v = v < 0 ? 0 : v > 1 ? 1 : v;
  return uint8_t(v * 255.f + 0.5f);
}
}  // namespace

OSceneCaption::OSceneCaption() {
  Build(ConfiguredLook());
}

OSceneCaption::OSceneCaption(const TXmlNode* look) {
  Build(look);
}

void OSceneCaption::Build(const TXmlNode* look) {
  SetWindowSize(800, 600);
  // The caption still works without the look: its pieces stay null, their sizes stay 0, and the
  // frame has no width or height.
  if (!look) Report("cfg/game_screen.xml: no element \"scene_caption\"; the caption has no frame");
  TColor32 colour(Channel(look, "c_r"), Channel(look, "c_g"), Channel(look, "c_b"), 255);
  int w = look ? look->GetAttribute("w").to_int() : 0;
  int h = look ? look->GetAttribute("h").to_int() : 0;
  int size = look ? look->GetAttribute("font_size").to_int() : 0;
  str font = look ? look->GetAttribute("font_name") : str();
  mTextWindow = new TText(false);
  // The text box is w by h. The font is "default" when none is named, and the size is 16 when it
  // is not positive.
  mTextWindow->Create(str(), w, h, 0, font.empty() ? str("default") : font, size > 0 ? size : 16, colour);
  mTextWindow->SetName("text");
  if (look) {
    mLeft = LoadTextureFromXml(look->GetChild("left"));
    mMiddle = LoadTextureFromXml(look->GetChild("middle"));
    mRight = LoadTextureFromXml(look->GetChild("right"));
  }
  // A missing piece keeps its sizes at 0, so the layout gives it no room.
  if (mLeft) mLeftW = mLeft->GetWidth(), mLeftH = mLeft->GetHeight();
  if (mMiddle) mMiddleW = mMiddle->GetWidth(), mMiddleH = mMiddle->GetHeight();
  if (mRight) mRightW = mRight->GetWidth(), mRightH = mRight->GetHeight();
}

OSceneCaption::~OSceneCaption() {
  // The text window may be this window's child, so it is orphaned before it is deleted.
  if (mTextWindow && mTextWindow->GetParent()) mTextWindow->GetParent()->OrphanChild(mTextWindow);
  delete mTextWindow;
}

void OSceneCaption::SetText(const str& text) {
  mText = text;
  mTextWindow->SetText(text);
  mTextBounds = mTextWindow->GetTextBounds();
  // A missing middle piece has no width to divide by; and however narrow the
  // text, the frame keeps one middle piece.
  int count = 1;
  // For example, with text 100 wide, a left end 10 wide and middle pieces 20 wide: (100 - 10 - 1)
  // / 20 = 4.45, truncated to 4, plus 1 gives 5 pieces, 100 wide. With text 5 wide: -0.3 truncates
  // to 0, giving 1. A left end 50 wide and empty text: -2.55 gives -1, and the clamp makes it 1.
  if (mMiddleW > 0) count = int((float(mTextBounds.Width()) - float(mLeftW) - 1.f) / float(mMiddleW)) + 1;
  mMiddleCount = count < 1 ? 1 : count;
  // An emptied caption is not laid out again; Draw skips it while the text is empty.
  if (shown && !mText.empty()) Refresh();
}

void OSceneCaption::SetKey(const str& key) {
  SetText(key.empty() ? str() : TPlatform::GetInstance()->GetStringTable()->GetString(key));
}

void OSceneCaption::SetAnchor(int x, int y) {
  anchorX = x;
  anchorY = y;
}

void OSceneCaption::SetShown(bool value) {
  // Without a change nothing is adopted, orphaned or moved.
  if (shown == value) return;
  shown = value;
  Refresh();
}

void OSceneCaption::Refresh() {
  // Refresh may be called again and again: a hidden caption orphans the text window only when it
  // is adopted, and a shown one adopts it only when it is not.
  bool adopted = mTextWindow->GetParent() == this;
  if (!shown) {
    if (adopted) OrphanChild(mTextWindow);
    return;
  }
  if (!adopted) AdoptChild(mTextWindow, true);
  mFrameWidth = mMiddleCount * mMiddleW + mRightW + mLeftW;
  // The frame's height is that of the middle piece alone.
  mFrameHeight = mMiddleH;
  mFrameTop = anchorY;
  // Near the panel the caption goes above the pointer, as it goes to its
  // left near the right edge.
  if (mFrameTop + mFrameHeight > kBottomLimit) mFrameTop = anchorY - mFrameHeight;
  mFrameLeft = anchorX + kGap;
  // Near the right edge the caption goes to the left of the pointer.
  if (mFrameLeft + mFrameWidth > kRightLimit) mFrameLeft = anchorX - mFrameWidth - kGap;
  // The text is centred on the frame, using integer halves.
  mTextPos = TPoint(float(mFrameWidth / 2 + mFrameLeft - mTextBounds.Width() / 2),
                    float(mFrameHeight / 2 + mFrameTop - mTextBounds.Height() / 2));
  mTextWindow->SetWindowPos(int(mTextPos.x), int(mTextPos.y));
}

void OSceneCaption::Draw() {
  TWindow::Draw();
  if (!shown || mText.empty()) return;
  End2dGuard guard;
  // Each piece is given its centre: the frame's left plus half the piece's width.
  if (mLeft) mLeft->Draw(float(mFrameLeft + mLeftW / 2), float(mFrameTop + mLeftH / 2), 1, 1, 0, 0);
  if (mMiddle)
    for (int i = 0; i < mMiddleCount; ++i)
      mMiddle->Draw(float(mFrameLeft + mLeftW + (i + 0.5f) * mMiddleW), float(mFrameTop + mMiddleH / 2), 1, 1,
                    0, 0);
  if (mRight)
    mRight->Draw(float(mFrameLeft + mLeftW + mMiddleCount * mMiddleW + mRightW / 2),
                 float(mFrameTop + mRightH / 2), 1, 1, 0, 0);
}
