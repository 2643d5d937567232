/*
 * Checks how a thread object starts its routine, reports its id and exit code, and waits for its
 * end. Most tests use a subclass whose routine is a lambda, and gates hold that routine at a known
 * point so waiting can be tested without guessing at timing. The object can be started more than
 * once, and it then follows the newest thread. State shared with a running routine is atomic or
 * read after a wait or join.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "../Support/TestHelpers.h"
#include "System/CThread.h"
#include "ThreadTestHelpers.h"

using Vexa::System::CCommandThread;
using Vexa::System::CThread;
using VexaTest::CGate;
using VexaTest::CLambdaCommand;
using VexaTest::CTrackedCommand;
using VexaTest::SleepBlockedWindow;
using VexaTest::WaitUntil;

namespace {

// A thread whose routine is a lambda handed the thread itself.
class CLambdaThread : public CThread {
 public:
  // Hands itself over as the user data, which Routine casts back to this same type to reach the
  // lambda.
  explicit CLambdaThread(std::function<bool(CLambdaThread&)> body) : CThread(this), m_body(std::move(body)) {
    SetRoutine(&CLambdaThread::Routine);
  }

 private:
  static bool Routine(void* userData) {
    CLambdaThread* self = static_cast<CLambdaThread*>(userData);
    return self->m_body(*self);
  }

  std::function<bool(CLambdaThread&)> m_body;
};

// A thread with no routine at all.
class CBareThread : public CThread {
 public:
  CBareThread() : CThread(nullptr) {}
};

TEST(CThreadTest, IsCurrentThreadOnlyInsideItsRoutine) {
  std::atomic<bool> inside{false};
  std::atomic<bool> elsewhere{true};
  CLambdaThread thread([&](CLambdaThread& self) {
    inside = self.IsCurrentThread();
    return true;
  });
  EXPECT_FALSE(thread.IsCurrentThread());
  // The id is 0 before the first Start, and it stays readable after the routine has ended.
  EXPECT_EQ(0u, thread.GetThreadId());

  ASSERT_NE(nullptr, thread.Start());
  ASSERT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
  EXPECT_TRUE(inside);
  EXPECT_NE(0u, thread.GetThreadId());
  EXPECT_FALSE(thread.IsCurrentThread());
  std::thread([&] { elsewhere = thread.IsCurrentThread(); }).join();
  EXPECT_FALSE(elsewhere);
}

TEST(CThreadTest, ExitCodeFollowsTheRoutinesResult) {
  struct SCase {
    bool result;
    uint32_t exitCode;
  };
  const SCase cases[] = {{true, 1u}, {false, 0u}};
  for (const SCase& c : cases) {
    CLambdaThread thread([&c](CLambdaThread&) { return c.result; });
    ASSERT_NE(nullptr, thread.Start());
    ASSERT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
    // Starts at a value neither case expects, so a call that left it unwritten would show.
    uint32_t exitCode = 99;
    ASSERT_TRUE(thread.GetExitCode(exitCode));
    EXPECT_EQ(c.exitCode, exitCode) << "routine returned " << c.result;
  }
}

TEST(CThreadTest, ThreadWithoutRoutineEndsWithExitCodeZero) {
  CBareThread thread;
  ASSERT_NE(nullptr, thread.Start());
  ASSERT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
  uint32_t exitCode = 99;
  ASSERT_TRUE(thread.GetExitCode(exitCode));
  EXPECT_EQ(0u, exitCode);
}

TEST(CThreadTest, CommandThreadRunsItsCommandOnTheNewThreadWithExitCodeZero) {
  int destroyed = 0;
  std::atomic<uint32_t> ranOn{0};
  {
    CCommandThread thread(new CTrackedCommand(&destroyed, [&] { ranOn = CThread::GetCurrentThreadId(); }));
    ASSERT_NE(nullptr, thread.Start());
    ASSERT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
    EXPECT_EQ(thread.GetThreadId(), ranOn.load());
    EXPECT_NE(CThread::GetCurrentThreadId(), ranOn.load());
    uint32_t exitCode = 99;
    ASSERT_TRUE(thread.GetExitCode(exitCode));
    EXPECT_EQ(0u, exitCode);
    // The command outlives its run: it is still there after the wait, and is deleted together with
    // the thread object.
    EXPECT_EQ(0, destroyed);
  }
  EXPECT_EQ(1, destroyed);
}

TEST(CThreadTest, WaitTimesOutWhileRunningAndKeepsReturningOnceEnded) {
  CGate gate;
  CLambdaThread thread([&](CLambdaThread&) {
    gate.Pass();
    return true;
  });
  // With no thread started, waiting fails at once, which is a different result from timing out,
  // and there is no exit code.
  EXPECT_EQ(CThread::eWaitFailed, thread.Wait(0));
  uint32_t exitCode = 0;
  EXPECT_FALSE(thread.GetExitCode(exitCode));

  ASSERT_NE(nullptr, thread.Start());
  // The closed gate keeps the routine running, so this wait has to time out.
  EXPECT_EQ(CThread::eWaitTimedOut, thread.Wait(5));
  EXPECT_FALSE(thread.GetExitCode(exitCode));
  gate.Open();
  EXPECT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
  // The end is not used up by the first wait: later waits also succeed, even with a timeout of 0.
  EXPECT_EQ(CThread::eWaitSignalled, thread.Wait(0));
  EXPECT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
}

TEST(CThreadTest, SecondStartLeavesFirstThreadRunningAndWaitsForTheSecondOnly) {
  CGate firstMayEnd;
  std::atomic<int> started{0};
  std::atomic<bool> firstEnded{false};
  CLambdaThread thread([&](CLambdaThread&) {
    // Both threads share this lambda. The first to arrive counts 1 and stops at the gate, and the
    // second counts 2 and returns at once.
    if (++started == 1) {
      firstMayEnd.Pass();
      firstEnded = true;
    }
    return true;
  });
  ASSERT_NE(nullptr, thread.Start());
  // The first thread must have taken number 1 before the second starts. Otherwise the second could
  // take it and block at the gate, and the endless wait below would hang.
  ASSERT_TRUE(WaitUntil([&] { return started == 1; }));
  const uint32_t firstId = thread.GetThreadId();

  ASSERT_NE(nullptr, thread.Start());
  EXPECT_NE(firstId, thread.GetThreadId());
  EXPECT_EQ(CThread::eWaitSignalled, thread.Wait(-1));
  EXPECT_EQ(2, started);
  EXPECT_FALSE(firstEnded);

  firstMayEnd.Open();
  // The object now follows the second thread, so the first one's end is watched through its flag.
  EXPECT_TRUE(WaitUntil([&] { return firstEnded.load(); }));
}

TEST(CThreadTest, WaitForThreadWaitsForTheThreadOfThatId) {
  CGate gate;
  std::atomic<bool> ended{false};
  CLambdaThread thread([&](CLambdaThread&) {
    gate.Pass();
    ended = true;
    return true;
  });
  ASSERT_NE(nullptr, thread.Start());
  const uint32_t id = thread.GetThreadId();

  std::atomic<bool> waited{false};
  std::thread waiter([&] {
    CThread::WaitForThread(id);
    waited = true;
  });
  // Gives the waiter time to return too early, which it would do if it did not block on the id.
  SleepBlockedWindow();
  EXPECT_FALSE(waited);
  gate.Open();
  waiter.join();
  EXPECT_TRUE(ended);
  thread.Wait(-1);
}

TEST(CThreadTest, CurrentThreadIdsDifferBetweenThreads) {
  const uint32_t here = CThread::GetCurrentThreadId();
  uint32_t there = 0;
  std::thread([&] { there = CThread::GetCurrentThreadId(); }).join();
  EXPECT_NE(0u, here);
  EXPECT_NE(0u, there);
  EXPECT_NE(here, there);
  EXPECT_EQ(here, CThread::GetCurrentThreadId());
}

}  // namespace
