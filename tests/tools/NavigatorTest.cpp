// The navigator through the game window: how long each state lasts on the
// way to another world and on the way back, the scene taken out and put
// back, sound and music on the way, the worlds the selection offers, and
// what is survived: no selection, broken locations, a button with no world,
// a change of state on the way, and quitting half-way.

#include <vector>

#include "TravelTestUtil.h"
#include "game/GFullScreenGameScene.h"
#include "game/IMousePointerController.h"
#include "game/OMousePointerManager.h"
#include "sdk/TButton.h"
#include "sdk/TEvent.h"
#include "sdk/TImage.h"
#include "sdk/TReport.h"
#include "sdk/TXmlNode.h"
#include "tools/magic/OMagicRegistry.h"
#include "tools/travel/GNavigator.h"
#include "tools/travel/GTravelSelection.h"
#include "tools/vethra/GVethraGameScene.h"
#include "visual/GVObjectWrapper.h"
#include "visual/LuaUtils.h"

namespace {

// Each test starts a new game through TravelFixture, with the registry set so that home and vethra
// are open worlds and old_keep is shut. The tests read the registry values this way: 0 keeps a
// world out of the selection, 1 offers it and plays its unlock effect once (after which it reads
// 2), and 2 offers it plainly.
class NavigatorTest : public TravelFixture {
 protected:
  void SetUp() override {
    TravelFixture::SetUp();
    // Made first: entering the first world empties the registry.
    OGame::GetInstance();
    OMagicRegistry* registry = OMagicRegistry::GetInstance();
    registry->SetValue("home", 2);
    registry->SetValue("vethra", 2);
    registry->SetValue("old_keep", 0);
  }
  // Null once a cancel or a journey has finished and the window has dropped the navigator, so
  // every helper checks it before use.
  GNavigator* Nav() const { return mWnd->GetNavigator(); }
  // Beats until the navigator leaves `state`, or is gone.
  int BeatsIn(int state) {
    int n = 0;
    // The 1000 cap keeps a state that never ends from hanging the test. The state is checked only
    // after each Beat, so the count includes the beat on which the state was left.
    while (Nav() && Nav()->GetState() == state && n < 1000) {
      Beat();
      ++n;
    }
    return n;
  }
  // From a new game to the choice.
  GScene* OpenAndChoose(bool throughTime = false, const str& world = "home", const str& scene = "") {
    GScene* first = Play(world, scene);
    if (throughTime)
      first->OnThroughTimeMagic();
    else
      first->OnThroughSpaceMagic();
    while (Nav() && Nav()->GetState() != GNavigator::kChoosing && Nav()->GetTickCount() < 1000) Beat();
    return first;
  }
  // World ids of the selection's locations, in the selection's order. Empty when there is no
  // navigator or it built no selection.
  std::vector<str> Offered() const {
    std::vector<str> worlds;
    if (Nav() && Nav()->GetSelection())
      for (GTravelLocation* location : Nav()->GetSelection()->GetLocations())
        worlds.push_back(location->GetWorldId());
    return worlds;
  }
  // Redirects the through-space selection's script in the game config. Tests call it before
  // opening the navigator, so the selection is built from the given file.
  static void SetSelectionScript(const str& file) {
    OGameConfig::GetInstance()
        ->GetGameScreenChild("navigator")
        ->GetChild("through_space")
        ->GetChild("travel_selection")
        ->SetAttribute("file", file);
  }
};

TEST_F(NavigatorTest, EachStateLastsItsTicksAndTheSceneGoesAndComesBack) {
  struct Leg {
    int state;
    int beats;
  };
  // Each leg is a state and the beats it lasts: the start 4, then the cover and the selection's
  // fade-in 151 each. Cancelling takes 151 and 150, travelling 150 and 150.
  const std::vector<Leg> opening = {
      {GNavigator::kStart, 4}, {GNavigator::kCover, 151}, {GNavigator::kSelectionIn, 151}};
  const std::vector<Leg> cancel = {{GNavigator::kCancelCover, 151}, {GNavigator::kCancelUncover, 150}};
  const std::vector<Leg> travel = {{GNavigator::kTravelCover, 150}, {GNavigator::kTravelUncover, 150}};

  // The same game is opened twice: once leaving through the exit global, once travelling to
  // vethra.
  for (bool travelling : {false, true}) {
    SCOPED_TRACE(travelling ? "travel" : "cancel");
    GScene* scene = Play();
    scene->SetName("first");
    scene->OnThroughSpaceMagic();
    ASSERT_NE(Nav(), nullptr);
    EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kNavigator);
    EXPECT_TRUE(scene->IsPaused());
    EXPECT_EQ(Nav()->GetParent(), mWnd);
    EXPECT_EQ(mWnd->GetChildren().back(), Nav());  // over the scene
    for (const Leg& leg : opening) {
      EXPECT_EQ(Nav()->GetState(), leg.state);
      EXPECT_EQ(BeatsIn(leg.state), leg.beats) << "state " << leg.state;
      // The after-portal image stays unparented through the whole opening.
      EXPECT_EQ(Nav()->GetAfterPortalImage()->GetParent(), nullptr);
    }
    ASSERT_EQ(Nav()->GetState(), GNavigator::kChoosing);
    // By the time of the choice the scene has been taken out of the window, and only the
    // navigator's selection is shown.
    EXPECT_EQ(scene->GetParent(), nullptr);
    EXPECT_EQ(Nav()->GetSelection()->GetParent(), Nav());
    // These are the Lua globals the selection's buttons call.
    RunLua(travelling ? "notifyWorldButtonClick('vethra')" : "onNavigatorExitClick()");
    for (const Leg& leg : travelling ? travel : cancel) {
      ASSERT_NE(Nav(), nullptr);
      EXPECT_EQ(Nav()->GetState(), leg.state);
      EXPECT_EQ(BeatsIn(leg.state), leg.beats) << "state " << leg.state;
    }
    EXPECT_EQ(Nav(), nullptr);
    // Cancel and travel both end in the same transition state, with the current scene unpaused and
    // back under the scene host.
    EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlayingAfterChange);
    GScene* now = mWnd->GetCurrentScene();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->IsPaused());
    EXPECT_EQ(now->GetParent(), mWnd->GetSceneHost());
    if (travelling) {
      EXPECT_NE(now->GetName(), "first");
      EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "0_0_0");
      EXPECT_NE(WindowCast<GVethraGameScene>(now), nullptr);
      EXPECT_EQ(now->GetState(), GScene::kActive);
    } else {
      EXPECT_EQ(now->GetName(), "first");
      EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "room");
    }
    // The fixture is torn down by hand and SetUp runs again, so the second pass starts from a new
    // game and the same registry values.
    delete mWnd;
    mWnd = nullptr;
    ResetGame();
    SetUp();
  }
}

TEST_F(NavigatorTest, AStartTooLongToWaitIsReported) {
  // The number does not fit in an int. The navigator must still open, with exactly one report for
  // the value.
  OGameConfig::GetInstance()
      ->GetGameScreenChild("navigator")
      ->GetChild("through_space")
      ->GetChild("start_particles")
      ->SetAttribute("num_ticks", "99999999999");
  GScene* scene = Play();
  size_t before = ReportCount();
  scene->OnThroughSpaceMagic();
  ASSERT_NE(Nav(), nullptr);
  EXPECT_EQ(ReportCount(), before + 1);
}

TEST_F(NavigatorTest, EffectsAreSilentWhileChoosingAndTheMusicComesBackOnCancel) {
  OSoundManager* sound = OSoundManager::GetInstance();
  sound->SetSoundVolume(0.7f);
  OpenAndChoose();
  // The theme playing before the navigator opened is saved, so it can be restored on the way back.
  str before = Nav()->GetSavedTheme();
  EXPECT_EQ(before, "home");
  EXPECT_EQ(sound->GetTheme(), "navigator_space");
  EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0);
  RunLua("onNavigatorExitClick()");
  // The theme comes back on the click itself, but the effects' volume only returns once the cancel
  // cover is over.
  EXPECT_EQ(sound->GetTheme(), "home");
  BeatsIn(GNavigator::kCancelCover);
  EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.7f);
  BeatsIn(GNavigator::kCancelUncover);
  EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.7f);
}

TEST_F(NavigatorTest, ThroughTimeKeepsItsOwnThemeAndVolumeComesBackAfterTheJourney) {
  // Opened to 2 so that old_keep is offered through time.
  OMagicRegistry::GetInstance()->SetValue("old_keep", 2);
  OSoundManager* sound = OSoundManager::GetInstance();
  sound->SetSoundVolume(0.4f);
  OpenAndChoose(true);
  EXPECT_EQ(Nav()->GetKind(), GNavigator::kThroughTime);
  EXPECT_EQ(sound->GetTheme(), "navigator_time");
  RunLua("notifyWorldButtonClick('old_keep')");
  BeatsIn(GNavigator::kTravelCover);
  BeatsIn(GNavigator::kTravelUncover);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "keep");
  // The volume set before opening returns after a journey as well as after a cancel.
  EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.4f);
}

// Quitting while the choice is up deletes the navigator with the game
// window: the effects must not stay silent for the rest of the run.
TEST_F(NavigatorTest, QuittingHalfWayGivesTheEffectsTheirVolumeAndThePointerBack) {
  TWindowStyle style;
  GMousePointer::GetInstance()->Init(style);
  // The first of the pointer's controllers is the one that hides it.
  IMousePointerController* hider = GMousePointer::PeekManager()->GetControllers().at(0);
  OSoundManager* sound = OSoundManager::GetInstance();
  sound->SetSoundVolume(0.7f);
  GScene* scene = Play();
  scene->OnThroughSpaceMagic();
  // The hider keeps wanting the pointer while the navigator is up and after the cancel click. Only
  // deleting the window lets it go.
  EXPECT_TRUE(hider->WantsPointer());
  while (Nav()->GetState() != GNavigator::kChoosing) Beat();
  ASSERT_FLOAT_EQ(sound->GetSoundVolume(), 0);
  RunLua("onNavigatorExitClick()");  // the cover fade hides the pointer again
  EXPECT_TRUE(hider->WantsPointer());
  // Deleting the window during the cancel cover must still restore the effects' volume saved at
  // opening.
  delete mWnd;
  mWnd = nullptr;
  EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.7f);
  EXPECT_FALSE(hider->WantsPointer());
}

TEST_F(NavigatorTest, TheWorldButtonsGlobalNeedsAWorldAndTheChoice) {
  GScene* scene = Play();
  scene->OnThroughSpaceMagic();
  RunLua("notifyWorldButtonClick('vethra')");  // during the start: ignored
  RunLua("onNavigatorExitClick()");
  // Both the world click and the exit click made during the start are ignored.
  EXPECT_EQ(Nav()->GetState(), GNavigator::kStart);
  while (Nav()->GetState() != GNavigator::kChoosing) Beat();

  size_t before = ReportCount();
  // Called with no argument, an empty string or nil, the global leaves the choice as it is.
  for (const char* call :
       {"notifyWorldButtonClick()", "notifyWorldButtonClick('')", "notifyWorldButtonClick(nil)"}) {
    RunLua(call);
    EXPECT_EQ(Nav()->GetState(), GNavigator::kChoosing) << call;
  }
  // A button with no world is no mistake of the content worth a message.
  EXPECT_EQ(ReportCount(), before);
  // An unknown world is refused with one report, and the game stays in home.
  RunLua("notifyWorldButtonClick('nowhere')");
  EXPECT_EQ(Nav()->GetState(), GNavigator::kChoosing);
  EXPECT_EQ(ReportCount(), before + 1);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentWorldId(), "home");

  RunLua("notifyWorldButtonClick('vethra')");
  EXPECT_EQ(Nav()->GetState(), GNavigator::kTravelCover);
  // The world changed at once, with the old scene still there, orphaned.
  EXPECT_EQ(OGame::GetInstance()->GetCurrentWorldId(), "vethra");
  EXPECT_TRUE(Sent("world_enter vethra"));
  EXPECT_EQ(mWnd->GetCurrentScene(), scene);
  // Once the travel cover has begun, further world and exit clicks do not change the state.
  RunLua("notifyWorldButtonClick('old_keep')");
  RunLua("onNavigatorExitClick()");
  EXPECT_EQ(Nav()->GetState(), GNavigator::kTravelCover);
}

// Escape while the player chooses clicks the selection's way back, its one
// button outside the destinations. It does nothing while the selection
// fades in, nor when that button cannot be clicked, nor when two buttons
// could be it.
TEST_F(NavigatorTest, EscapeWhileChoosingClicksTheWayBack) {
  GScene* scene = Play();
  scene->OnThroughSpaceMagic();
  while (Nav()->GetState() != GNavigator::kSelectionIn) Beat();
  // One beat into the selection's fade-in, Escape is refused and the state stays.
  Beat();
  EXPECT_FALSE(Nav()->OnChar(TEvent::kEscape));
  EXPECT_EQ(Nav()->GetState(), GNavigator::kSelectionIn);
  BeatsIn(GNavigator::kSelectionIn);

  // Each case changes the open selection and says whether Escape should then take the way back.
  const struct {
    const char* what;
    void (*change)(GTravelSelection*);
    bool back;
  } cases[] = {
      {"the way back", [](GTravelSelection*) {}, true},
      {"hidden", [](GTravelSelection* s) { s->GetChildWindow("exit")->Show(false); }, false},
      {"disabled",
       [](GTravelSelection* s) { static_cast<TButton*>(s->GetChildWindow("exit"))->SetEnabled(false); },
       false},
      {"one of two", [](GTravelSelection* s) { s->AdoptChild(new TButton()); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case after the first finds the navigator gone and reopens it from the same scene.
    if (!Nav()) {
      scene->OnThroughSpaceMagic();
      while (Nav()->GetState() != GNavigator::kChoosing) Beat();
    }
    ASSERT_EQ(Nav()->GetState(), GNavigator::kChoosing);
    c.change(Nav()->GetSelection());
    EXPECT_EQ(Nav()->OnChar(TEvent::kEscape), c.back);
    EXPECT_EQ(Nav()->GetState(), c.back ? GNavigator::kCancelCover : GNavigator::kChoosing);
    // A second Escape is refused, both during the cancel cover and after a refusal.
    EXPECT_FALSE(Nav()->OnChar(TEvent::kEscape));
    // Refused cases leave through the exit global, and the beats that follow let the navigator
    // finish before the next case.
    if (!c.back) RunLua("onNavigatorExitClick()");
    for (int i = 0; Nav() && i < 1000; ++i) Beat();
    EXPECT_FALSE(mWnd->GetCurrentScene()->IsPaused());
  }
}

TEST_F(NavigatorTest, TheSelectionOffersUnlockedWorldsOtherThanTheCurrentOne) {
  OMagicRegistry* registry = OMagicRegistry::GetInstance();
  registry->SetValue("vethra", 1);
  OpenAndChoose();
  // Home is left out as the current world, and old_keep because it reads 0.
  EXPECT_EQ(Offered(), std::vector<str>{"vethra"});
  // The new world played its unlock effect and is seen now; the other
  // particles are the selection's own effects.
  EXPECT_EQ(registry->GetValue("vethra"), 2);
  EXPECT_EQ(Nav()->GetSelection()->GetParticles().size(), 2u);
  RunLua("onNavigatorExitClick()");
  BeatsIn(GNavigator::kCancelCover);
  BeatsIn(GNavigator::kCancelUncover);

  registry->SetValue("old_keep", 1);
  mWnd->GetCurrentScene()->OnThroughSpaceMagic();
  while (Nav()->GetState() != GNavigator::kChoosing) Beat();
  // Worlds are offered in a fixed order, vethra before old_keep, whichever was opened last.
  EXPECT_EQ(Offered(), (std::vector<str>{"vethra", "old_keep"}));
  EXPECT_EQ(Nav()->GetSelection()->GetParticles().size(), 2u);  // only old_keep's unlock
}

TEST_F(NavigatorTest, ThroughTimeOffersHomeOnlyFromATimeWorld) {
  OMagicRegistry::GetInstance()->SetValue("old_keep", 2);
  // Starts in vethra at scene 1_2_0 and opens the navigator through time.
  OpenAndChoose(true, "vethra", "1_2_0");
  EXPECT_EQ(Offered(), std::vector<str>{"old_keep"});
  delete mWnd;
  mWnd = nullptr;
  ResetGame();
  // As in SetUp, the game is made before the registry is written, since entering the first world
  // empties the registry.
  OGame::GetInstance();
  OMagicRegistry::GetInstance()->SetValue("home", 2);
  OpenAndChoose(true, "old_keep");
  EXPECT_EQ(Offered(), std::vector<str>{"home"});
}

TEST_F(NavigatorTest, WithoutASelectionThePlayerCanStillLeave) {
  SetSelectionScript("scripts/missing.lua");
  size_t before = ReportCount();
  OpenAndChoose();
  // The missing script is reported, and the navigator goes on without a selection.
  EXPECT_GT(ReportCount(), before);
  EXPECT_EQ(Nav()->GetSelection(), nullptr);
  // Beats in the choice with no selection must pass before the exit is clicked.
  Beat(3);
  RunLua("onNavigatorExitClick()");
  BeatsIn(GNavigator::kCancelCover);
  BeatsIn(GNavigator::kCancelUncover);
  EXPECT_EQ(Nav(), nullptr);
  EXPECT_FALSE(mWnd->GetCurrentScene()->IsPaused());
}

TEST_F(NavigatorTest, LocationsWithoutAButtonOrOfAnotherKindAreSkipped) {
  OMagicRegistry::GetInstance()->SetValue("old_keep", 2);
  SetSelectionScript("scripts/selection_broken.lua");
  size_t before = ReportCount();
  OpenAndChoose();
  // One report for each of the two refused locations.
  EXPECT_EQ(ReportCount(), before + 2);
  EXPECT_EQ(Offered(), std::vector<str>{"vethra"});
  // The refused location named loc2 leaves no child window in the selection.
  EXPECT_EQ(Nav()->GetSelection()->GetChildWindow("loc2"), nullptr);
}

TEST_F(NavigatorTest, TheEnteredWorldsEffectsPlayInItsScene) {
  OpenAndChoose();
  RunLua("notifyWorldButtonClick('vethra')");
  BeatsIn(GNavigator::kTravelCover);
  GFullScreenGameScene* scene = WindowCast<GFullScreenGameScene>(mWnd->GetCurrentScene());
  ASSERT_NE(scene, nullptr);
  // During the travel cover the new scene has no effects yet. Its one effect is added by the end
  // of the uncover.
  EXPECT_TRUE(scene->GetEffectsList()->empty());
  BeatsIn(GNavigator::kTravelUncover);
  EXPECT_EQ(scene->GetEffectsList()->size(), 1u);
}

// A result of "world_enter" may change a variable that selects another
// state of the new world's scene: the journey goes on, and builds that state.
TEST_F(NavigatorTest, AChangeOfStateOnTheWayDoesNotEndTheJourney) {
  OpenAndChoose();
  RunLua("notifyWorldButtonClick('vethra')");
  // Set between the click and the first beat of the cover, when the world has already changed but
  // its scene is still being brought in.
  OFlagsRegistry::GetInstance()->SetValue("dusk", "true");
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kNavigator);
  BeatsIn(GNavigator::kTravelCover);
  // The cover built the scene in the state the flag selects, and the navigator still finished the
  // uncover.
  EXPECT_EQ(OGame::GetInstance()->GetStateIndex(), 1);
  BeatsIn(GNavigator::kTravelUncover);
  EXPECT_EQ(Nav(), nullptr);
  EXPECT_EQ(mWnd->GetTransitionState(), GGameWnd::kPlayingAfterChange);
  EXPECT_FALSE(mWnd->GetCurrentScene()->IsPaused());
}

TEST(TravelLocationTest, TheWorldPictureFadesInOverTwentyTicksAndOutOverTen) {
  struct Case {
    bool highlighted;
    float from;
    int ticks;
    float to;
  } cases[] = {{true, 0, 20, 1}, {false, 1, 10, 0}, {true, 1, 1, 1}, {false, 0, 1, 0}, {true, 0.5f, 10, 1}};
  for (const Case& c : cases) {
    float a = c.from;
    int n = 0;
    // The loop stops only if the alpha lands exactly on 0 or 1. The 100 cap catches a fade that
    // never does.
    while (a != c.to && n < 100) {
      a = GTravelLocation::NextWorldAlpha(a, c.highlighted);
      ++n;
    }
    EXPECT_EQ(c.to == c.from ? 0 : c.ticks, n) << c.from << (c.highlighted ? " in" : " out");
    // Once the end is reached, further steps leave the alpha there.
    EXPECT_EQ(GTravelLocation::NextWorldAlpha(a, c.highlighted), a);
  }
}

TEST_F(NavigatorTest, TheButtonsMouseOverLightsItsLocation) {
  OpenAndChoose();
  GTravelLocation* vethra = Nav()->GetSelection()->GetLocations()[0];
  GTravelButton* button = vethra->GetButton();
  GVObject* star = vethra->GetAnim()->GetObject();
  ASSERT_NE(star, nullptr);
  // The star is hidden until the button is hovered.
  EXPECT_FALSE(star->visible);
  button->StateUpdate(TButton::kHover, TButton::kNormal);
  EXPECT_TRUE(vethra->IsHighlighted());
  EXPECT_TRUE(star->visible);
  // Twenty beats of highlight bring the world picture to full alpha, matching NextWorldAlpha's 20
  // steps.
  Beat(20);
  EXPECT_EQ(vethra->GetWorldImage()->GetAlpha(), 1);
  // Pressing while still hovered keeps the location highlighted.
  button->StateUpdate(TButton::kPressed | TButton::kHover, TButton::kHover);
  EXPECT_TRUE(vethra->IsHighlighted());
  button->StateUpdate(TButton::kNormal, TButton::kHover);
  EXPECT_FALSE(star->visible);
  // Nine beats of the 0.1 fade-out leave some alpha. The tenth brings it to 0.
  Beat(9);
  EXPECT_GT(vethra->GetWorldImage()->GetAlpha(), 0);
  Beat(1);
  EXPECT_EQ(vethra->GetWorldImage()->GetAlpha(), 0);
}

}  // namespace
