/*
 * Checks how a notification pass behaves when the provider is changed or destroyed while it runs.
 * Another thread's append has to wait until the pass is over, whereas a listener on the notifying
 * thread may add, remove, notify again or even delete the provider. Listeners write letters to a
 * log, so the expected string gives the exact order of calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "../Support/TestHelpers.h"
#include "System/CMTEventProvider.h"

using Vexa::System::CMTEventProvider;
using VexaTest::CLambdaCommand;

namespace {

TEST(CMTEventProviderTest, AppendFromAnotherThreadWaitsForThePassToEnd) {
  CMTEventProvider provider;
  std::atomic<bool> started{false};
  std::atomic<bool> appended{false};
  std::atomic<int> lateRuns{0};
  CLambdaCommand late([&] { ++lateRuns; });
  std::thread other;
  // Starts as true so that the test also fails if the starter never runs and never takes its
  // sample.
  bool appendedDuringPass = true;

  CLambdaCommand starter([&] {
    other = std::thread([&] {
      started = true;
      provider.AppendListener(&late);
      appended = true;
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Sampled while the pass is still running; the other thread has had 30 ms to get through if
    // nothing held it back.
    appendedDuringPass = appended;
  });
  provider.AddListener(&starter);

  provider.Notify();
  other.join();
  EXPECT_FALSE(appendedDuringPass);
  EXPECT_TRUE(appended);
  EXPECT_EQ(0, lateRuns) << "appended after the pass, not during it";

  provider.RemoveListener(&starter);
  provider.Notify();
  EXPECT_EQ(1, lateRuns);
}

TEST(CMTEventProviderTest, ListenerOnTheNotifyingThreadMayUseTheProvider) {
  CMTEventProvider provider;
  std::string log;
  bool fired = false;
  CLambdaCommand appendedLater([&] { log += "L"; });
  CLambdaCommand other([&] { log += "O"; });
  CLambdaCommand busy([&] {
    log += "B";
    if (fired) return;
    fired = true;
    provider.AddListener(&appendedLater);  // re-enters the lock twice
    provider.Notify();                     // nested pass: skips B
    provider.RemoveListener(&other);
  });
  provider.AddListener(&busy);
  provider.AddListener(&other);

  provider.Notify();
  // B runs first, and its nested pass calls O and the newly added L. O is then removed, so the
  // outer pass goes on with L alone: B, O, L, L.
  EXPECT_EQ("BOLL", log);
}

TEST(CMTEventProviderTest, DestroyedDuringItsPassReleasesTheSectionAndStops) {
  for (bool nested : {false, true}) {
    auto* provider = new CMTEventProvider;
    std::string log;
    bool fired = false;
    CLambdaCommand first([&] {
      log += "F";
      // In the nested case the inner pass skips the running F and reaches D, which deletes the
      // provider under two open passes. Neither may go on to A, so the log is "FD" in both cases.
      if (nested && !fired) {
        fired = true;
        provider->Notify();
      }
    });
    CLambdaCommand destroyer([&] {
      log += "D";
      delete provider;
    });
    CLambdaCommand after([&] { log += "A"; });
    provider->AddListener(&first);
    provider->AddListener(&destroyer);
    provider->AddListener(&after);

    provider->Notify();
    EXPECT_EQ("FD", log) << "nested " << nested;
  }
}

}  // namespace
