/*
 * Pins down, pixel by pixel, what anti-aliased points, lines and polylines write, and how segments
 * are clipped. A drawing test uses either a canvas of real pixels, read back through At, or a
 * recording target, whose ops list keeps each write's position and weight in order. In an expected
 * op, -1 stands for a solid write. The expected weights are exact, so a change in rounding or in
 * drawing order shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/CMemoryPixelTarget32.h"
#include "Support/CRecordingPixelTarget.h"

using Vexa::Core::C2DFloatPoint;
using Vexa::Graphics::CClipBounds;
using Vexa::Graphics::ClipSegment;
using Vexa::Graphics::CMemoryPixelTarget32;
using Vexa::Graphics::CPlotContext;
using Vexa::Graphics::CRGBColor;
using VexaTest::CRecordingPixelTarget;
using Op = CRecordingPixelTarget::COp;

namespace {

// Right and bottom hold the last pixel's index, not the size: 15 for 16 pixels.
const CClipBounds kBounds16{0.0f, 0.0f, 15.0f, 15.0f};
const CClipBounds kBounds32{0.0f, 0.0f, 31.0f, 31.0f};

// A white 32-bit buffer (alpha 255) drawn on in black.
struct CWhiteCanvas {
  explicit CWhiteCanvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0xFFFFFFFFu) {}
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  // The target writes straight into pixels, so the canvas has to outlive it and pixels must not be
  // resized meanwhile.
  CMemoryPixelTarget32 Target() { return CMemoryPixelTarget32(pixels.data(), width, height, width); }
  int width, height;
  std::vector<uint32_t> pixels;
};

// Returns the writes in drawing order, repeats included, so comparing the result also checks that
// order.
std::vector<Op> RecordLine(const CClipBounds& bounds, C2DFloatPoint from, C2DFloatPoint to) {
  CRecordingPixelTarget target(bounds);
  DrawAntiAliasedLine(CPlotContext(target, CRGBColor()), from, to);
  return target.ops;
}

TEST(AntiAliasedPointTest, HalfPixelPointGivesFourQuarterWeights) {
  CWhiteCanvas canvas(16, 16);
  CMemoryPixelTarget32 target = canvas.Target();
  DrawAntiAliasedPoint(CPlotContext(target, CRGBColor()), C2DFloatPoint(5.5f, 5.5f));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool covered = (x == 5 || x == 6) && (y == 5 || y == 6);
      // weight 63 (int of 255 * 0.25) in alpha, 255 - 63 in each channel
      EXPECT_EQ(covered ? 0x3FC0C0C0u : 0xFFFFFFFFu, canvas.At(x, y)) << x << ", " << y;
    }
  }
}

// A fraction is the share of the left or upper pixel, and one minus it that of the right or lower
// one. At 10.0 both fractions are 0, so (11, 11) gets the full 1 * 1.
TEST(AntiAliasedPointTest, IntegerPointPutsItsWholeWeightOnTheNextPixel) {
  CWhiteCanvas canvas(16, 16);
  CMemoryPixelTarget32 target = canvas.Target();
  DrawAntiAliasedPoint(CPlotContext(target, CRGBColor()), C2DFloatPoint(10.0f, 10.0f));
  EXPECT_EQ(0xFF000000u, canvas.At(11, 11));
  // weight 0 is still plotted: the colour stays white, alpha takes the weight
  EXPECT_EQ(0x00FFFFFFu, canvas.At(10, 10));
  EXPECT_EQ(0x00FFFFFFu, canvas.At(11, 10));
  EXPECT_EQ(0x00FFFFFFu, canvas.At(10, 11));
}

// Column 3 takes 0.25 and column 4 takes 0.75; row 7 takes 0.75 and row 8 takes 0.25. Thus (4, 7)
// gets 255 * 0.75 * 0.75 = 143.4, cut to 143, and (3, 8) gets 255 * 0.25 * 0.25 = 15.9, cut to 15.
TEST(AntiAliasedPointTest, WeightsComeInTheOrderOfTheFourPixels) {
  CRecordingPixelTarget target(kBounds16);
  DrawAntiAliasedPoint(CPlotContext(target, CRGBColor()), C2DFloatPoint(3.25f, 7.75f));
  const std::vector<Op> expected = {{3, 7, 47}, {4, 7, 143}, {3, 8, 15}, {4, 8, 47}};
  EXPECT_EQ(expected, target.ops);
}

TEST(AntiAliasedPointTest, OnlyPixelsStrictlyInsideTheBoundsArePlotted) {
  CRecordingPixelTarget target(kBounds16);
  CPlotContext context(target, CRGBColor());
  DrawAntiAliasedPoint(context, C2DFloatPoint(0.5f, 0.5f));    // (0, *) and (*, 0) lie on the edge
  DrawAntiAliasedPoint(context, C2DFloatPoint(14.5f, 14.5f));  // (15, *) and (*, 15) too
  DrawAntiAliasedPoint(context, C2DFloatPoint(0.5f, 14.5f));
  const std::vector<Op> expected = {{1, 1, 63}, {14, 14, 63}, {1, 14, 63}};
  EXPECT_EQ(expected, target.ops);
}

TEST(AntiAliasedPointTest, PointSeriesPlotsEveryPoint) {
  CRecordingPixelTarget target(kBounds16);
  const C2DFloatPoint points[] = {{2.0f, 2.0f}, {5.0f, 9.0f}, {12.0f, 4.0f}};
  DrawAntiAliasedPoints(CPlotContext(target, CRGBColor()), points, 3);
  const auto sums = target.WeightSums();
  EXPECT_EQ(255, sums.at({3, 3}));
  EXPECT_EQ(255, sums.at({6, 10}));
  EXPECT_EQ(255, sums.at({13, 5}));
  // Four writes for each of the three points; those of weight 0 count too.
  EXPECT_EQ(12u, target.ops.size());
}

// An end covers half of its column: 255 * 0.5 = 127.5, cut to 127. Both ends are written before
// the columns between them, and unlike a point, a line leaves weight 0 unplotted.
TEST(AntiAliasedLineTest, HorizontalLineOnAPixelCentreWritesSolidPixels) {
  const std::vector<Op> ops = RecordLine(kBounds32, {10.0f, 5.0f}, {20.0f, 5.0f});
  std::vector<Op> expected = {{10, 5, 127}, {20, 5, 127}};  // half-covered ends; their row below gets 0
  for (int x = 11; x < 20; ++x) expected.push_back({x, 5, -1});
  EXPECT_EQ(expected, ops);
}

TEST(AntiAliasedLineTest, HorizontalLineBetweenRowsSplitsEveryColumn) {
  CWhiteCanvas canvas(32, 32);
  CMemoryPixelTarget32 target = canvas.Target();
  DrawAntiAliasedLine(CPlotContext(target, CRGBColor()), {10.0f, 5.5f}, {20.0f, 5.5f});
  for (int x = 11; x < 20; ++x) {
    EXPECT_EQ(128u, canvas.At(x, 5) >> 24) << x;
    EXPECT_EQ(127u, canvas.At(x, 6) >> 24) << x;
    EXPECT_EQ(0x7F7F7Fu, canvas.At(x, 5) & 0xFFFFFFu) << x;  // 255 - 128
    EXPECT_EQ(0x808080u, canvas.At(x, 6) & 0xFFFFFFu) << x;  // 255 - 127
  }
  // Half a column times half a row: 255 * 0.25 = 63.75, cut to 63.
  for (int x : {10, 20}) {
    EXPECT_EQ(63u, canvas.At(x, 5) >> 24);
    EXPECT_EQ(63u, canvas.At(x, 6) >> 24);
  }
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(9, 5));
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(21, 5));
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(15, 4));
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(15, 7));
}

// In the second case 0.249 * 255 = 63.5 gives 63 below and 255 - 63 = 192 above. A fraction
// running along the line would reach 0.2511 at column 16 and give 64 there, which this test would
// notice.
TEST(AntiAliasedLineTest, NearlyAxisParallelLinesUseTheFirstEndsPosition) {
  const struct {
    C2DFloatPoint from, to;
    Op pixel, next;  // expected in every interior column (next.weight 0: nothing there)
  } cases[] = {
      // within 1/255 of a pixel centre: solid writes there
      {{10.0f, 5.002f}, {20.0f, 5.003f}, {0, 5, -1}, {0, 6, 0}},
      // between rows: the first end's constant fraction, not a running one
      {{10.0f, 5.249f}, {20.0f, 5.2525f}, {0, 5, 192}, {0, 6, 63}},
      // the same for a vertical line
      {{7.0f, 2.0f}, {7.0f, 12.0f}, {7, 0, -1}, {8, 0, 0}},
      {{7.5f, 2.0f}, {7.5f, 12.0f}, {7, 0, 128}, {8, 0, 127}},
  };
  for (const auto& c : cases) {
    const auto ops = RecordLine(kBounds32, c.from, c.to);
    const bool vertical = c.from.x == c.to.x;
    std::map<std::pair<int, int>, int> weights;
    for (const Op& op : ops) weights[{op.x, op.y}] = op.weight;
    // The ends are skipped because they carry partial coverage. The 0 that pixel and next hold on
    // the major axis is a filler and is not read.
    for (int major = (vertical ? 3 : 11); major < (vertical ? 12 : 20); ++major) {
      const std::pair<int, int> at =
          vertical ? std::make_pair(c.pixel.x, major) : std::make_pair(major, c.pixel.y);
      const std::pair<int, int> next =
          vertical ? std::make_pair(c.next.x, major) : std::make_pair(major, c.next.y);
      EXPECT_EQ(c.pixel.weight, weights.count(at) ? weights[at] : 0) << major;
      EXPECT_EQ(c.next.weight, weights.count(next) ? weights[next] : 0) << major;
    }
  }
}

TEST(AntiAliasedLineTest, InteriorPairsAddUpTo255) {
  const struct {
    C2DFloatPoint from, to;
  } lines[] = {
      {{10.3f, 20.6f}, {40.3f, 50.6f}},  // 45 degrees
      {{40.7f, 3.2f}, {3.1f, 40.8f}},    // 45 degrees, right to left
      {{2.2f, 7.9f}, {60.6f, 30.1f}},    // shallow
      {{30.4f, 2.5f}, {12.9f, 60.3f}},   // steep: pairs lie side by side
  };
  for (const auto& line : lines) {
    CRecordingPixelTarget target(CClipBounds{0.0f, 0.0f, 63.0f, 63.0f});
    DrawAntiAliasedLine(CPlotContext(target, CRGBColor()), line.from, line.to);
    // The major axis is the one with the larger extent; a tie goes to x.
    const bool steep = std::abs(line.to.y - line.from.y) > std::abs(line.to.x - line.from.x);
    std::map<int, int> sums;  // major coordinate -> weights
    std::map<int, std::vector<int>> minors;
    for (const Op& op : target.ops) {
      // A solid write, recorded as -1, would spoil the sums.
      ASSERT_GE(op.weight, 0);
      const int major = steep ? op.y : op.x;
      sums[major] += op.weight;
      minors[major].push_back(steep ? op.x : op.y);
    }
    const float a = steep ? std::min(line.from.y, line.to.y) : std::min(line.from.x, line.to.x);
    const float b = steep ? std::max(line.from.y, line.to.y) : std::max(line.from.x, line.to.x);
    // The rounded ends. From x = 2.2 to 60.6 they are 2 and 61, so columns 3 to 60 are checked;
    // the ends themselves are only partly covered.
    const int first = int(a + 0.5f), last = int(b + 0.5f);
    // Keeps the loop below from passing over an empty range.
    ASSERT_GT(last - first, 10);
    for (int major = first + 1; major < last; ++major) {
      EXPECT_EQ(255, sums[major]) << "line from " << line.from.x << ", " << line.from.y << " at " << major;
      const auto& m = minors[major];
      ASSERT_FALSE(m.empty());
      EXPECT_LE(*std::max_element(m.begin(), m.end()) - *std::min_element(m.begin(), m.end()), 1);
    }
  }
}

TEST(AntiAliasedLineTest, DirectionDoesNotChangeThePixels) {
  const C2DFloatPoint lines[][2] = {
      {{3.3f, 4.7f}, {27.9f, 12.2f}}, {{5.5f, 2.25f}, {9.75f, 29.5f}}, {{1.0f, 1.0f}, {30.0f, 30.0f}}};
  for (const auto& line : lines) {
    CWhiteCanvas forward(32, 32), backward(32, 32);
    CMemoryPixelTarget32 f = forward.Target(), b = backward.Target();
    DrawAntiAliasedLine(CPlotContext(f, CRGBColor()), line[0], line[1]);
    DrawAntiAliasedLine(CPlotContext(b, CRGBColor()), line[1], line[0]);
    EXPECT_EQ(forward.pixels, backward.pixels);
    // Two blank canvases would be equal as well, so this shows that something was drawn.
    EXPECT_NE(std::vector<uint32_t>(32 * 32, 0xFFFFFFFFu), forward.pixels);
  }
}

TEST(AntiAliasedLineTest, EndPointJustOutsideARowIsClampedToAFullWeight) {
  // The first end's row position is -0.18: truncated to row 0, its fraction is
  // -0.18 and its coverage 1.18 * 0.9, above one byte's worth.
  const C2DFloatPoint from(9.6f, 0.18f), to(9.8f, 0.0f);
  // The slope is -0.18 / 0.2 = -0.9, so at column 10 the row is 0.18 - 0.9 * 0.4 = -0.18. The
  // first weight, 255 * 1.062 = 270.8, is held at 255; 270 cut to a byte would be 14. The second
  // end covers 0.3 of the column: 255 * 1.18 * 0.3 = 90.3, cut to 90.
  const auto ops = RecordLine(kBounds16, from, to);
  EXPECT_EQ((std::vector<Op>{{10, 0, 255}, {10, 0, 90}}), ops);  // row 1's negative coverage plots nothing

  CWhiteCanvas canvas(16, 16);
  CMemoryPixelTarget32 target = canvas.Target();
  DrawAntiAliasedLine(CPlotContext(target, CRGBColor()), from, to);
  EXPECT_EQ(0x000000u, canvas.At(10, 0) & 0xFFFFFFu);
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(9, 0));
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(11, 0));
  EXPECT_EQ(0xFFFFFFFFu, canvas.At(10, 1));
}

TEST(AntiAliasedLineTest, PolylineDrawsEachPairOfNeighbours) {
  const C2DFloatPoint points[] = {{2.0f, 2.0f}, {12.0f, 2.0f}, {12.0f, 12.0f}};
  CRecordingPixelTarget polyline(kBounds16);
  DrawAntiAliasedPolyline(CPlotContext(polyline, CRGBColor()), points, 3);
  // The middle point ends one segment and starts the next, so its pixel is written twice.
  std::vector<Op> expected = RecordLine(kBounds16, points[0], points[1]);
  const std::vector<Op> second = RecordLine(kBounds16, points[1], points[2]);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(expected, polyline.ops);

  CRecordingPixelTarget none(kBounds16);
  // Fewer than two points, a negative count or a null array draws nothing.
  DrawAntiAliasedPolyline(CPlotContext(none, CRGBColor()), points, 1);
  DrawAntiAliasedPolyline(CPlotContext(none, CRGBColor()), points, 0);
  DrawAntiAliasedPolyline(CPlotContext(none, CRGBColor()), points, -5);
  DrawAntiAliasedPolyline(CPlotContext(none, CRGBColor()), nullptr, 3);
  EXPECT_TRUE(none.ops.empty());
}

// Both ends round to column 5, so no interior column is left and the same pixel is written twice.
TEST(AntiAliasedLineTest, ZeroLengthSegmentDrawsItsEndPixelsOnly) {
  const auto ops = RecordLine(kBounds16, {5.0f, 5.0f}, {5.0f, 5.0f});
  // xgap 0.5 at the first end, frac(5.5) = 0.5 at the second
  EXPECT_EQ((std::vector<Op>{{5, 5, 127}, {5, 5, 127}}), ops);
}

// The ends are changed in place. With slope 10 / 20 = 0.5, y at x = 0 is 2 + 5 * 0.5 = 4.5, and at
// x = 10 it is 2 + 15 * 0.5 = 9.5, which also brings y2 inside.
TEST(ClipSegmentTest, MovesOutsidePointsOntoTheEdges) {
  const CClipBounds bounds{0.0f, 0.0f, 10.0f, 10.0f};
  float x1 = -5.0f, y1 = 2.0f, x2 = 15.0f, y2 = 12.0f;
  ASSERT_TRUE(ClipSegment(bounds, x1, y1, x2, y2));
  EXPECT_EQ(0.0f, x1);
  EXPECT_EQ(4.5f, y1);
  EXPECT_EQ(10.0f, x2);
  EXPECT_EQ(9.5f, y2);

  float a = 3.0f, b = 4.0f, c = 7.0f, d = 8.0f;  // inside: unchanged
  ASSERT_TRUE(ClipSegment(bounds, a, b, c, d));
  EXPECT_EQ(3.0f, a);
  EXPECT_EQ(8.0f, d);
}

// The third segment's ends lie outside on different sides, one left and one above, so comparing
// them with each side is not enough. Its points satisfy x + y = 0, while the bounds begin at (1,
// 1).
TEST(ClipSegmentTest, RejectsSegmentsThatMissTheBounds) {
  const CClipBounds bounds{1.0f, 1.0f, 10.0f, 10.0f};
  const float cases[][4] = {
      {-5.0f, -5.0f, -1.0f, 20.0f},  // left of the bounds
      {2.0f, 11.0f, 9.0f, 30.0f},    // below
      {-5.0f, 5.0f, 5.0f, -5.0f},    // passes outside the top-left corner
  };
  for (const auto& c : cases) {
    float x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3];
    EXPECT_FALSE(ClipSegment(bounds, x1, y1, x2, y2))
        << c[0] << ", " << c[1] << " - " << c[2] << ", " << c[3];
  }
}

}  // namespace
