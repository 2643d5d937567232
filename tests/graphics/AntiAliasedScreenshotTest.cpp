/*
 * Draws lines, points and a colour strip into memory, checks some of the pixels and saves them as
 * a picture to look at. RenderFan makes the pixels; the test samples them, passes them to
 * SaveScreenshot, then reads the BMP file back and compares every colour. The sampled positions
 * follow from the scene's layout, so the two have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/CHSVColorRange.h"
#include "Graphics/CMemoryPixelTarget32.h"
#include "graphics/Support/ScreenshotFile.h"

using Vexa::Core::C2DFloatPoint;
using Vexa::Graphics::CHSVColorRange;
using Vexa::Graphics::CMemoryPixelTarget32;
using Vexa::Graphics::CPlotContext;
using Vexa::Graphics::CRGBColor;

namespace {

const int kSide = 256;
const float kPi = 3.14159265f;
// The fractions put the lines' ends between pixels. The fan reaches down to 120.61 + 104.7 =
// 225.3, clear of the points from row 232 and the strip from row 240.
const float kCentreX = 128.37f, kCentreY = 120.61f;

// A fan of anti-aliased lines every 15 degrees with sub-pixel ends, a row of
// sub-pixel points and an HSV range strip, on white.
std::vector<uint32_t> RenderFan() {
  std::vector<uint32_t> pixels(size_t(kSide) * kSide, 0xFFFFFFFFu);
  CMemoryPixelTarget32 target(pixels.data(), kSide, kSide, kSide);
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const float a = degrees * kPi / 180.0f;
    const C2DFloatPoint from(kCentreX + 12.3f * std::cos(a), kCentreY + 12.3f * std::sin(a));
    const C2DFloatPoint to(kCentreX + 104.7f * std::cos(a), kCentreY + 104.7f * std::sin(a));
    // Both channels stay within a byte: at 345 degrees red is 244 and blue is 200 - 172 = 28.
    const CRGBColor color(static_cast<uint8_t>(degrees * 255 / 360), 40,
                          static_cast<uint8_t>(200 - degrees / 2));
    DrawAntiAliasedLine(CPlotContext(target, color), from, to);
  }
  std::vector<C2DFloatPoint> points;
  for (int i = 0; i < 30; ++i) points.emplace_back(8.0f + i * 8.13f + i * 0.1f, 232.0f + i * 0.07f);
  DrawAntiAliasedPoints(CPlotContext(target, CRGBColor()), points.data(), static_cast<int>(points.size()));
  CHSVColorRange range;
  range.SetLowColor(CRGBColor(255, 0, 0));
  range.SetHighColor(CRGBColor(0, 0, 255));
  for (int x = 0; x < kSide; ++x) {
    // Dividing by kSide - 1 makes the last column exactly 1, the high colour.
    const uint32_t color = target.ConvertColor(range.GetColorBytesAt(x / float(kSide - 1)));
    for (int y = 240; y < 254; ++y) target.WriteSolid(x, y, color);
  }
  return pixels;
}

TEST(AntiAliasedScreenshotTest, FanOfLinesPointsAndHSVStripIsSavedForAPerson) {
  const std::vector<uint32_t> pixels = RenderFan();
  auto rgb = [&](int x, int y) { return pixels[size_t(y) * kSide + x] & 0xFFFFFFu; };
  // Every line passes its midpoint darker than the paper.
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const float a = degrees * kPi / 180.0f;
    // 58.5 is halfway between the radii 12.3 and 104.7. Truncation can miss the line by a pixel,
    // so the 3 x 3 pixels around the position are searched.
    const int x = static_cast<int>(kCentreX + 58.5f * std::cos(a)),
              y = static_cast<int>(kCentreY + 58.5f * std::sin(a));
    bool inked = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) inked |= rgb(x + dx, y + dy) != 0xFFFFFFu;
    EXPECT_TRUE(inked) << degrees << " degrees";
  }
  EXPECT_EQ(0xFFFFFFu, rgb(int(kCentreX), int(kCentreY)));  // the hub stays empty
  EXPECT_EQ(0xFF0000u, rgb(0, 245));                        // the strip runs red to green to blue
  // 128 / 255 lies just past the middle, at hue 2.008, so a trace of blue is mixed in and masked
  // out here.
  EXPECT_EQ(0x00FF00u, rgb(128, 245) & 0xFFFF00u);
  EXPECT_EQ(0x0000FFu, rgb(255, 245));

  const std::string saved = VexaTest::SaveScreenshot("antialiased-fan", pixels.data(), kSide, kSide);
  // With an empty path, size() - 4 below would wrap round and substr would throw.
  ASSERT_FALSE(saved.empty());
  const std::string bmp = saved.substr(0, saved.size() - 4) + ".bmp";
  std::vector<uint32_t> readBack;
  int width = 0, height = 0;
  ASSERT_TRUE(VexaTest::ReadBmpFile(bmp, readBack, width, height));
  ASSERT_EQ(kSide, width);
  ASSERT_EQ(kSide, height);
  // Alpha holds plot weights, so only the colour bytes are compared. The size asserts come first
  // because readBack is indexed by the range of pixels.
  for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(pixels[i] & 0xFFFFFFu, readBack[i]) << i;
  EXPECT_EQ(".png", saved.substr(saved.size() - 4)) << "ImageMagick's convert did not make " << saved;
  std::cout << "screenshot: " << saved << "\n";
}

}  // namespace
