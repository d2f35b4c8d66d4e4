// What visual objects and the caption put on the headless frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "VisualTestUtil.h"
#include "game/GSceneCaption.h"
#include "sdk/TTexture.h"
#include "visual/GVObject.h"

namespace {
uint32_t RenderedRgb(int x, int y) {
  return TRenderer::GetInstance()->ReadPixel(x, y).argb & 0xFFFFFF;
}

void Frame(const std::function<void()>& draw) {
  TRenderer* r = TRenderer::GetInstance();
  r->BeginFrame();
  draw();
  r->EndFrame();
}

class Rendered : public VisualFactoryTest {};
}  // namespace

TEST_F(Rendered, AlphaHitMissesTransparentAndHitsOpaquePixels) {
  // block.png: a yellow 10x10 square at (5, 5) of a transparent 20x20 picture.
  std::unique_ptr<GVObject> o = MakeFrom(
      "<main hit_test='alpha' deltaX='100' deltaY='100'><images><img name='block.png'/></images>"
      "<framelist centering='left'><frame w='20' h='20'/></framelist></main>");
  ASSERT_TRUE(o);
  Frame([&] { list.Draw(); });
  struct Case {
    int x, y;
    uint32_t rgb;
    bool hit;
  } cases[] = {{102, 102, 0x000000, false},
               {110, 110, 0xFFFF00, true},
               {117, 110, 0x000000, false},
               {105, 114, 0xFFFF00, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.rgb, RenderedRgb(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(c.hit, o->HitTestSelf(TPoint(float(c.x), float(c.y)))) << c.x << "," << c.y;
  }
  // A horizontal flip mirrors the picture about its registration point (here
  // its left edge), and the test with it.
  o->flags = GVData::kFlipH;
  o->changed = 1;
  Frame([&] { list.Draw(); });
  EXPECT_EQ(0u, RenderedRgb(110, 110));
  EXPECT_FALSE(o->HitTestSelf(TPoint(110, 110)));
  EXPECT_EQ(0xFFFF00u, RenderedRgb(90, 110));
  EXPECT_TRUE(o->HitTestSelf(TPoint(90, 110)));
  EXPECT_FALSE(o->HitTestSelf(TPoint(97, 110)));
}

TEST_F(Rendered, ObjectsScaleAndTurnAboutTheirRegistrationPoint) {
  // block.png's yellow square spans 5..15 of 20 pixels; the registration
  // point (10, 10), its middle, sits on (100, 100): at twice the size the
  // square covers 90..110 whichever way the object is turned (give or take
  // the pixel the software renderer's turned copies may shift by).
  std::unique_ptr<GVObject> o = MakeFrom(
      "<main hit_test='alpha' deltaX='100' deltaY='100' scaling='2'><images><img name='block.png'/></images>"
      "<framelist centering='left'><frame w='20' h='20' regx='10' regy='10'/></framelist></main>");
  ASSERT_TRUE(o);
  for (float turn : {0.f, float(M_PI / 2)}) {
    o->rotate = turn;
    o->changed = 1;
    Frame([&] { list.Draw(); });
    const struct {
      int x, y;
      bool yellow;
    } probes[] = {{93, 93, true},    {106, 106, true},  {93, 106, true}, {85, 100, false},
                  {100, 115, false}, {115, 100, false}, {100, 85, false}};
    for (const auto& p : probes) {
      EXPECT_EQ(p.yellow ? 0xFFFF00u : 0u, RenderedRgb(p.x, p.y)) << turn << " at " << p.x << "," << p.y;
      EXPECT_EQ(p.yellow, o->HitTestSelf(TPoint(float(p.x), float(p.y))))
          << turn << " at " << p.x << "," << p.y;
    }
  }
}

TEST_F(Rendered, OffscreenObjectsAreDrawnOnlyWhenRotated) {
  // Its rectangle lies beyond the right edge; rotated by pi about its
  // position, the square swings back onto the screen at x 796..805.
  std::unique_ptr<GVObject> o = MakeFrom(
      "<main deltaX='810' deltaY='100'><images><img name='block.png'/></images>"
      "<framelist centering='left'><frame w='20' h='20'/></framelist></main>");
  ASSERT_TRUE(o);
  Frame([&] { list.Draw(); });
  EXPECT_EQ(0u, RenderedRgb(798, 90));
  o->rotate = 3.14159265f;
  o->changed = 1;
  Frame([&] { list.Draw(); });
  EXPECT_EQ(0xFFFF00u, RenderedRgb(798, 90));
}

// The draw calls a frame makes.
static size_t CallsOf(const std::function<void()>& draw) {
  std::vector<TDrawCall> calls;
  TRenderer* r = TRenderer::GetInstance();
  r->BeginFrame();
  r->SetRecorder(&calls);
  draw();
  r->SetRecorder(nullptr);
  r->EndFrame();
  return calls.size();
}

TEST_F(Rendered, ObjectsTooFaintToSeeAreNotDrawnButStillHit) {
  // block.png is clear but for its yellow square at 5..15: a frame of its
  // top-left 5 by 5 pixels is a clear hit area.
  const struct {
    float alpha;
    const char* blend;
    int size;
    bool drawn;
  } cases[] = {{1, "", 20, true},         {0.02f, "", 20, true}, {0.01f, "", 20, false},
               {0.01f, "add", 20, false}, {0.f, "", 20, false},  {0.01f, "mul", 20, true},
               {1, "", 5, false},         {1, "mul", 5, true}};
  for (const auto& c : cases) {
    std::unique_ptr<GVObject> o =
        MakeFrom(str::format("<main hit_test='default' deltaX='100' deltaY='100' blend='%s'><images><img "
                             "name='block.png'/></images>"
                             "<framelist centering='left'><frame w='%d' h='%d'/></framelist></main>",
                             c.blend, c.size, c.size));
    ASSERT_TRUE(o);
    o->alpha = c.alpha;
    o->changed = 1;
    EXPECT_EQ(c.drawn ? 1u : 0u, CallsOf([&] { list.Draw(); })) << c.alpha << " " << c.blend << " " << c.size;
    // What takes a shot does not hang on what is drawn.
    EXPECT_TRUE(o->HitTestSelf(TPoint(102, 102))) << c.alpha << " " << c.blend << " " << c.size;
  }
}

TEST_F(Rendered, DrawsThatRoundToNoAlphaAreNotMade) {
  TTextureRef t = TTexture::Get("visual/anim/block.png");
  ASSERT_TRUE(t);
  const struct {
    float alpha;
    int blend;
    bool drawn;
  } cases[] = {{0.001f, TDrawSpec::kBlendUnset, false},
               {0.004f, TDrawSpec::kBlendUnset, true},
               {0.001f, TDrawSpec::kBlendAdd, false},
               {0.001f, TDrawSpec::kBlendMultiply, true}};
  for (const auto& c : cases) {
    TDrawSpec spec;
    spec.matrix.Translate(100, 100);
    spec.alpha = c.alpha;
    spec.blend = c.blend;
    EXPECT_EQ(c.drawn ? 1u : 0u, CallsOf([&] {
                T2dScope pass;
                t->Draw(spec);
              }))
        << c.alpha << " blend " << c.blend;
  }
}

TEST_F(Rendered, CaptionBesideTheAnchorAndFlippedNearTheRightEdge) {
  std::unique_ptr<TXmlNode> look(new TXmlNode);
  look->ParseFile(TPlatform::ResolvePath("visual/cfg_caption.xml"));
  OSceneCaption c(look.get());
  c.SetAnchor(100, 200);
  c.SetText("Lamp");
  TRect f = c.GetFrameRect();
  ASSERT_EQ(130, f.left);
  Frame([&] { c.DoDraw(); });
  const uint32_t kEnd = 0x402810, kMiddle = 0x805020;
  EXPECT_EQ(0u, RenderedRgb(129, 201));
  EXPECT_EQ(kEnd, RenderedRgb(131, 201));
  EXPECT_EQ(kMiddle, RenderedRgb(139, 201));
  EXPECT_EQ(kEnd, RenderedRgb(f.right - 2, 201));
  EXPECT_EQ(0u, RenderedRgb(f.right + 1, 201));
  EXPECT_EQ(0u, RenderedRgb(131, 225));

  c.SetAnchor(780, 300);
  c.Refresh();
  f = c.GetFrameRect();
  EXPECT_EQ(750, f.right);
  Frame([&] { c.DoDraw(); });
  EXPECT_EQ(kEnd, RenderedRgb(748, 301));
  EXPECT_EQ(kEnd, RenderedRgb(f.left + 1, 301));
  EXPECT_EQ(0u, RenderedRgb(752, 301));

  c.SetKey("");
  Frame([&] { c.DoDraw(); });
  EXPECT_EQ(0u, RenderedRgb(f.left + 1, 301));
}
