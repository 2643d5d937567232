/*
 * Checks how float coordinates and sample counts are brought into a range that converts to int
 * without overflow. Each test but the NaN one walks a table of inputs and expected results. Clamp
 * and Trunc share one band and differ only in the conversion, while the two count functions go
 * from 0 up to a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DataModel/Controls/CCoordinateClamp.h"

using Vexa::DataModel::Controls::CCoordinateClamp;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The band runs from -size to twice the size, so 1e30 in 100 gives 200 and -1e30 gives -100. A
// size below 1 counts as 1, hence 2 and -1 in the fourth row. Trunc drops the fraction towards
// zero: -0.75 gives 0.
TEST(CoordinateClamp, FarAndInfiniteValuesLandInTheBandOfTwiceTheSize) {
  struct Case {
    float value;
    int size;
    float clamped;
    int truncated;
  } cases[] = {
      {50.5f, 100, 50.5f, 50},    {-0.75f, 100, -0.75f, 0},
      {1e30f, 100, 200.f, 200},   {-1e30f, 100, -100.f, -100},
      {kInf, 100, 200.f, 200},    {-kInf, 100, -100.f, -100},
      {3e9f, 0, 2.f, 2},          {-3e9f, -5, -1.f, -1},
      {199.5f, 100, 199.5f, 199}, {std::numeric_limits<float>::max(), 65536, 131072.f, 131072},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.clamped, CCoordinateClamp::Clamp(c.value, c.size)) << c.value << " in " << c.size;
    EXPECT_EQ(c.truncated, CCoordinateClamp::Trunc(c.value, c.size)) << c.value << " in " << c.size;
  }
}

TEST(CoordinateClamp, NaNPassesThroughSoTheLineSplitsAndNeverConverts) {
  EXPECT_TRUE(CCoordinateClamp::IsNaN(CCoordinateClamp::Clamp(kNaN, 100)));
  // NaN has no int value, so Trunc answers 0.
  EXPECT_EQ(0, CCoordinateClamp::Trunc(kNaN, 100));
  EXPECT_FALSE(CCoordinateClamp::IsNaN(kInf));
  EXPECT_FALSE(CCoordinateClamp::IsNaN(0.f));
}

// Fractions are dropped, and NaN or a negative maximum gives 0. 2147483648 is one more than an int
// holds.
TEST(CoordinateClamp, CountsSaturateInsteadOfOverflowing) {
  struct Case {
    double value;
    int maximum;
    int count;
  } cases[] = {
      {10.9, 100, 10},
      {-1.0, 100, 0},
      {std::nan(""), 100, 0},
      {1e300, 65536, 65536},
      {2147483648.0, 65536, 65536},
      {-1e300, 100, 0},
      {65536.0, 65536, 65536},
      {0.0, 100, 0},
      {5.0, -3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.count, CCoordinateClamp::SaturatedCount(c.value, c.maximum)) << c.value;
}

// The count is length times rate, at most 16 per pixel (100 x 1000 gives 1600) and 65536 in all;
// 1.5 samples become 2. An infinite rate gives 0, but a huge finite one gives the limit.
TEST(CoordinateClamp, ContinuousSampleCountIsBoundedPerPixelAndInAll) {
  struct Case {
    int length;
    float rate;
    int count;
  } cases[] = {
      {100, 1.f, 100}, {100, 0.5f, 50}, {1024, 4.f, 4096},   {100, 0.f, 0},        {100, -1.f, 0},
      {100, kInf, 0},  {100, kNaN, 0},  {100, 1000.f, 1600}, {100000, 1.f, 65536}, {1000000, 3e38f, 65536},
      {0, 1.f, 0},     {-5, 1.f, 0},    {3, 0.5f, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.count, CCoordinateClamp::ContinuousSampleCount(c.length, c.rate))
        << c.length << " x " << c.rate;
}

}  // namespace
