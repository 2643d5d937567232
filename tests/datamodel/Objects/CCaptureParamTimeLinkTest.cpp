/*
 * Drives a link that makes its target parameter glide to its source's value, with time and timer
 * ticks moved by hand. A change of the source starts an animation; each tick reads the clock,
 * works out how much of the duration has passed and writes the target in proportion. The clock
 * therefore has to advance before the tick that should see the new time. A captured source keeps
 * the target captured until the glide has landed. The timer registration behind the ticks is
 * checked as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamTimeLink.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "foundation/System/CManualClock.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureParamTimeLink;
using VexaTest::CManualClock;
using VexaTest::CManualTimerProvider;

namespace {

// Source and target over [0, 1] at 0, linked with the default 250 ms over the
// manual clock; the test moves time and ticks the timers by hand.
class CCaptureParamTimeLinkTest : public ::testing::Test {
 protected:
  CCaptureParamTimeLinkTest() {
    Prepare(m_source, 0.f, 1.f, 0.f);
    Prepare(m_target, 0.f, 1.f, 0.f);
    m_link.reset(new CCaptureParamTimeLink(&m_timers, &m_clock));
    m_link->SetSource(&m_source);
    m_link->SetTarget(&m_target);
    m_link->Enable(true);
  }

  // Moves time on and runs one tick.
  float TickAfter(int milliseconds) {
    m_clock.Advance(milliseconds);
    m_timers.Tick();
    return m_target.GetValue();
  }

  // Declared before the link, which gets their addresses: members are destroyed in reverse order,
  // so the link goes first and can still remove its timer and release the target.
  CManualTimerProvider m_timers;
  CManualClock m_clock;
  CCaptureParam m_source;
  CCaptureParam m_target;
  std::unique_ptr<CCaptureParamTimeLink> m_link;
};

TEST_F(CCaptureParamTimeLinkTest, TargetGlidesOnEachTickAndIsExactAtTheEnd) {
  m_source.SetValue(1.f);
  EXPECT_EQ(0.f, m_target.GetValue());  // nothing jumps
  // 50 ms is a fifth of the 250 ms duration, so the target gains 0.2 on each tick.
  const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.f};
  for (float value : expected) EXPECT_FLOAT_EQ(value, TickAfter(50));
  EXPECT_EQ(1.f, m_target.GetValue());
  EXPECT_FALSE(m_link->IsAnimating());
}

TEST_F(CCaptureParamTimeLinkTest, LateTicksFindTheTargetWhereTheElapsedTimePutsIt) {
  m_source.SetValue(1.f);
  // 120 / 250 = 0.48. The next tick comes at 320 ms, past the end, and must give exactly 1 rather
  // than 1.28.
  EXPECT_FLOAT_EQ(0.48f, TickAfter(120));
  EXPECT_EQ(1.f, TickAfter(200));
  EXPECT_FALSE(m_link->IsAnimating());
  m_target.SetValue(0.3f);
  EXPECT_FLOAT_EQ(0.3f, TickAfter(50));  // an ended animation writes nothing more
}

TEST(CCaptureParamTimeLinkScenarioTest, TargetFollowsTheSourceOverTheDuration) {
  struct Step {
    int advance;     // milliseconds before a tick; -1: set the source instead
    float source;    // the value set, when setting
    float expected;  // the target's value afterwards
  };
  struct Case {
    const char* name;
    float targetMax;
    int duration;
    std::vector<Step> steps;
  };
  // The first case aims at the clamped end 0.5, not at 1, so 125 of 250 ms give 0.25. In the
  // second the change at 0.5 starts a new 250 ms: 0.25 after 125 ms, 0.5 * (1 - 225 / 250) = 0.05
  // after 225 ms, then 0.
  const Case cases[] = {
      {"source outside the target's range ends at its bound",
       0.5f,
       250,
       {{-1, 1.f, 0.f}, {125, 0.f, 0.25f}, {125, 0.f, 0.5f}}},
      {"a change half-way restarts from the intermediate value with the full duration",
       1.f,
       250,
       {{-1, 1.f, 0.f},
        {125, 0.f, 0.5f},
        {-1, 0.f, 0.5f},
        {125, 0.f, 0.25f},
        {100, 0.f, 0.05f},
        {25, 0.f, 0.f}}},
      {"duration 0 jumps", 1.f, 0, {{-1, 0.7f, 0.7f}, {50, 0.f, 0.7f}}},
      {"a negative duration jumps", 1.f, -5, {{-1, 0.7f, 0.7f}}},
      {"a longer duration", 1.f, 1000, {{-1, 1.f, 0.f}, {250, 0.f, 0.25f}, {750, 0.f, 1.f}}},
  };
  for (const Case& test : cases) {
    CManualTimerProvider timers;
    CManualClock clock;
    CCaptureParam source;
    CCaptureParam target;
    Prepare(source, 0.f, 1.f, 0.f);
    Prepare(target, 0.f, test.targetMax, 0.f);
    CCaptureParamTimeLink link(&timers, &clock);
    link.SetDuration(test.duration);
    link.SetSource(&source);
    link.SetTarget(&target);
    link.Enable(true);
    int index = 0;
    for (const Step& step : test.steps) {
      // No tick follows a set, so a glide still shows the old value here, while a duration of 0 or
      // less shows the new one.
      if (step.advance < 0) {
        source.SetValue(step.source);
      } else {
        clock.Advance(step.advance);
        timers.Tick();
      }
      EXPECT_FLOAT_EQ(step.expected, target.GetValue()) << test.name << ", step " << index++;
    }
  }
}

TEST_F(CCaptureParamTimeLinkTest, SourceEqualToTheTargetStartsNothing) {
  m_target.SetValue(0.5f);
  // Disabled while the source is set, so that enabling is the moment the two equal values meet;
  // the hand-set 0.2 then shows that the next tick writes nothing.
  m_link->Enable(false);
  m_source.SetValue(0.5f);
  m_link->Enable(true);
  EXPECT_FALSE(m_link->IsAnimating());
  m_target.SetValue(0.2f);
  EXPECT_FLOAT_EQ(0.2f, TickAfter(50));
}

TEST_F(CCaptureParamTimeLinkTest, PausedOrDisabledLinkFinishesItsAnimationButStartsNoOther) {
  for (bool pause : {true, false}) {
    // Undoes the state the last round ended in. Source and target are both back at 0 by then, so
    // resuming starts no glide of its own.
    m_link->Pause(false);
    m_link->Enable(true);
    m_source.SetValue(1.f);
    TickAfter(100);
    if (pause)
      m_link->Pause(true);
    else
      m_link->Enable(false);
    // The glide stood at 0.4 after 100 ms and still runs to 1, although the link no longer follows
    // its source. The later change to 0 gets 300 ms, more than a whole duration, and must not move
    // the target.
    EXPECT_EQ(1.f, TickAfter(200)) << pause;
    m_source.SetValue(0.f);
    EXPECT_EQ(1.f, TickAfter(300)) << pause;
    // Back to the start for the other round.
    m_target.SetValue(0.f);
  }
}

// The target's gesture starts with the source's and ends once the target has
// reached the value the gesture left, or at once when nothing is animating.
TEST_F(CCaptureParamTimeLinkTest, TargetGestureEndsWhenTheAnimationEndsOrAtOnce) {
  CEventRecorder events;
  events.Listen(m_target.GetCaptureStartedEvent(), "start");
  events.Listen(m_target.GetCaptureEndedEvent(), "end");

  m_source.StartCapture();
  EXPECT_TRUE(m_target.IsCaptured());
  m_source.SetValue(1.f);
  TickAfter(100);
  // The gesture ends at 100 ms with 150 ms of glide left, so the release waits: the tick at 200 ms
  // still finds the target captured, the one at 300 ms frees it.
  m_source.StopCapture();
  EXPECT_TRUE(m_target.IsCaptured());
  EXPECT_TRUE(m_link->IsReleasePending());
  TickAfter(100);
  EXPECT_TRUE(m_target.IsCaptured());
  TickAfter(100);
  EXPECT_FALSE(m_target.IsCaptured());
  EXPECT_EQ(1.f, m_target.GetValue());
  EXPECT_EQ("start end", events.Log());

  // A gesture that changes nothing must not leave the target's gesture open.
  events.Clear();
  m_source.StartCapture();
  m_source.StopCapture();
  EXPECT_FALSE(m_target.IsCaptured());
  EXPECT_FALSE(m_link->IsReleasePending());
  EXPECT_EQ("start end", events.Log());
}

TEST_F(CCaptureParamTimeLinkTest, NewGestureBeforeTheEndKeepsTheTargetCaptured) {
  m_source.StartCapture();
  m_source.SetValue(1.f);
  m_source.StopCapture();
  // The second gesture takes back the pending release; otherwise the end of the animation would
  // free the target while the source is still captured.
  m_source.StartCapture();
  TickAfter(300);
  EXPECT_FALSE(m_link->IsAnimating());
  EXPECT_TRUE(m_target.IsCaptured());
  m_source.StopCapture();
  EXPECT_FALSE(m_target.IsCaptured());
}

TEST_F(CCaptureParamTimeLinkTest, DestroyingDuringAPendingReleaseEndsTheTargetGesture) {
  m_source.StartCapture();
  m_source.SetValue(1.f);
  m_source.StopCapture();
  ASSERT_TRUE(m_target.IsCaptured());
  m_link.reset();
  EXPECT_FALSE(m_target.IsCaptured());
  EXPECT_EQ(0, m_timers.GetTimerCount());
}

TEST(CCaptureParamTimeLinkTimerTest, TimerIsRegisteredForTheLinksWholeLife) {
  CManualTimerProvider timers;
  CManualClock clock;
  {
    CCaptureParamTimeLink link(&timers, &clock);
    EXPECT_EQ((std::vector<std::string>{"add 50"}), timers.TakeLog());
    EXPECT_EQ(50, link.GetRefreshTime());
    // This period is in use already, so nothing is registered. A different one removes the old
    // timer before adding the next, which keeps the count at 1.
    link.SetRefreshTime(50);
    EXPECT_TRUE(timers.TakeLog().empty());
    link.SetRefreshTime(20);
    EXPECT_EQ((std::vector<std::string>{"remove", "add 20"}), timers.TakeLog());
    EXPECT_EQ(20, link.GetRefreshTime());
    EXPECT_EQ(1, timers.GetTimerCount());
  }
  EXPECT_EQ((std::vector<std::string>{"remove"}), timers.TakeLog());
  EXPECT_EQ(0, timers.GetTimerCount());
}

TEST(CCaptureParamTimeLinkTimerTest, RefreshTimeIsClampedToTheRangeOfTheOtherTimerUsers) {
  CManualTimerProvider timers;
  CManualClock clock;
  CCaptureParamTimeLink link(&timers, &clock);
  timers.TakeLog();
  struct Case {
    int requested;
    int stored;
    std::vector<std::string> log;
  };
  // Each case starts from the period the one before it stored. -20 clamps to 1, which is already
  // in force, so its log is empty; 999999 lies inside the range and registers anew.
  const Case cases[] = {
      {0, 1, {"remove", "add 1"}},
      {-20, 1, {}},
      {INT_MIN, 1, {}},
      {2000000000, 1000000, {"remove", "add 1000000"}},
      {INT_MAX, 1000000, {}},
      {1000000, 1000000, {}},
      {999999, 999999, {"remove", "add 999999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    link.SetRefreshTime(c.requested);
    EXPECT_EQ(c.stored, link.GetRefreshTime());
    EXPECT_EQ(c.log, timers.TakeLog());
    EXPECT_EQ(1, timers.GetTimerCount());
  }
}

TEST(CCaptureParamTimeLinkTimerTest, LinkWithoutTimerProviderStillJumpsWithDurationZero) {
  CCaptureParam source;
  CCaptureParam target;
  Prepare(source, 0.f, 1.f, 0.f);
  Prepare(target, 0.f, 1.f, 0.f);
  // With no timer nothing ticks, so a glide could not progress; a duration of 0 writes the target
  // within the source's SetValue.
  CCaptureParamTimeLink link(nullptr);
  link.SetDuration(0);
  link.SetSource(&source);
  link.SetTarget(&target);
  link.Enable(true);
  source.SetValue(0.6f);
  EXPECT_FLOAT_EQ(0.6f, target.GetValue());
}

}  // namespace
