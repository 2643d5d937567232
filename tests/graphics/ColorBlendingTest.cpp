/*
 * Fixes the exact integer arithmetic of colour blending. A channel becomes destination + ((source
 * - destination) * weight >> 8), where the shift rounds down for negative differences too. The
 * expected pixels of the drawing tests rest on the same rounding.
 */
#include <gtest/gtest.h>

#include "Graphics/ColorBlending.h"

using Vexa::Graphics::BlendColor24;
using Vexa::Graphics::BlendColor32;

namespace {

TEST(ColorBlendingTest, BlendColor24RoundsEveryChannelTowardsMinusInfinity) {
  const struct {
    int source, destination, weight, expected;
  } cases[] = {
      {0xFF0000, 0x000000, 128, 0x7F0000},  // rising: 255 * 128 >> 8 = 127
      {0xFF0000, 0x000000, 255, 0xFE0000},  // rising ends one below the source
      {0x000000, 0xFFFFFF, 255, 0x000000},  // falling reaches the source exactly
      {0x000000, 0xFFFFFF, 63, 0xC0C0C0},   // 255 + (-255 * 63 >> 8) = 192
      {0x123456, 0xABCDEF, 0, 0xABCDEF},    // weight 0 leaves the destination
      {0x00FF00, 0x0000FF, 128, 0x007F7F},  // channels do not borrow from each other
      {0x010203, 0x030201, 128, 0x020202},  // -2 * 128 >> 8 = -1, 2 * 128 >> 8 = 1
      {0x000000, 0x010101, 128, 0x000000},  // -128 >> 8 is -1, not 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, BlendColor24(c.source, c.destination, static_cast<uint8_t>(c.weight)))
        << std::hex << c.source << " over " << c.destination << " at " << std::dec << c.weight;
  }
}

// The top bytes differ from each other and from 0, so a carry or a copy from them would show in
// the result.
TEST(ColorBlendingTest, BlendColor24IgnoresTopBytesAndLeavesTheResultsZero) {
  EXPECT_EQ(0x7F0000, BlendColor24(static_cast<int>(0xAAFF0000u), static_cast<int>(0xFF000000u), 128));
  EXPECT_EQ(0xFFFFFF, BlendColor24(-1, -1, 200));
}

// Neither input's alpha reaches the result: weight 0 turns an alpha of 255 into 0, and weight 255
// turns 0 into 255, while the colour is blended as in the 24-bit form.
TEST(ColorBlendingTest, BlendColor32SetsAlphaToTheWeight) {
  EXPECT_EQ(0x3FC0C0C0u, BlendColor32(0xFF000000u, 0xFFFFFFFFu, 63));
  EXPECT_EQ(0x00FFFFFFu, BlendColor32(0xFF000000u, 0xFFFFFFFFu, 0));
  EXPECT_EQ(0xFF000000u, BlendColor32(0xFF000000u, 0x00FFFFFFu, 255));
}

}  // namespace
