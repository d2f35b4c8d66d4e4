/*
 * Wraps one SDL renderer as a process-wide singleton that draws textures and filled rectangles
 * onto an 800x600 logical screen or into render-target textures. Open creates the window and
 * renderer; when headless it makes a hidden window plus a software renderer over an owned ARGB
 * surface. Close unwinds any render targets and drops every texture's GPU copy before destroying
 * the renderer. Drawing state is the origin, a stack of clip rectangles and a shift, and
 * BeginRenderTarget saves all three on a stack that EndRenderTarget restores. Each call that
 * reaches SDL can also be appended to a recorder vector for replay, and headless frames are read
 * back in EndFrame for ReadPixel and Screenshot.
 */
#include "TRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "TFont.h"
#include "TPlatform.h"
#include "TReport.h"
#include "TWindow.h"

namespace {

// The logical screen size; also the size of the headless surface, of the read-back frame buffer
// and of the base clip when no target is bound.
const int kScreenW = 800, kScreenH = 600;

// Renderer handles are kept as void* so the header needs no SDL include; this casts one back.
SDL_Renderer* R(void* p) {
  return static_cast<SDL_Renderer*>(p);
}

uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return uint8_t(std::lround(v * 255));
}

}  // namespace

TRenderer* TRenderer::sInstance = nullptr;

// Created lazily on first use; after Shutdown deletes it, a later call makes a fresh one.
TRenderer* TRenderer::GetInstance() {
  if (!sInstance) sInstance = new TRenderer();
  return sInstance;
}

void TRenderer::Shutdown() {
  delete sInstance;
  sInstance = nullptr;
}

TRenderer::TRenderer() = default;

TRenderer::~TRenderer() {
  Close();
}

// Options live in two parallel vectors searched linearly: a new key appends to both, and a known
// key overwrites the value at the same index. Only "vsync" acts at once, and only on an open
// windowed renderer; otherwise Open reads it when it creates the renderer.
void TRenderer::SetOption(const str& key, const str& value) {
  auto it = std::find(mOptionKeys.begin(), mOptionKeys.end(), key);
  if (it == mOptionKeys.end()) {
    mOptionKeys.push_back(key);
    mOptionValues.push_back(value);
  } else {
    mOptionValues[it - mOptionKeys.begin()] = value;
  }
  if (key == "vsync" && mSdl && !mHeadless) SDL_RenderSetVSync(R(mSdl), value == "1");
}

// An unknown key yields an empty string, so GetOption("vsync") == "1" is false until the option is
// set.
str TRenderer::GetOption(const str& key) const {
  auto it = std::find(mOptionKeys.begin(), mOptionKeys.end(), key);
  return it == mOptionKeys.end() ? str() : mOptionValues[it - mOptionKeys.begin()];
}

// A second Open on a live renderer only applies the fullscreen flag; the headless choice made by
// the first call stays.
bool TRenderer::Open(bool headless, bool fullscreen) {
  if (mSdl) {
    SetFullscreen(fullscreen);
    return true;
  }
  mHeadless = headless;
  mFullscreen = fullscreen;
  // Video is initialised only when nothing has done so yet, and the dummy-driver hint is set just
  // before that init so a headless run gets no visible display.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Report("cannot start video: %s", SDL_GetError());
      return false;
    }
  }
  IMG_Init(IMG_INIT_PNG);
  // A font-system failure is only reported; Open carries on without it.
  if (!TTF_WasInit() && TTF_Init() != 0) Report("cannot start font rendering: %s", TTF_GetError());

  if (headless) {
    // A hidden window still carries the title and cursor calls; the frame is
    // drawn into a surface of our own so it can be read back exactly.
    mWindow = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenW, kScreenH,
                               SDL_WINDOW_HIDDEN);
    // If the surface cannot be made, mSdl stays null and the check below closes everything.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888);
    mSurface = surface;
    mSdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  } else {
    // Desktop fullscreen keeps the desktop resolution; the logical size set below scales the
    // 800x600 screen into it.
    Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    mWindow = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW, kScreenH, flags);
    if (mWindow) {
      Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
      if (GetOption("vsync") == "1") rflags |= SDL_RENDERER_PRESENTVSYNC;
      mSdl = SDL_CreateRenderer(static_cast<SDL_Window*>(mWindow), -1, rflags);
      // If an accelerated renderer cannot be created, a software renderer on the same window is
      // tried.
      if (!mSdl) mSdl = SDL_CreateRenderer(static_cast<SDL_Window*>(mWindow), -1, SDL_RENDERER_SOFTWARE);
    }
  }
  // Close also frees whichever of window and surface were made before the failure.
  if (!mSdl) {
    Report("cannot open the display: %s", SDL_GetError());
    Close();
    return false;
  }
  // From here all coordinates are in the 800x600 logical space, whatever the real window size.
  SDL_RenderSetLogicalSize(R(mSdl), kScreenW, kScreenH);
  // A new renderer may differ in custom blend support, so subtract is probed again. The clip stack
  // is reset and applied so SDL's clip and mClipEmpty start consistent.
  mSubtract = -1;
  mClips.clear();
  ApplyClip();
  return true;
}

void TRenderer::Close() {
  // Unwinding the target stack rebinds the screen and restores the state saved by the outermost
  // BeginRenderTarget before teardown.
  if (mSdl) {
    while (!mTargetStack.empty()) EndRenderTarget();
    // Every SDL texture dies with its renderer; forget them first so none is
    // freed twice and each is made again if a renderer opens later.
    TTexture::ForEachLive([](TTexture* t) { t->DropGpu(); });
    SDL_DestroyRenderer(R(mSdl));
    mSdl = nullptr;
  }
  if (mSurface) SDL_FreeSurface(static_cast<SDL_Surface*>(mSurface));
  mSurface = nullptr;
  if (mWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
  mWindow = nullptr;
  // Cleared so Begin2d can open a pass on a reopened renderer.
  mIn2d = false;
}

// The flag is remembered even with no window or when headless, where it has no visible effect.
void TRenderer::SetFullscreen(bool fullscreen) {
  mFullscreen = fullscreen;
  if (mWindow && !mHeadless)
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(mWindow),
                            fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Fails while a pass is open, so only the caller that opened it (see T2dScope) ends it.
bool TRenderer::Begin2d() {
  if (mIn2d || !mSdl) return false;
  mIn2d = true;
  return true;
}

void TRenderer::End2d() {
  mIn2d = false;
}

// With a target bound, the base clip is the target's own size moved by mShift into the screen
// coordinates callers use; ApplyClip subtracts the shift again. E.g. shift (100,50) on a 200x80
// target gives (100,50)-(300,130).
TRect TRenderer::BaseClip() const {
  if (mTarget)
    return TRect(0, 0, mTarget->GetWidth(), mTarget->GetHeight()).Offset(int(mShift.x), int(mShift.y));
  return TRect(0, 0, kScreenW, kScreenH);
}

TRect TRenderer::GetClip() const {
  return mClips.empty() ? BaseClip() : mClips.back();
}

// Each pushed clip is intersected with the one below, so the stack only narrows; a disjoint
// rectangle gives an empty clip that suppresses drawing until it is popped.
void TRenderer::PushClip(const TRect& screenRect) {
  mClips.push_back(screenRect.Intersect(GetClip()));
  ApplyClip();
}

// Popping an empty stack does nothing harmful and still reapplies the base clip.
void TRenderer::PopClip() {
  if (!mClips.empty()) mClips.pop_back();
  ApplyClip();
}

void TRenderer::ApplyClip() {
  const TRect c = GetClip();
  // Some SDL releases read an empty clip rectangle as "no clipping at all";
  // an empty clip is kept here instead and nothing is drawn while it holds.
  mClipEmpty = c.IsEmpty();
  // On an empty clip SDL keeps its previous rectangle; drawing is stopped instead by the
  // mClipEmpty checks in DrawTexture and FillRect.
  if (!mSdl || mClipEmpty) return;
  // Clips are kept in screen coordinates and turned into target pixels here by removing the shift.
  // E.g. clip (100,50)-(300,130) with shift (100,50) becomes x 0, y 0, w 200, h 80.
  SDL_Rect rc{c.left - int(mShift.x), c.top - int(mShift.y), c.Width(), c.Height()};
  SDL_RenderSetClipRect(R(mSdl), &rc);
  // The recorded clip is the SDL rectangle itself, so a replay can set it directly.
  if (mRecorder) {
    TDrawCall call;
    call.kind = TDrawCall::kClip;
    const float rect[4] = {float(rc.x), float(rc.y), float(rc.w), float(rc.h)};
    std::copy(rect, rect + 4, call.dst);
    mRecorder->push_back(call);
  }
}

bool TRenderer::SpecQuad(const TDrawSpec& spec, int texW, int texH, TVec2 pos[4], TRect* srcOut) {
  const TRect whole(0, 0, texW, texH);
  // An empty spec.src means the whole texture; otherwise the source is cut to the texture bounds,
  // and a rectangle wholly off the texture draws nothing.
  const TRect src = spec.src.IsEmpty() ? whole : spec.src.Intersect(whole);
  if (src.IsEmpty()) return false;
  const int w = src.Width(), h = src.Height();
  const TVec2 anchor = spec.Anchor(w, h);
  const TVec2 corners[4] = {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
  // Corners run top-left, top-right, bottom-right, bottom-left of the source size. Flips mirror
  // them inside that box before the anchor is subtracted and the matrix applied, so with kFlipH on
  // a 10x4 source corner 0 becomes (10,0).
  for (int i = 0; i < 4; ++i) {
    TVec2 p = corners[i];
    if (spec.flags & TDrawSpec::kFlipH) p.x = w - p.x;
    if (spec.flags & TDrawSpec::kFlipV) p.y = h - p.y;
    pos[i] = spec.matrix.Transform(p - anchor);
  }
  if (srcOut) *srcOut = src;
  return true;
}

// Tests the 8-bit alpha actually sent to SDL, so a combined alpha of 0.001 rounds to 0 and is
// faint at steps 0.
bool TRenderer::IsFaint(const TDrawSpec& spec, int steps) {
  return spec.blend != TDrawSpec::kBlendMultiply && ToByte(spec.alpha * spec.color.a) <= steps;
}

// mSubtract caches whether the renderer takes the custom subtract mode. After one refusal,
// subtract is no longer tried and draws with normal blending; after a success it keeps being used.
void TRenderer::SetBlend(void* texture, int blend) {
  SDL_Texture* tex = static_cast<SDL_Texture*>(texture);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  switch (blend) {
    case TDrawSpec::kBlendAdd:
      mode = SDL_BLENDMODE_ADD;
      break;
    case TDrawSpec::kBlendMultiply:
      mode = SDL_BLENDMODE_MOD;
      break;
    case TDrawSpec::kBlendSubtract:
      // The destination loses the source weighted by its alpha; renderers
      // without custom modes (the software one) draw it normally.
      if (mSubtract != 0)
        mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                          SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
      break;
    default:
      break;
  }
  // A refused mode falls back to normal blending on that texture, so the draw still happens.
  if (SDL_SetTextureBlendMode(tex, mode) != 0) {
    if (blend == TDrawSpec::kBlendSubtract) mSubtract = 0;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  } else if (blend == TDrawSpec::kBlendSubtract) {
    mSubtract = 1;
  }
}

// Rejects draws with no renderer, an empty texture, an empty clip, zero or faint alpha, or an
// empty source, then takes one of two paths chosen by the matrix.
void TRenderer::DrawTexture(TTexture* texture, const TDrawSpec& spec) {
  if (!mSdl || !texture || texture->IsEmpty() || mClipEmpty) return;
  if (mTarget.get() == texture) return;  // a target cannot be drawn into itself
  const float alpha = spec.alpha * spec.color.a;
  // At 0 of 255 SDL would still walk every pixel of the quad to change none.
  if (!(alpha > 0) || IsFaint(spec, 0)) return;
  TVec2 pos[4];
  TRect src;
  if (!SpecQuad(spec, texture->GetWidth(), texture->GetHeight(), pos, &src)) return;
  // A blank texture is one black pixel stretched over the quad.
  TTexture* pixels = texture;
  // mBlack is made once and reused; the source becomes its single pixel so the quad stretches it.
  if (texture->IsBlank()) {
    if (!mBlack) {
      const uint32_t black = 0xFF000000u;
      mBlack = TTexture::FromPixels(1, 1, &black);
    }
    pixels = mBlack.get();
    src = TRect(0, 0, 1, 1);
  }
  SDL_Texture* tex = static_cast<SDL_Texture*>(pixels->GetSdlTexture());
  // A texture with no device copy is skipped silently.
  if (!tex) return;
  // Quad corners are relative to the origin; adding the origin and removing the shift gives target
  // or screen pixels.
  const TVec2 shift = mOrigin - mShift;
  for (TVec2& p : pos) p = p + shift;
  // The tint's alpha is the spec alpha times the colour alpha, so either one fades the draw.
  const SDL_Color col{ToByte(spec.color.r), ToByte(spec.color.g), ToByte(spec.color.b), ToByte(alpha)};
  SetBlend(tex, spec.blend);
  TDrawCall* call = nullptr;
  // The recorded call is pushed before the path is known and filled in below. Its shared reference
  // keeps the pixels alive for a replay, and the blend is read back from SDL so a refused subtract
  // records the mode actually used.
  if (mRecorder) {
    mRecorder->emplace_back();
    call = &mRecorder->back();
    call->texture = pixels->shared_from_this();
    call->sdlTexture = tex;
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(tex, &mode);
    call->blend = int(mode);
    const uint8_t rgba[4] = {col.r, col.g, col.b, col.a};
    std::copy(rgba, rgba + 4, call->rgba);
  }

  const TMat3& m = spec.matrix;
  // With both off-diagonal terms zero, the transformed quad is an axis-aligned rectangle, possibly
  // mirrored.
  if (m.m[0][1] == 0 && m.m[1][0] == 0) {
    // Axis-aligned: a plain copy, the cheapest path on every renderer.
    const float x0 = std::min(pos[0].x, pos[2].x), x1 = std::max(pos[0].x, pos[2].x);
    const float y0 = std::min(pos[0].y, pos[2].y), y1 = std::max(pos[0].y, pos[2].y);
    // A collapsed quad draws nothing, and its half-filled recorded call is removed.
    if (x1 - x0 <= 0 || y1 - y0 <= 0) {
      if (call) mRecorder->pop_back();
      return;
    }
    int flip = SDL_FLIP_NONE;
    // Mirroring is read from the corner order: e.g. a scale of -1 on x puts corner 1 left of
    // corner 0, which becomes SDL_FLIP_HORIZONTAL.
    if (pos[1].x < pos[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (pos[3].y < pos[0].y) flip |= SDL_FLIP_VERTICAL;
    const SDL_Rect s{src.left, src.top, src.Width(), src.Height()};
    const SDL_FRect d{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    if (call) {
      call->kind = flip == SDL_FLIP_NONE ? TDrawCall::kCopy : TDrawCall::kCopyFlipped;
      const int sr[4] = {s.x, s.y, s.w, s.h};
      const float dr[4] = {d.x, d.y, d.w, d.h};
      std::copy(sr, sr + 4, call->src);
      std::copy(dr, dr + 4, call->dst);
      call->flip = flip;
    }
    // The software renderer mirrors through temporary surfaces: only when asked.
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(R(mSdl), tex, &s, &d);
    else
      SDL_RenderCopyExF(R(mSdl), tex, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Any other matrix: two textured triangles; the tint rides on the vertices.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  // Texture coordinates are normalised by the size of the texture actually drawn, which for a
  // blank texture is the 1x1 pixel. E.g. source left 16 on a 64-wide texture gives u0 0.25.
  const float tw = float(pixels->GetWidth()), th = float(pixels->GetHeight());
  const float u0 = src.left / tw, u1 = src.right / tw, v0 = src.top / th, v1 = src.bottom / th;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{pos[i].x, pos[i].y}, col, uv[i]};
  if (call) {
    call->kind = TDrawCall::kGeometry;
    for (int i = 0; i < 4; ++i) {
      const float xyuv[4] = {pos[i].x, pos[i].y, uv[i].x, uv[i].y};
      std::copy(xyuv, xyuv + 4, call->vertices[i]);
    }
  }
  // Triangles 0-1-2 and 0-2-3 split the quad along its top-left to bottom-right diagonal.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(R(mSdl), tex, v, 4, kIndices, 6);
}

// With blend false, the colour, alpha included, replaces the pixels; this is how a target is
// cleared to transparent.
void TRenderer::FillRect(const TRect& rect, TColor32 colour, bool blend) {
  if (!mSdl || mClipEmpty || rect.IsEmpty()) return;
  SDL_SetRenderDrawBlendMode(R(mSdl), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(R(mSdl), colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
  const TVec2 shift = mOrigin - mShift;
  // The rectangle is offset like a texture quad, by origin minus shift.
  const SDL_FRect rc{rect.left + shift.x, rect.top + shift.y, float(rect.Width()), float(rect.Height())};
  SDL_RenderFillRectF(R(mSdl), &rc);
  if (mRecorder) {
    TDrawCall call;
    call.kind = TDrawCall::kFill;
    call.blend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const uint8_t rgba[4] = {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
    std::copy(rgba, rgba + 4, call.rgba);
    const float r[4] = {rc.x, rc.y, rc.w, rc.h};
    std::copy(r, r + 4, call.dst);
    mRecorder->push_back(call);
  }
}

void TRenderer::RecordTarget(TTextureRef texture, void* sdlTexture) {
  if (!mRecorder) return;
  TDrawCall call;
  call.kind = TDrawCall::kTarget;
  call.texture = texture;
  call.sdlTexture = sdlTexture;
  mRecorder->push_back(call);
}

// Refuses a target that is already bound or anywhere on the stack, so no texture is drawn into
// while an outer level still draws into it. SDL must accept the switch before any state changes.
bool TRenderer::BeginRenderTarget(TTextureRef target) {
  if (!mSdl || !target || target->IsEmpty() || !target->IsRenderTarget()) return false;
  if (target == mTarget) return false;
  for (const TargetState& s : mTargetStack)
    if (s.target == target) return false;
  SDL_Texture* tex = static_cast<SDL_Texture*>(target->GetSdlTexture());
  if (!tex || SDL_SetRenderTarget(R(mSdl), tex) != 0) return false;
  RecordTarget(target, tex);
  // The current target, origin, clips, shift and 2D flag are saved, then reset, so drawing into
  // the target starts at its top-left with its full size as the clip and no pass open.
  mTargetStack.push_back(TargetState{mTarget, mOrigin, mClips, mShift, mIn2d});
  mTarget = target;
  mOrigin = TPoint();
  mShift = TPoint();
  mClips.clear();
  mIn2d = false;
  // From here the device copy is ahead of the CPU copy.
  target->mCpuValid = false;
  ApplyClip();
  return true;
}

// Restores the saved state and rebinds the previous target, or the screen when that was null; with
// no renderer only the state is restored.
void TRenderer::EndRenderTarget() {
  if (mTargetStack.empty()) return;
  TargetState s = mTargetStack.back();
  mTargetStack.pop_back();
  mTarget = s.target;
  mOrigin = s.origin;
  mClips = s.clips;
  mShift = s.shift;
  mIn2d = s.in2d;
  if (mSdl) {
    SDL_Texture* prev = mTarget ? static_cast<SDL_Texture*>(mTarget->GetSdlTexture()) : nullptr;
    SDL_SetRenderTarget(R(mSdl), prev);
    RecordTarget(mTarget, prev);
  }
  ApplyClip();
}

TTextureRef TRenderer::RenderWindowToTexture(TWindow* window) {
  // The failure paths return the texture as made, without drawing into it.
  if (!window) return TTexture::Create(0, 0, true);
  const TRect wr = window->GetWindowRect();
  const int w = window->GetWidth(), h = window->GetHeight();
  TTextureRef tex = TTexture::Create(w, h, true);
  if (tex->IsEmpty() || !BeginRenderTarget(tex)) return tex;
  {
    // BeginRenderTarget closed any pass, so the scope opens one for the clear; the unblended fill
    // writes colour 0 over the whole target.
    T2dScope pass;
    FillRect(TRect(0, 0, w, h), TColor32(0u), false);
  }
  // The window keeps drawing at its screen place; the shift maps that place
  // onto the texture's top-left, clip included.
  mShift = TPoint(float(wr.left), float(wr.top));
  ApplyClip();
  // EndRenderTarget afterwards restores the caller's shift, origin and clips.
  window->DoDraw();
  EndRenderTarget();
  return tex;
}

// `out` must hold width times height pixels, since the pitch is width*4 bytes. The texture is
// bound only for the read, then SDL's previous target is rebound.
bool TRenderer::ReadTarget(TTexture* texture, uint32_t* out) {
  if (!mSdl || !texture || !texture->mSdl) return false;
  SDL_Texture* prev = SDL_GetRenderTarget(R(mSdl));
  if (SDL_SetRenderTarget(R(mSdl), static_cast<SDL_Texture*>(texture->mSdl)) != 0) return false;
  const int rc =
      SDL_RenderReadPixels(R(mSdl), nullptr, SDL_PIXELFORMAT_ARGB8888, out, texture->GetWidth() * 4);
  SDL_SetRenderTarget(R(mSdl), prev);
  ApplyClip();  // switching targets resets SDL's clip
  return rc == 0;
}

// Unwinds leftover targets and resets the origin and clips before clearing to opaque black; the
// frame keeps a 2D pass open until EndFrame.
void TRenderer::BeginFrame() {
  if (!mSdl) return;
  while (!mTargetStack.empty()) EndRenderTarget();
  mOrigin = TPoint();
  mClips.clear();
  ApplyClip();
  SDL_SetRenderDrawColor(R(mSdl), 0, 0, 0, 255);
  SDL_RenderClear(R(mSdl));
  mIn2d = true;
}

void TRenderer::EndFrame() {
  if (!mSdl) return;
  mIn2d = false;
  // Only headless frames are kept: reading back a GPU frame every time would
  // stall the display, and the tests that read pixels run headless.
  if (mHeadless) {
    // Headless frames are copied into mLastFrame before presenting; on a failed read the buffer is
    // emptied, so ReadPixel returns 0 and Screenshot refuses.
    mLastFrame.resize(size_t(kScreenW) * kScreenH);
    if (SDL_RenderReadPixels(R(mSdl), nullptr, SDL_PIXELFORMAT_ARGB8888, mLastFrame.data(), kScreenW * 4) !=
        0)
      mLastFrame.clear();
  }
  SDL_RenderPresent(R(mSdl));
}

// Returns 0 outside the screen or when no frame was kept. Pixels are row-major: e.g. (10,2) is
// index 2*800+10 = 1610.
TColor32 TRenderer::ReadPixel(int x, int y) const {
  if (mLastFrame.empty() || x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return TColor32(0u);
  return TColor32(mLastFrame[size_t(y) * kScreenW + x]);
}

bool TRenderer::Screenshot(const str& path) const {
  if (mLastFrame.empty()) {
    Report("%s: no frame to save", path.c_str());
    return false;
  }
  // The surface borrows mLastFrame's memory, so freeing it leaves the buffer alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(mLastFrame.data()), kScreenW,
                                                      kScreenH, 32, kScreenW * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Report("%s: cannot save the screenshot: %s", path.c_str(), SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

// Drops every live texture's GPU copy as a device reset would, then tells the platform that
// textures were lost.
void TRenderer::LoseTargets() {
  TTexture::ForEachLive([](TTexture* t) { t->DropGpu(); });
  TPlatform::GetInstance()->NotifyTexturesLost();
}
