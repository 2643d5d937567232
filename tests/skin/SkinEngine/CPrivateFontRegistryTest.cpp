/*
 * Checks that a private font registry calls its add callback for the first reference to a path and
 * its remove callback for the last release, with differently spelled paths of one file sharing an
 * entry. The callbacks are plain functions without a context argument, so they report through
 * state at namespace level: a list of calls in two tests, two counters in the threaded one. Each
 * test resets that state before it builds its registry.
 */
#include "SkinEngine/CPrivateFontRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Vexa::SkinEngine::CPrivateFontRegistry;

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
bool RecordAdd(const char* path) {
  Calls().push_back(std::string("add ") + path);
  // The attempt is recorded before the failure is reported, so failed adds can be counted too.
  return std::string(path).find("broken") == std::string::npos;
}
void RecordRemove(const char* path) { Calls().push_back(std::string("remove ") + path); }

TEST(CPrivateFontRegistry, TheFirstReferenceAddsAndTheLastReleaseRemoves) {
  Calls().clear();
  CPrivateFontRegistry registry(&RecordAdd, &RecordRemove);
  ASSERT_TRUE(registry.Acquire("C:\\Skins\\Fonts\\Knob.ttf"));
  // The second editor names the same file differently.
  ASSERT_TRUE(registry.Acquire("c:/skins/fonts/KNOB.TTF"));
  EXPECT_EQ(2, registry.GetReferenceCount("C:\\Skins\\Fonts\\Knob.ttf"));
  registry.Release("C:\\Skins\\Fonts\\Knob.ttf");
  EXPECT_EQ((std::vector<std::string>{"add C:\\Skins\\Fonts\\Knob.ttf"}), Calls())
      << "one editor's release must not remove the other's font";
  registry.Release("c:/skins/fonts/KNOB.TTF");
  // The remove callback gets the spelling passed to the last release, not the one that was added.
  EXPECT_EQ((std::vector<std::string>{"add C:\\Skins\\Fonts\\Knob.ttf", "remove c:/skins/fonts/KNOB.TTF"}),
            Calls());
  EXPECT_EQ(0, registry.GetReferenceCount("C:\\Skins\\Fonts\\Knob.ttf"));
}

TEST(CPrivateFontRegistry, AFailedAddTakesNoReferenceAndIsTriedAgainNextTime) {
  Calls().clear();
  CPrivateFontRegistry registry(&RecordAdd, &RecordRemove);
  EXPECT_FALSE(registry.Acquire("broken.ttf"));
  EXPECT_FALSE(registry.Acquire("broken.ttf"));
  EXPECT_EQ(0, registry.GetReferenceCount("broken.ttf"));
  registry.Release("broken.ttf");
  // Two adds show that a failure is not remembered, and the missing remove shows that releasing a
  // path without references is ignored.
  EXPECT_EQ((std::vector<std::string>{"add broken.ttf", "add broken.ttf"}), Calls());
  EXPECT_FALSE(registry.Acquire(nullptr));
  EXPECT_FALSE(registry.Acquire(""));
  registry.Release(nullptr);
  registry.Release("never.ttf");
  EXPECT_EQ(2u, Calls().size());
}

int g_added = 0;
int g_removed = 0;
bool CountAdd(const char*) { return ++g_added > 0; }
void CountRemove(const char*) { ++g_removed; }

TEST(CPrivateFontRegistry, ConcurrentAcquiresAndReleasesAddAndRemoveOnce) {
  g_added = g_removed = 0;
  CPrivateFontRegistry registry(&CountAdd, &CountRemove);
  ASSERT_TRUE(registry.Acquire("shared.ttf"));  // held through the threads
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&registry] {
      for (int i = 0; i < 500; ++i) {
        registry.Acquire("shared.ttf");
        registry.Release("shared.ttf");
      }
    });
  for (std::thread& thread : threads) thread.join();
  // Had a release in a thread brought the count to zero, a later acquire would have added the font
  // again.
  EXPECT_EQ(1, g_added);
  EXPECT_EQ(0, g_removed);
  registry.Release("shared.ttf");
  EXPECT_EQ(1, g_removed);
}

}  // namespace
