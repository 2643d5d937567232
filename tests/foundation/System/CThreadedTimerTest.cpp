/*
 * Checks a timer that counts periods on a thread of its own and posts the due commands to an
 * invoker. The fixture drives it with a manual clock and an invoker pumped by the test thread, so
 * each advance of 10 ms gives one tick and nothing runs before Pump. Posted counts therefore show
 * what the timer sent, and run counts show what was carried out. The last test uses the real clock
 * instead.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "../Support/TestHelpers.h"
#include "CManualClock.h"
#include "CPumpedInvoker.h"
#include "System/CThreadedTimer.h"
#include "ThreadTestHelpers.h"

using Vexa::Core::ICommand;
using Vexa::System::CThread;
using Vexa::System::CThreadedTimer;
using VexaTest::CLambdaCommand;
using VexaTest::CManualClock;
using VexaTest::CPumpedInvoker;
using VexaTest::WaitUntil;

namespace {

class CThreadedTimerTest : public ::testing::Test {
 protected:
  CThreadedTimerTest() : m_timer(&m_invoker, &m_clock) {
    m_listener.SetBody([this] { ++m_enableChanges; });
    m_timer.GetEnableChangedEvent().AppendListener(&m_listener);
  }

  // The listener is declared after the timer and so destroyed before it, which is why it leaves
  // the event here.
  ~CThreadedTimerTest() override { m_timer.GetEnableChangedEvent().RemoveListener(&m_listener); }

  CManualClock m_clock;
  CPumpedInvoker m_invoker;  // the "GUI thread" is the test's thread
  CThreadedTimer m_timer;
  int m_enableChanges = 0;
  CLambdaCommand m_listener;
};

TEST_F(CThreadedTimerTest, StalledInvokerGetsOneTickPerSeventeen) {
  int runs = 0;
  CLambdaCommand command([&] { ++runs; });
  m_timer.AddTimer(10, &command);
  m_timer.Enable(true);
  ASSERT_TRUE(m_clock.Settle());

  ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
  EXPECT_EQ(1, m_invoker.GetPostedCount());
  // The first tick's post is still unpumped, so ticks 2 to 17 post nothing. Tick 18 posts again,
  // one post per 17 ticks.
  for (int tick = 0; tick < 16; ++tick) ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
  EXPECT_EQ(1, m_invoker.GetPostedCount());
  ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
  EXPECT_EQ(2, m_invoker.GetPostedCount());
  EXPECT_EQ(0, runs);

  EXPECT_EQ(2, m_invoker.Pump());
  EXPECT_EQ(2, runs);
  // Once the invoker has caught up, the very next tick posts again.
  ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
  EXPECT_EQ(3, m_invoker.GetPostedCount());

  ICommand* removed = &command;
  m_timer.RemoveTimer(removed, false);
  // The execution posted before the removal is still in the queue and gets pumped, but it no
  // longer runs the command.
  EXPECT_EQ(1, m_invoker.Pump());
  EXPECT_EQ(2, runs);
}

TEST_F(CThreadedTimerTest, TimersAddedWhileDisabledTickOnceEnabled) {
  CLambdaCommand command;
  m_timer.AddTimer(10, &command);
  EXPECT_FALSE(m_timer.IsEnabled());
  m_timer.Enable(true);
  EXPECT_TRUE(m_timer.IsEnabled());
  ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
  EXPECT_EQ(1, m_invoker.GetPostedCount());
  m_invoker.Pump();

  m_timer.Enable(false);
  EXPECT_FALSE(m_timer.IsEnabled());
  // Disabling keeps the timer entry, so it ticks again without being added anew.
  m_timer.Enable(true);
  ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
  EXPECT_EQ(2, m_invoker.GetPostedCount());
  m_invoker.Pump();
  ICommand* removed = &command;
  m_timer.RemoveTimer(removed, false);
}

TEST_F(CThreadedTimerTest, EnableNotifiesOnlyOnChange) {
  m_timer.Enable(false);
  EXPECT_EQ(0, m_enableChanges);
  m_timer.Enable(true);
  m_timer.Enable(true);
  EXPECT_EQ(1, m_enableChanges);
  m_timer.Enable(false);
  EXPECT_EQ(2, m_enableChanges);
}

TEST_F(CThreadedTimerTest, DestroyedTimerLeavesNoExecutionThatRuns) {
  int runs = 0;
  CLambdaCommand command([&] { ++runs; });
  {
    CThreadedTimer timer(&m_invoker, &m_clock);
    timer.AddTimer(10, &command);
    timer.Enable(true);
    ASSERT_TRUE(m_clock.AdvanceAndSettle(10));
    EXPECT_EQ(1, m_invoker.GetQueuedCount());
  }
  // The execution queued by the destroyed timer is still in the invoker, and pumping it must not
  // reach the command.
  m_invoker.Pump();
  EXPECT_EQ(0, runs);
}

TEST(CThreadedTimerRealTimeTest, CommandsRunOnTheInvokersThread) {
  CPumpedInvoker invoker;
  CThreadedTimer timer(&invoker);
  std::atomic<int> runs{0};
  bool elsewhere = false;
  const uint32_t invokerThread = CThread::GetCurrentThreadId();
  CLambdaCommand command([&] {
    if (CThread::GetCurrentThreadId() != invokerThread) elsewhere = true;
    ++runs;
  });
  timer.AddTimer(2, &command);
  timer.Enable(true);
  // Commands run only inside Pump, so the polling condition pumps on the test thread while it
  // waits for three runs.
  EXPECT_TRUE(WaitUntil([&] {
    invoker.Pump();
    return runs >= 3;
  }));
  EXPECT_FALSE(elsewhere);
  ICommand* removed = &command;
  timer.RemoveTimer(removed, false);
  timer.Enable(false);
}

}  // namespace
