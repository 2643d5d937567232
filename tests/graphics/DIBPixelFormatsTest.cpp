/*
 * Checks how drawing reaches the bytes of bottom-up DIBs in 8, 16, 24 and 32 bits: colour
 * conversion, row padding, row order, line clipping and weighted blending. CDib owns a block sized
 * by DIBRowBytes and hands out targets over it; the tests draw through a target or pixel access
 * object and then inspect the raw bytes, or read them back through the format's iterator.
 * Coordinates count rows from the top while storage starts with the bottom row, so expected
 * indices are flipped vertically.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/DIBPixelFormats.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DFloatPoint;
using Vexa::Core::C2DPoint;

namespace {

// A bottom-up DIB memory block of one format, filled with one byte value.
template <class It>
struct CDib {
  // The row size includes padding, so a 3 pixel wide 24-bit block takes 12 bytes a row, not 9. The
  // product is computed in size_t because DIBRowBytes can exceed the int range.
  CDib(int w, int h, uint8_t fill = 0)
      : width(w), height(h), bytes(static_cast<size_t>(DIBRowBytes(It::eBitsPerPixel, w)) * h, fill) {}
  // The target points into this object's bytes, so the CDib must outlive it. The last four
  // arguments are the clip box as corner and size, here the whole picture.
  TDIBPixelTarget<It> Target() {
    return TDIBPixelTarget<It>(bytes.data(), width, height, 0, 0, width, height);
  }
  // Meant for the 32-bit format, whose rows need no padding: a pixel then sits at stored row *
  // width + x.
  uint32_t* Words() { return reinterpret_cast<uint32_t*>(bytes.data()); }
  int width, height;
  std::vector<uint8_t> bytes;
};

TEST(DIBPixelFormats, ColoursAreWrittenInEachFormatsOwnLayout) {
  EXPECT_EQ(0xFF0A141Eu, CDIB32BGRIterator::Convert(CRGBColor(10, 20, 30)));
  EXPECT_EQ(0x0A141Eu, CDIB24BGRIterator::Convert(CRGBColor(10, 20, 30)));
  // Five bits a channel are kept by dropping the low three: 255 becomes 31 and 128 becomes 16,
  // with red in the top field.
  EXPECT_EQ(0x7E00u, CDIB16BGRIterator::Convert(CRGBColor(255, 128, 0)));
  EXPECT_EQ(31u << 10 | 16u << 5, CDIB16BGRIterator::Convert(CRGBColor(255, 128, 0)));
  // Grey weights green twice: (100 + 2 * 200 + 50) >> 2 = 137.
  EXPECT_EQ(137u, CDIB8MonoIterator::Convert(CRGBColor(100, 200, 50)));
}

// Rows round up to a multiple of four bytes. A bit depth without a format here, such as 4, and a
// width of zero both give 0, and the INT_MAX case needs a 64-bit result.
TEST(DIBPixelFormats, RowsArePaddedAsTheSystemStoresThem) {
  struct {
    int bits, width;
    int64_t rowBytes;
  } cases[] = {{8, 1, 4},  {8, 5, 8},   {16, 3, 8}, {16, 4, 8}, {24, 3, 12},
               {24, 1, 4}, {32, 3, 12}, {4, 10, 0}, {24, 0, 0}, {32, INT_MAX, int64_t(INT_MAX) * 4}};
  for (const auto& c : cases)
    EXPECT_EQ(c.rowBytes, DIBRowBytes(c.bits, c.width)) << c.bits << " bits, width " << c.width;
  // Row length counts storage units of the format: bytes for 24 bits, but 16-bit words for 16
  // bits, where 8 bytes make 4 units.
  EXPECT_EQ(12, CDIB24BGRIterator::RowLength(3));
  EXPECT_EQ(4, CDIB16BGRIterator::RowLength(3));
  EXPECT_EQ(4, CDIB8MonoIterator::RowLength(3));
}

TEST(DIBPixelFormats, TopLeftPixelLivesInTheLastStoredRow) {
  CDib<CDIB32BGRIterator> dib(4, 3);
  dib.Target().WriteSolid(0, 0, 0xFF123456u);
  // Index 8 is stored row 2, column 0 of the 4 x 3 picture: (3 - 1 - 0) * 4 + 0.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i == 8 ? 0xFF123456u : 0u, dib.Words()[i]) << i;
}

TEST(DIBPixelFormats, IntegerLineDrawsBothEndPoints) {
  CDib<CDIB32BGRIterator> dib(6, 3);
  dib.Target().DrawLine(0, 0, 3, 0, CDIB32BGRIterator::Convert(CRGBColor(10, 20, 30)));
  // The line from x = 0 to x = 3 covers four pixels, both ends included. They lie in stored row 2,
  // since y = 0 is the top.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(x <= 3 ? 0xFF0A141Eu : 0u, dib.Words()[2 * 6 + x]) << x;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(0u, dib.Words()[i]);
}

TEST(DIBPixelFormats, SteepAndReversedLinesCoverTheSamePixels) {
  CDib<CDIB8MonoIterator> forward(8, 8), backward(8, 8);
  forward.Target().DrawLine(1, 0, 3, 7, 200);
  backward.Target().DrawLine(3, 7, 1, 0, 200);
  // Drawing direction must not change the rounding, so the two buffers are compared byte for byte.
  EXPECT_EQ(forward.bytes, backward.bytes);
  int count = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) count += CDIB8MonoIterator::Read(forward.bytes.data(), 8, 8, x, y).red == 200;
  EXPECT_EQ(8, count);  // one pixel per row of the major axis
  EXPECT_EQ(200, CDIB8MonoIterator::Read(forward.bytes.data(), 8, 8, 1, 0).red);
  EXPECT_EQ(200, CDIB8MonoIterator::Read(forward.bytes.data(), 8, 8, 3, 7).red);
}

// The limits are inclusive, 0 to 9 both ways, and the end points are clipped in place. In the
// sixth case neither end is touched by top or bottom: the line reaches x = 9 at y = 4.5, stored as
// 4. The INT_MIN to INT_MAX cases have differences that do not fit in an int.
TEST(DIBPixelFormats, IntegerClippingKeepsLinesInsideTheBox) {
  struct {
    int x1, y1, x2, y2;
    bool accepted;
    int cx1, cy1, cx2, cy2;
  } cases[] = {
      {-5, 2, 15, 2, true, 0, 2, 9, 2},     // through left and right
      {4, -10, 4, 20, true, 4, 0, 4, 9},    // through top and bottom
      {-5, -5, -1, -1, false, 0, 0, 0, 0},  // all outside
      {2, 3, 5, 6, true, 2, 3, 5, 6},       // all inside
      {0, 0, 20, 10, true, 0, 0, 9, 4},     // leaves through the right edge
      {INT_MIN, 5, INT_MAX, 5, true, 0, 5, 9, 5},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, true, 0, 0, 9, 9},
  };
  for (const auto& c : cases) {
    int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    const bool accepted = ClipSegment(0, 0, 9, 9, x1, y1, x2, y2);
    ASSERT_EQ(c.accepted, accepted) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // After a rejection the coordinates carry no promised values, so they are not compared.
    if (!accepted) continue;
    EXPECT_EQ(c.cx1, x1);
    EXPECT_EQ(c.cy1, y1);
    EXPECT_EQ(c.cx2, x2);
    EXPECT_EQ(c.cy2, y2);
  }
  int x1 = 0, y1 = 0, x2 = 5, y2 = 5;
  // A box whose right limit lies left of its left limit holds nothing, so even a segment starting
  // at its corner is rejected.
  EXPECT_FALSE(ClipSegment(0, 0, -1, 9, x1, y1, x2, y2));
}

TEST(DIBPixelFormats, ClippedLineWritesNothingOutsideTheClipBox) {
  CDib<CDIB32BGRIterator> dib(10, 10);
  // The clip box at (2, 2) with size 3 x 3 admits columns and rows 2 to 4.
  TDIBPixelTarget<CDIB32BGRIterator> target(dib.bytes.data(), 10, 10, 2, 2, 3, 3);
  target.DrawLine(-100, 3, 100, 3, 0xFFFFFFFFu);
  // x = 5 is one past the box and must be dropped, while (4, 4) below is its last pixel and must
  // appear.
  target.DrawPoint(5, 2, 0xFFFFFFFFu);
  target.DrawPoint(4, 4, 0xFFFFFFFFu);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool expected = (y == 3 && x >= 2 && x <= 4) || (x == 4 && y == 4);
      EXPECT_EQ(expected ? 0xFFFFFFFFu : 0u, *CDIB32BGRIterator::At(dib.bytes.data(), 10, 10, x, y))
          << x << "," << y;
    }
}

TEST(DIBPixelFormats, AntiAliasedPointOverWhiteSetsAlphaToTheWeight) {
  CDib<CDIB32BGRIterator> dib(10, 10, 0xFF);
  TDIBPixelTarget<CDIB32BGRIterator> target = dib.Target();
  CPlotContext context(target, CRGBColor(0, 0, 0));
  DrawAntiAliasedPoint(context, C2DFloatPoint(5.5f, 5.5f));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const uint32_t p = *CDIB32BGRIterator::At(dib.bytes.data(), 10, 10, x, y);
      if ((x == 5 || x == 6) && (y == 5 || y == 6)) {
        // Half-way fractions spread the point evenly over 2 x 2 pixels at weight 63 each. The
        // blend stores that weight in the alpha byte, replacing the 0xFF that was there.
        EXPECT_EQ(63u, p >> 24) << x << "," << y;
        EXPECT_EQ(192u, p & 0xFFu);  // 255 + floor(-255 * 63 / 256), not premultiplied
      } else {
        EXPECT_EQ(0xFFFFFFFFu, p);
      }
    }
}

TEST(DIBPixelFormats, BlendsOfTheSmallFormatsRoundTowardsMinusInfinity) {
  // 5-bit fields: 31 over 0 at 128 gives 15; 0 over 31 at 128 gives 31 - 16 = 15.
  EXPECT_EQ(15u << 10 | 15u << 5 | 15u, BlendColor16(0x7FFF, 0, 128));
  // The source comes first and the destination second. Rounding down makes 31 * 128 / 256 = 15.5
  // into 15, and -15.5 into -16, so both directions meet at 15.
  EXPECT_EQ(15u << 10 | 15u << 5 | 15u, BlendColor16(0, 0x7FFF, 128));
  EXPECT_EQ(0x1234u, BlendColor16(0x7FFF, 0x1234, 0));
  CDib<CDIB8MonoIterator> grey(4, 1, 200);
  grey.Target().Plot(0, 0, 0, 255);    // 200 + floor(-200 * 255 / 256) = 200 - 200
  grey.Target().Plot(1, 0, 255, 128);  // 200 + (55 * 128 >> 8)
  EXPECT_EQ(0, grey.bytes[0]);
  EXPECT_EQ(227, grey.bytes[1]);
  CDib<CDIB24BGRIterator> rgb(1, 1);
  rgb.Target().Plot(0, 0, CDIB24BGRIterator::Convert(CRGBColor(255, 0, 0)), 128);
  // Byte 2 of the pixel is red: 255 * 128 >> 8 = 127. Byte 0, blue, stays 0.
  EXPECT_EQ(127, rgb.bytes[2]);
  EXPECT_EQ(0, rgb.bytes[0]);
}

TEST(DIBPixelFormats, PixelAccessReadsWhatItWrote) {
  CDib<CDIB16BGRIterator> d16(3, 2);
  TDIBPixelAccess<CDIB16BGRIterator> a16(d16.bytes.data(), 3, 2);
  a16.SetPixel(C2DPoint(2, 1), CRGBColor(255, 255, 255));
  // Reading returns the raw 5-bit fields without scaling them back to 0 to 255, so white comes
  // back as 31, 31, 31.
  EXPECT_EQ(CRGBColor(31, 31, 31), a16.GetPixel(C2DPoint(2, 1)));
  EXPECT_EQ(CRGBColor(0, 0, 0), a16.GetPixel(C2DPoint(2, 0)));

  CDib<CDIB32BGRIterator> d32(2, 2);
  TDIBPixelAccess<CDIB32BGRIterator> a32(d32.bytes.data(), 2, 2);
  a32.SetPixel(C2DPoint(1, 0), CRGBColor(1, 2, 3));
  // Pixel (1, 0) of the 2 x 2 picture is in stored row 1, hence word 1 * 2 + 1 = 3.
  EXPECT_EQ(0xFF010203u, d32.Words()[3]);
  EXPECT_EQ(CRGBColor(1, 2, 3), a32.GetPixel(C2DPoint(1, 0)));

  CDib<CDIB24BGRIterator> d24(3, 2);
  TDIBPixelAccess<CDIB24BGRIterator> a24(d24.bytes.data(), 3, 2);
  a24.SetPixel(C2DPoint(2, 0), CRGBColor(7, 8, 9));
  EXPECT_EQ(9, d24.bytes[12 + 6]);  // blue first, in the second stored row
  EXPECT_EQ(CRGBColor(7, 8, 9), a24.GetPixel(C2DPoint(2, 0)));

  CDib<CDIB8MonoIterator> d8(3, 1);
  TDIBPixelAccess<CDIB8MonoIterator> a8(d8.bytes.data(), 3, 1);
  a8.SetPixel(C2DPoint(1, 0), CRGBColor(100, 200, 50));
  // The colour was reduced to one grey byte, which comes back in all three channels.
  EXPECT_EQ(CRGBColor(137, 137, 137), a8.GetPixel(C2DPoint(1, 0)));
}

}  // namespace
