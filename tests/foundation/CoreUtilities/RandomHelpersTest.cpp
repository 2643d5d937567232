/*
 * Checks that random floats stay within the requested bounds and reach close to both ends.
 */
#include "CoreUtilities/RandomHelpers.h"

#include <gtest/gtest.h>

using namespace Vexa::CoreUtilities;

namespace {

TEST(RandomHelpersTest, RandomFloatStaysInRangeAndSpreadsOverIt) {
  SeedRandom();
  // Both start outside the interval on the opposite side, so the first draw replaces each.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const float value = RandomFloat(-2.0f, 6.0f);
    ASSERT_GE(value, -2.0f);
    ASSERT_LE(value, 6.0f);
    low = value < low ? value : low;
    high = value > high ? value : high;
  }
  // Whatever the generator's range, the draws cover the interval.
  EXPECT_LT(low, -1.5f);
  EXPECT_GT(high, 5.5f);
}

}  // namespace
