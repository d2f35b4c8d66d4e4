/*
 * Builds the window where the player picks a destination world, and runs its locations and their
 * buttons. On init the selection collects the numbered location children and deletes any that lack
 * a button or world picture. It also drops the current world and worlds whose registry value is 0.
 * For a world at value 1 it plays the unlock effect at the location's button centre, then stores
 * 2. A button's state change sets its parent location's highlight. The highlight shows the
 * location's animation at once and steers the picture's alpha one fade step per UpdateWorldImages
 * call. Particles hang under mSpriteRoot and are drawn through DrawObjects, the callback this
 * window registers as the wrapper's client.
 */
#include "GTravelSelection.h"

#include <algorithm>

#include "game/OGame.h"
#include "game/OGameConfig.h"
#include "sdk/TImage.h"
#include "sdk/TModalWindow.h"
#include "sdk/TRenderer.h"
#include "sdk/TReport.h"
#include "sdk/TWindowStyle.h"
#include "sdk/TXmlNode.h"
#include "tools/magic/OMagicRegistry.h"
#include "visual/GBaseInterpolator.h"
#include "visual/GVObjectWrapper.h"
#include "visual/GVXmlLoaders.h"
#include "visual/LuaUtils.h"

namespace {
// World id that RemoveHomeLocation looks for.
const char* const kHome = "home";

// Detached from its parent before the delete, so the parent does not keep a pointer to the freed
// window.
void DeleteSelectionWindow(TWindow* w) {
  if (w->GetParent()) w->GetParent()->OrphanChild(w);
  delete w;
}
}  // namespace

// ---- location ----

void GTravelLocation::PostChildrenInit(TWindowStyle& style) {
  mButton = WindowCast<GTravelButton>(GetChildWindow("button"));
  mAnim = WindowCast<GVLuaObject>(GetChildWindow("anim"));
  // The picture's child name depends on the style's "ind": ind 2 gives "world_img2", and a style
  // without it gives "world_img0".
  mWorldImage = WindowCast<TImage>(GetChildWindow(str::format("world_img%d", style.GetInt("ind", 0))));
  mWorldId = style.GetString("world_id", "");
  mHighlighted = false;
  // The picture starts fully transparent and only fades in while highlighted.
  if (mWorldImage) mWorldImage->SetAlpha(0);
  // The animation stays hidden until highlighted; the changed flag makes the visual pick up the
  // new visibility.
  if (mAnim && mAnim->GetObject()) {
    mAnim->GetObject()->visible = 0;
    mAnim->GetObject()->changed = 1;
  }
  if (mButton) {
    // Centre of the button in its window-rect coordinates, with integer halving: left 10 and right
    // 21 give 10 + 11 / 2 = 15. The unlock effect is placed there.
    TRect r = mButton->GetWindowRect();
    mCentreX = r.left + (r.right - r.left) / 2;
    mCentreY = r.top + (r.bottom - r.top) / 2;
  }
  TWindow::PostChildrenInit(style);
}

void GTravelLocation::SetHighlighted(bool highlighted) {
  mHighlighted = highlighted;
  if (mAnim && mAnim->GetObject()) {
    mAnim->GetObject()->visible = highlighted ? 1 : 0;
    mAnim->GetObject()->changed = 1;
  }
}

// Once alpha sits at 1 while highlighted, or at 0 otherwise, the value comes back unchanged, so
// calling this every tick is harmless.
float GTravelLocation::NextWorldAlpha(float alpha, bool highlighted) {
  // Steps of 0.05 and 0.1 do not add up exactly in floats; the last step
  // lands on the end, so the fades take exactly 20 and 10 ticks.
  if (highlighted && alpha < 1) {
    float a = alpha + 0.05f;
    return a > 0.999f ? 1.0f : a;
  }
  if (!highlighted && alpha > 0) {
    float a = alpha - 0.1f;
    return a < 0.001f ? 0.0f : a;
  }
  return alpha;
}

void GTravelLocation::UpdateWorldImage() {
  // A location without a picture has nothing to fade.
  if (mWorldImage) mWorldImage->SetAlpha(NextWorldAlpha(mWorldImage->GetAlpha(), mHighlighted));
}

// ---- button ----

void GTravelButton::StateUpdate(int state, int arg) {
  // The platform's plain state takes the highlight away and its mouse-over
  // state gives it; a press changes nothing.
  if (GTravelLocation* location = WindowCast<GTravelLocation>(GetParent())) {
    if (state == kNormal) location->SetHighlighted(false);
    if (state == kHover) location->SetHighlighted(true);
  }
  // The base button update runs for every state, after the highlight is set.
  GButton::StateUpdate(state, arg);
}

// ---- selection ----

GTravelSelection::~GTravelSelection() {
  // Clears the wrapper's pointer back to this window, so it cannot call DrawObjects on a destroyed
  // selection.
  if (mWrapper) mWrapper->client = nullptr;
  // Every particle system is told it is done before the sprites are removed from the root. The
  // interpolators are owned here and deleted last.
  for (TFxSpriteRef& sprite : mParticles) sprite->GetParticleSystem()->SetDone();
  if (mSpriteRoot) mSpriteRoot->RemoveChildren();
  for (GBaseInterpolator* ip : mInterpolators) delete ip;
}

void GTravelSelection::PostChildrenInit(TWindowStyle& style) {
  // The root sprite must exist before either particle loader runs, since both attach their sprites
  // under it.
  mSpriteRoot = TSprite::Create(0);
  mWrapper = WindowCast<GVObjectWrapper>(GetChildWindow("visual_object_wrapper"));
  if (mWrapper) mWrapper->client = this;
  str kind = style.GetString("config", "");
  TXmlNode* navigator = OGameConfig::GetInstance()->GetGameScreenChild("navigator");
  // A missing navigator node or an invalid kind name leaves config null. Locations are still
  // filtered, but no unlock or ambient effect loads.
  TXmlNode* kindNode = navigator && TXmlNode::IsValidName(kind) ? navigator->GetChild(kind) : nullptr;
  TXmlNode* config = kindNode ? kindNode->GetChild("travel_selection") : nullptr;

  // Children are looked up as "loc0" to "loc<count-1>"; a count of 0 or less gives no locations.
  int count = style.GetInt("num_locations", 0);
  for (int i = 0; i < count; ++i) {
    str name = str::format("loc%d", i);
    TWindow* child = GetChildWindow(name);
    GTravelLocation* location = WindowCast<GTravelLocation>(child);
    if (location && location->IsComplete()) {
      mLocations.push_back(location);
      continue;
    }
    // Without its button or picture a location cannot be chosen or shown;
    // it leaves, so it cannot be offered past the rules below either.
    Report("travel selection: \"%s\" is %s; that destination is skipped", name.c_str(),
           !child      ? "missing"
           : !location ? "not a GTravelLocation"
                       : "without its \"button\" or world picture");
    // Only an incomplete GTravelLocation is deleted; a child of another class stays in the tree
    // and is simply not offered.
    if (location) DeleteSelectionWindow(location);
  }

  str current = OGame::GetInstance()->GetCurrentWorldId();
  OMagicRegistry* registry = OMagicRegistry::GetInstance();
  TXmlNode* unlock = config ? config->GetChild("unlock_world_effect") : nullptr;
  // The index advances only when a location is kept, because RemoveLocation shifts the next one
  // into slot i. With [A, B, C] and A removed, B is checked next at index 0.
  for (size_t i = 0; i < mLocations.size();) {
    GTravelLocation* location = mLocations[i];
    str world = location->GetWorldId();
    int value = registry->GetValue(world);
    // The world the player is in, and any world whose registry value is 0, are removed from the
    // window.
    if (world == current || value == 0) {
      RemoveLocation(i);
      continue;
    }
    // Value 1 marks a world shown for the first time since its unlock. The effect is built from a
    // one-off "fx" node with the config's file and the button centre as x and y, through the same
    // loader as the config's effects.
    if (value == 1) {
      if (unlock) {
        TXmlNode fx("fx");
        fx.SetAttribute("file", unlock->GetAttribute("file"));
        fx.SetAttribute("x", str::format("%d", location->GetCentreX()));
        fx.SetAttribute("y", str::format("%d", location->GetCentreY()));
        LoadParticleFromXml(&fx, mParticles, mInterpolators, mSpriteRoot);
      }
      // Stored as 2 even without an unlock node, so the effect can play at most once per world.
      registry->SetValue(world, 2);
    }
    ++i;
  }
  // Ambient effects need both particles turned on and a travel_selection node.
  if (OGameConfig::GetInstance()->AreParticlesEnabled() && config)
    LoadParticlesFromXml(config->GetChild("effects"), mParticles, mInterpolators, mSpriteRoot);
  TWindow::PostChildrenInit(style);
}

// Erased from the list before the delete, so mLocations never holds the freed pointer.
void GTravelSelection::RemoveLocation(size_t index) {
  GTravelLocation* location = mLocations[index];
  mLocations.erase(mLocations.begin() + index);
  DeleteSelectionWindow(location);
}

// Removes only the first location whose world id is "home"; with none, nothing changes.
void GTravelSelection::RemoveHomeLocation() {
  for (size_t i = 0; i < mLocations.size(); ++i) {
    if (mLocations[i]->GetWorldId() == kHome) {
      RemoveLocation(i);
      return;
    }
  }
}

void GTravelSelection::UpdateWorldImages() {
  for (GTravelLocation* location : mLocations) location->UpdateWorldImage();
}

TButton* GTravelSelection::GetStayButton() {
  // The predicate is true for locations and their buttons, the windows not counted as the way
  // back.
  return TModalWindow::OnlyShownButton(this, [](const TWindow* w) {
    return w->IsKindOf(GTravelLocation::ClassId()) || w->IsKindOf(GTravelButton::ClassId());
  });
}

void GTravelSelection::DrawObjects(TWindow* wrapper) {
  T2dScope pass;
  mSpriteRoot->Draw(TDrawSpec());
}
