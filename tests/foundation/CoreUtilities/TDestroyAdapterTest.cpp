/*
 * Checks that an adapter gives an object without the destroy interface an owner that can be
 * deleted through it.
 */
#include <gtest/gtest.h>

#include "../Support/TestHelpers.h"
#include "CoreUtilities/TDestroyAdapter.h"

using Vexa::Core::IDestroy;
using Vexa::CoreUtilities::TDestroyAdapter;

namespace {

TEST(TDestroyAdapterTest, DeletingTheAdapterDeletesItsObject) {
  int destroyed = 0;
  IDestroy* adapter = new TDestroyAdapter<VexaTest::CLifeTracked>(new VexaTest::CLifeTracked(&destroyed));
  EXPECT_EQ(0, destroyed);
  delete adapter;
  EXPECT_EQ(1, destroyed);

  // An adapter around null is valid, and deleting it destroys nothing.
  IDestroy* empty = new TDestroyAdapter<VexaTest::CLifeTracked>(nullptr);
  delete empty;
}

}  // namespace
