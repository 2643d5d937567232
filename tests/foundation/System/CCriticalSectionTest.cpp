/*
 * Runs real threads against one section to check that the holder can lock it again and that other
 * threads are kept out. Blocking is shown indirectly: a flag set right after Lock is still false
 * once kGrace has passed. The second test checks exclusion by its effect, a total that only comes
 * out right if no update is lost.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "System/CCriticalSection.h"

using Vexa::System::CCriticalSection;

namespace {

// Long enough for a thread that is not blocked to get through; kept short.
const auto kGrace = std::chrono::milliseconds(30);

TEST(CCriticalSectionTest, HolderMayLockAgainAndOthersWaitForTheLastUnlock) {
  CCriticalSection section;
  section.Lock();
  section.Lock();  // re-entrant: must not deadlock

  std::atomic<bool> started{false};
  std::atomic<bool> acquired{false};
  std::thread other([&] {
    started = true;
    section.Lock();
    acquired = true;
    section.Unlock();
  });
  while (!started) std::this_thread::yield();

  std::this_thread::sleep_for(kGrace);
  EXPECT_FALSE(acquired);
  section.Unlock();
  std::this_thread::sleep_for(kGrace);
  EXPECT_FALSE(acquired) << "one unlock of two must not release the section";
  section.Unlock();
  other.join();
  EXPECT_TRUE(acquired);
}

TEST(CCriticalSectionTest, SerialisesReadModifyWriteAcrossThreads) {
  CCriticalSection section;
  int counter = 0;
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      section.Lock();
      // Read and write are separate steps so that an overlap would show: if both threads read 5,
      // both write 6 and the total misses 40000.
      const int read = counter;
      counter = read + 1;
      section.Unlock();
    }
  };
  std::thread a(work);
  std::thread b(work);
  a.join();
  b.join();
  EXPECT_EQ(40000, counter);
}

}  // namespace
