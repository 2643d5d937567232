/*
 * Checks a scoped subscription: the helper attaches a listener to a provider when constructed and
 * detaches it when destroyed, without owning it. A null on either side is accepted and subscribes
 * nothing.
 */
#include <gtest/gtest.h>

#include "Core/CEventProvider.h"
#include "CoreUtilities/CCallbackHelper.h"
#include "foundation/Support/TestHelpers.h"

using Vexa::Core::CEventProvider;
using Vexa::CoreUtilities::CCallbackHelper;
using VexaTest::CTrackedCommand;

namespace {

TEST(CCallbackHelperTest, ListenerIsAttachedForTheHelpersLifeAndNeverDeleted) {
  CEventProvider provider;
  int runs = 0;
  int destroyed = 0;
  CTrackedCommand listener(&destroyed, [&runs] { ++runs; });
  {
    CCallbackHelper helper(&provider, &listener);
    provider.Notify();
    EXPECT_EQ(1, runs);
  }
  // The helper is gone, so a count still at 1 proves that its destructor detached the listener.
  provider.Notify();
  EXPECT_EQ(1, runs);
  EXPECT_EQ(0, destroyed);
}

TEST(CCallbackHelperTest, MissingProviderOrListenerMakesAnEmptySubscription) {
  CEventProvider provider;
  int destroyed = 0;
  CTrackedCommand listener(&destroyed);
  { CCallbackHelper none(nullptr, &listener); }
  { CCallbackHelper nothing(&provider, nullptr); }
  provider.Notify();
  EXPECT_EQ(0, destroyed);
}

}  // namespace
