/*
 * Checks the elapsed ticks of a stopwatch against three clocks. A manual clock gives exact values
 * for the start and reset rules, a stepping clock makes each read cost time, and the default clock
 * is only checked for never running backwards.
 */
#include <gtest/gtest.h>

#include "CManualClock.h"
#include "System/CPreciseCPUWatch.h"

using Vexa::System::CPreciseCPUWatch;
using Vexa::System::CWaitableEvent;
using VexaTest::CManualClock;

namespace {

// A counter that moves on by a fixed cost at every read, like a real one.
class CSteppingClock : public Vexa::System::IClock {
 public:
  explicit CSteppingClock(int64_t costPerRead) : m_cost(costPerRead) {}
  // Adds the cost before returning, so with a cost of 3 the first read gives 3 and the second 6.
  int64_t GetCounter() const override { return m_now += m_cost; }
  bool GetFrequency(int64_t& frequency) const override {
    frequency = 1000;
    return true;
  }
  bool Wait(CWaitableEvent& event, int milliseconds) override { return event.Wait(milliseconds); }
  void Advance(int64_t ticks) { m_now += ticks; }

 private:
  int64_t m_cost;
  mutable int64_t m_now = 0;
};

TEST(CPreciseCPUWatchTest, NewAndResetWatchesReadZero) {
  CManualClock clock;
  CPreciseCPUWatch watch(&clock);
  EXPECT_EQ(0, watch.GetElapsedTicks());
  clock.Advance(5);
  EXPECT_EQ(0, watch.GetElapsedTicks());

  watch.Start();
  clock.Advance(7);
  EXPECT_EQ(7 * CManualClock::kFrequency / 1000, watch.GetElapsedTicks());
  watch.Reset();
  EXPECT_EQ(0, watch.GetElapsedTicks());
  // Reset also stops the watch, so later clock movement does not count.
  clock.Advance(3);
  EXPECT_EQ(0, watch.GetElapsedTicks());
  EXPECT_EQ(CManualClock::kFrequency, watch.GetFrequency());
  EXPECT_TRUE(watch.IsFrequencyAvailable());
}

TEST(CPreciseCPUWatchTest, CostOfOneCounterReadIsSubtracted) {
  CSteppingClock clock(3);
  CPreciseCPUWatch watch(&clock);
  EXPECT_EQ(0, watch.GetElapsedTicks());
  watch.Start();
  clock.Advance(100);
  // If Start leaves the counter at s, this read gives s + 103, and taking off one read's cost of 3
  // leaves 100. The next read gives s + 106, hence 103.
  EXPECT_EQ(100, watch.GetElapsedTicks());
  EXPECT_EQ(103, watch.GetElapsedTicks());  // the first read's own cost shows
}

TEST(CPreciseCPUWatchTest, SystemClockMovesForward) {
  CPreciseCPUWatch watch;
  ASSERT_TRUE(watch.IsFrequencyAvailable());
  EXPECT_GT(watch.GetFrequency(), 0);
  watch.Start();
  int64_t previous = 0;
  for (int read = 0; read < 1000; ++read) {
    const int64_t elapsed = watch.GetElapsedTicks();
    // Two reads may fall on the same tick, so equal values are allowed.
    ASSERT_GE(elapsed, previous);
    previous = elapsed;
  }
}

}  // namespace
