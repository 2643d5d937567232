/*
 * Checks the auto-reset CWaitableEvent and the manual-reset CEvent from waiting threads. A waiter
 * raises a flag once its wait returns; the test sleeps for a window to see that flag stay down,
 * then sets the event and polls or joins to see it rise. For the auto-reset event, Wait also
 * returns true on a time-out, so its result does not tell whether there was a signal. Only a
 * thread that stays blocked shows that.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "System/CEvent.h"
#include "System/CWaitableEvent.h"
#include "ThreadTestHelpers.h"

using Vexa::System::CEvent;
using Vexa::System::CWaitableEvent;
using VexaTest::SleepBlockedWindow;
using VexaTest::WaitUntil;

namespace {

// A thread that waits once on an auto-reset event and says when it got through.
class CWaiter {
 public:
  CWaiter(CWaitableEvent& event, int milliseconds)
      : m_thread([this, &event, milliseconds] {
          // The result is stored before the flag, so whoever sees IsThrough as true also reads the
          // final result.
          m_result = event.Wait(milliseconds);
          m_through = true;
        }) {}
  // Joins without a limit, so each test must set the event often enough for its waiters to get
  // through before they are destroyed.
  ~CWaiter() { m_thread.join(); }

  bool IsThrough() const { return m_through; }
  bool GetResult() const { return m_result; }

 private:
  std::atomic<bool> m_through{false};
  std::atomic<bool> m_result{false};
  // Declared last: members are initialised in this order, so both flags exist before the thread
  // that writes them starts.
  std::thread m_thread;
};

TEST(CWaitableEventTest, ZeroWaitReturnsAtOnceWhetherSignalledOrNot) {
  CWaitableEvent event;
  EXPECT_TRUE(event.Wait(0));
  ASSERT_TRUE(event.Set());
  EXPECT_TRUE(event.Wait(0));
  EXPECT_TRUE(event.Wait(0));
}

TEST(CWaitableEventTest, SuccessfulWaitResetsTheEvent) {
  CWaitableEvent event;
  event.Set();
  // Uses up the signal. This call would return true without one too, so the proof of the reset is
  // the waiter that blocks below.
  ASSERT_TRUE(event.Wait(0));

  CWaiter waiter(event, -1);
  SleepBlockedWindow();
  EXPECT_FALSE(waiter.IsThrough());
  event.Set();
  EXPECT_TRUE(WaitUntil([&] { return waiter.IsThrough(); }));
}

TEST(CWaitableEventTest, TwoSetsBeforeAnyWaitReleaseOneWait) {
  CWaitableEvent event;
  event.Set();
  event.Set();
  ASSERT_TRUE(event.Wait(-1));

  CWaiter second(event, -1);
  SleepBlockedWindow();
  EXPECT_FALSE(second.IsThrough());
  event.Set();
  EXPECT_TRUE(WaitUntil([&] { return second.IsThrough(); }));
}

TEST(CWaitableEventTest, AnyNegativeTimeWaitsWithoutLimit) {
  CWaitableEvent event;
  CWaiter waiter(event, -5);
  SleepBlockedWindow();
  EXPECT_FALSE(waiter.IsThrough());
  event.Set();
  ASSERT_TRUE(WaitUntil([&] { return waiter.IsThrough(); }));
  EXPECT_TRUE(waiter.GetResult());
}

TEST(CWaitableEventTest, TimeOutReturnsTrueAfterTheTime) {
  CWaitableEvent event;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(event.Wait(15));
  // The bound is 10 ms for a wait of 15 ms, which leaves room for timer granularity.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
}

TEST(CWaitableEventTest, SetReleasesOneOfTwoWaiters) {
  CWaitableEvent event;
  CWaiter first(event, -1);
  CWaiter second(event, -1);
  SleepBlockedWindow();
  event.Set();
  ASSERT_TRUE(WaitUntil([&] { return first.IsThrough() || second.IsThrough(); }));
  // Gives the other waiter time to slip through as well, if one Set had released both.
  SleepBlockedWindow();
  EXPECT_NE(first.IsThrough(), second.IsThrough());
  event.Set();
  EXPECT_TRUE(WaitUntil([&] { return first.IsThrough() && second.IsThrough(); }));
}

TEST(CEventTest, StaysSignalledForEveryWaitUntilReset) {
  CEvent event;
  ASSERT_TRUE(event.Set());
  EXPECT_TRUE(event.Wait());
  EXPECT_TRUE(event.Wait());

  ASSERT_TRUE(event.Reset());
  std::atomic<bool> through{false};
  std::thread waiter([&] {
    event.Wait();
    through = true;
  });
  SleepBlockedWindow();
  EXPECT_FALSE(through);
  event.Set();
  waiter.join();
  EXPECT_TRUE(through);
}

TEST(CEventTest, SetReleasesEveryWaiter) {
  CEvent event;
  std::atomic<int> through{0};
  std::thread first([&] { event.Wait(), ++through; });
  std::thread second([&] { event.Wait(), ++through; });
  SleepBlockedWindow();
  EXPECT_EQ(0, through);
  event.Set();
  first.join();
  second.join();
  EXPECT_EQ(2, through);
}

// A caller's done event dies right after its wait returns; the setter must be
// finished with it by then.
TEST(CEventTest, WaiterMayDestroyTheEventAsSoonAsItIsThrough) {
  // The setter may still be inside Set when Wait returns here. A single round would meet that
  // moment only by chance, so the race is run 200 times.
  for (int round = 0; round < 200; ++round) {
    CEvent* event = new CEvent;
    std::thread setter([event] { event->Set(); });
    event->Wait();
    delete event;
    setter.join();
  }
}

}  // namespace
