// The timer controllers and their manager on tests/fixtures/rules/timers:
// the windows in which hints and indications come due, the kinds' starts,
// cures and time-outs, and the saved section.

#include <gtest/gtest.h>

#include <memory>

#include "TimersTestUtil.h"
#include "rules/events/OMissionsManager.h"
#include "rules/hints/IHint.h"
#include "rules/hints/OHintsManager.h"
#include "rules/timers/OGreeceScrollTimerController.h"
#include "rules/timers/OIndicatorsManager.h"
#include "rules/timers/OInvisibilityOverlay.h"
#include "rules/timers/OInvisibilityTimerController.h"
#include "rules/timers/OPoisonTimerController.h"
#include "rules/timers/OSleepingZoneTimerController.h"
#include "rules/timers/OTimerControllerHintInfo.h"
#include "rules/timers/OTimerIndicator.h"
#include "rules/timers/OTimersManager.h"
#include "rules/timers/OVethraTimerController.h"
#include "sdk/TPlatform.h"
#include "sdk/TReport.h"
#include "sdk/TXmlNode.h"

namespace {

// Fixture giving the timer tests a one-step clock, readers for flags and the hint queue, and a
// table-driven check of scene changes.
class TimersTest : public TimersFixture {
 protected:
  // One update that counts `ms` milliseconds.
  static void Elapse(ITimerController* timer, uint32_t ms) {
    // Moving the clock back by ms makes the next unpaused update count exactly ms. For example,
    // with 20000 left, Elapse(timer, 100) leaves 19900.
    timer->SetClock(ITimerController::Now() - ms);
    timer->Update(false);
  }
  static str Flag(const str& name) { return OFlagsRegistry::GetInstance()->GetValue(name); }
  static const std::vector<IHint*>& Queue() { return OHintsManager::GetInstance()->GetQueue(); }

  // A change of scene and what it leaves of one controller.
  struct SceneChange {
    const char* from;
    const char* to;
    int32_t before;
    int state;
    int32_t after;
  };
  // Each row sets its own left time first, but the state carries over from the row before. The
  // order of the rows therefore matters.
  static void ExpectSceneChanges(ITimerController* timer, const std::vector<SceneChange>& changes) {
    for (const SceneChange& c : changes) {
      timer->SetLeftTime(c.before);
      Timers()->OnSceneChange(c.from, c.to);
      EXPECT_EQ(timer->GetState(), c.state) << c.from << " to " << c.to;
      EXPECT_EQ(timer->GetLeftTime(), c.after) << c.from << " to " << c.to;
    }
  }
};

// A controller of its own guide element that records its time-outs and
// indications.
class ProbeController : public ITimerController {
 public:
  // The guide string is parsed into mGuide before Init runs, so the controller is set up from a
  // filled node.
  explicit ProbeController(const str& guide) {
    EXPECT_TRUE(mGuide.ParseString(guide));
    Init();
  }
  void OnTimeOut() override { ++timeOuts; }
  void OnIndication(const OTimerIndication& indication) override { indications.push_back(indication.time); }
  // The override is const but returns a non-const pointer, hence the const_cast on the member.
  TXmlNode* GetGuideNode() const override { return const_cast<TXmlNode*>(&mGuide); }
  int timeOuts = 0;
  std::vector<int32_t> indications;

 private:
  TXmlNode mGuide;
};

TEST_F(TimersTest, HintsAndIndicationsComeDueInTheirHalfOpenWindows) {
  // Hints are due when their time lies in [new, old), indications in
  // (new, old]; the first in guide order wins, the others of the period
  // are passed over.
  const char* guide =
      "<probe><hints><a time='10' text='ten'/><b time='0' text='zero'/><c time='20' text='twenty'/></hints>"
      "<indications><a time='20'/><b time='10'/><c time='0'/></indications></probe>";
  // Worked cases. 10100 minus 100 gives the window [10000, 10100) for hints, which holds the hint
  // at 10 s, and (10000, 10100] for indications, which holds nothing. From 20000 counting 20000,
  // the hints at 10 s and 0 s are both due, and "ten" wins by guide order. The indications at 20 s
  // and 10 s are both due, and 20 s wins the same way.
  struct Case {
    const char* name;
    int32_t left;
    uint32_t elapsed;
    const char* hint;    // "" for none
    int32_t indication;  // -1 for none
    int32_t leftAfter;
    int timeOuts;
  } cases[] = {
      {"nothing counted", 20000, 0, "", -1, 20000, 0},
      {"the full time: an indication, never the hint", 20000, 100, "", 20000, 19900, 0},
      {"ends on the hint's time", 10100, 100, "ten", -1, 10000, 0},
      {"starts on the indication's time", 10000, 100, "", 10000, 9900, 0},
      {"ends on exactly 0: no time-out yet", 100, 100, "zero", -1, 0, 0},
      {"from 0: the time-out and the indication at 0", 0, 16, "", 0, 0, 1},
      {"far past 0 in one period", 50, 5000, "zero", 0, 0, 1},
      {"two hints in one period: the first only", 20000, 20000, "ten", 20000, 0, 0},
  };
  // One indicator with a null argument is shared by every case's probe, so the probe can report
  // indications through it.
  OTimerIndicator indicator(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hint manager is destroyed before each case and after it, so each case starts with an
    // empty queue and leaves nothing for the next.
    OHintsManager::DestroyInstance();
    ProbeController probe(guide);
    probe.SetIndicator(&indicator);
    // A probe that is not running counts nothing, as the next test shows, so each case sets the
    // running state first.
    probe.SetState(ITimerController::kRunning);
    probe.SetLeftTime(c.left);
    Elapse(&probe, c.elapsed);
    EXPECT_EQ(probe.GetLeftTime(), c.leftAfter);
    EXPECT_EQ(probe.timeOuts, c.timeOuts);
    if (*c.hint) {
      ASSERT_EQ(Queue().size(), 1u);
      EXPECT_EQ(Queue()[0]->GetText(), c.hint);
      EXPECT_FALSE(Queue()[0]->IsDeleteAfterShowing()) << "the controller keeps its hints";
    } else {
      EXPECT_TRUE(Queue().empty());
    }
    EXPECT_EQ(probe.indications,
              c.indication < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.indication});
    OHintsManager::DestroyInstance();
  }
}

TEST_F(TimersTest, PausedStoppedAndQuestBookUpdatesCountNothing) {
  ProbeController probe("<probe/>");
  probe.SetLeftTime(5000);
  // The probe is still stopped here, so the 1000 ms are not counted.
  Elapse(&probe, 1000);
  EXPECT_EQ(probe.GetLeftTime(), 5000) << "stopped";
  probe.SetState(ITimerController::kRunning);
  probe.SetClock(ITimerController::Now() - 1000);
  // A paused update counts nothing but moves the clock on. Because of that, the unpaused update
  // right after it finds no time to count.
  probe.Update(true);
  EXPECT_EQ(probe.GetLeftTime(), 5000);
  probe.Update(false);
  EXPECT_EQ(probe.GetLeftTime(), 5000) << "the paused update moved the clock on";

  // The manager holds every controller in the quest book.
  OGame::GetInstance()->SetCurrentScene("hall");
  ITimerController* poison = Timers()->GetController(OTimersManager::kPoison);
  // StartWithTime takes seconds: 10 s gives 10000 ms left.
  poison->StartWithTime(10);
  poison->SetClock(ITimerController::Now() - 1000);
  ASSERT_TRUE(OGame::GetInstance()->SetCurrentScene("basement_quest_book"));
  // While the current scene is the quest book, the manager's update counts nothing for poison,
  // even with 1000 ms pending on its clock.
  Timers()->Update(false);
  EXPECT_EQ(poison->GetLeftTime(), 10000);
  // Asleep, only the sleeping hints count.
  ASSERT_TRUE(OGame::GetInstance()->SetCurrentScene("hall"));
  ITimerController* dreams = Timers()->GetController(OTimersManager::kSleepingHints);
  dreams->SetState(ITimerController::kRunning);
  dreams->SetLeftTime(3000);
  poison->SetClock(ITimerController::Now() - 1000);
  dreams->SetClock(ITimerController::Now() - 1000);
  // UpdateSleeping counts only the sleeping hints: dreams goes from 3000 to 2000 while poison
  // stays at 10000.
  Timers()->UpdateSleeping(false);
  EXPECT_EQ(poison->GetLeftTime(), 10000);
  EXPECT_EQ(dreams->GetLeftTime(), 2000);
}

TEST_F(TimersTest, APoisonNeverLengthensTheTimeLeftAndRunsOutIntoTheEnd) {
  struct Case {
    bool running;
    int32_t left;
    int seconds;
    int32_t expected;
  } cases[] = {{false, 0, 30, 30000}, {true, 20000, 30, 20000}, {true, 20000, 10, 10000}};
  OPoisonTimerController* poison = Timers()->GetPoison();
  OTimerIndicator* shown = Indicators()->GetPoison();
  for (const Case& c : cases) {
    poison->SetState(c.running ? ITimerController::kRunning : ITimerController::kStopped);
    poison->SetLeftTime(c.left);
    // The indicator gets marker values before each start, so the assertion below can tell whether
    // the start reset it.
    shown->SetTotalTime(99000);
    shown->SetLeftTime(0);
    poison->StartWithTime(c.seconds);
    EXPECT_EQ(poison->GetState(), ITimerController::kRunning);
    EXPECT_EQ(poison->GetLeftTime(), c.expected) << c.left << " then " << c.seconds;
    // Only a first poisoning starts the indicator over.
    EXPECT_EQ(shown->GetTotalTime(), c.running ? 99000 : c.expected);
    EXPECT_EQ(shown->GetAlpha(), c.running ? 1.0f : 0.0f);
  }

  // The indication at 5 s shows its text, blinking; at the end, the scene
  // of the end and a stopped poison whose indicator keeps its look.
  poison->SetLeftTime(6000);
  // From 6000 to 4000 the indication at 5 s falls in (4000, 6000], which sets the poison text and
  // its blink.
  Elapse(poison, 2000);
  EXPECT_EQ(shown->GetTextKey(), "poison_text");
  EXPECT_EQ(shown->GetBlinkPeriod(), 3u);
  // From 4000 to exactly 0 no time-out happens yet, so the game stays in its current scene.
  Elapse(poison, 4000);
  EXPECT_EQ(poison->GetState(), ITimerController::kRunning) << "exactly 0 runs out on the next update";
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "hall");
  // A further 16 ms counted from 0 gives the time-out: the poison stops and the scene changes to
  // the_end.
  Elapse(poison, 16);
  EXPECT_EQ(poison->GetState(), ITimerController::kStopped);
  EXPECT_EQ(OGame::GetInstance()->GetCurrentSceneId(), "the_end");
  EXPECT_EQ(shown->GetAlpha(), 1.0f);
  EXPECT_EQ(shown->GetTextKey(), "poison_text");
}

TEST_F(TimersTest, TheHealthMagicHelpsEachRunningHazardItsOwnWay) {
  // Per case: the hazard under test, whether it runs, its left time, the hint expected back and
  // its left time and state afterwards. Vethra air is raised to 30000 only when it has less. Under
  // water gets 30000 added. Poison is stopped with its time kept.
  struct Case {
    const char* name;
    int index;
    bool running;
    int32_t left;
    const char* hint;  // null: no answer
    int32_t leftAfter;
    int state;
  } cases[] = {
      {"Vethra air: raised to its additional time", OTimersManager::kVethra, true, 20000, "air_helped", 30000,
       ITimerController::kRunning},
      {"Vethra air with more left: never less, and no word", OTimersManager::kVethra, true, 50000, nullptr,
       50000, ITimerController::kRunning},
      {"Vethra air with just the additional time left: nothing", OTimersManager::kVethra, true, 30000,
       nullptr, 30000, ITimerController::kRunning},
      {"under water: the additional time added", OTimersManager::kUnderwater, true, 50000, "water_helped",
       80000, ITimerController::kRunning},
      {"poison: cured", OTimersManager::kPoison, true, 50000, "poison_helped", 50000,
       ITimerController::kStopped},
      {"a stopped poison: nothing", OTimersManager::kPoison, false, 50000, nullptr, 50000,
       ITimerController::kStopped},
      {"stopped air: nothing", OTimersManager::kVethra, false, 50000, nullptr, 50000,
       ITimerController::kStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every controller is stopped first, so only the case's own timer can answer the magic.
    for (int i = 0; i < OTimersManager::kControllerCount; ++i) Timers()->GetController(i)->Stop();
    ITimerController* timer = Timers()->GetController(c.index);
    OTimerIndicator* shown = timer->GetIndicator();
    // Marker total and text on the indicator let the checks below see whether the magic reset it.
    shown->SetTotalTime(60000);
    shown->SetText("some_text");
    timer->SetState(c.running ? ITimerController::kRunning : ITimerController::kStopped);
    timer->SetLeftTime(c.left);
    // The returned vector belongs to the caller. Its hints are not queued, so the test deletes
    // them itself, even though they are marked for deletion after showing.
    std::unique_ptr<std::vector<IHint*>> hints(Timers()->ApplyHealthMagic());
    EXPECT_EQ(timer->GetLeftTime(), c.leftAfter);
    EXPECT_EQ(timer->GetState(), c.state);
    if (!c.hint) {
      EXPECT_TRUE(hints->empty());
      EXPECT_EQ(shown->GetTextKey(), "some_text");
      continue;
    }
    ASSERT_EQ(hints->size(), 1u);
    EXPECT_EQ(hints->front()->GetText(), c.hint);
    EXPECT_TRUE(hints->front()->IsDeleteAfterShowing());
    EXPECT_EQ(hints->front()->GetKind(), IHint::kSmallHint);
    // An answered hazard clears its indicator's text and alpha.
    EXPECT_EQ(shown->GetTextKey(), "");
    EXPECT_EQ(shown->GetAlpha(), 0.0f);
    // Poison empties its indicator; air shows its full time again, so
    // more air than that reads as none used yet.
    EXPECT_EQ(shown->GetTotalTime(), c.index == OTimersManager::kPoison ? 0 : 60000);
    for (IHint* hint : *hints) delete hint;
  }
  // The answers come Vethra, under water, poison.
  for (int index : {OTimersManager::kPoison, OTimersManager::kUnderwater, OTimersManager::kVethra}) {
    Timers()->GetController(index)->SetState(ITimerController::kRunning);
    Timers()->GetController(index)->SetLeftTime(1000);
  }
  // At 1000 ms each, all three qualify: air is raised, water gets time added, and poison is cured.
  // Each one gives a hint.
  std::unique_ptr<std::vector<IHint*>> hints(Timers()->ApplyHealthMagic());
  ASSERT_EQ(hints->size(), 3u);
  EXPECT_EQ((*hints)[0]->GetText(), "air_helped");
  EXPECT_EQ((*hints)[1]->GetText(), "water_helped");
  EXPECT_EQ((*hints)[2]->GetText(), "poison_helped");
  for (IHint* hint : *hints) delete hint;
}

TEST_F(TimersTest, AirStartsOnArrivalAndStopsOnLeaving) {
  OVethraTimerController* air = Timers()->GetVethra();
  OTimerIndicator* shown = Indicators()->GetVethra();
  air->SetLeftTime(100);  // left from an earlier visit
  // Arriving from another world starts the air at 60000 whatever was left, and sets the
  // indicator's total to match.
  Timers()->OnWorldChange("home", "vethra");
  EXPECT_EQ(air->GetState(), ITimerController::kRunning);
  EXPECT_EQ(air->GetLeftTime(), 60000);
  EXPECT_EQ(shown->GetTotalTime(), 60000);
  air->SetLeftTime(100);
  Timers()->OnWorldChange("vethra", "vethra");
  EXPECT_EQ(air->GetLeftTime(), 100) << "within the world nothing changes";
  // Leaving the world stops the air and sets the indicator's total to 0.
  Timers()->OnWorldChange("vethra", "home");
  EXPECT_EQ(air->GetState(), ITimerController::kStopped);
  EXPECT_EQ(shown->GetTotalTime(), 0);
  // With this flag true, arriving in the world leaves the air stopped.
  OFlagsRegistry::GetInstance()->SetValue("vethra_atmosphere", "true");
  Timers()->OnWorldChange("home", "vethra");
  EXPECT_EQ(air->GetState(), ITimerController::kStopped) << "breathable air";

  // Under water: from the quest book the air left goes on.
  ExpectSceneChanges(Timers()->GetUnderwater(),
                     {{"hall", "pool", 100, ITimerController::kRunning, 60000},
                      {"pool", "basement_quest_book", 500, ITimerController::kStopped, 500},
                      {"basement_quest_book", "pool", 500, ITimerController::kRunning, 500},
                      {"pool", "hall", 500, ITimerController::kStopped, 500}});
}

TEST_F(TimersTest, TheSleepingZoneGivesItsTimeByWhereThePlayerComesFrom) {
  OSleepingZoneTimerController* zone = Timers()->GetSleepingZone();
  // Entering the zone from outside gives 20000, and from "dream" it gives 5000. Moving within the
  // zone keeps the time. Going to the hall stops it. The quest book stops the zone and keeps its
  // 300, and coming back resumes from there.
  ExpectSceneChanges(zone, {
                               {"hall", "glade", 100, ITimerController::kRunning, 20000},
                               {"glade", "meadow", 100, ITimerController::kRunning, 100},
                               {"meadow", "hall", 100, ITimerController::kStopped, 100},
                               {"dream", "glade", 100, ITimerController::kRunning, 5000},
                               {"glade", "basement_quest_book", 300, ITimerController::kStopped, 300},
                               {"basement_quest_book", "glade", 300, ITimerController::kRunning, 300},
                           });
  // Time passes only while the working variable is "true".
  Elapse(zone, 100);
  // The working variable "zone_on" is not "true" yet, so the 100 ms are not counted.
  EXPECT_EQ(zone->GetLeftTime(), 300);
  OFlagsRegistry::GetInstance()->SetValue("zone_on", "true");
  Elapse(zone, 100);
  EXPECT_EQ(zone->GetLeftTime(), 200);
}

TEST_F(TimersTest, AnOverdueScrollRunsItsActionOnEveryCountedUpdate) {
  OGreeceScrollTimerController* scroll = Timers()->GetGreeceScroll();
  // Starting the scroll gives 10000 ms.
  scroll->Start();
  EXPECT_EQ(scroll->GetLeftTime(), 10000);
  // 10001 ms takes the scroll past 0, so the time-out runs its action and sets scroll_late.
  Elapse(scroll, 10001);
  EXPECT_EQ(Flag("scroll_late"), "true");
  // Resetting the flag lets the next update show whether the action runs again.
  OFlagsRegistry::GetInstance()->SetValue("scroll_late", "false");
  Elapse(scroll, 16);
  EXPECT_EQ(Flag("scroll_late"), "true") << "the second time-out runs the action again";
  EXPECT_EQ(scroll->GetState(), ITimerController::kRunning);
  const std::vector<str>& events = OMissionsManager::GetInstance()->GetAsked();
  // The asked list records each flag event, so two time-outs give two entries.
  EXPECT_EQ(std::count(events.begin(), events.end(), "flag scroll_late=true"), 2);
}

TEST_F(TimersTest, TheSectionKeepsEightControllersAndLoadsWhatItHas) {
  OFlagsRegistry::GetInstance()->SetValue("are_we_invisible", "true");
  Timers()->GetPoison()->StartWithTime(7);
  Timers()->StartInvisibility();
  // The invisibility has 1500 ms left after 500 are counted.
  Elapse(Timers()->GetInvisibility(), 500);
  TXmlNode save("save");
  Timers()->Save(&save);
  Indicators()->Save(&save);
  std::vector<str> written;
  const TXmlNode* section = save.GetChild("timer_controllers");
  ASSERT_TRUE(section);
  for (size_t i = 0; i < section->GetChildCount(); ++i) {
    const TXmlNode* child = section->GetChildAt(i);
    written.push_back(child->GetName() + " " + child->GetAttribute("state") + " " +
                      child->GetAttribute("left_time"));
  }
  // One child per controller, in this fixed order. As the next test shows, state 0 reads back as
  // running and 1 as stopped.
  EXPECT_EQ(written,
            (std::vector<str>{"poison 0 7000", "vethra 1 60000", "mousetrap 1 0", "under_water 1 60000",
                              "sleeping_zone 1 20000", "greece_scroll 1 10000", "sleeping_hints 1 0",
                              "invisibility 0 1500"}));

  // A fresh game loads it: the invisibility saved with 1500 ms left ends
  // once 1500 ms have counted, on the next update that counts time.
  OTimersManager::DeleteInstance();
  OIndicatorsManager::DeleteInstance();
  Timers()->Load(&save);
  Indicators()->Load(&save);
  ITimerController* invisible = Timers()->GetInvisibility();
  // The invisibility was saved running, so loading it turns the overlay on.
  EXPECT_EQ(Indicators()->GetOverlay()->IsActive(), true);
  // 1500 ms takes the invisibility to exactly 0, which is not yet its end. The end comes with the
  // 1 ms after it.
  Elapse(invisible, 1500);
  EXPECT_EQ(Flag("are_we_invisible"), "true");
  Elapse(invisible, 1);
  EXPECT_EQ(Flag("are_we_invisible"), "false");
  EXPECT_FALSE(Indicators()->GetOverlay()->IsActive());
  EXPECT_EQ(Timers()->GetPoison()->GetLeftTime(), 7000);

  // Children missing: those controllers stop with nothing left; a missing
  // section loads nothing.
  std::unique_ptr<TXmlNode> partial(new TXmlNode());
  ASSERT_TRUE(
      partial->ParseString("<save><timer_controllers><poison state='0' left_time='300'/>"
                           "</timer_controllers></save>"));
  // Under water is started, so the load below shows it reset to stopped with 0 when it has no
  // child.
  Timers()->GetUnderwater()->Start();
  Timers()->Load(partial.get());
  EXPECT_EQ(Timers()->GetPoison()->GetLeftTime(), 300);
  EXPECT_EQ(Timers()->GetUnderwater()->GetState(), ITimerController::kStopped);
  EXPECT_EQ(Timers()->GetUnderwater()->GetLeftTime(), 0);
  TXmlNode empty("save");
  // A save with no section changes nothing: poison keeps its 300.
  Timers()->Load(&empty);
  EXPECT_EQ(Timers()->GetPoison()->GetLeftTime(), 300);
}

TEST_F(TimersTest, ARecordThatDoesNotReadIsReportedAndLoadsAsAbsent) {
  struct Case {
    const char* attributes;
    int state;
    int left;
    bool reported;
  };
  const Case cases[] = {
      {"state='0' left_time='300'", ITimerController::kRunning, 300, false},
      {"state='1' left_time='0'", ITimerController::kStopped, 0, false},
      {"state='running' left_time='300'", ITimerController::kStopped, 0, true},
      {"state='' left_time='300'", ITimerController::kStopped, 0, true},
      {"left_time='300'", ITimerController::kStopped, 0, true},
      {"state='0'", ITimerController::kStopped, 0, true},
      {"state='0' left_time='-5'", ITimerController::kStopped, 0, true},
      {"state='0' left_time='soon'", ITimerController::kStopped, 0, true},
      {"state='0' left_time='30x'", ITimerController::kStopped, 0, true},
      {"state='7' left_time='300'", ITimerController::kStopped, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // Poison is started at 9 s before each load, so a load that did nothing would leave 9000
    // behind.
    Timers()->GetPoison()->StartWithTime(9);
    std::unique_ptr<TXmlNode> save(new TXmlNode());
    ASSERT_TRUE(save->ParseString(
        str::format("<save><timer_controllers><poison %s/></timer_controllers></save>", c.attributes)));
    // The count before the load lets each case require exactly one report, or none, from this load
    // alone.
    size_t before = ReportCount();
    Timers()->Load(save.get());
    EXPECT_EQ(Timers()->GetPoison()->GetState(), c.state);
    EXPECT_EQ(Timers()->GetPoison()->GetLeftTime(), c.left);
    EXPECT_EQ(ReportCount() - before, c.reported ? 1u : 0u);
  }
}

}  // namespace
