// The scene base's fades and pauses, the full-screen scene's click road and
// pause, the inventory scene's panel, and the plain background.

#include <memory>

#include "game/GFullScreenGameScene.h"
#include "game/GInventoryGameScene.h"
#include "game/GMasksManager.h"
#include "game/GMiniGameScene.h"
#include "game/GSceneCaption.h"
#include "game/IMask.h"
#include "game/ODropZone.h"
#include "game/ODropZoneSet.h"
#include "game/OItemMask.h"
#include "game/OMask.h"
#include "game/OMousePointerManager.h"
#include "game/OSimpleBackground.h"
#include "game/SceneTestUtil.h"
#include "items/ODialogItem.h"
#include "items/OItem.h"
#include "items/OItemFactory.h"
#include "items/OItemsManager.h"
#include "rules/actions/IAction.h"
#include "rules/actions/OActionFactory.h"
#include "rules/actions/OEffect.h"
#include "rules/hints/OSimpleHint.h"
#include "sdk/TImage.h"
#include "sdk/TTexture.h"
#include "sdk/TWindowStyle.h"
#include "tools/GFrontItemHolder.h"
#include "tools/panel/GGamePanel.h"
#include "tools/panel/GInventory.h"

namespace {

// Every test runs on SceneFixture unchanged; the expectations below lean on its setup, such as the
// current scene id starting as living_room, hall being a known scene, and Sent reporting the
// messages a scene has posted.
class SceneTest : public SceneFixture {};

// An item that records where it was sent.
class HandItem : public OItem {
 public:
  // Built with a null second argument and empty strings, so the item has no data of its own; only
  // the overrides below give it behaviour.
  explicit HandItem(const str& name) : OItem(name, nullptr, "", "") {}
  void OnStateChange(GVObject*, TState, TState&) override {}
  void OnStateEnd(GVObject*, TState) override {}
  bool IsInScene() const override { return false; }
  bool IsInInventory() const override { return false; }
  // Always reports itself on the pointer and never in the scene or inventory, whatever has
  // happened to it.
  bool IsOnPointer() const override { return true; }
  bool OnMaskClick(IMask*) override { return false; }
  void ReleaseMask() override {}
  void Detach() override {}
  void SaveState() override {}
  // Each MoveTo call appends its place and a semicolon, so a click that moves the item twice
  // leaves for example "dropped;pointer;", in call order.
  void MoveToScene() override { moves += "scene;"; }
  void MoveToDropped() override { moves += "dropped;"; }
  void MoveToPointer() override { moves += "pointer;"; }
  bool CanBeDropped() const override { return droppable; }
  str moves;
  // Read by CanBeDropped; it starts true and no test here changes it.
  bool droppable = true;
};

// A scene with its masks and items managers and an empty drop-zone set, as
// the builder leaves it, and a pointer holding `held`.
struct HandScene {
  // Declared first, so the scene is fully built before the constructor body below adds managers to
  // it.
  GFullScreenGameScene scene;
  OMousePointerManager* pointer;
  explicit HandScene(IItem* held, bool hints) {
    scene.SetMasksManager(new GMasksManager(&scene));
    // The background layer adopts the masks manager so it sits in the scene's window tree.
    scene.GetBackgroundLayer()->AdoptChild(scene.GetMasksManager());
    scene.SetItemsManager(new OItemsManager(&scene));
    scene.SetDropZoneSet(new ODropZoneSet(scene.GetMasksManager(), scene.GetItemsManager()));
    // Only "lamp" belongs to this scene; a held lamp counts as the scene's own item, any other
    // name as foreign.
    scene.SetItemNames(new std::vector<str>{"lamp"});
    scene.SetDropZoneHints(hints);
    TWindowStyle style;
    // The pointer singleton is initialised with a default style before its manager is fetched, and
    // the same manager is kept in `pointer` for the checks.
    GMousePointer::GetInstance()->Init(style);
    pointer = GMousePointer::GetInstance()->GetManager();
    pointer->HoldItem(held);
    // Left active rather than fading in, so clicks reach the scene at once unless a test pauses
    // it.
    scene.SetState(GScene::kActive);
  }
};

// Counts each Execute through a pointer to a counter the test owns; SetOwner is ignored.
struct SceneCountingAction : IAction {
  int* runs;
  explicit SceneCountingAction(int* r) : runs(r) {}
  void Execute() override { ++*runs; }
  void SetOwner(GMasksManager*) override {}
};

// Alpha falls by 1/35 each update, starting at 1: after 34 updates it is 1 - 34/35 = 1/35, and the
// 35th brings it to 0, makes the scene active, unpauses it and posts the enter message with the
// scene id, not before.
TEST_F(SceneTest, FadeInTakes35TicksAndEntersOnTheLast) {
  GScene scene;
  scene.SetState(GScene::kFadeIn);
  EXPECT_TRUE(scene.IsPaused());
  EXPECT_FLOAT_EQ(scene.GetFadeImage()->GetAlpha(), 1);
  for (int i = 0; i < 34; ++i) scene.Update();
  EXPECT_EQ(scene.GetState(), GScene::kFadeIn);
  EXPECT_TRUE(scene.IsPaused());
  EXPECT_FALSE(Sent("scene_enter living_room"));
  EXPECT_NEAR(scene.GetFadeImage()->GetAlpha(), 1.0 / 35, 1e-6);
  scene.Update();
  EXPECT_EQ(scene.GetState(), GScene::kActive);
  EXPECT_FALSE(scene.IsPaused());
  EXPECT_FLOAT_EQ(scene.GetFadeImage()->GetAlpha(), 0);
  EXPECT_TRUE(Sent("scene_enter living_room"));
}

// Both fade-outs run the fade the other way, 0 up to 1 over 35 updates, but pause as soon as they
// start. A plain fade-out ends in kFadedOut and a scene change ends in kFadedOutScene, and further
// updates leave that state alone.
TEST_F(SceneTest, FadeOutsPauseAtOnceAndEndFadedOut) {
  struct Case {
    int start, end;
  } cases[] = {{GScene::kFadeOutScene, GScene::kFadedOutScene}, {GScene::kFadeOut, GScene::kFadedOut}};
  for (const Case& c : cases) {
    GScene scene;
    // Made active first so each case starts from a playing scene.
    scene.SetState(GScene::kActive);
    scene.SetState(c.start);
    EXPECT_TRUE(scene.IsPaused());
    EXPECT_FLOAT_EQ(scene.GetFadeImage()->GetAlpha(), 0);
    for (int i = 0; i < 34; ++i) scene.Update();
    EXPECT_EQ(scene.GetState(), c.start);
    scene.Update();
    EXPECT_EQ(scene.GetState(), c.end);
    EXPECT_FLOAT_EQ(scene.GetFadeImage()->GetAlpha(), 1);
    EXPECT_TRUE(scene.IsPaused());
    // Faded out is where the fade stops.
    scene.Update();
    EXPECT_EQ(scene.GetState(), c.end);
  }
}

// The scene owns exactly three layers, and the top layer comes last, holding the fade image as its
// first child.
TEST_F(SceneTest, LayersPutTheFadeOverEverything) {
  GScene scene;
  const std::vector<TWindow*>& children = scene.GetChildren();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], scene.GetSceneLayer());
  EXPECT_EQ(children[1], scene.GetCaptionLayer());
  EXPECT_EQ(children[2], scene.GetTopLayer());
  EXPECT_EQ(scene.GetTopLayer()->GetChildren().front(), scene.GetFadeImage());
}

// An unknown id leaves both the state and the current scene id unchanged. A known id switches the
// game's current scene id at once, when the fade-out starts, not when it ends.
TEST_F(SceneTest, GoToSceneFadesOutOnlyToAKnownScene) {
  GScene scene;
  scene.SetState(GScene::kActive);
  scene.GoToScene("no_such_scene");
  EXPECT_EQ(scene.GetState(), GScene::kActive);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "living_room");
  scene.GoToScene("hall");
  EXPECT_EQ(scene.GetState(), GScene::kFadeOutScene);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
}

// The full-screen scene counts as paused in dialog mode even though its state is active, and back
// in play mode it depends only on Pause and Resume.
TEST_F(SceneTest, FullScreenSceneCountsAsPausedOutsidePlay) {
  GFullScreenGameScene scene;
  scene.SetMasksManager(new GMasksManager(&scene));
  scene.GetBackgroundLayer()->AdoptChild(scene.GetMasksManager());
  scene.SetState(GScene::kActive);
  EXPECT_FALSE(scene.IsPaused());
  EXPECT_FALSE(scene.GetMasksManager()->IsBlocked());
  scene.SetInteractionMode(GFullScreenGameScene::kDialog);
  EXPECT_TRUE(scene.IsPaused());
  scene.SetInteractionMode(GFullScreenGameScene::kPlay);
  // Pause blocks the masks manager and takes the caption out of its layer; Resume puts the caption
  // back under the caption layer and unblocks the masks.
  scene.Pause();
  EXPECT_TRUE(scene.GetMasksManager()->IsBlocked());
  // The caption leaves its layer while paused and comes back on resume.
  EXPECT_EQ(scene.GetCaption()->GetParent(), nullptr);
  scene.Resume();
  EXPECT_EQ(scene.GetCaption()->GetParent(), scene.GetCaptionLayer());
  EXPECT_FALSE(scene.GetMasksManager()->IsBlocked());
}

// Takes every click inside its square.
struct SquareMask : IMask {
  int clicks = 0;
  SquareMask() : IMask("square") {}
  bool IsActive() override { return true; }
  // The hit area is half-open: x and y from 300 up to 399 inclusive hit, so 400 misses.
  bool HitTest(const TPoint& p) override { return p.x >= 300 && p.x < 400 && p.y >= 300 && p.y < 400; }
  void OnEnter(const TPoint&) override {}
  void OnLeave() override {}
  // The comma expression counts the click, then reports it as taken.
  bool OnClick() override { return ++clicks, true; }
};

TEST_F(SceneTest, ClickWhileBlockedReachesNothing) {
  // Gives jar a guide entry with an object, so the factory can build it.
  AddToGuide("<jar><gvobject name=\"torch\">anim/</gvobject></jar>");
  HandScene hand(nullptr, true);
  GFullScreenGameScene& scene = hand.scene;
  // A jar lying in a zone at (100, 100), a mask at (300, 300).
  IItem* jar = OItemFactory::CreateDropped("jar", scene.GetItemsManager());
  ASSERT_NE(jar, nullptr);
  jar->CreateObject();
  // Moves the jar's object to (100, 100) and flags it changed, so the click at (105, 104) falls on
  // the jar.
  jar->GetObject()->deltaX = 100;
  jar->GetObject()->deltaY = 100;
  jar->GetObject()->changed = 1;
  uint32_t pixel = 0xFF000000;
  // A 1x1 zone named shelf at the origin, holding the jar.
  scene.GetDropZoneSet()->AddZone(
      new ODropZone(TTexture::FromPixels(1, 1, &pixel), 0, 0, "shelf", true, new std::vector<IItem*>{jar}));
  SquareMask* mask = new SquareMask();
  scene.GetMasksManager()->AddMask(mask);
  HandItem* key = new HandItem("key");
  const TPoint onJar(105, 104), onMask(350, 350), elsewhere(600, 500);

  // While paused, every click returns false and reaches nothing: the jar is not picked up, the
  // mask is not clicked, the held key does not move and no hint is queued. The masks manager still
  // records the pointer position.
  scene.Pause();
  EXPECT_FALSE(scene.OnSceneClick(onJar));
  EXPECT_EQ(scene.GetMasksManager()->GetLastPointerPosition().x, onJar.x);
  EXPECT_EQ(hand.pointer->GetHeldItem(), nullptr);
  hand.pointer->HoldItem(key);
  EXPECT_FALSE(scene.OnSceneClick(onMask));
  EXPECT_FALSE(scene.OnSceneClick(elsewhere));
  EXPECT_EQ(mask->clicks, 0);
  EXPECT_EQ(key->moves, "");
  EXPECT_TRUE(OHintsManager::GetInstance()->GetQueue().empty());

  // The same clicks reach each of them once the scene plays again.
  scene.Resume();
  // After Resume the mask takes its click, the key clicked onto empty space goes through
  // MoveToDropped and then MoveToPointer, and once the pointer is emptied a click on the jar puts
  // the jar on the pointer.
  EXPECT_TRUE(scene.OnSceneClick(onMask));
  EXPECT_EQ(mask->clicks, 1);
  scene.OnSceneClick(elsewhere);
  EXPECT_EQ(key->moves, "dropped;pointer;");
  hand.pointer->DeleteHeldItem();
  EXPECT_TRUE(scene.OnSceneClick(onJar));
  EXPECT_EQ(hand.pointer->GetHeldItem(), jar);
  // The held jar is deleted through the pointer so nothing stays held into the next test.
  hand.pointer->DeleteHeldItem();
}

TEST_F(SceneTest, AHeldSceneItemGoesBackIntoTheScene) {
  HandItem* lamp = new HandItem("lamp");
  HandScene hand(lamp, true);
  // The lamp is one of the scene's item names, so a click on empty space sends it back:
  // MoveToScene is called, the pointer empties, the items manager now finds it, no hint is queued,
  // and the click reports false.
  EXPECT_FALSE(hand.scene.OnSceneClick(TPoint(50, 50)));
  EXPECT_EQ(lamp->moves, "scene;");
  EXPECT_EQ(hand.pointer->GetHeldItem(), nullptr);
  EXPECT_EQ(hand.scene.GetItemsManager()->FindItem("lamp"), lamp);
  EXPECT_TRUE(OHintsManager::GetInstance()->GetQueue().empty());
}

TEST_F(SceneTest, WithoutDropZonesAForeignItemStaysHeldAndHintsOnceOnlyWhenEnabled) {
  for (bool hints : {true, false}) {
    // The hints singleton is deleted each pass, so the queue count below belongs to this pass
    // alone.
    OHintsManager::DeleteInstance();
    HandItem* key = new HandItem("key");
    HandScene hand(key, hints);
    // Clicked again before the word shows (the scene fading in): it waits
    // once, not once a click.
    hand.scene.OnSceneClick(TPoint(50, 50));
    hand.scene.OnSceneClick(TPoint(60, 50));
    // The key is not one of the scene's names and the drop-zone set is empty, so it stays held and
    // never moves. Two clicks give one hint when hints are on and none when off, and the one hint
    // carries the text key hint_no_drop_zone.
    EXPECT_EQ(hand.pointer->GetHeldItem(), key);
    EXPECT_EQ(key->moves, "");
    const std::vector<IHint*>& queue = OHintsManager::GetInstance()->GetQueue();
    ASSERT_EQ(queue.size(), hints ? 1u : 0u);
    if (hints) {
      EXPECT_EQ(static_cast<OSimpleHint*>(queue[0])->GetTextKey(), "hint_no_drop_zone");
    }
    hand.pointer->DeleteHeldItem();
  }
}

// The jar belongs to the scene; the key to some other scene.
TEST_F(SceneTest, RestoringAnItemReturnsItWhereverItIsAndTouchesOnlyItsOwnScene) {
  // Both items use the mask jar_mask and a particle script, so only ownership by the scene tells
  // them apart.
  AddToGuide(
      "<jar><gvobject name=\"torch\">anim/</gvobject><scene_mask name=\"jar_mask\"/>"
      "<particles><scene_put file=\"scripts/empty.lua\"/></particles></jar>"
      "<key><gvobject name=\"torch\">anim/</gvobject><scene_mask name=\"jar_mask\"/>"
      "<particles><scene_put file=\"scripts/empty.lua\"/></particles></key>");
  // Reads an item's place from the registry into a value that starts at -1.
  auto place = [](const str& name) {
    int32_t value = -1;
    OItemsRegistry::GetInstance()->GetState(name, 0, &value);
    return value;
  };
  enum Where { kInTheScene, kInTheHand, kGone };
  struct Case {
    const char* name;
    Where where;
  } cases[] = {
      {"jar", kInTheScene}, {"jar", kInTheHand}, {"jar", kGone}, {"key", kInTheHand}, {"key", kGone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.name) + " " + str::format("%d", int(c.where)));
    OItemsRegistry::DeleteInstance();
    HandScene hand(nullptr, true);
    GFullScreenGameScene& scene = hand.scene;
    OItemsManager* items = scene.GetItemsManager();
    // Replaces the builder's names, so the jar belongs here and the key does not.
    scene.SetItemNames(new std::vector<str>{"jar"});
    OItemMask* mask = new OItemMask("jar_mask", new TImage(true), "", scene.GetMasksManager());
    scene.GetMasksManager()->AddMask(mask);
    if (c.where == kInTheScene) {
      IItem* lying = OItemFactory::CreateForScene(c.name, items);
      ASSERT_NE(lying, nullptr);
      lying->CreateObject();
      items->AddItem(lying);
    } else if (c.where == kInTheHand) {
      OItemFactory::CreateForPointer(c.name, items)->CreateObject();
      ASSERT_NE(hand.pointer->GetHeldItem(), nullptr);
    } else {
      // Marks the item as on the pointer in the registry only; no object exists and nothing is
      // held.
      OItemsRegistry::GetInstance()->SetState(c.name, ItemPlace::stPointer);
    }
    std::unique_ptr<TXmlNode> node(new TXmlNode());
    ASSERT_TRUE(node->ParseString(str("<a type='restore_item' item_id='") + c.name + "'/>"));
    // The action is built from XML by the factory, with the scene's masks manager as owner, and
    // run once.
    std::unique_ptr<IAction> restore(OActionFactory::CreateAction(node.get(), scene.GetMasksManager()));
    restore->Execute();

    // In every case the registry ends with the item in the scene, the pointer is empty, and
    // item_scene_return is posted with its name.
    EXPECT_EQ(place(c.name), ItemPlace::stScene);
    EXPECT_EQ(hand.pointer->GetHeldItem(), nullptr);
    EXPECT_TRUE(Sent(str("item_scene_return ") + c.name));
    IItem* returned = items->FindItem(c.name);
    if (str(c.name) == "jar") {
      // Once in the scene, taken by its own mask, with its particle.
      ASSERT_NE(returned, nullptr);
      // The jar is there exactly once, even when it already lay in the scene, its mask holds it,
      // and one effect, its particle, is running.
      EXPECT_EQ(items->GetItems().size(), 1u);
      EXPECT_EQ(mask->GetItem(), returned);
      EXPECT_EQ(scene.GetEffectsList()->size(), 1u);
    } else {
      // The key is not added to this scene: no item, nothing on the mask, and no effect.
      EXPECT_EQ(returned, nullptr);
      EXPECT_EQ(mask->GetItem(), nullptr);
      EXPECT_TRUE(scene.GetEffectsList()->empty());
    }
    // The missions singleton is deleted so the next case starts without it.
    OMissionsManager::DeleteInstance();
  }
}

TEST_F(SceneTest, AHeldItemUsedOnAPlaceFollowsTheCombinationRules) {
  // Over a whole-screen mask of the place's name, with drop-zone hints on:
  // whatever the rule does ends the use before any hint.
  for (const char* place : {"well", "pit", "shelf"}) {
    SCOPED_TRACE(place);
    OHintsManager::DeleteInstance();
    OFlagsRegistry::GetInstance()->SetValue("knocked", "false");
    OFlagsRegistry::GetInstance()->SetValue("after_knock", "false");
    HandItem* key = new HandItem("key");
    HandScene hand(key, true);
    std::vector<uint32_t> pixels(4, 0xFF000000u);
    TImage* image = new TImage();
    image->SetTexture(TTexture::FromPixels(2, 2, pixels.data()));
    hand.scene.GetMasksManager()->AddMask(new OSimpleMask(place, image, "", hand.scene.GetMasksManager()));
    hand.scene.OnSceneClick(TPoint(1, 1));
    str name = place;
    bool acted = name == "well";
    // Only the well's rule sets knocked and after_knock; the well and pit queue no hint, and only
    // the shelf, with no rule acting, queues the drop-zone hint.
    EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("knocked"), acted ? "true" : "false");
    EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("after_knock"), acted ? "true" : "false");
    // The pit's rule takes the key though its result cannot be made.
    EXPECT_EQ(hand.pointer->GetHeldItem(), name == "pit" ? nullptr : key);
    EXPECT_EQ(OHintsManager::GetInstance()->GetQueue().size(), name == "shelf" ? 1u : 0u);
    hand.pointer->DeleteHeldItem();
  }
}

TEST_F(SceneTest, ANoteInFrontPausesTheSceneUntilAClickTakesIt) {
  // A note differs from HandItem only by its type id and IsKindOf answering yes for ONoteItem.
  struct NoteItem : HandItem {
    NoteItem() : HandItem("letter") {}
    int32_t GetTypeId() const override { return ItemTypeId::ONoteItem; }
    bool IsKindOf(int32_t id) const override { return id == ItemTypeId::ONoteItem || HandItem::IsKindOf(id); }
  };
  HandScene hand(nullptr, true);
  NoteItem* note = new NoteItem();
  // Putting a note in front switches to note mode, which counts as paused.
  hand.scene.ShowFrontItem(note);
  EXPECT_EQ(hand.scene.GetInteractionMode(), GFullScreenGameScene::kNote);
  EXPECT_TRUE(hand.scene.IsPaused());
  // Any mouse down takes the note: the front holder empties, the note goes onto the pointer, and
  // play mode returns.
  hand.scene.OnMouseDown(TPoint(400, 300));
  EXPECT_EQ(hand.scene.GetInteractionMode(), GFullScreenGameScene::kPlay);
  EXPECT_EQ(hand.scene.GetFrontItemHolder()->mItem, nullptr);
  EXPECT_EQ(hand.pointer->GetHeldItem(), note);
  hand.pointer->DeleteHeldItem();
}

TEST_F(SceneTest, ADialogIsToldByItsClassAndLetsTheScenePlayOnceItHasSlidOut) {
  HandScene hand(nullptr, true);
  // A mask with no image; the dialog's click is sent to it directly below.
  OItemMask* mask = new OItemMask("all_scene", nullptr, "", hand.scene.GetMasksManager());
  hand.scene.GetMasksManager()->AddMask(mask);

  // A plain item answers with the same type id as a dialog, and changes
  // nothing in front.
  HandItem* plain = new HandItem("plain");
  // A plain item in front leaves play mode. The test clears the holder and deletes the item
  // itself, since nothing else will.
  hand.scene.ShowFrontItem(plain);
  EXPECT_EQ(hand.scene.GetInteractionMode(), GFullScreenGameScene::kPlay);
  hand.scene.GetFrontItemHolder()->mItem = nullptr;
  delete plain;

  TXmlNode node("talk");
  ASSERT_TRUE(
      node.ParseString("<talk><dialog><hi>hello</hi></dialog><num_anim_frames>1</num_anim_frames>"
                       "<result_action flag_name=\"talked\" flag_value=\"true\"/></talk>"));
  OItemsManager* items = hand.scene.GetItemsManager();
  ODialogItem* dialog = ODialogItem::CreateFromXml("talk", &node, items, hand.scene.GetBackgroundLayer(),
                                                   hand.scene.GetFrontItemHolder());
  // The dialog gives the same type id as a plain item, so the scene can only tell it apart by its
  // class.
  ASSERT_EQ(dialog->GetTypeId(), ItemTypeId::OItem);
  items->AddItem(dialog);
  // Creating the dialog's object puts it in front, enters dialog mode and pauses the scene.
  dialog->CreateObject();
  EXPECT_EQ(hand.scene.GetInteractionMode(), GFullScreenGameScene::kDialog);
  EXPECT_EQ(hand.scene.GetFrontItemHolder()->mItem, dialog);
  EXPECT_TRUE(hand.scene.IsPaused());

  // Two updates a tick: waiting, sliding in, talking.
  hand.scene.Update();
  ASSERT_EQ(dialog->GetPhase(), ODialogItem::kTalking);
  // A click on the mask while talking starts the slide-out, and the scene stays paused until it
  // ends.
  EXPECT_TRUE(dialog->OnMaskClick(mask));
  ASSERT_EQ(dialog->GetPhase(), ODialogItem::kSlidingOut);
  EXPECT_TRUE(hand.scene.IsPaused()) << "still in front while the panel slides out";
  // The next update finishes the dialog, so play resumes, the front holder empties and the result
  // action sets talked to "true"; the dialog itself stays among the scene's items.
  hand.scene.Update();
  EXPECT_EQ(dialog->GetPhase(), ODialogItem::kFinished);
  EXPECT_EQ(hand.scene.GetInteractionMode(), GFullScreenGameScene::kPlay);
  EXPECT_FALSE(hand.scene.IsPaused());
  EXPECT_EQ(hand.scene.GetFrontItemHolder()->mItem, nullptr);
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("talked"), "true");
  EXPECT_EQ(items->FindItem("talk"), dialog) << "it stays with the scene's items";
}

TEST_F(SceneTest, NothingIsUsedWhileTheSceneIsPaused) {
  HandItem* lamp = new HandItem("lamp");
  HandScene hand(lamp, true);
  // Even a scene item is not sent back while paused: the lamp stays held and unmoved, and the
  // click reports false.
  hand.scene.Pause();
  EXPECT_FALSE(hand.scene.OnSceneClick(TPoint(50, 50)));
  EXPECT_EQ(hand.pointer->GetHeldItem(), lamp);
  EXPECT_EQ(lamp->moves, "");
  hand.pointer->DeleteHeldItem();
}

TEST_F(SceneTest, InventorySceneLocksItsPanelWithThePause) {
  GGamePanel* panel = new GGamePanel();
  {
    // The argument picks the panel's kind: false gives 0 here and true gives 3 below.
    GInventoryGameScene scene(false);
    scene.AttachPanel(panel);
    EXPECT_EQ(panel->GetKind(), 0);
    EXPECT_EQ(panel->GetParent(), scene.GetPanelLayer());
    // The panel is locked when the scene is paused and also when it is in note mode, and unlocked
    // again by Resume or by going back to play.
    scene.Pause();
    EXPECT_TRUE(panel->IsLocked());
    scene.Resume();
    EXPECT_FALSE(panel->IsLocked());
    scene.SetInteractionMode(GFullScreenGameScene::kNote);
    EXPECT_TRUE(panel->IsLocked());
    scene.SetInteractionMode(GFullScreenGameScene::kPlay);
    EXPECT_FALSE(panel->IsLocked());
  }
  // The dying scene gives the panel back.
  EXPECT_EQ(panel->GetParent(), nullptr);
  EXPECT_EQ(panel->GetClient(), nullptr);
  GInventoryGameScene full(true);
  full.AttachPanel(panel);
  EXPECT_EQ(panel->GetKind(), 3);
  // Detached before the delete, so the scene never refers to a freed panel.
  full.DetachPanel();
  delete panel;
}

TEST_F(SceneTest, PassageButtonsRunOnlyTheBordersThatExist) {
  GGamePanel panel;
  GInventoryGameScene scene(false);
  scene.AttachPanel(&panel);
  int runs = 0;
  // One action slot per direction, 0 to 4; a null slot means no passage there, and the panel's
  // HasPassage mirrors that.
  scene.SetBorders(
      new std::vector<IAction*>{nullptr, new SceneCountingAction(&runs), nullptr, nullptr, nullptr});
  EXPECT_FALSE(panel.HasPassage(0));
  EXPECT_TRUE(panel.HasPassage(1));
  // Out-of-range directions (-1, 5) and null slots run nothing; only direction 1 runs its action.
  for (int direction : {-1, 0, 2, 4, 5}) scene.OnPassageButtonClick(direction);
  EXPECT_EQ(runs, 0);
  scene.OnPassageButtonClick(1);
  EXPECT_EQ(runs, 1);
  scene.DetachPanel();
}

TEST_F(SceneTest, WheelScrollsTheInventoryBothWays) {
  GGamePanel panel;
  TXmlNode strip;
  ASSERT_TRUE(
      strip.ParseString("<inventory><cells totalCells='4' width='10' height='10'><p x='0' y='0'/><p x='20' "
                        "y='0'/></cells></inventory>"));
  TWindowStyle style;
  // Four cells in total with two visible places, so the first visible cell can range from 0 to 4 -
  // 2 = 2.
  panel.GetMainInventory()->LoadCells(style, &strip);
  GInventoryGameScene scene(false);
  scene.AttachPanel(&panel);
  // Up (4, 6) goes back, down (5, 7) goes on, within 0 to 2.
  std::vector<int> firsts;
  // Events 5 and 7 move on by one and 4 and 6 move back, clamped: 5 gives 1, 7 gives 2, 5 stays at
  // 2, 4 gives 1, 6 gives 0, and 6 stays at 0.
  for (int event : {5, 7, 5, 4, 6, 6}) {
    scene.OnExtendedMouseEvent(TPoint(1, 1), event);
    firsts.push_back(panel.GetMainInventory()->GetFirstCell());
  }
  EXPECT_EQ(firsts, (std::vector<int>{1, 2, 2, 1, 0, 0}));
  scene.DetachPanel();
}

TEST_F(SceneTest, MiniGameLayersLieAboveTheFadeAndEffectsStackUp) {
  GMiniGameScene scene;
  const std::vector<TWindow*>& top = scene.GetTopLayer()->GetChildren();
  // The mini-game adds its layer and popup layer after the fade image, so they draw above the
  // fade.
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0], scene.GetFadeImage());
  EXPECT_EQ(top[1], scene.GetLayer());
  EXPECT_EQ(top[2], scene.GetPopupLayer());
  TXmlNode node;
  ASSERT_TRUE(node.ParseString(
      "<effect file='scripts/empty.lua'><ip name='spline' time='100' coords='0,0,10,10'/><other/></effect>"));
  // Each AddAnimation from the same effect node makes a new sprite on the next layer index, 0 and
  // then 1, under the sprite root. The one ip element gives one interpolator per call, so two in
  // all.
  TSpriteRef first = scene.AddAnimation(&node, 3, 4);
  TSpriteRef second = scene.AddAnimation(&node, 5, 6);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetLayer(), 0);
  EXPECT_EQ(second->GetLayer(), 1);
  EXPECT_EQ(scene.GetSpriteRoot()->GetChildren().size(), 2u);
  EXPECT_EQ(scene.GetInterpolators()->size(), 2u);
  // The panel's effects (the book button's marks) never play into a game.
  EXPECT_EQ(scene.GetEffectsList(), nullptr);
  EXPECT_EQ(scene.GetEffectsHost(), nullptr);
  EXPECT_FALSE(scene.GetEffectsSpriteB());
}

TEST_F(SceneTest, BackgroundRunsOneEffectAtATime) {
  OSimpleBackground background(nullptr, TSprite::Create(0));
  // While the poison effect runs, starting the berry effect is ignored and the first effect stays.
  background.StartPoisonEffect();
  OEffect* first = background.GetEffect();
  ASSERT_NE(first, nullptr);
  background.StartBerryPoisonEffect();
  EXPECT_EQ(background.GetEffect(), first);
  // A finished effect goes on the tick it finishes; a new one may follow.
  for (int i = 0; i < 574; ++i) background.Update();
  EXPECT_EQ(background.GetEffect(), nullptr);
  background.StartBerryPoisonEffect();
  EXPECT_NE(background.GetEffect(), nullptr);
  background.StopEffect();
  EXPECT_EQ(background.GetEffect(), nullptr);
}

}  // namespace
