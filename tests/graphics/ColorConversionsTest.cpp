/*
 * Checks conversions between RGB bytes and HSV, and the colour range that interpolates in HSV. Hue
 * counts six sectors from 0 up to 6, saturation runs from 0 to 1, and value keeps the scale of the
 * channels, 0 to 255 for bytes. A range converts its end colours to HSV, blends the three numbers
 * and converts back, so its tests build on the behaviour that the conversion tests fix.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Graphics/CHSVColorRange.h"
#include "Graphics/ColorConversions.h"

using Vexa::Graphics::CHSVColorRange;
using Vexa::Graphics::CRGBColor;
using Vexa::Graphics::HSVToRGB;
using Vexa::Graphics::HSVToRGBFloat;
using Vexa::Graphics::RGBToHSV;

namespace {

::testing::AssertionResult SameColor(const CRGBColor& expected, const CRGBColor& actual) {
  // The channels are printed as int because a uint8_t would come out as a character.
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected (" << int(expected.red) << ", " << int(expected.green) << ", " << int(expected.blue)
         << "), got (" << int(actual.red) << ", " << int(actual.green) << ", " << int(actual.blue) << ")";
}

// In the last case the largest channel is 100 and the smallest 50: saturation is 50 / 100 = 0.5,
// and hue is (75 - 50) / 50 = 0.5, in red's sector.
TEST(ColorConversionsTest, RGBToHSVGivesTheSectorOfTheLargestChannel) {
  const struct {
    CRGBColor color;
    float hue, saturation, value;
  } cases[] = {
      {{255, 0, 0}, 0.0f, 1.0f, 255.0f},
      {{0, 0, 255}, 4.0f, 1.0f, 255.0f},
      {{0, 255, 0}, 2.0f, 1.0f, 255.0f},
      {{255, 0, 128}, 6.0f - 128.0f / 255.0f, 1.0f, 255.0f},  // negative hue plus 6
      {{255, 255, 0}, 1.0f, 1.0f, 255.0f},                    // red wins a tie with green
      {{255, 0, 255}, 5.0f, 1.0f, 255.0f},                    // and with blue
      {{0, 0, 0}, 0.0f, 0.0f, 0.0f},
      {{255, 255, 255}, 0.0f, 0.0f, 255.0f},  // a grey's hue is 0
      {{80, 80, 80}, 0.0f, 0.0f, 80.0f},
      {{100, 75, 50}, 0.5f, 0.5f, 100.0f},
  };
  for (const auto& c : cases) {
    // No case expects -1, so an output left unset fails.
    float h = -1, s = -1, v = -1;
    RGBToHSV(c.color, h, s, v);
    EXPECT_EQ(c.hue, h) << int(c.color.red) << ", " << int(c.color.green) << ", " << int(c.color.blue);
    EXPECT_EQ(c.saturation, s);
    EXPECT_EQ(c.value, v);
  }
}

// For hue 0.25, saturation 0.5 and value 200, green is 200 * (1 - 0.5 * 0.75) = 125 and blue is
// 200 * (1 - 0.5) = 100.
TEST(ColorConversionsTest, HSVToRGBTruncatesEverySector) {
  const struct {
    float hue, saturation, value;
    CRGBColor expected;
  } cases[] = {
      {1.5f, 1.0f, 255.0f, {127, 255, 0}},  // red 127.5 truncated
      {0.5f, 1.0f, 255.0f, {255, 127, 0}},   {2.5f, 1.0f, 255.0f, {0, 255, 127}},
      {3.5f, 1.0f, 255.0f, {0, 127, 255}},   {4.5f, 1.0f, 255.0f, {127, 0, 255}},
      {5.5f, 1.0f, 255.0f, {255, 0, 127}},   {0.25f, 0.5f, 200.0f, {200, 125, 100}},
      {3.7f, 0.0f, 200.9f, {200, 200, 200}},  // saturation 0 ignores the hue
      {7.0f, 0.0f, 100.0f, {100, 100, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameColor(c.expected, HSVToRGB(c.hue, c.saturation, c.value))) << "hue " << c.hue;
  }
}

// Hue 256.5 lands in sector 0, but green is 255, not the 127 a fraction of 0.5 would give. That
// fits a fraction of 256.5: 255 * 256.5 is far above a byte and is held at 255.
TEST(ColorConversionsTest, HSVToRGBOutsideTheSectorsGivesBlackWithoutUndefinedConversions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float hue : {6.5f, 100.0f, -1.5f, nan, inf, -inf}) {
    EXPECT_TRUE(SameColor(CRGBColor(), HSVToRGB(hue, 1.0f, 255.0f))) << "hue " << hue;
  }
  // The integer part is taken modulo 256: sector 0 again, and the results saturate.
  EXPECT_TRUE(SameColor(CRGBColor(255, 255, 0), HSVToRGB(256.5f, 1.0f, 255.0f)));
  // Saturation 0 passes the value straight to all three channels, which shows how it is limited:
  // too large gives 255, while NaN and negative values give 0.
  EXPECT_TRUE(SameColor(CRGBColor(255, 255, 255), HSVToRGB(1.0f, 0.0f, 1e30f)));
  EXPECT_TRUE(SameColor(CRGBColor(0, 0, 0), HSVToRGB(1.0f, 0.0f, nan)));
  EXPECT_TRUE(SameColor(CRGBColor(0, 0, 0), HSVToRGB(1.0f, 0.0f, -50.0f)));
}

TEST(ColorConversionsTest, HSVToRGBFloatHasNoGreyCaseAndLeavesOutputsBeyondTheSectors) {
  float r = 0, g = 0, b = 0;
  HSVToRGBFloat(1.5f, 1.0f, 1.0f, r, g, b);
  EXPECT_EQ(0.5f, r);
  EXPECT_EQ(1.0f, g);
  EXPECT_EQ(0.0f, b);
  // A value no conversion yields, so the checks below can tell that the outputs were not written.
  r = g = b = -7.0f;
  HSVToRGBFloat(7.0f, 0.0f, 0.5f, r, g, b);  // the byte form would give grey
  EXPECT_EQ(-7.0f, r);
  EXPECT_EQ(-7.0f, g);
  EXPECT_EQ(-7.0f, b);
}

TEST(CHSVColorRangeTest, InitialRangeRunsFromBlackToWhite) {
  const CHSVColorRange range;
  EXPECT_TRUE(SameColor(CRGBColor(127, 127, 127), range.GetColorBytesAt(0.5f)));  // 127.5 truncated
  EXPECT_TRUE(SameColor(CRGBColor(0, 0, 0), range.GetColorBytesAt(0.0f)));
  EXPECT_TRUE(SameColor(CRGBColor(255, 255, 255), range.GetColorBytesAt(1.0f)));
  float r = -1, g = -1, b = -1;
  range.GetColorAt(0.5f, r, g, b);
  // Repeats the multiplication by 1 / 255 rather than dividing, so that the exact comparison
  // holds. At 1.0 that product may miss 1 by rounding, hence the looser check there.
  EXPECT_EQ(127.5f * (1.0f / 255.0f), r);
  EXPECT_EQ(r, g);
  EXPECT_EQ(r, b);
  range.GetColorAt(1.0f, r, g, b);
  EXPECT_FLOAT_EQ(1.0f, r);
}

// The midpoint of 5 and 1 is hue 3, cyan. Going the short way round, past 6, would give hue 0,
// red.
TEST(CHSVColorRangeTest, HueIsInterpolatedAsAPlainNumber) {
  CHSVColorRange range;
  range.SetLowColor(CRGBColor(255, 0, 255));                                    // hue 5
  range.SetHighColor(CRGBColor(255, 255, 0));                                   // hue 1
  EXPECT_TRUE(SameColor(CRGBColor(0, 255, 255), range.GetColorBytesAt(0.5f)));  // cyan, not red
  float r = -1, g = -1, b = -1;
  range.GetColorAt(0.5f, r, g, b);
  EXPECT_EQ(0.0f, r);
  EXPECT_EQ(1.0f, g);
  EXPECT_EQ(1.0f, b);
}

// White has no hue of its own and counts as 0, so halfway to blue the range passes through a light
// green.
TEST(CHSVColorRangeTest, AGreyEndCarriesHueZero) {
  CHSVColorRange range;
  range.SetLowColor(CRGBColor(255, 255, 255));
  range.SetHighColor(CRGBColor(0, 0, 255));  // hue 4
  // hue 2, saturation 0.5, value 255: p = 127.5
  EXPECT_TRUE(SameColor(CRGBColor(127, 255, 127), range.GetColorBytesAt(0.5f)));
}

}  // namespace
