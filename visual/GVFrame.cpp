#include "GVFrame.h"

#include <algorithm>

#include "GVData.h"
#include "GVObject.h"
#include "GVTexture.h"
#include "sdk/TXmlNode.h"

// Reads with the shared attribute readers; the frame keeps a rectangle from (x, y) to (x + w, y +
// h).
bool GVFrame::Load(TXmlNode* e, GVBase*) {
  if (!e) return false;
  int x = GVReadCoordinate("x", e), y = GVReadCoordinate("y", e);
  int w = GVReadSize("w", e), h = GVReadSize("h", e);
  image = GVReadIntAttribute("img", e, 0);
  // Whole pixels, as the registration is worked out in them.
  regX = float(GVReadCoordinate("regx", e));
  regY = float(GVReadCoordinate("regy", e));
  centering = GVReadCentering(e);
  left = x;
  top = y;
  right = x + w;
  bottom = y + h;
  // A frame with both sizes 0 fails to load, and CreateElement then deletes it.
  return w != 0 || h != 0;
}

int GVFrame::MostOpaque(const TTextureRef& texture) {
  if (!texture) return 0;
  // A render target's pixels change under it, and reading them back is
  // dear: it counts as opaque.
  if (texture->IsRenderTarget()) return 255;
  // The cache is keyed on the texture itself through a weak pointer: a different or freed texture
  // is measured afresh.
  if (mMeasured.lock() == texture) return mMostOpaque;
  mMeasured = texture;
  mMostOpaque = 0;
  // The rectangle is normalised and clamped to the texture. With left 10, right 4 and width 8,
  // columns 4 to 7 are read.
  const int x0 = std::max(0, std::min(left, right)),
            x1 = std::min(texture->GetWidth(), std::max(left, right));
  const int y0 = std::max(0, std::min(top, bottom)),
            y1 = std::min(texture->GetHeight(), std::max(top, bottom));
  // The scan stops at the first fully opaque pixel; an empty overlap leaves 0.
  for (int y = y0; y < y1 && mMostOpaque < 255; ++y)
    for (int x = x0; x < x1 && mMostOpaque < 255; ++x)
      mMostOpaque = std::max(mMostOpaque, int(texture->GetPixel(x, y) >> 24));
  return mMostOpaque;
}

bool GVFrame::Save(TXmlNode* e) {
  if (!e) return false;
  GVWriteIntAttribute("x", e, left, 0);
  GVWriteIntAttribute("y", e, top, 0);
  GVWriteIntAttribute("w", e, right - left, 0);
  GVWriteIntAttribute("h", e, bottom - top, 0);
  GVWriteIntAttribute("img", e, image, 0);
  return true;
}

GVBase* GVFrame::CopyTo(GVBase* other) {
  GVFrame* o = dynamic_cast<GVFrame*>(other);
  if (!o) return nullptr;
  o->left = left;
  o->top = top;
  o->right = right;
  o->bottom = bottom;
  o->image = image;
  o->regX = regX;
  o->regY = regY;
  o->rightOffset = rightOffset;
  o->bottomOffset = bottomOffset;
  return o;
}

bool GVFrames::Load(TXmlNode* element, GVBase* owner) {
  if (!GVConteiner::Load(element, owner)) return false;
  // Each frame's number is its position in load order.
  for (size_t i = 0; i < mElements.size(); ++i) mElements[i]->number = int32_t(i);
  centering = GVReadCentering(element);
  // Runs after numbering and after the list's own centering is read, since the calculation uses
  // both.
  GVRegCalc(owner, *this).Run();
  return true;
}

GVFrame* GVFrames::CreateElement(TXmlNode* node) {
  GVFrame* f = new GVFrame;
  if (f->Load(node, this)) return f;
  delete f;
  return nullptr;
}

GVFrame* GVFrames::CloneElement(GVFrame* item) {
  GVFrame* f = new GVFrame;
  if (item->CopyTo(f)) return f;
  delete f;
  return nullptr;
}

// The least point starts at the int maximum, so any frame lowers it.
GVRegCalc::GVRegCalc(GVBase* owner, GVFrames& frames) : mFrames(frames), mLeast{2147483647.f, 2147483647.f} {
  // Textures are used only when the owner is an object. Otherwise the delta-left rule falls back
  // to the least point.
  if (owner && owner->GetTypeCode() == GVBase::kObject)
    mTextures = static_cast<GVObject*>(owner)->GetTextures();
}

void GVRegCalc::FillTable() {
  mTable[GVTexture::kOld] = &GVRegCalc::RuleOld;
  mTable[GVTexture::kDeltaLeft] = &GVRegCalc::RuleDeltaLeft;
  mTable[GVTexture::kLeft] = &GVRegCalc::RuleOrigin;
  mTable[GVTexture::kCenter] = &GVRegCalc::RuleOrigin;
}

GVRegCalc::Point GVRegCalc::RuleDeltaLeft(const GVRegCalc& calc, const GVFrame& f) {
  GVTexture* t = calc.mTextures ? calc.mTextures->Get(f.image) : nullptr;
  // The texture's anchor, or the least point when the frame's image has no texture.
  return t ? Point{t->anchorX, t->anchorY} : calc.mLeast;
}

void GVRegCalc::Run() {
  for (GVFrame* f : mFrames.Elements()) {
    // Least registration over all frames, truncated to whole pixels: (5, 3) and (2, 7) give (2,
    // 3).
    mLeast.x = std::min(mLeast.x, float(int(f->regX)));
    mLeast.y = std::min(mLeast.y, float(int(f->regY)));
  }
  for (GVFrame* f : mFrames.Elements()) {
    // An inherited centering comes from the list, then from the frame's texture, and finally falls
    // back to the old kind.
    if (f->centering != GVTexture::kInherit) continue;
    f->centering = mFrames.centering;
    if (f->centering != GVTexture::kInherit) continue;
    GVTexture* t = mTextures ? mTextures->Get(f->image) : nullptr;
    f->centering = (t && t->centering != GVTexture::kInherit) ? t->centering : GVTexture::kOld;
  }
  FillTable();
  for (GVFrame* f : mFrames.Elements()) {
    // Any kind outside the four table entries gets zero offsets.
    if (f->centering < 0 || f->centering > 3) {
      f->regX = f->regY = 0;
      continue;
    }
    Point p = mTable[f->centering](*this, *f);
    // Example: regX 12, reference x 2 and width 30 give regX 10 and rightOffset 30 - 12 - 2 = 16.
    int rx = int(f->regX), ry = int(f->regY);
    f->regX = float(rx - int(p.x));
    f->regY = float(ry - int(p.y));
    f->rightOffset = float(int(f->Width() - rx - p.x));
    f->bottomOffset = float(int(f->Height() - ry - p.y));
  }
}
