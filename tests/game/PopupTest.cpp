// The popup queue: texts shown one at a time in the current scene's layer.

#include <gtest/gtest.h>

#include "ShellTestUtil.h"
#include "game/GPopup.h"
#include "game/GWindowTypes.h"
#include "game/OPopupQueue.h"
#include "sdk/TText.h"
#include "sdk/TWindowManager.h"

namespace {
class PopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TWindowManager* wm = TWindowManager::GetInstance();
    if (!wm->HasWindowType("GPopup")) RegisterWindowTypes(wm);
    queue = OPopupQueue::GetInstance();
  }
  void TearDown() override {
    OPopupQueue::DeleteInstance();
    TWindowManager::GetInstance()->DeletePending();
    ShellTest::TearDown();
  }
  // What one update leaves on show: the text, or "" when hidden.
  str Shown(TWindow* layer) {
    queue->Update();
    GPopup* popup = queue->GetPopup();
    if (popup->GetParent() != layer || popup->GetState() != GPopup::kShown) return "";
    return popup->GetTextWindow()->GetText();
  }
  OPopupQueue* queue = nullptr;
};
}  // namespace

TEST_F(PopupTest, TextsShowOneAfterAnotherInPushOrder) {
  ASSERT_NE(queue->GetPopup(), nullptr);
  EXPECT_EQ(queue->GetPopup()->GetStayTicks(), 3);
  EXPECT_EQ(queue->GetPopup()->GetParent(), nullptr);
  TWindow layer;
  queue->SetParentLayer(&layer);
  queue->Push("one");
  queue->Push("two");
  queue->Push("three");
  std::vector<str> seen;
  for (int i = 0; i < 13; ++i) seen.push_back(Shown(&layer));
  // Taken and counted 1, shown while the count is 1..3, hidden when it
  // reaches 4; the next is taken on the following update.
  EXPECT_EQ(seen, (std::vector<str>{"one", "one", "one", "", "two", "two", "two", "", "three", "three",
                                    "three", "", ""}));
  EXPECT_TRUE(queue->GetPending().empty());
  EXPECT_TRUE(layer.GetChildren().empty());
}

TEST_F(PopupTest, ANewLayerTakesTheShownPopupWithoutRestartingItsCount) {
  TWindow first, second;
  queue->SetParentLayer(&first);
  queue->Push("saved");
  EXPECT_EQ(Shown(&first), "saved");
  EXPECT_EQ(Shown(&first), "saved");
  queue->SetParentLayer(&second);
  EXPECT_EQ(queue->GetPopup()->GetParent(), &second);
  EXPECT_EQ(Shown(&second), "saved");
  EXPECT_EQ(Shown(&second), "");
  // A scene that goes away leaves no popup in its layer, and the scene that
  // comes next takes it up.
  queue->Push("again");
  EXPECT_EQ(Shown(&second), "again");
  queue->SetParentLayer(nullptr);
  EXPECT_EQ(queue->GetPopup()->GetParent(), nullptr);
  TWindow third;
  queue->SetParentLayer(&third);
  EXPECT_EQ(Shown(&third), "again");
  EXPECT_EQ(Shown(&third), "again");
  EXPECT_EQ(Shown(&third), "");
}

TEST_F(PopupTest, TextsPushedWithoutALayerAreCountedButNotShown) {
  queue->Push("lost");
  queue->Update();
  EXPECT_EQ(queue->GetPopup()->GetState(), GPopup::kShown);
  EXPECT_EQ(queue->GetPopup()->GetParent(), nullptr);
  for (int i = 0; i < 3; ++i) queue->Update();
  EXPECT_EQ(queue->GetPopup()->GetState(), GPopup::kHidden);
}

// Said again, a text waiting is not queued twice, and one on show stays up
// its full time from the last saying: ten clicks give one notice, not ten.
TEST_F(PopupTest, ATextSaidAgainIsNotQueuedTwice) {
  TWindow layer;
  queue->SetParentLayer(&layer);
  queue->Push("no way");
  queue->Push("saved");
  queue->Push("no way");
  queue->Push("saved");
  EXPECT_EQ(queue->GetPending(), (std::deque<str>{"no way", "saved"}));
  EXPECT_EQ(Shown(&layer), "no way");
  EXPECT_EQ(Shown(&layer), "no way");
  queue->Push("no way");  // counted afresh: three more updates on show
  std::vector<str> seen;
  for (int i = 0; i < 9; ++i) seen.push_back(Shown(&layer));
  EXPECT_EQ(seen, (std::vector<str>{"no way", "no way", "no way", "", "saved", "saved", "saved", "", ""}));
  // Once gone, the same words are news again.
  queue->Push("no way");
  EXPECT_EQ(Shown(&layer), "no way");
  queue->SetParentLayer(nullptr);
}

// Leaving a place takes its notices away, on show or waiting; the game's
// own stay, also when the same words were said of the place as well.
TEST_F(PopupTest, LeavingAPlaceTakesItsNoticesAway) {
  TWindow layer;
  queue->SetParentLayer(&layer);
  struct Case {
    const char* what;
    std::vector<std::pair<str, OPopupQueue::Scope>> pushed;
    int updates;  // before the player leaves
    std::vector<str> after;
  };
  const OPopupQueue::Scope place = OPopupQueue::kAboutPlace, game = OPopupQueue::kGameWide;
  const std::vector<Case> cases = {
      {"shown about the place", {{"no way", place}, {"saved", game}}, 1, {"saved", "saved", "saved", ""}},
      {"waiting about the place",
       {{"saved", game}, {"no room", place}, {"auto", game}},
       1,
       {"saved", "saved", "", "auto"}},
      {"said of the game as well",
       {{"no way", place}, {"no way", game}},
       0,
       {"no way", "no way", "no way", ""}},
      {"said of the game first", {{"no way", game}, {"no way", place}}, 1, {"no way", "no way", ""}},
  };
  for (const Case& c : cases) {
    for (const auto& p : c.pushed) queue->Push(p.first, p.second);
    for (int i = 0; i < c.updates; ++i) queue->Update();
    queue->LeavePlace();
    if (queue->GetPopup()->GetState() == GPopup::kHidden) {
      EXPECT_EQ(queue->GetPopup()->GetParent(), nullptr) << c.what;
    }
    std::vector<str> seen;
    for (size_t i = 0; i < c.after.size(); ++i) seen.push_back(Shown(&layer));
    EXPECT_EQ(seen, c.after) << c.what;
    for (int i = 0; i < 10; ++i) queue->Update();
    EXPECT_TRUE(queue->GetPending().empty()) << c.what;
  }
}

// Under a journey's or an effect's pictures nothing is shown: texts not yet
// shown wait for the screen to clear, and the one on show when the cover
// came has been read and goes for good, also when it was said again just
// before (its ticks counted afresh). Only words taken on the heartbeat the
// cover came, never up on a clear screen, show their full time afterwards.
TEST_F(PopupTest, ACoveredScreenHoldsWaitingTextsAndEndsTheOneOnShow) {
  TWindow layer;
  queue->SetParentLayer(&layer);
  struct Case {
    const char* what;
    int updates;             // with "saved" pushed, before the cover
    bool saidAgain;          // "saved" pushed once more just before the cover
    std::vector<str> after;  // once the screen is clear again
  };
  const std::vector<Case> cases = {
      {"read before the journey", 2, false, {"moved on", "moved on", "moved on", "", ""}},
      {"said again before the journey", 2, true, {"moved on", "moved on", "moved on", "", ""}},
      {"taken as the cover came", 1, false, {"saved", "saved", "saved", "", "moved on"}},
      {"never taken", 0, false, {"saved", "saved", "saved", "", "moved on"}},
  };
  for (const Case& c : cases) {
    queue->Push("saved");
    for (int i = 0; i < c.updates; ++i) EXPECT_EQ(Shown(&layer), "saved") << c.what;
    if (c.saidAgain) queue->Push("saved");
    queue->SetCovered(true);
    queue->Push("moved on");
    std::vector<str> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(Shown(&layer));
    EXPECT_EQ(seen, std::vector<str>(5, "")) << c.what;
    EXPECT_EQ(queue->GetPopup()->GetParent(), nullptr) << c.what;
    queue->SetCovered(false);
    seen.clear();
    for (size_t i = 0; i < c.after.size(); ++i) seen.push_back(Shown(&layer));
    EXPECT_EQ(seen, c.after) << c.what;
    for (int i = 0; i < 10; ++i) queue->Update();
    EXPECT_TRUE(queue->GetPending().empty()) << c.what;
  }
}

// A load leaves the game on screen: its notices go, shown or waiting, the
// game's own as well as the place's; what is said after the load shows.
TEST_F(PopupTest, LeavingTheGameTakesEveryNoticeAway) {
  TWindow layer;
  queue->SetParentLayer(&layer);
  queue->Push("saved");
  queue->Push("no way", OPopupQueue::kAboutPlace);
  queue->Push("autosaved");
  EXPECT_EQ(Shown(&layer), "saved");
  queue->LeaveGame();
  EXPECT_EQ(queue->GetPopup()->GetState(), GPopup::kHidden);
  EXPECT_EQ(queue->GetPopup()->GetParent(), nullptr);
  EXPECT_TRUE(queue->GetPending().empty());
  EXPECT_EQ(Shown(&layer), "");
  // Words said again after the load are news there, for their full time.
  queue->Push("saved");
  std::vector<str> seen;
  for (int i = 0; i < 5; ++i) seen.push_back(Shown(&layer));
  EXPECT_EQ(seen, (std::vector<str>{"saved", "saved", "saved", "", ""}));
  // Nothing on show or waiting: nothing to take away.
  queue->LeaveGame();
  EXPECT_EQ(Shown(&layer), "");
}
