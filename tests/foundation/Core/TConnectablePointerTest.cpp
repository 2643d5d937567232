/*
 * Checks the two events that surround a pointer change: listeners of the first still read the old
 * pointer, listeners of the second already read the new one. Connect fires both without comparing
 * old and new.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../Support/TestHelpers.h"
#include "Core/TConnectablePointer.h"

using Vexa::Core::TConnectablePointer;

namespace {

struct Action {
  int id;
};

TEST(TConnectablePointerTest, BeforeEventSeesOldPointerAndAfterEventSeesNew) {
  Action first{1};
  Action second{2};
  TConnectablePointer<Action> pointer(&first);
  // Each listener records what Get returns at the moment it is called, so the two lists show on
  // which side of the assignment each event fires.
  std::vector<const Action*> before;
  std::vector<const Action*> after;
  VexaTest::CLambdaCommand onBefore([&] { before.push_back(pointer.Get()); });
  VexaTest::CLambdaCommand onAfter([&] { after.push_back(pointer.Get()); });
  pointer.GetBeforeChangeEvent().AddListener(&onBefore);
  pointer.GetAfterChangeEvent().AddListener(&onAfter);

  pointer.Connect(&second);
  // Disconnecting with null is an ordinary change: the first event still sees second, the other
  // sees null.
  pointer.Connect(nullptr);
  EXPECT_EQ((std::vector<const Action*>{&first, &second}), before);
  EXPECT_EQ((std::vector<const Action*>{&second, nullptr}), after);
}

TEST(TConnectablePointerTest, ConnectingTheSamePointerStillFiresBothEvents) {
  Action action{1};
  TConnectablePointer<Action> pointer(&action);
  int before = 0;
  int after = 0;
  VexaTest::CLambdaCommand onBefore([&] { ++before; });
  VexaTest::CLambdaCommand onAfter([&] { ++after; });
  pointer.GetBeforeChangeEvent().AddListener(&onBefore);
  pointer.GetAfterChangeEvent().AddListener(&onAfter);

  pointer.Connect(&action);
  EXPECT_EQ(1, before);
  EXPECT_EQ(1, after);
  EXPECT_EQ(&action, pointer.Get());
}

}  // namespace
