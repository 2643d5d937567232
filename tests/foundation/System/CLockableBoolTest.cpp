/*
 * Eight threads race to turn one flag from false to true, using the flag object itself as the
 * lock, and exactly one may win.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Core/CAutoLock.h"
#include "System/CLockableBool.h"

using Vexa::Core::CAutoLock;
using Vexa::System::CLockableBool;

namespace {

TEST(CLockableBoolTest, TestAndSetUnderItsLockHasExactlyOneWinner) {
  CLockableBool started;
  EXPECT_FALSE(started.GetValue());
  std::atomic<int> winners{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      CAutoLock lock(&started);
      // Test and set stay under one lock; with a gap between them two threads could both read
      // false and both count as winners.
      if (!started.GetValue()) {
        started.SetValue(true);
        ++winners;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(1, winners);
  EXPECT_TRUE(started.GetValue());
}

}  // namespace
