/*
 * Checks that several holders share one object, which is created on the first Get and deleted with
 * the last holder that used it. The shared type itself counts live objects and constructions in
 * two atomics that all tests of the file use. A test must therefore release its holders before it
 * ends, or the next one would start with a live object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "Core/TSingletonInstance.h"

using Vexa::Core::TSingletonInstance;

namespace {

class CStdLock {
 public:
  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }

 private:
  std::mutex m_mutex;
};

std::atomic<int> g_alive{0};
std::atomic<int> g_made{0};

struct SShared {
  SShared() {
    ++g_alive;
    ++g_made;
  }
  ~SShared() { --g_alive; }
};

using CHolder = TSingletonInstance<SShared, CStdLock>;

TEST(TSingletonInstanceTest, FirstGetCreatesAndLastReleaseDeletes) {
  // Constructions are never reset, so the test measures from the present count and holds in any
  // order.
  const int made = g_made;
  {
    CHolder first;
    EXPECT_EQ(0, g_alive);
    SShared* shared = first.Get();
    {
      CHolder second;
      EXPECT_EQ(shared, second.Get());
      EXPECT_EQ(shared, second.Get());
    }
    EXPECT_EQ(1, g_alive);
  }
  EXPECT_EQ(0, g_alive);
  EXPECT_EQ(made + 1, g_made);

  CHolder again;
  again.Get();
  EXPECT_EQ(made + 2, g_made);
}

TEST(TSingletonInstanceTest, RepeatedGetOfOneHolderCountsOnce) {
  CHolder keeper;
  keeper.Get();
  {
    CHolder greedy;
    greedy.Get();
    greedy.Get();
    greedy.Get();
  }
  EXPECT_EQ(1, g_alive);
}

TEST(TSingletonInstanceTest, HoldersOnManyThreadsNeverSeeNullAndLeaveNothingBehind) {
  std::atomic<int> nullSeen{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < 500; ++round) {
        CHolder holder;
        // This thread's holder is still in scope, so at least one object must be alive whatever
        // the other seven threads release meanwhile.
        if (!holder.Get() || g_alive < 1) ++nullSeen;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, nullSeen);
  EXPECT_EQ(0, g_alive);
}

}  // namespace
