/*
 * Builds caption and chalk-mark items from a scene's XML and keeps each linked to one item mask
 * taken from its owner's masks manager. The link is made when the caption item is built and each
 * time the chalk mark builds its object, and it is cut by Unlink in Detach and the destructor. The
 * chalk mark keeps its position in the items registry as states 0 (x) and 1 (y). It reads them
 * when created and writes them once, on the click that draws it.
 */
#include "OCaptionItem.h"

#include "game/GMasksManager.h"
#include "game/GMousePointer.h"
#include "game/OItemMask.h"
#include "game/OMousePointerManager.h"
#include "items/IItemsManager.h"
#include "items/OItemsRegistry.h"
#include "rules/actions/IAction.h"
#include "rules/actions/OActionFactory.h"
#include "sdk/TXmlNode.h"

namespace {
GMasksManager* CaptionMasks(IItemsManager* owner) {
  return owner ? owner->GetMasksManager() : nullptr;
}

str MaskName(TXmlNode* node) {
  TXmlNode* mask = node->GetChild("scene_mask");
  return mask ? mask->GetAttribute("name") : str();
}

// Clears the mask's item only while it still names this item, so a mask already handed to another
// item keeps that one. The pointer is dropped in every case.
void Unlink(OItemMask*& mask, IItem* item) {
  if (mask && mask->GetItem() == item) mask->SetItem(nullptr);
  mask = nullptr;
}
}  // namespace

// ---- caption ----

OCaptionItem::OCaptionItem(const str& name, IItemsManager* owner, const str& maskName)
    : OItem(name, owner, str(), str()), mMask(FindItemMask(CaptionMasks(owner), maskName)) {
  if (mMask) mMask->SetItem(this);
}

OCaptionItem::~OCaptionItem() {
  Unlink(mMask, this);
}

IItem* OCaptionItem::CreateForScene(const str& name, TXmlNode* node, IItemsManager* owner) {
  if (!node) return nullptr;
  OCaptionItem* item = new OCaptionItem(name, owner, MaskName(node));
  item->SetCaptionKey(node->GetAttribute("caption"));
  return item;
}

bool OCaptionItem::IsKindOf(int32_t typeId) const {
  return typeId == ItemTypeId::OCaptionItem || OItem::IsKindOf(typeId);
}

void OCaptionItem::Detach() {
  Unlink(mMask, this);
}

// ---- chalk mark ----

OChalkMarkItem::~OChalkMarkItem() {
  Unlink(mMask, this);
  delete mMarkPutAction;
}

IItem* OChalkMarkItem::CreateForScene(const str& name, TXmlNode* node, IItemsManager* owner) {
  if (!node) return nullptr;
  TXmlNode* gvobject = node->GetChild("gvobject");
  // The object's content and name come from the "gvobject" child. Without that child both are
  // empty strings.
  OChalkMarkItem* item = new OChalkMarkItem(name, owner, gvobject ? gvobject->GetContent() : str(),
                                            gvobject ? gvobject->GetAttribute("name") : str());
  item->mMaskName = MaskName(node);
  item->SetCaptionKey(node->GetAttribute("caption"));
  if (TXmlNode* action = node->GetChild("mark_put_action"))
    item->mMarkPutAction = OActionFactory::CreateAction(action, CaptionMasks(owner));
  if (TXmlNode* chalk = node->GetChild("chalk_item")) item->mChalkItem = chalk->GetAttribute("name");
  // Marked only with a whole position: a record cut short is no mark.
  OItemsRegistry* registry = OItemsRegistry::GetInstance();
  // Because of the short circuit, y is read only once x was found. A record that holds only x
  // leaves the spot unmarked.
  item->mMarked = registry->GetState(name, 0, &item->mMarkX) && registry->GetState(name, 1, &item->mMarkY);
  return item;
}

bool OChalkMarkItem::IsKindOf(int32_t typeId) const {
  return typeId == ItemTypeId::OChalkMarkItem || OItem::IsKindOf(typeId);
}

void OChalkMarkItem::CreateObject() {
  IItem::CreateObject();
  if (mObject) {
    // Hidden until marked. Once marked, it is moved by the stored mark position, for example 312
    // and 207 from a click there.
    mObject->visible = mMarked ? 1 : 0;
    mObject->deltaX = float(mMarkX);
    mObject->deltaY = float(mMarkY);
    mObject->changed = 1;
  }
  // The old mask is unlinked before the stored name is looked up again, so a mask from an earlier
  // build of the scene no longer names this item.
  Unlink(mMask, this);
  mMask = FindItemMask(CaptionMasks(mOwner), mMaskName);
  if (mMask) mMask->SetItem(this);
}

void OChalkMarkItem::OnMaskEnter(IMask* mask) {
  ShowCaption();
  // Once marked there is nothing more to do here: the pointer stays plain.
  if (GMousePointer* pointer = GMousePointer::PeekInstance())
    pointer->SetSceneMode(mMarked ? 0 : SceneModeOf("eye"));
}

void OChalkMarkItem::OnMaskLeave(IMask* mask) {
  if (GMousePointer* pointer = GMousePointer::PeekInstance()) pointer->SetSceneMode(0);
  HideCaption();
}

bool OChalkMarkItem::OnMaskClick(IMask* mask) {
  if (mMarked) return true;
  GMousePointer* pointer = GMousePointer::PeekInstance();
  OMousePointerManager* manager = pointer ? pointer->GetManager() : nullptr;
  IItem* held = manager ? manager->GetHeldItem() : nullptr;
  // A click without the named chalk in hand, or with no pointer manager at all, is still reported
  // as handled and changes nothing.
  if (!held || held->GetName() != mChalkItem) return true;
  mMarkX = manager->GetX();
  mMarkY = manager->GetY();
  // Written in the same order, x then y, that CreateForScene reads back.
  OItemsRegistry::GetInstance()->SetStates(mName, {mMarkX, mMarkY});
  mMarked = true;
  if (GMousePointer* pointer = GMousePointer::PeekInstance()) pointer->SetSceneMode(0);
  if (mMarkPutAction) mMarkPutAction->Execute();
  return true;
}

void OChalkMarkItem::Detach() {
  Unlink(mMask, this);
}
