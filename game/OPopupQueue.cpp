#include "OPopupQueue.h"

#include "game/GPopup.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TStringTable.h"
#include "visual/LuaUtils.h"

namespace {
const char* const kScript = "scripts/popup.lua";

void Detach(TWindow* w) {
  if (TWindow* parent = w->GetParent()) parent->OrphanChild(w);
}
}  // namespace

OPopupQueue* OPopupQueue::sInstance = nullptr;

OPopupQueue* OPopupQueue::GetInstance() {
  if (!sInstance) sInstance = new OPopupQueue();
  return sInstance;
}

bool OPopupQueue::HasInstance() {
  return sInstance != nullptr;
}

void OPopupQueue::DeleteInstance() {
  delete sInstance;
  sInstance = nullptr;
}

OPopupQueue::OPopupQueue() : mPopup(CreatePopupWindow()) {
  if (mPopup)
    mPopup->Setup();
  else
    Report("%s: no window \"popup\" of type \"GPopup\"; messages to the player are not shown", kScript);
}

OPopupQueue::~OPopupQueue() {
  if (mPopup) {
    Detach(mPopup);
    delete mPopup;
  }
}

GPopup* OPopupQueue::CreatePopupWindow() {
  return LoadWindowFromScript<GPopup>(kScript, "popup");
}

void OPopupQueue::Push(const str& text, Scope scope) {
  // The same words said of the game and of a place are kept as long as
  // the game-wide one would be.
  auto merge = [scope](Notice& notice) {
    if (scope == kGameWide) notice.scope = kGameWide;
  };
  if (mPopup && mPopup->GetState() == GPopup::kShown && mShown.text == text) {
    mPopup->SetTickCount(0);
    merge(mShown);
    return;
  }
  for (Notice& notice : mPending)
    if (notice.text == text) {
      merge(notice);
      return;
    }
  mPending.push_back({text, scope});
}

void OPopupQueue::PushString(const char* key, const char* fallback, Scope scope) {
  TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
  Push(strings->GetStringOr(key, fallback), scope);
}

void OPopupQueue::LeavePlace() {
  for (auto it = mPending.begin(); it != mPending.end();)
    it = it->scope == kAboutPlace ? mPending.erase(it) : it + 1;
  if (mPopup && mPopup->GetState() == GPopup::kShown && mShown.scope == kAboutPlace) Hide();
}

void OPopupQueue::LeaveGame() {
  mPending.clear();
  if (mPopup && mPopup->GetState() == GPopup::kShown) Hide();
}

void OPopupQueue::Hide() {
  mPopup->SetState(GPopup::kHidden);
  mPopup->SetTickCount(0);
  Detach(mPopup);
}

std::deque<str> OPopupQueue::GetPending() const {
  std::deque<str> texts;
  for (const Notice& notice : mPending) texts.push_back(notice.text);
  return texts;
}

void OPopupQueue::Update() {
  // Without a popup window the texts are still taken, one per update, so
  // the list cannot grow without end.
  if (!mPopup) {
    if (!mPending.empty()) mPending.pop_front();
    return;
  }
  if (mCovered) {
    if (mPopup->GetState() == GPopup::kShown) {
      // Counted once, by the update that took it: the cover came later in
      // that same heartbeat (an effect started by the scene's step) or
      // right after it, so the words were at most one frame up. They were
      // never readable, and are not lost. By its own count: one said again
      // starts its ticks afresh, though it has long been read.
      if (mShownUpdates <= 1) mPending.push_front(mShown);
      Hide();
    }
    return;
  }
  if (!mPending.empty() && mPopup->GetState() == GPopup::kHidden) {
    mShown = mPending.front();
    mPopup->SetText(mShown.text);
    Detach(mPopup);
    if (mLayer) mLayer->AdoptChild(mPopup);
    mPending.pop_front();
    mPopup->SetState(GPopup::kShown);
    mPopup->SetTickCount(0);
    mShownUpdates = 0;
  }
  if (mPopup->GetState() == GPopup::kShown) {
    mPopup->SetTickCount(mPopup->GetTickCount() + 1);
    ++mShownUpdates;
    if (mPopup->GetTickCount() > mPopup->GetStayTicks()) Hide();
  }
}

void OPopupQueue::SetParentLayer(TWindow* layer) {
  mLayer = layer;
  // By its state, not its parent: a scene that goes gives null first, and
  // the popup it let go must still reach the next scene's layer.
  if (mPopup && mPopup->GetState() == GPopup::kShown) {
    Detach(mPopup);
    if (layer) layer->AdoptChild(mPopup);
  }
}
