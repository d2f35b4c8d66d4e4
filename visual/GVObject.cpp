/*
 * Runs a tree of visual objects loaded from XML; each may have textures, frames, states, effects
 * and children. Load builds children through the factory and sizes the states to the frame count.
 * Attach puts the object into a draw list, binds effects, enters a state and places the children.
 * A timer task then steps frames: SetFrame past the end of a state's list calls OnRunEnd, which
 * moves to the queued state or loops. Display values are rebuilt from the object's own values and
 * its parent's in mOwnTotal, mLinked and mEffective according to link, and UpdateTransform turns
 * mEffective into the draw spec for Draw and hit testing. The shared mAlive flag lets OnRunEnd
 * notice its object being deleted by a listener.
 */
#include "GVObject.h"

#include <algorithm>
#include <cstdint>

#include "GVDrawList.h"
#include "GVEffect.h"
#include "GVFactory.h"
#include "GVFrame.h"
#include "GVHitTester.h"
#include "GVState.h"
#include "GVTexture.h"
#include "TOnTimerCaller.h"
#include "sdk/TRenderer.h"
#include "sdk/TXmlNode.h"

// ---- children ----

GVChilds::~GVChilds() {
  // A list that does not own its children drops the pointers without deleting the objects.
  if (!owning) Forget();
}

GVBase* GVChilds::GetParent() const {
  return owner;
}

bool GVChilds::Load(TXmlNode* element, GVBase* o) {
  // Owner is null when the loading owner is not a GVObject.
  owner = dynamic_cast<GVObject*>(o);
  return GVConteiner::Load(element, o);
}

GVBase* GVChilds::CopyTo(GVBase* other) {
  if (!other || other->GetTypeCode() != kChilds) return nullptr;
  GVChilds* o = static_cast<GVChilds*>(other);
  // The copied list owns its clones.
  o->owning = true;
  for (GVObject* child : mElements) {
    GVObject* copy = o->CloneElement(child);
    o->Add(copy);
    // A clone of an exported child stays exported, so SaveChild skips it too.
    if (std::find(exported.begin(), exported.end(), child) != exported.end()) o->exported.push_back(copy);
  }
  return o;
}

GVObject* GVChilds::CloneElement(GVObject* item) {
  GVObject* copy = new GVObject;
  // The parent is set before the copy, so the clone is built already hanging under the new owner.
  copy->mParent = owner;
  item->CopyTo(copy);
  return copy;
}

void GVChilds::Clear() {
  if (owning)
    ClearElements();
  else
    Forget();
}

GVObject* GVChilds::CreateElement(TXmlNode* node) {
  return GVFactory::GetInstance()->CreateChild(node->GetAttribute("id"), node, this);
}

str GVChilds::KeyOf(const GVObject* item) const {
  return item->GetId();
}

bool GVChilds::SaveChild(TXmlNode* node, GVObject* child) {
  // Exported children are not written; load brings them back through the export path.
  if (std::find(exported.begin(), exported.end(), child) != exported.end()) return false;
  return child->Save(node);
}

void GVChilds::Remove(GVObject* child) {
  auto it = std::find(mElements.begin(), mElements.end(), child);
  if (it == mElements.end()) return;
  mElements.erase(it);
  exported.erase(std::remove(exported.begin(), exported.end(), child), exported.end());
  Rekey();
}

// ---- object ----

GVObject::GVObject() : GVData(kObject), mAlive(std::make_shared<bool>(true)) {}

GVObject::~GVObject() {
  *mAlive = false;
  // Loops over a copy, so the loop is unaffected if a list's Remove changes mDrawLists.
  std::vector<GVDrawList*> lists = mDrawLists;
  for (GVDrawList* l : lists) l->Remove(this);
  mDrawLists.clear();
  if (mTask) mTask->Release();
  mTask = nullptr;
  // The object's hooks point into the states' effects; drop them first.
  delete mEffects;
  mEffects = nullptr;
  delete mStates;
  mStates = nullptr;
  delete mChildren;
  mChildren = nullptr;
}

GVBase* GVObject::GetParent() const {
  return mParent;
}

bool GVObject::Load(TXmlNode* e, GVBase* owner) {
  // The parent is the owning object, the owner of an owning children list, or none.
  if (!mLoaded.Load(e, owner)) return false;
  if (owner && owner->GetTypeCode() == kObject)
    mParent = static_cast<GVObject*>(owner);
  else if (owner && owner->GetTypeCode() == kChilds)
    mParent = static_cast<GVChilds*>(owner)->owner;
  else
    mParent = nullptr;
  mId = e->GetAttribute("id");
  if (TXmlNode* params = e->GetChild("params")) mParams.LoadAttributes(params);

  GVFactory* factory = GVFactory::GetInstance();
  mTextures = factory->LoadTextures(e->GetChild("images"), this);
  // Frames load only when textures did.
  if (mTextures) mFrames = factory->LoadFrames(e->GetChild("framelist"), this);

  str kind = e->GetAttribute("hit_test");
  // Without a "hit_test" attribute, a root gets "default", a child takes its parent's tester name,
  // and a child of a parent without a tester gets "none".
  if (kind.empty()) {
    if (!mParent)
      kind = "default";
    else if (mParent->mHitTester)
      kind = mParent->mHitTester->GetName();
    else
      kind = "none";
  }
  if (GVHitTester* t = GVHitTesterRegistry::GetInstance().Make(kind)) {
    // A tester that fails to bind is deleted, and the object keeps no tester.
    if (t->Bind(this))
      mHitTester.reset(t);
    else
      delete t;
  }

  mChildren = new GVChilds;
  // Children made by this load belong to this object, placed or not.
  mChildren->owning = true;
  mChildren->Load(e->GetChild("objects"), this);
  // If "objects" made no child, the export path is tried. If there is still none, the list is
  // deleted, so a null mChildren always means no children.
  if (mChildren->Count() == 0) {
    str exportPath = e->GetAttribute("export");
    if (!exportPath.empty()) {
      if (GVObject* child = factory->CreateExported(exportPath)) {
        child->mParent = this;
        mChildren->Add(child);
        mChildren->exported.push_back(child);
      }
    }
    if (mChildren->Count() == 0) {
      delete mChildren;
      mChildren = nullptr;
    }
  }

  if (TXmlNode* effects = e->GetChild("effects")) {
    mEffects = new GVEffects;
    mEffects->Load(effects, this);
  }
  // States need at least one frame, and their list is sized to the frame count.
  if (mFrames && mFrames->Count() > 0) {
    mStates = new GVStates(this, mFrames->Count());
    GVStates::LoadStates(e->GetChild("states"), mStates, this);
  }
  link = GVReadIntAttribute("link", e, 2);
  // Load fails unless there are states or children, so an object with textures alone is rejected.
  return mStates != nullptr || mChildren != nullptr;
}

bool GVObject::Save(TXmlNode* e) {
  if (!mLoaded.Save(e)) return false;
  TXmlNode* params = e->GetChild("params");
  // Params are written when present, and a stale "params" node is removed when there are none.
  if (!mParams.IsEmpty()) {
    if (!params) params = e->CreateChild("params");
    mParams.Save(params);
  } else if (params) {
    e->RemoveChild(params);
  }
  e->SetAttribute("id", mId);
  // These sections are rebuilt from content, never written back.
  for (const char* section : {"framelist", "effects", "states"})
    if (TXmlNode* c = e->GetChild(section)) e->RemoveChild(c);
  // An empty "objects" node is only created; children are not written here.
  if (mChildren && !e->GetChild("objects")) e->CreateChild("objects");
  GVWriteIntAttribute("link", e, link, 2);
  return true;
}

GVBase* GVObject::CopyTo(GVBase* other) {
  GVObject* o = dynamic_cast<GVObject*>(other);
  if (!o) return nullptr;
  CopyValuesTo(*o);
  mLoaded.CopyValuesTo(o->mLoaded);
  o->link = link;
  o->mFrames = mFrames;
  o->mTextures = mTextures;
  o->mId = mId;
  if (mChildren) {
    auto* c = new GVChilds;
    // The owner is set before copying, so each clone gets the new object as its parent.
    c->owner = o;
    if (mChildren->CopyTo(c))
      o->mChildren = c;
    else
      delete c;
  }
  if (mEffects) {
    auto* fx = new GVEffects;
    if (mEffects->CopyTo(fx)) {
      fx->SetOwner(o);
      o->mEffects = fx;
    } else {
      delete fx;
    }
  }
  if (mStates) {
    auto* s = new GVStates(o, mStates->frameCount);
    if (mStates->CopyTo(s))
      o->mStates = s;
    else
      delete s;
  }
  o->mParams = mParams;
  o->mHitTester = mHitTester;
  // The copy enters the source's current state at once, children included.
  o->SetState(GetState(), true, nullptr);
  return o;
}

GVObject* GVObject::GetChild(const str& id) const {
  return mChildren ? mChildren->Find(id) : nullptr;
}

GVState* GVObject::GetCurrentStateData() const {
  return mStates ? mStates->Get(mCurState) : nullptr;
}

TState GVObject::GetState() const {
  GVState* s = GetCurrentStateData();
  return s ? s->id : TState();
}

GVFrame* GVObject::GetCurrentFrame() const {
  GVState* s = GetCurrentStateData();
  // Null without a state, with a position outside the state's list, or with no frames.
  if (!s || mFramePos < 0 || size_t(mFramePos) >= s->frames.size() || !mFrames || mFrames->Count() == 0)
    return nullptr;
  int entry = s->frames[mFramePos];
  // A negative entry marks a position with no frame.
  if (entry < 0) return nullptr;
  // A list shared with a shorter frame set must not reach past it.
  return mFrames->Get(std::min(entry, mFrames->Count() - 1));
}

// ---- states and the frame run ----

int GVObject::SetState(TState name, bool atOnce, void* extra) {
  // Children are walked through a copy of the list. The result is the longest run below: own 500
  // and a child's 1200 give 1200.
  int result = SetOwnState(name, atOnce, extra);
  if (mChildren)
    for (GVObject* c : std::vector<GVObject*>(mChildren->Elements()))
      result = std::max(result, c->SetState(name, atOnce, extra));
  return result;
}

int GVObject::SetOwnState(TState name, bool atOnce, void* extra) {
  if (!mStates) return 0;
  int index = mStates->IndexOf(name);
  if (index < 0) {
    // An unknown name falls back once to kStateAny; an unknown kStateAny ends there, so the
    // fallback cannot recurse. Either way 0 comes back.
    if (name != kStateAny) SetOwnState(kStateAny, atOnce, extra);
    return 0;
  }
  if (atOnce) {
    if (listener) {
      // The listener may change the requested state. A change to an unknown state refuses the
      // switch, and the current state keeps running.
      TState requested = name;
      listener->OnStateChange(this, GetState(), requested);
      if (requested != name) {
        index = mStates->IndexOf(requested);
        if (index < 0) return 0;
      }
    }
    // Stopped only once the switch is sure, so a refused switch keeps them running.
    GVState* current = GetCurrentStateData();
    if (current && mEffects) mEffects->StopStateEffects(current->effects);
    mCurState = index;
    GVState* s = mStates->Get(index);
    if (s->effects) {
      if (!mEffects) {
        mEffects = new GVEffects;
        mEffects->SetOwner(this);
      }
      mEffects->StartStateEffects(s->effects);
    }
    // The state's next becomes the queued state for the end of this run.
    mStates->queued = s->next;
    SetFrameDelay(s->delay);
    SetFrame(0);
    mEffective.changed = 1;
  } else {
    // A deferred switch is only queued and starts when the current run ends. The task is ensured
    // so that the run keeps stepping.
    mStates->queued = name;
    if (!mTask) EnsureTask();
  }
  // Run length is delay times entries: 100 ms times 12 entries gives 1200. The length is of the
  // state actually entered, after any rewrite by the listener.
  GVState* found = mStates->Get(index);
  if (!found) return 0;
  // A long list of long frames is longer than an int counts.
  const int64_t length = int64_t(found->delay) * int64_t(found->frames.size());
  return int(std::min<int64_t>(length, INT32_MAX));
}

void GVObject::SetFrame(int position) {
  int old = mFramePos;
  mFramePos = position;
  GVState* s = GetCurrentStateData();
  if (!s) return;
  // A valid position tells the effects the previous position and refreshes the transform. Past the
  // end, or on a negative entry, the run ends.
  if (position >= 0 && size_t(position) < s->frames.size() && s->frames[position] >= 0) {
    if (mEffects) mEffects->OnFrame(old);
    UpdateTransform(nullptr);
    return;
  }
  OnRunEnd();
}

void GVObject::OnRunEnd() {
  // A state with no entries, or a ring of them, would end its run again and
  // again within one call; stop after a few rounds and wait for the next step.
  if (mRunEndDepth > 8) return;
  ++mRunEndDepth;
  // A copy of the flag, which outlives the object, so its deletion can be checked afterwards.
  std::shared_ptr<bool> alive = mAlive;
  if (listener) listener->OnStateEnd(this, GetState());
  // The listener may have deleted the object.
  if (!*alive) return;
  TState next = mStates ? mStates->queued : TState();
  // With nothing queued the state loops from frame 0; otherwise the queued state starts at once.
  if (next.IsEmpty())
    SetFrame(0);
  else
    SetOwnState(next, true, nullptr);
  // The depth counts nested run ends through SetFrame and SetOwnState and unwinds only while the
  // object lives.
  if (*alive) --mRunEndDepth;
}

bool GVObject::EnsureTask() {
  if (mTask) return true;
  // A task needs a draw list, whose host adopts it, and states to step through.
  if (mDrawLists.empty() || !mStates) return false;
  GVState* s = GetCurrentStateData();
  // A timer is made only for a listener, a queued state, a state of several entries or started
  // effects. A still single-frame object gets none.
  bool needed = listener || !mStates->queued.IsEmpty() || (s && s->frames.size() > 1) ||
                (mEffects && mEffects->HasStarted());
  if (!needed) return false;
  mTask = new TOnTimerCaller<GVObject>(this, &GVObject::FrameStep, &mTask);
  // Ticks at the current state's delay, or 100 ms without a state; negative delays clamp to 0.
  mTask->SetDelay(uint32_t(std::max(0, s ? s->delay : 100)), true, true, false);
  AdoptTimerTask(mTask, mDrawLists[0]->host);
  return true;
}

void GVObject::SetFrameDelay(int ms) {
  // May create the task. When none is needed, the delay is simply not applied.
  if (mTask || EnsureTask()) mTask->SetDelay(uint32_t(std::max(0, ms)), true, true, false);
}

bool GVObject::FrameStep(TCustomOnTimerCaller*) {
  // Stepping past the last entry ends the run through SetFrame.
  SetFrame(mFramePos + 1);
  return true;
}

// ---- placing ----

bool GVObject::Attach(GVDrawList* list, GVObject* parent, bool startNormal) {
  // Only the object itself is added here; each child is placed through Reattach below.
  AddToDrawList(list, false);
  mParent = parent;
  // Relinked after the parent is set, so linked values compose the new parent's.
  Relink();
  GVEffects::BindAll(mEffects, this);
  GVStates::BindEffects(mStates, this);
  // With states and startNormal, the object enters the normal state at once. Otherwise it keeps
  // its state and only ensures a task and refreshes its values.
  if (mStates && startNormal) {
    SetOwnState(kStateNormal, true, nullptr);
  } else {
    if (!mTask) EnsureTask();
    UpdateData();
  }
  if (mChildren) {
    for (GVObject* c : std::vector<GVObject*>(mChildren->Elements())) {
      GVObject* placed = GVFactory::GetInstance()->Reattach(c, list, this, startNormal);
      if (!placed) mChildren->Remove(c);  // Reattach deleted it
    }
    // After placement the list owns its children.
    mChildren->owning = true;
  }
  return true;
}

void GVObject::AddToDrawList(GVDrawList* list, bool withChildren) {
  if (!list) return;
  if (withChildren && mChildren)
    for (GVObject* c : mChildren->Elements()) c->AddToDrawList(list, true);
  // A list already holding the object is not added twice; children are handled first either way.
  if (std::find(mDrawLists.begin(), mDrawLists.end(), list) != mDrawLists.end()) return;
  mDrawLists.push_back(list);
  list->Insert(this);
}

void GVObject::RemoveFromDrawList(GVDrawList* list, bool withChildren) {
  if (!list) return;
  if (withChildren && mChildren)
    for (GVObject* c : mChildren->Elements()) c->RemoveFromDrawList(list, true);
  auto it = std::find(mDrawLists.begin(), mDrawLists.end(), list);
  if (it == mDrawLists.end()) return;
  mDrawLists.erase(it);
  list->Remove(this);
}

// ---- display values ----

bool GVObject::NeedsUpdate() const {
  GVState* s = GetCurrentStateData();
  // Any changed flag counts: own, loaded, effective, linked, own-total, the current state's, or
  // the parent's.
  return changed || mLoaded.changed || mEffective.changed || mLinked.changed || mOwnTotalChanged ||
         (s && s->changed) || (mParent && mParent->changed);
}

void GVObject::UpdateData() {
  GVObject* top = this;
  while (top->mParent && top->mParent->NeedsUpdate()) top = top->mParent;
  top->UpdateSelf();
  // The ancestor's pass reaches only children whose own or effective values
  // changed; a change of this object's state alone is caught here.
  if (top != this && NeedsUpdate()) UpdateSelf();
}

void GVObject::ComposeOwnTotal() {
  CopyValuesTo(mOwnTotal);
  // Recomputed from the values themselves on every change, never by
  // applying differences, so flips, a zero alpha or a zero scale above do
  // not stick in the children. A link-3 object takes the ancestors' part
  // too, though only to pass it on: its own effective values get it through
  // its parent's.
  if (mParent && ReceivesPushes()) mOwnTotal.Compose(mParent->mOwnTotal);
}

void GVObject::UpdateSelf() {
  float oldZ = mEffective.deltaZ;
  // Own values, a pushed own total or a changed parent mean the children that receive pushes must
  // recompose.
  bool ownChanged = changed || mOwnTotalChanged || (mParent && mParent->changed);
  ComposeOwnTotal();
  if (mChildren && ownChanged)
    for (GVObject* c : mChildren->Elements())
      if (c->ReceivesPushes()) {
        c->mOwnTotalChanged = true;
        c->mEffective.changed = 1;
      }
  GVState* s = GetCurrentStateData();
  // A changed state marks link-3 children, which compose this object's effective values; the
  // state's flag is then cleared.
  if (s && s->changed) {
    if (mChildren)
      for (GVObject* c : mChildren->Elements())
        if (c->link >= 3) c->mEffective.changed = 1;
    s->changed = 0;
  }
  // Link-3 children of a parent follow the parent's effective values rather than the own-total
  // chain.
  const bool followsEffective = link >= 3 && mParent;
  // The parent's effective values carry the ancestors' own values, so a
  // link-3 object starts from its own alone.
  if (followsEffective)
    CopyValuesTo(mEffective);
  else
    mOwnTotal.CopyValuesTo(mEffective);
  if (s) mEffective.Compose(*s);
  if (mLoaded.changed || mLinked.changed) Relink();
  if (followsEffective) {
    mEffective.Compose(mLoaded);
    mEffective.Compose(mParent->mEffective);
  } else {
    mEffective.Compose(mLinked);
  }
  // When depth changes, each draw list is given the old depth so it can reorder the object.
  if (mEffective.deltaZ != oldZ)
    for (GVDrawList* l : mDrawLists) l->Move(this, oldZ);
  if (mEffects) mEffects->OnData(mEffective);
  // Cleared before the children run, so their NeedsUpdate no longer sees this parent as changed.
  // What they need was already pushed as flags above.
  mEffective.changed = 0;
  changed = 0;
  mOwnTotalChanged = false;
  if (mChildren) {
    for (GVObject* c : mChildren->Elements()) {
      // Link-3 children always re-run, since they compose this object's fresh effective values.
      if (c->link >= 3) c->mEffective.changed = 1;
      if (c->changed || c->mEffective.changed || c->mOwnTotalChanged) c->UpdateSelf();
    }
  }
  UpdateTransform(nullptr);
}

void GVObject::Relink() {
  mLoaded.CopyValuesTo(mLinked);
  // Link 2 and above chain the parent's linked values; link 0 or 1 uses only its own loaded
  // values.
  if (mParent && link > 1) mLinked.Compose(mParent->mLinked);
  mLoaded.changed = 0;
  mLinked.changed = 0;
  if (mChildren)
    for (GVObject* c : mChildren->Elements()) {
      // Children of link 2 and above must refresh after their parent's linked values change.
      if (c->link >= 2) c->mEffective.changed = 1;
      if (c->link > 1) c->mLinked.changed = 1;
    }
}

void GVObject::UpdateTransform(GVFrame* frame) {
  // The spec is created lazily with the blend unset, even when there is no frame to fill it from.
  if (!mTransform) {
    mTransform.reset(new TDrawSpec);
    mTransform->blend = TDrawSpec::kBlendUnset;
  }
  if (!frame) frame = GetCurrentFrame();
  // Without a frame the previous spec is left as it was.
  if (!frame) return;
  TDrawSpec& spec = *mTransform;
  spec.alpha = mEffective.alpha;
  spec.blend = mEffective.blend;
  spec.src = TRect(frame->left, frame->top, frame->right, frame->bottom);
  bool flipH = mEffective.flags & kFlipH, flipV = mEffective.flags & kFlipV;
  // Flipped axes register from the right or bottom offset instead, truncated to whole pixels.
  float regX = float(int(flipH ? frame->rightOffset : frame->regX));
  float regY = float(int(flipV ? frame->bottomOffset : frame->regY));
  spec.matrix.SetIdentity();
  // The matrix translates to the object's position and scales; rotation comes last, about the
  // registration point.
  spec.matrix.Translate(mEffective.deltaX, mEffective.deltaY);
  spec.matrix.Scale(mEffective.scaling);
  spec.point = TVec2(regX, regY);
  if (mEffective.rotate != 0) spec.matrix.Rotate(mEffective.rotate);
  spec.flags = TDrawSpec::kLeftOrigin | TDrawSpec::kOriginPoint | (flipV ? TDrawSpec::kFlipV : 0) |
               (flipH ? TDrawSpec::kFlipH : 0);
}

GVRectF GVObject::GetFrameRect(GVFrame* frame) {
  if (!frame) frame = GetCurrentFrame();
  if (!mTransform) UpdateTransform(frame);
  GVRectF r;
  // The rectangle starts at the matrix translation and ignores rotation. At (100, 50), a 40x20
  // frame at scale 2 gives 100 to 180 by 50 to 90.
  r.left = mTransform->matrix.Tx();
  r.top = mTransform->matrix.Ty();
  if (frame) {
    r.right = r.left + frame->Width() * mEffective.scaling;
    r.bottom = r.top + frame->Height() * mEffective.scaling;
  } else {
    r.right = r.left;
    r.bottom = r.top;
  }
  return r;
}

void GVObject::DrawFrame(TDrawSpec& spec, GVFrame* frame) {
  GVTexture* t = mTextures ? mTextures->Get(frame->image) : nullptr;
  if (!t || !t->texture) return;
  // An object drawn fainter than a player can see (the shooting range's
  // walls, which only take bullet holes; a ship's clear hit area; a fade
  // left at its end) would cost a whole blit for nothing. What it puts on
  // the screen is at most its alpha times its frame's most opaque pixel.
  TDrawSpec seen = spec;
  // Example: alpha 0.5 with a frame whose most opaque pixel is 0 gives alpha 0, so the renderer's
  // faintness test can skip the draw.
  seen.alpha *= float(frame->MostOpaque(t->texture)) / 255;
  if (!TRenderer::IsFaint(seen, kUnseenSteps)) t->texture->Draw(spec);
}

void GVObject::Draw(const TRect& clip) {
  // Objects without states, or hidden objects, draw nothing.
  if (!mStates || !mEffective.visible) return;
  GVFrame* f = GetCurrentFrame();
  if (!f) return;
  if (!mTransform) UpdateTransform(f);
  TDrawSpec spec = *mTransform;
  GVRectF r = GetFrameRect(f);
  bool meets = r.right >= clip.left && r.bottom >= clip.top && clip.right >= r.left && clip.bottom >= r.top;
  // A rotated object skips the clip test, since its rectangle ignores rotation.
  if (!meets && mEffective.rotate == 0) return;
  // Shifts into the clip's coordinates.
  spec.matrix.Translate(float(-clip.left), float(-clip.top));
  // Effects may veto the draw before it happens.
  if (mEffects && !mEffects->PreDraw(spec)) return;
  DrawFrame(spec, f);
  if (mEffects) mEffects->PostDraw(spec);
}

bool GVObject::HitTestSelf(const TPoint& p) {
  if (!mEffective.visible || !mHitTester) return false;
  GVFrame* f = GetCurrentFrame();
  if (!f) return false;
  GVRectF r = GetFrameRect(f);
  const TDrawSpec& spec = *mTransform;
  // The registration point is the frame's pixel drawn at the object's
  // position, and the one it turns and scales about.
  TVec2 local = spec.matrix.Inverse().Transform(p) + spec.point;
  // Centre-registered frames are tested against the on-screen rectangle; other kinds use
  // frame-pixel local coordinates.
  if (f->centering == GVTexture::kCenter) {
    float w = r.right - r.left, h = r.bottom - r.top;
    float dx = p.x - r.left, dy = p.y - r.top;
    if (!(dx >= 0 && dx < w && dy >= 0 && dy < h)) return false;
  } else {
    // Local coordinates are frame pixels, so they are compared with the
    // frame's own size, whatever the object's scale.
    float w = float(f->Width()), h = float(f->Height());
    if (!(local.x >= 0 && local.x < w && local.y >= 0 && local.y < h)) return false;
    // Flips mirror the point back into the texture's own orientation.
    if (mEffective.flags & kFlipH) local.x = w - local.x;
    if (mEffective.flags & kFlipV) local.y = h - local.y;
  }
  // The tester decides on the frame pixel under the point.
  return mHitTester->HitTest(int(local.x), int(local.y), f);
}

GVObject* GVObject::FindObjectAt(int depth, const TPoint& p) {
  // The object wins over its children, and children are tried in list order. Depth 0 tests the
  // object alone; each level below uses one less.
  if (HitTestSelf(p)) return this;
  if (!mChildren || depth == 0) return nullptr;
  for (GVObject* c : mChildren->Elements())
    if (GVObject* hit = c->FindObjectAt(depth - 1, p)) return hit;
  return nullptr;
}
