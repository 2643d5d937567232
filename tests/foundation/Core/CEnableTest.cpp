/*
 * Checks that the enable flag notifies its listeners only when a call really changes it, and that
 * they already read the new value when called. Each test attaches a counting or recording listener
 * and then drives the flag through a series of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Support/TestHelpers.h"
#include "Core/CEnable.h"

using Vexa::Core::CEnable;

namespace {

TEST(CEnableTest, NotifiesOnlyWhenTheStateChanges) {
  struct Case {
    std::vector<bool> calls;
    int notifications;
    bool finalState;
  };
  // The flag starts enabled, so a first true changes nothing. In the last case the first, second
  // and fourth calls change the state and the repeated true does not, which gives 3.
  const Case cases[] = {
      {{true}, 0, true},
      {{false}, 1, false},
      {{false, false}, 1, false},
      {{false, true}, 2, true},
      {{false, true, true, false}, 3, false},
  };
  for (const Case& test : cases) {
    CEnable enable;
    int notifications = 0;
    VexaTest::CLambdaCommand listener([&] { ++notifications; });
    enable.GetEnableChangedEvent().AddListener(&listener);
    for (bool call : test.calls) enable.Enable(call);
    EXPECT_EQ(test.notifications, notifications) << test.calls.size() << " calls";
    EXPECT_EQ(test.finalState, enable.IsEnabled()) << test.calls.size() << " calls";
  }
}

TEST(CEnableTest, StartingFlagIsTheOwnersAndOnlyChangesNotify) {
  for (bool start : {true, false}) {
    CEnable enable(start);
    EXPECT_EQ(start, enable.IsEnabled());
    int notifications = 0;
    VexaTest::CLambdaCommand listener([&] { ++notifications; });
    enable.GetEnableChangedEvent().AddListener(&listener);
    // Repeating the starting value must stay silent whichever value it was, so the comparison is
    // with the current state and not with a fixed default.
    enable.Enable(start);
    EXPECT_EQ(0, notifications) << start;
    enable.Enable(!start);
    EXPECT_EQ(1, notifications) << start;
    EXPECT_EQ(!start, enable.IsEnabled());
  }
  EXPECT_TRUE(CEnable().IsEnabled());
}

TEST(CEnableTest, ListenerReadsTheNewState) {
  CEnable enable;
  // Values are recorded during the callbacks. A notification sent before the flag was stored would
  // give true, false instead.
  std::vector<bool> seen;
  VexaTest::CLambdaCommand listener([&] { seen.push_back(enable.IsEnabled()); });
  enable.GetEnableChangedEvent().AddListener(&listener);
  enable.Enable(false);
  enable.Enable(true);
  EXPECT_EQ((std::vector<bool>{false, true}), seen);
}

}  // namespace
