/*
 * Checks the pixel and layout arithmetic behind drawing pictures: hit testing by brightness,
 * building premultiplied pixels from a colour and a mask, carrying alpha through a stretch,
 * locating a film frame and splitting an area into tiles. The functions work on plain values and
 * arrays, so the tests need no drawing surface. For tiles, the Tiles helper gathers the callbacks
 * into a list, which fixes their order as well as their content.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Graphics/ImagePixels.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

namespace {

// Luminance is (red + 2 * green + blue) >> 2, so the fraction is dropped before comparing; a pixel
// needs at least 51 to be hit.
TEST(ImagePixels, LuminanceOf51HitsAnd50Misses) {
  const struct {
    CRGBColor pixel;
    bool hit;
  } cases[] = {
      {{51, 51, 51}, true},    {{50, 50, 50}, false}, {{0, 0, 0}, false},
      {{255, 255, 255}, true}, {{0, 51, 102}, true},  // (0 + 102 + 102) >> 2 = 51
      {{0, 51, 101}, false},                          // 203 >> 2 = 50
      {{204, 0, 0}, true},                            // 204 >> 2 = 51
      {{203, 0, 0}, false},                           // 50
      {{0, 102, 0}, true},                            // green counts twice
      {{0, 101, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.hit, IsHitLuminance(c.pixel))
        << int(c.pixel.red) << "," << int(c.pixel.green) << "," << int(c.pixel.blue);
}

TEST(ImagePixels, MaskLuminanceBecomesAlphaAndPremultipliesTheColour) {
  const struct {
    uint32_t colour, mask, expected;
  } cases[] = {
      {0x00C86432u, 0x00FFFFFFu, 0xFFC86432u},  // white: colour unchanged, opaque
      {0x00C86432u, 0x00000000u, 0x00000000u},  // black: transparent black
      {0x00C86432u, 0x00808080u, 0x80643219u},  // grey 128: 200*128/255=100, 100->50, 50->25
      {0xFFFFFFFFu, 0x00FF0000u, 0x3F3F3F3Fu},  // red mask byte only: (0+0+255)>>2 = 63
      {0x00FFFFFFu, 0x0000FF00u, 0x7F7F7F7Fu},  // green counts twice: 510>>2 = 127
      {0x00FFFFFFu, 0xAB0000FFu, 0x3F3F3F3Fu},  // the mask's own alpha byte is ignored
  };
  for (const auto& c : cases) {
    // The output starts with a value that no case expects, so a pixel left unwritten fails the
    // check.
    uint32_t out = 0xDEADBEEFu;
    CombineColourAndMask(&c.colour, &c.mask, &out, 1);
    // The colour's own top byte has no effect: 0xFFFFFFFF under a mask of luminance 63 gives 63 in
    // all four bytes.
    EXPECT_EQ(c.expected, out) << std::hex << c.colour << " with mask " << c.mask;
  }
}

TEST(ImagePixels, StretchedAlphaPlaneKeepsColoursValidPremultiplied) {
  const uint32_t pixels[] = {0x80800000u, 0xFF102030u, 0x00000000u};
  uint32_t plane[3];
  // The alpha is copied into the three colour channels with an opaque top byte, so a stretch that
  // ignores alpha still interpolates it as colour.
  MakeAlphaPlane(pixels, plane, 3);
  EXPECT_EQ(0xFF808080u, plane[0]);
  EXPECT_EQ(0xFFFFFFFFu, plane[1]);
  EXPECT_EQ(0xFF000000u, plane[2]);
  // A stretch left alpha 0 and rounded colours a little above the stretched alpha.
  uint32_t copy[] = {0x00820000u, 0x00102030u, 0x00050505u};
  const uint32_t stretched[] = {0x00808080u, 0x00FFFFFFu, 0x00030303u};
  ApplyAlphaPlane(copy, stretched, 3);
  // Alpha comes back from the plane, and a colour above it is lowered to it: 0x82 becomes 0x80. In
  // a premultiplied pixel no channel may exceed alpha.
  EXPECT_EQ(0x80800000u, copy[0]);
  EXPECT_EQ(0xFF102030u, copy[1]);
  EXPECT_EQ(0x03030303u, copy[2]);
}

// Multiplying first keeps the fraction until the end. It also needs more than int range, as
// INT_MAX * 300 shows, and the final offset is limited to what an int holds.
TEST(ImagePixels, FrameOffsetMultipliesBeforeDividing) {
  const struct {
    int frame, extent, count, offset;
  } cases[] = {
      {2, 300, 6, 100},
      {3, 300, 7, 128},  // 900 / 7, not 3 * (300 / 7) = 126
      {1, 300, 7, 42},
      {0, 300, 7, 0},
      {2, 300, 0, 600},  // a count of 0 acts as 1
      {2, 300, -3, 600},
      {-1, 300, 6, -50},
      {INT_MAX, 300, 1, INT_MAX},  // held in int range
      {INT_MIN, 300, 1, INT_MIN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.offset, FilmFrameOffset(c.frame, c.extent, c.count)) << c.frame << " of " << c.count;
}

struct CTile {
  C2DRectangle source;
  C2DPoint destination;
  // Lets whole vectors of tiles be compared with EXPECT_EQ.
  bool operator==(const CTile& o) const { return source == o.source && destination == o.destination; }
};

std::vector<CTile> Tiles(const C2DRectangle& area, const C2DSize& tile) {
  std::vector<CTile> tiles;
  ForEachTile(area, tile, [&](const C2DRectangle& s, const C2DPoint& d) { tiles.push_back({s, d}); });
  return tiles;
}

TEST(ImagePixels, TilesLieOnMultiplesOfTheTileSizeWhateverAreaIsDrawn) {
  const std::vector<CTile> row = Tiles(C2DRectangle(0, 0, 100, 30), C2DSize(32, 32));
  // The area of 100 holds three full tiles of 32 and a rest of 4; the height is cut to the area's
  // 30 rows.
  const std::vector<CTile> expectedRow = {{{0, 0, 32, 30}, {0, 0}},
                                          {{0, 0, 32, 30}, {32, 0}},
                                          {{0, 0, 32, 30}, {64, 0}},
                                          {{0, 0, 4, 30}, {96, 0}}};
  EXPECT_EQ(expectedRow, row);

  const std::vector<CTile> part = Tiles(C2DRectangle(40, 0, 20, 30), C2DSize(32, 32));
  // The grid is anchored at the origin, not at the area: x = 40 falls 40 % 32 = 8 columns into the
  // second tile, and its remaining 24 columns cover the 20 needed.
  const std::vector<CTile> expectedPart = {{{8, 0, 20, 30}, {40, 0}}};
  EXPECT_EQ(expectedPart, part);

  // A part crossing tile edges both ways.
  const std::vector<CTile> cross = Tiles(C2DRectangle(30, 10, 10, 12), C2DSize(32, 16));
  // The area is split at x = 32 into 2 + 8 columns and at y = 16 into 6 + 6 rows. Tiles arrive row
  // by row, left to right.
  const std::vector<CTile> expectedCross = {{{30, 10, 2, 6}, {30, 10}},
                                            {{0, 10, 8, 6}, {32, 10}},
                                            {{30, 0, 2, 6}, {30, 16}},
                                            {{0, 0, 8, 6}, {32, 16}}};
  EXPECT_EQ(expectedCross, cross);
}

TEST(ImagePixels, NoTilesForAnEmptyPictureOrArea) {
  // A tile extent of zero has no remainder and would never advance the loop, so it must be caught
  // before any tile arithmetic.
  EXPECT_TRUE(Tiles(C2DRectangle(0, 0, 100, 30), C2DSize(0, 32)).empty());
  EXPECT_TRUE(Tiles(C2DRectangle(0, 0, 100, 30), C2DSize(32, 0)).empty());
  EXPECT_TRUE(Tiles(C2DRectangle(0, 0, 0, 30), C2DSize(32, 32)).empty());
  EXPECT_TRUE(Tiles(C2DRectangle(0, 0, 30, -4), C2DSize(32, 32)).empty());
}

TEST(ImagePixels, TilesLeftOfTheOriginUseRemaindersTowardZero) {
  // -5 % 32 is -5: the first tile asks for source columns -5 to 31, which the
  // element cuts to the picture; the next tile starts at x = 32.
  const std::vector<CTile> tiles = Tiles(C2DRectangle(-5, 0, 40, 8), C2DSize(32, 8));
  // The first width is 32 - (-5) = 37, and the remaining 40 - 37 = 3 columns go to the second
  // tile.
  const std::vector<CTile> expected = {{{-5, 0, 37, 8}, {-5, 0}}, {{0, 0, 3, 8}, {32, 0}}};
  EXPECT_EQ(expected, tiles);
}

}  // namespace
