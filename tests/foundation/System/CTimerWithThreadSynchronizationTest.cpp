/*
 * Drives the synchronized timer by hand: ticks enter through the manual provider, the timer posts
 * executions to the pumped invoker, and m_runs moves only when a test calls Pump. Comparing the
 * posted count with m_runs separates what was queued from what was executed. The cases cover ticks
 * that arrive while an execution is pending, removal or destruction with one still queued, a
 * refused post and repeated registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Support/TestHelpers.h"
#include "CManualTimerProvider.h"
#include "CPumpedInvoker.h"
#include "System/CTimerWithThreadSynchronization.h"

using Vexa::Core::ICommand;
using Vexa::System::CTimerWithThreadSynchronization;
using VexaTest::CLambdaCommand;
using VexaTest::CManualTimerProvider;
using VexaTest::CPumpedInvoker;
using VexaTest::CTrackedCommand;

namespace {

// Ticks come from a manual provider, executions go to a pumped invoker.
class CTimerWithThreadSynchronizationTest : public ::testing::Test {
 protected:
  CTimerWithThreadSynchronizationTest()
      : m_timer(new CTimerWithThreadSynchronization(&m_base, &m_invoker)), m_command([this] { ++m_runs; }) {}

  void Tick(int times) {
    for (int tick = 0; tick < times; ++tick) m_base.Tick();
  }

  CManualTimerProvider m_base;
  CPumpedInvoker m_invoker;
  // Declared after m_base and m_invoker, so it is destroyed before the two objects it was given;
  // held by pointer so that a test can destroy it early.
  std::unique_ptr<CTimerWithThreadSynchronization> m_timer;
  int m_runs = 0;
  CLambdaCommand m_command;
};

TEST_F(CTimerWithThreadSynchronizationTest, TicksAreDroppedAtMostSixteenInARowWhileAnExecutionIsPending) {
  m_timer->AddTimer(10, &m_command);
  ASSERT_EQ(1, m_base.GetTimerCount());

  Tick(1);
  EXPECT_EQ(1, m_invoker.GetPostedCount());
  // The first tick posted, these sixteen are dropped, and the eighteenth posts again although the
  // first execution has not run yet.
  Tick(16);
  EXPECT_EQ(1, m_invoker.GetPostedCount());
  Tick(1);
  EXPECT_EQ(2, m_invoker.GetPostedCount());
  EXPECT_EQ(0, m_runs);

  EXPECT_EQ(2, m_invoker.Pump());
  EXPECT_EQ(2, m_runs);
  Tick(1);  // nothing pending now: posts at once
  EXPECT_EQ(3, m_invoker.GetPostedCount());
  Tick(1);
  EXPECT_EQ(3, m_invoker.GetPostedCount());
}

TEST_F(CTimerWithThreadSynchronizationTest, TickPostedBeforeTheTimerWasRemovedDoesNotRun) {
  m_timer->AddTimer(10, &m_command);
  Tick(1);
  ICommand* command = &m_command;
  // The command is a fixture member, so it must not be destroyed here, hence false.
  m_timer->RemoveTimer(command, false);
  EXPECT_EQ(0, m_base.GetTimerCount());
  // The queued entry is still pumped and counted; it just no longer reaches the command.
  EXPECT_EQ(1, m_invoker.Pump());
  EXPECT_EQ(0, m_runs);
}

TEST_F(CTimerWithThreadSynchronizationTest, TickStillQueuedWhenTheTimerIsDestroyedDoesNothing) {
  m_timer->AddTimer(10, &m_command);
  Tick(1);
  m_timer.reset();
  EXPECT_EQ(1, m_invoker.Pump());
  EXPECT_EQ(0, m_runs);
}

TEST_F(CTimerWithThreadSynchronizationTest, RefusedPostLetsTheNextTickPostAtOnce) {
  m_timer->AddTimer(10, &m_command);
  m_invoker.SetAvailable(false);
  // A refused post must not count as pending, or the next tick would be dropped instead of posted.
  Tick(1);
  EXPECT_EQ(0, m_invoker.GetPostedCount());
  m_invoker.SetAvailable(true);
  Tick(1);
  EXPECT_EQ(1, m_invoker.GetPostedCount());
  m_invoker.Pump();
  EXPECT_EQ(1, m_runs);
}

TEST_F(CTimerWithThreadSynchronizationTest, AddingACommandAgainReusesItsAdapter) {
  m_timer->AddTimer(10, &m_command);
  m_timer->AddTimer(40, &m_command);
  // A null command is ignored: the log below holds only the two real additions.
  m_timer->AddTimer(40, nullptr);
  EXPECT_EQ(1, m_base.GetTimerCount());
  EXPECT_EQ((std::vector<std::string>{"add 10", "add 40"}), m_base.TakeLog());
  Tick(1);
  m_invoker.Pump();
  EXPECT_EQ(1, m_runs);
}

TEST_F(CTimerWithThreadSynchronizationTest, ExecutionsRunTheCommandOnlyWhenThePumpRuns) {
  m_timer->AddTimer(10, &m_command);
  // The first tick posts and the other two are dropped, so one pump gives one run, not three.
  Tick(3);
  EXPECT_EQ(0, m_runs);
  m_invoker.Pump();
  EXPECT_EQ(1, m_runs);
}

}  // namespace
