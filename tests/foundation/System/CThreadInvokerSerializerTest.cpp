/*
 * Checks a serializer that queues posted commands and runs them from a timer tick, while direct
 * invokes go to the wrapped invoker. The fixture joins it to a pumped invoker and a hand-driven
 * timer, so commands run only when a test ticks. Commands note their names in m_ran, which shows
 * both what ran and in which order. Nothing queued runs until the serializer is registered with
 * the timer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../Support/TestHelpers.h"
#include "CManualTimerProvider.h"
#include "CPumpedInvoker.h"
#include "System/CThreadInvokerSerializer.h"

using Vexa::Core::ICommand;
using Vexa::System::CThreadInvokerSerializer;
using VexaTest::CLambdaCommand;
using VexaTest::CManualTimerProvider;
using VexaTest::CPumpedInvoker;
using VexaTest::CTrackedCommand;

namespace {

using CNames = std::vector<std::string>;

class CThreadInvokerSerializerTest : public ::testing::Test {
 protected:
  // The serializer gets pointers to the invoker and the timer, which are declared before it and
  // therefore outlive it.
  CThreadInvokerSerializerTest() : m_serializer(&m_invoker, &m_timer) {}

  // Returns a heap command, so the caller must hand it over as owned.
  ICommand* Note(const std::string& name) {
    return new CLambdaCommand([this, name] { m_ran.push_back(name); });
  }

  CPumpedInvoker m_invoker;
  CManualTimerProvider m_timer;
  CThreadInvokerSerializer m_serializer;
  CNames m_ran;
};

TEST_F(CThreadInvokerSerializerTest, PostedCommandsWaitForRegistrationThenRunInPostingOrder) {
  for (const char* name : {"first", "second", "third"})
    EXPECT_TRUE(m_serializer.PostInvoke(Note(name), true));
  m_timer.Tick();
  m_serializer.Execute();  // a tick while unregistered runs nothing either
  EXPECT_TRUE(m_ran.empty());

  m_serializer.Register();
  EXPECT_EQ(50, m_timer.GetPeriod(&m_serializer));
  m_timer.Tick();
  EXPECT_EQ((CNames{"first", "second", "third"}), m_ran);
}

TEST_F(CThreadInvokerSerializerTest, CommandsPostedDuringATickWaitForTheNextOne) {
  m_serializer.Register();
  int reposts = 0;
  CLambdaCommand again;
  // This command posts itself again on each run. A tick that kept going until the queue was empty
  // would never end.
  again.SetBody([&] {
    ++reposts;
    m_serializer.PostInvoke(&again, false);  // would hold the tick forever
  });
  m_serializer.PostInvoke(new CLambdaCommand([&] {
                            m_ran.push_back("outer");
                            m_serializer.PostInvoke(Note("posted by outer"), true);
                          }),
                          true);
  m_serializer.PostInvoke(&again, false);
  m_serializer.PostInvoke(Note("last"), true);

  m_timer.Tick();
  // The first tick runs outer, again and last, while the two new posts wait. The second tick runs
  // those two, so reposts goes from 1 to 2.
  EXPECT_EQ((CNames{"outer", "last"}), m_ran);
  EXPECT_EQ(1, reposts);
  m_timer.Tick();
  EXPECT_EQ((CNames{"outer", "last", "posted by outer"}), m_ran);
  EXPECT_EQ(2, reposts);
  // The queue still points to the local command again, so it must be emptied before that command
  // goes out of scope.
  m_serializer.Clear();
}

TEST_F(CThreadInvokerSerializerTest, UnregisteringInsideATickKeepsTheRestQueuedInOrder) {
  m_serializer.Register();
  m_serializer.PostInvoke(new CLambdaCommand([&] {
                            m_ran.push_back("unregisters");
                            m_serializer.Unregister();
                          }),
                          true);
  m_serializer.PostInvoke(Note("second"), true);
  m_serializer.PostInvoke(Note("third"), true);
  m_timer.Tick();
  // Posted while unregistered, this joins the queue behind second and third, and the order holds
  // after registering again.
  m_serializer.PostInvoke(Note("fourth"), true);
  EXPECT_EQ((CNames{"unregisters"}), m_ran);

  m_serializer.Register();
  m_timer.Tick();
  EXPECT_EQ((CNames{"unregisters", "second", "third", "fourth"}), m_ran);
}

TEST_F(CThreadInvokerSerializerTest, InvokeGoesStraightToTheWrappedInvoker) {
  m_serializer.PostInvoke(Note("posted"), true);
  // The test thread created the invoker, so the command runs at once, ahead of the one already
  // queued.
  EXPECT_TRUE(m_serializer.Invoke(Note("invoked"), true));
  EXPECT_EQ((CNames{"invoked"}), m_ran);

  m_invoker.SetAvailable(false);
  int destroyed = 0;
  EXPECT_FALSE(m_serializer.Invoke(new CTrackedCommand(&destroyed), true));
  EXPECT_EQ(1, destroyed);
  m_serializer.Clear();
}

TEST_F(CThreadInvokerSerializerTest, ChangingTheRefreshTimeReRegistersOnlyWhenRegistered) {
  // While unregistered, the new time is only stored, and the later Register uses it.
  m_serializer.SetRefreshTime(80);
  EXPECT_TRUE(m_timer.TakeLog().empty());
  m_serializer.Register();
  EXPECT_EQ(80, m_timer.GetPeriod(&m_serializer));
  m_timer.TakeLog();

  m_serializer.SetRefreshTime(100);
  EXPECT_EQ((CNames{"remove", "add 100"}), m_timer.TakeLog());
  EXPECT_EQ(100, m_serializer.GetRefreshTime());
  EXPECT_TRUE(m_serializer.IsRegistered());
  // Setting the same time again must not touch the timer.
  m_serializer.SetRefreshTime(100);
  EXPECT_TRUE(m_timer.TakeLog().empty());
}

TEST_F(CThreadInvokerSerializerTest, ClearAndDestructionDropQueuedCommandsWithoutRunningThem) {
  int destroyed = 0;
  bool ran = false;
  CTrackedCommand unowned(&destroyed, [&] { ran = true; });
  {
    CThreadInvokerSerializer serializer(&m_invoker, &m_timer);
    serializer.PostInvoke(new CTrackedCommand(&destroyed, [&] { ran = true; }), true);
    serializer.PostInvoke(&unowned, false);
    serializer.Clear();
    // Only the owned command was deleted. Clear drops the unowned one from the queue but leaves
    // the object alone.
    EXPECT_EQ(1, destroyed);
    serializer.PostInvoke(new CTrackedCommand(&destroyed, [&] { ran = true; }), true);
    // Registering without a tick runs nothing, so the queued command is left for the destructor to
    // delete, bringing the count to 2.
    serializer.Register();
    serializer.Unregister();
  }
  EXPECT_EQ(2, destroyed);
  EXPECT_FALSE(ran);
}

TEST_F(CThreadInvokerSerializerTest, PostsFromManyThreadsAllRunInTheNextTick) {
  m_serializer.Register();
  std::atomic<int> runs{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&] {
      for (int post = 0; post < 100; ++post)
        m_serializer.PostInvoke(new CLambdaCommand([&] { ++runs; }), true);
    });
  }
  for (int tick = 0; tick < 20; ++tick) m_timer.Tick();  // ticks race with the posts
  for (std::thread& poster : posters) poster.join();
  // Once the posters have been joined, one more tick collects what the racing ticks missed, for 4
  // × 100 = 400 runs.
  m_timer.Tick();
  EXPECT_EQ(400, runs);
}

}  // namespace
