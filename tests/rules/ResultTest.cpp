// Mission results: each kind, run through the one dispatcher, and the
// autosave's refusals.

#include "game/GGameWnd.h"
#include "game/GMousePointer.h"
#include "game/OGame.h"
#include "rules/MissionsTestUtil.h"
#include "rules/events/OMissionResults.h"
#include "rules/hints/IHint.h"
#include "rules/hints/OSimpleHint.h"

namespace {

// Fixture that runs one result element at a time through OMissionResults::Execute and reads magic
// and world values from their shared registry.
class ResultTest : public MissionsTest {
 protected:
  // The parsed node belongs to the unique_ptr and is freed when Run returns, so Execute only has
  // it for the length of the call.
  static void Run(const str& xml) {
    std::unique_ptr<TXmlNode> result = Parse(xml);
    OMissionResults::Execute(result.get());
  }
  // Worlds and magics are read from the same registry, so a world id passed here gives that
  // world's value.
  static int Magic(const str& id) { return OMagicRegistry::GetInstance()->GetValue(id); }
};

}  // namespace

TEST_F(ResultTest, UnlocksPagesMagicsAndWorlds) {
  Missions()->Reset();
  Run(R"(<r type="unlock_page" page_ind="0"/>)");  // revealed goes back to unlocked
  Run(R"(<r type="unlock_page" page_ind="4"/>)");
  // The vector holds every page's state. Only indices 0 and 4 are named by the two results above;
  // indices 1 to 3 are as Reset left them.
  EXPECT_EQ(Missions()->GetPageStates(), (std::vector<int32_t>{1, 1, 1, 0, 1}));

  Run(R"(<r type="unlock_magic" magic_id="fire"/>)");
  Run(R"(<r type="unlock_world" world_id="home"/>)");
  Run(R"(<r type="unlock_world" world_id="greece"/>)");
  Run(R"(<r type="unlock_world" world_id="vethra"/>)");
  // A lock right after an unlock leaves vethra at 0, not at some count kept from both calls.
  Run(R"(<r type="lock_world" world_id="vethra"/>)");
  EXPECT_EQ(Magic("fire"), 1);
  EXPECT_EQ(Magic("home"), 2);
  EXPECT_EQ(Magic("greece"), 1);
  EXPECT_EQ(Magic("vethra"), 0);
  // Home was 2 before this lock and reads 0 after it, so locking sets the value to zero rather
  // than taking one off.
  Run(R"(<r type="lock_world" world_id="home"/>)");
  EXPECT_EQ(Magic("home"), 0);
}

TEST_F(ResultTest, ResultsRunInDocumentOrderEachEventDispatchedBeforeTheNext) {
  size_t before = Events().size();
  // Picking up the item dispatches the item_get event, and then the mission's two flag results,
  // each in document order. Each result's event is recorded before the next result runs.
  Missions()->OnItemGet("bead");
  EXPECT_EQ(std::vector<str>(Events().begin() + before, Events().end()),
            (std::vector<str>{"item_get bead", "flag order=first", "flag order=second"}));
  // Both results write the same flag, so the later one, "second", is what stays in the registry.
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("order"), "second");
  EXPECT_EQ(Missions()->GetPageState(1), OMissionsManager::kPageUnlocked);
}

TEST_F(ResultTest, AnUnknownTypeOrNoTypeDoesNothing) {
  size_t events = Events().size();
  // Type matching is case sensitive: "Flag" matches no known result, so no flag is set and no
  // event is recorded.
  Run(R"(<r type="Flag" flag_name="a" flag_value="b"/>)");
  Run(R"(<r flag_name="a" flag_value="b"/>)");
  // A null node is accepted and does nothing, the same as an unknown type or a missing type.
  OMissionResults::Execute(nullptr);
  EXPECT_EQ(Events().size(), events);
  // "null" is what the registry returns for a flag that was never set. It shows that none of the
  // three calls wrote "a".
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("a"), "null");
}

TEST_F(ResultTest, VariablesAreSetWithTheirEventExceptTheActiveRecipe) {
  size_t events = Events().size();
  // set_active_recipe writes its variable without dispatching an event, unlike the flag results
  // below.
  Run(R"(<r type="set_active_recipe" recipe_name="fire_potion"/>)");
  EXPECT_EQ(OFlagsRegistry::GetInstance()->GetValue("active_recipe_name"), "fire_potion");
  EXPECT_EQ(Events().size(), events);

  Run(R"(<r type="flag" flag_name="door" flag_value="open"/>)");
  Run(R"(<r type="unlock_panel_book"/>)");
  // unlock_panel_book is reported as an ordinary flag event carrying its own variable name and the
  // value true.
  EXPECT_EQ(std::vector<str>(Events().begin() + events, Events().end()),
            (std::vector<str>{"flag door=open", "flag quest_book_control_unlocked=true"}));
}

TEST_F(ResultTest, AHintResultQueuesAHintTheQueueOwns) {
  Run(R"(<r type="hint" text="hint_cellar" after_close_action="after" hint_type="big"/>)");
  Run(R"(<r type="hint" text="hint_small"/>)");
  const std::vector<IHint*>& queue = OHintsManager::GetInstance()->GetQueue();
  ASSERT_EQ(queue.size(), 2u);
  OSimpleHint* big = dynamic_cast<OSimpleHint*>(queue[0]);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->GetTextKey(), "hint_cellar");
  EXPECT_EQ(big->GetAfterCloseAction(), "after");
  EXPECT_EQ(big->GetKind(), IHint::kBigHint);
  // A hint made by a result is deleted once it has been shown, so the queue owns it.
  EXPECT_TRUE(big->IsDeleteAfterShowing());
  // With no hint_type attribute given, the hint is a small one.
  EXPECT_EQ(queue[1]->GetKind(), IHint::kSmallHint);
}

TEST_F(ResultTest, TheScrollQuestTimerStartsAndStopsOnlyOnItsTwoWords) {
  ITimerController* scroll = OTimersManager::GetInstance()->GetController("greece_scroll");
  ASSERT_TRUE(scroll);
  // Some time taken off, so that the start's restart shows.
  scroll->SetLeftTime(1);
  // "begin" is neither of the two recognised words, so the stopped timer keeps its state and its 1
  // ms.
  Run(R"(<r type="greece_catapult_scroll_quest" task_timer_action="begin"/>)");
  EXPECT_EQ(scroll->GetState(), ITimerController::kStopped);
  EXPECT_EQ(scroll->GetLeftTime(), 1);

  Run(R"(<r type="greece_catapult_scroll_quest" task_timer_action="start"/>)");
  EXPECT_EQ(scroll->GetState(), ITimerController::kRunning);
  // On a start the timer's clock is stamped with the platform timer, so the counting begins at
  // this moment.
  EXPECT_EQ(scroll->GetClock(), TPlatform::GetInstance()->Timer());
  EXPECT_EQ(scroll->GetLeftTime(), 20000) << "the guide's full time";

  // "complete" stops the timer whatever time it has left.
  Run(R"(<r type="greece_catapult_scroll_quest" task_timer_action="complete"/>)");
  EXPECT_EQ(scroll->GetState(), ITimerController::kStopped);
}

TEST_F(ResultTest, AnAutosaveIsRefusedWhileAHazardIsCloseOrTheSceneIsLocked) {
  struct Case {
    const char* name;
    const char* timer;  // null: all stopped
    int state;
    int leftSeconds;
    const char* scene;
    bool saved;
  };
  // A running hazard with time below its full time refuses the save, as with poison at 40 of 60 s.
  // A stopped one does not refuse, and neither does one still at its full 60 of 60 s. The scene
  // "cave" refuses the save with no timer running.
  const Case cases[] = {
      {"all safe", nullptr, 0, 0, "hall", true},
      {"poison running, 40 of 60 s", "poison", ITimerController::kRunning, 40, "hall", false},
      {"poison stopped, 5 s left", "poison", ITimerController::kStopped, 5, "hall", true},
      {"poison running, 60 of 60 s", "poison", ITimerController::kRunning, 60, "hall", true},
      {"vethra air running, 29 of 30 s", "vethra", ITimerController::kRunning, 29, "hall", false},
      {"under water running, 19 of 20 s", "under_water", ITimerController::kRunning, 19, "hall", false},
      {"scroll quest running, 9 of 10 s", "greece_scroll", ITimerController::kRunning, 9, "hall", false},
      {"a locked scene", nullptr, 0, 0, "cave", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game window of the running game; it takes the rules' objects
    // with it.
    std::unique_ptr<GGameWnd> window(new GGameWnd());
    if (c.timer) {
      ITimerController* timer = OTimersManager::GetInstance()->GetController(c.timer);
      timer->SetState(c.state);
      // The table gives seconds, and the controllers count in milliseconds, so 40 becomes 40000.
      timer->SetLeftTime(c.leftSeconds * 1000);
    }
    // The scene must be set successfully, or the locked-scene case would be testing the previous
    // scene instead.
    ASSERT_TRUE(OGame::GetInstance()->SetCurrentScene(c.scene));
    Run(R"(<r type="autosave"/>)");
    EXPECT_EQ(window->IsAutosaveRequested(), c.saved);
    // The message waits for the save to be made: the game window says so.
    EXPECT_EQ(OPopupQueue::GetInstance()->GetPending().size(), 0u);
  }
  GMousePointer::DestroyInstance();
}
