/*
 * Checks that a target laid over part of a larger buffer keeps its writes inside its own
 * rectangle, and how a plotted pixel is blended and stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Graphics/CMemoryPixelTarget32.h"

using Vexa::Graphics::CMemoryPixelTarget32;
using Vexa::Graphics::CRGBColor;

namespace {

TEST(CMemoryPixelTarget32Test, WritesOnlyInsideItsRowsOfTheBuffer) {
  // A 3 x 2 target with a row length of 5 in a 5 x 4 buffer, starting at row 1.
  std::vector<uint32_t> buffer(20, 0xFFFFFFFFu);
  CMemoryPixelTarget32 target(&buffer[5], 3, 2, 5);
  const uint32_t black = target.ConvertColor(CRGBColor());
  EXPECT_EQ(0xFF000000u, black);
  EXPECT_EQ(0xFF102030u, target.ConvertColor(CRGBColor(0x10, 0x20, 0x30)));
  // The range passes every side of the target. An unclipped (3, 0) would land in buffer[8], in the
  // gap between rows. WriteSolid comes last, so inside pixels end up solid rather than blended.
  for (int y = -2; y < 5; ++y) {
    for (int x = -2; x < 6; ++x) {
      target.Plot(x, y, black, 63);
      target.WriteSolid(x, y, black);
    }
  }
  for (int i = 0; i < 20; ++i) {
    const int x = i % 5, y = i / 5;
    const bool inside = x < 3 && (y == 1 || y == 2);
    EXPECT_EQ(inside ? black : 0xFFFFFFFFu, buffer[i]) << x << ", " << y;
  }
  const auto bounds = target.GetClipBounds();
  EXPECT_EQ(0.0f, bounds.left);
  EXPECT_EQ(0.0f, bounds.top);
  // Bounds are the target's own last indices, 3 - 1 and 2 - 1, whatever the row length.
  EXPECT_EQ(2.0f, bounds.right);
  EXPECT_EQ(1.0f, bounds.bottom);
}

TEST(CMemoryPixelTarget32Test, PlotBlendsTheColourAndStoresTheWeightAsAlpha) {
  uint32_t pixel = 0xFFFFFFFFu;
  CMemoryPixelTarget32 target(&pixel, 1, 1, 1);
  target.Plot(0, 0, target.ConvertColor(CRGBColor(255, 0, 0)), 128);
  EXPECT_EQ(0x80FF7F7Fu, pixel);
}

}  // namespace
