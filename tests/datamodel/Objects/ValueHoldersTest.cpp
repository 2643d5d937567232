/*
 * Checks that IsDifferent tells whether an offered value differs from the held one, and that
 * TakeFrom copies the other holder's value and reports that same answer.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DataModel/Objects/CParamFloatValueHolder.h"
#include "DataModel/Objects/CStringValueHolder.h"

using Vexa::DataModel::Objects::CParamFloatValueHolder;
using Vexa::DataModel::Objects::CStringValueHolder;

namespace {

TEST(CParamFloatValueHolderTest, NaNDiffersFromEverythingAndIsTakenOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float held;
    float offered;
    bool different;
    bool differentAfterTaking;
  };
  // Comparison is numeric: 0 and -0 count as equal, so TakeFrom reports no change. NaN is unequal
  // even to itself, so a holder that has just taken NaN still differs from its source.
  const Case cases[] = {{0.f, 0.f, false, false},
                        {1.f, 2.f, true, false},
                        {0.f, -0.f, false, false},
                        {1.f, nan, true, true},
                        {nan, nan, true, true}};
  for (const Case& c : cases) {
    CParamFloatValueHolder held, source;
    held.Assign(c.held);
    source.Assign(c.offered);
    EXPECT_EQ(c.different, held.IsDifferent(c.offered));
    EXPECT_EQ(c.different, held.TakeFrom(source));
    EXPECT_EQ(c.differentAfterTaking, held.IsDifferent(source));
  }
}

TEST(CStringValueHolderTest, NullAndEmptyReadAsTheSameEmptyText) {
  CStringValueHolder holder, other;
  EXPECT_STREQ("", holder.Get());
  EXPECT_FALSE(holder.IsDifferent(nullptr));
  EXPECT_FALSE(holder.IsDifferent(""));
  holder.Assign(nullptr);
  EXPECT_STREQ("", holder.Get());

  other.Assign("Gain");
  EXPECT_TRUE(holder.IsDifferent(other));
  EXPECT_TRUE(holder.TakeFrom(other));
  EXPECT_STREQ("Gain", holder.Get());
  EXPECT_FALSE(holder.TakeFrom(other));
  // Text is compared with case: the held "Gain" differs from "gain".
  EXPECT_TRUE(holder.IsDifferent("gain"));
}

}  // namespace
