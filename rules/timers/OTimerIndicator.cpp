/*
 * Builds a hazard indicator's picture and text sprite from its element and keeps their look in
 * step with the timer. SetLeftTime turns the time left into the picture's opacity against the
 * total, BlinkTick fades the text out and in again, and Hide empties the indicator while holding
 * its total for a later showing. Save and Load write and read the same state, including the
 * opacity when there is no picture.
 */
#include "OTimerIndicator.h"

#include <algorithm>

#include "game/OGame.h"
#include "sdk/TPlatform.h"
#include "sdk/TStringTable.h"
#include "sdk/TXmlNode.h"
#include "visual/GVXmlLoaders.h"

namespace {
// The picture is always centred on the 800 by 600 screen, whatever the
// element says.
const TVec3 kScreenCentre(400, 300, 0);
// The text sprite's flags: centred both ways.
const int kTextFlags = TTextSprite::kCenterH | TTextSprite::kCenterV;

uint8_t Channel(float value) {
  // Turns a 0-1 colour component into a byte, rounding to nearest: 0.5 gives 127.5 + 0.5, stored
  // as 128.
  return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

OTimerIndicator::OTimerIndicator(const TXmlNode* element) {
  const TXmlNode* img = element ? element->GetChild("img") : nullptr;
  if (img) {
    mImage = LoadSpriteFromXml(img);
    mImage->SetPosition(kScreenCentre);
    // Starts invisible until SetLeftTime or Load gives it an opacity.
    mImage->SetAlpha(0);
  }
  if (const TXmlNode* text = element ? element->GetChild("text") : nullptr) {
    mTextColor =
        TColor(text->GetAttribute("font_color_r").to_float(), text->GetAttribute("font_color_g").to_float(),
               text->GetAttribute("font_color_b").to_float(), 1);
    // The font colour is given as fractions and kept whole in mTextColor, whose alpha BlinkTick
    // later changes.
    mTextSprite = TTextSprite::Create(
        text->GetAttribute("width").to_int(), text->GetAttribute("height").to_int(), 0,
        text->GetAttribute("font"), text->GetAttribute("font_size").to_int(),
        TColor32(Channel(mTextColor.r), Channel(mTextColor.g), Channel(mTextColor.b), 255), 0);
    mTextSprite->SetPosition(
        TVec3(text->GetAttribute("x").to_float(), text->GetAttribute("y").to_float(), 0));
    mTextSprite->SetFlags(kTextFlags);
  }
}

void OTimerIndicator::SetTotalTime(int32_t ms) {
  mTotalTime = ms;
  mHeldTotal = 0;
  SetAlpha(0);
}

void OTimerIndicator::SetLeftTime(int32_t ms) {
  // With a total of 20000 ms, 5000 ms left gives alpha 0.75; a zero total never reaches the
  // division.
  if (mTotalTime != 0 && ms <= mTotalTime)
    SetAlpha(1.0f - float(ms) / float(mTotalTime));
  else
    SetAlpha(0);
}

void OTimerIndicator::SetText(const str& key) {
  mBlinkCounter = 0;
  mTextKey = key;
  if (mTextSprite)
    mTextSprite->SetText(key.empty() ? str() : TPlatform::GetInstance()->GetStringTable()->GetString(key));
}

void OTimerIndicator::BlinkTick() {
  const uint32_t n = mBlinkPeriod;
  if (n == 0) return;
  const uint32_t c = ++mBlinkCounter;
  // With a period of 4 the text alpha goes 0.75, 0.5, 0.25, 0 over ticks 1-4, back up 0.25, 0.5,
  // 0.75 over ticks 5-7, and tick 8 restarts at full opacity.
  if (c < n) {
    mTextColor.a = 1.0f - float(c) / float(n);
  } else if (c < 2 * n) {
    mTextColor.a = float(c - n) / float(n);
  } else {
    mBlinkCounter = 0;
    mTextColor.a = 1;
  }
  ApplyTextColor();
}

void OTimerIndicator::Empty() {
  SetTotalTime(0);
  SetText(str());
}

void OTimerIndicator::Hide() {
  // Hidden twice (a save made on the end screen, loaded), it keeps the
  // first total.
  const int32_t held = mTotalTime > 0 ? mTotalTime : mHeldTotal;
  // Empty clears mHeldTotal through SetTotalTime, so the held total is read before and written
  // back after.
  Empty();
  mHeldTotal = held;
}

void OTimerIndicator::Draw() {
  if (mImage) mImage->Draw(TDrawSpec());
  if (mTextSprite) mTextSprite->Draw(TDrawSpec());
}

float OTimerIndicator::GetAlpha() const {
  return mImage ? mImage->GetAlpha() : mAlphaWithoutImage;
}

void OTimerIndicator::SetAlpha(float alpha) {
  mAlphaWithoutImage = alpha;
  if (mImage) mImage->SetAlpha(alpha);
}

void OTimerIndicator::Save(TXmlNode* element) const {
  element->SetAttribute("iit", str::format("%d", mTotalTime));
  // Truncated: an alpha of 0.757 is saved as 75.
  element->SetAttribute("alpha", str::format("%d", int(GetAlpha() * 100.0f)));
  element->SetAttribute("text", mTextKey);
  element->SetAttribute("blink_ticks", str::format("%u", mBlinkPeriod));
  if (mHeldTotal > 0) element->SetAttribute("held", str::format("%d", mHeldTotal));
}

void OTimerIndicator::Load(const TXmlNode* element) {
  mTotalTime = element->GetAttribute("iit").to_int();
  // Saved in hundredths; an opacity outside 0-1 is a damaged save's.
  SetAlpha(float(std::clamp(element->GetAttribute("alpha").to_int(), 0, 100)) / 100.0f);
  SetText(element->GetAttribute("text"));
  mBlinkPeriod = uint32_t(std::max(0, element->GetAttribute("blink_ticks").to_int()));
  mHeldTotal = std::max(0, element->GetAttribute("held").to_int());
}

void OTimerIndicator::ApplyTextColor() {
  if (mTextSprite)
    mTextSprite->SetColor(
        TColor32(Channel(mTextColor.r), Channel(mTextColor.g), Channel(mTextColor.b), Channel(mTextColor.a)));
}
