/*
 * Feeds NaN, infinite, huge and borderline coordinates to the anti-aliased drawing functions and
 * checks that nothing is written outside the target. CGuardedCanvas detects stray writes in real
 * memory by surrounding the target with marked pixels. The recording target instead lists the plot
 * calls themselves, which also reveals calls that a memory target would silently drop. The segment
 * table serves both kinds of check, with a flag telling whether visible pixels are expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/CMemoryPixelTarget32.h"
#include "Support/CRecordingPixelTarget.h"

using Vexa::Core::C2DFloatPoint;
using Vexa::Graphics::CClipBounds;
using Vexa::Graphics::CMemoryPixelTarget32;
using Vexa::Graphics::CPlotContext;
using Vexa::Graphics::CRGBColor;

namespace {

// NaN makes ordered comparisons false, so a range test written as a rejection lets it through;
// each coordinate position gets its own NaN case below.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kMax = std::numeric_limits<float>::max();

// A 16 x 16 target in the middle of a 48 x 48 buffer whose frame must stay
// untouched.
class CGuardedCanvas {
 public:
  // The stride is 16 + 2 * 16 = 48 pixels.
  static constexpr int kSide = 16, kMargin = 16, kStride = kSide + 2 * kMargin;
  // Guard and paper must differ from each other, and a stray write is noticed only if it changes
  // the guard value.
  static constexpr uint32_t kGuard = 0xA5A5A5A5u, kPaper = 0xFFFFFFFFu;

  // The whole buffer is marked as guard first; then the middle 16 x 16 pixels become paper.
  CGuardedCanvas() : m_pixels(size_t(kStride) * kStride, kGuard) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) m_pixels[Index(x, y)] = kPaper;
  }

  CMemoryPixelTarget32 Target() {
    // The target starts inside the buffer but steps by the full stride, so a write at x = -1 lands
    // in the left margin and is counted, not lost beyond the allocation.
    return CMemoryPixelTarget32(&m_pixels[Index(0, 0)], kSide, kSide, kStride);
  }

  // Scans up to 16 pixels beyond the target on each side, which is the full buffer.
  int GuardPixelsChanged() const {
    int changed = 0;
    for (int y = -kMargin; y < kSide + kMargin; ++y)
      for (int x = -kMargin; x < kSide + kMargin; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < kSide && y < kSide;
        if (!inside && m_pixels[Index(x, y)] != kGuard) ++changed;
      }
    return changed;
  }

  int PaperPixelsChanged() const {
    int changed = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) changed += m_pixels[Index(x, y)] != kPaper;
    // The comparison yields 0 or 1, so this adds one for a changed pixel.
    return changed;
  }

 private:
  // The margin is added before the conversion to size_t, so coordinates down to -16 give valid
  // indices: (0, 0) maps to 16 * 48 + 16 = 784.
  static size_t Index(int x, int y) { return size_t(y + kMargin) * kStride + size_t(x + kMargin); }
  std::vector<uint32_t> m_pixels;
};

// The flag applies to the segment alone and to the polyline that runs along it and back.
struct CSegment {
  C2DFloatPoint from, to;
  bool drawsSomething;
};

// Finite but huge segments that cross the target must still be drawn after clipping, while those
// with a non-finite coordinate or an overflowing difference are dropped whole. The entries near 0
// and 15 exercise rounding at the edges, where a neighbouring pixel may fall just outside.
const CSegment kHostileSegments[] = {
    {{kNaN, 5.0f}, {10.0f, 5.0f}, false},
    {{5.0f, kNaN}, {10.0f, 5.0f}, false},
    {{5.0f, 5.0f}, {kNaN, 5.0f}, false},
    {{5.0f, 5.0f}, {10.0f, kNaN}, false},
    {{kNaN, kNaN}, {kNaN, kNaN}, false},
    {{kInf, 5.0f}, {3.0f, 5.0f}, false},
    {{-kInf, 5.0f}, {kInf, 5.0f}, false},
    {{5.0f, -kInf}, {5.0f, 8.0f}, false},
    {{kMax, 0.0f}, {-kMax, 15.0f}, false},  // differences overflow to infinity
    {{-1e9f, 5.5f}, {1e9f, 5.5f}, true},
    {{5.5f, -1e9f}, {5.5f, 1e9f}, true},
    {{-1e9f, -1e9f}, {1e9f, 1e9f}, true},
    {{1e9f, 7.5f}, {-1e9f, 7.5f}, true},
    {{-1e9f, 3.0f}, {7.0f, 1e9f}, false},  // passes far left of the target
    {{1e9f, 1e9f}, {2e9f, 3e9f}, false},   // wholly outside
    {{-30.0f, -2.0f}, {40.0f, -0.5f}, false},
    {{5.0f, 5.0f}, {5.0f, 5.0f}, true},  // zero length
    {{-3.0f, -3.0f}, {-3.0f, -3.0f}, false},
    {{9.6f, 0.18f}, {9.8f, 0.0f}, true},  // end points a hair outside a row
    {{9.6f, 15.0f}, {9.8f, 14.82f}, true},
    {{0.18f, 9.6f}, {0.0f, 9.8f}, true},
    {{15.0f, 9.6f}, {14.82f, 9.8f}, true},
    {{0.0f, 15.0f}, {15.0f, 15.0f}, true},  // along the last row and column
    {{15.0f, 0.0f}, {15.0f, 15.0f}, true},
    {{-0.49f, 14.6f}, {15.49f, 15.0f}, true},
    {{14.6f, -0.49f}, {15.0f, 15.49f}, true},
};

// Fractions near an edge matter here: -0.99 truncates to pixel 0, and 15.99 to pixel 15, whose
// right neighbour is already outside.
const C2DFloatPoint kHostilePoints[] = {
    {kNaN, 5.0f}, {5.0f, kNaN},   {kInf, 5.0f},   {5.0f, -kInf},  {1e9f, 1e9f},   {-1e9f, 5.0f},
    {kMax, kMax}, {-kMax, -kMax}, {-0.5f, -0.5f}, {-0.99f, 7.0f}, {15.99f, 3.0f}, {14.999f, 14.999f},
};

TEST(HostileGeometryTest, SegmentsWriteNothingOutsideTheTarget) {
  for (const CSegment& s : kHostileSegments) {
    CGuardedCanvas canvas;
    CMemoryPixelTarget32 target = canvas.Target();
    DrawAntiAliasedLine(CPlotContext(target, CRGBColor()), s.from, s.to);
    // Going there and back draws the segment in both directions on the same canvas.
    const C2DFloatPoint polyline[] = {s.from, s.to, s.from};
    DrawAntiAliasedPolyline(CPlotContext(target, CRGBColor()), polyline, 3);
    EXPECT_EQ(0, canvas.GuardPixelsChanged())
        << s.from.x << ", " << s.from.y << " - " << s.to.x << ", " << s.to.y;
    // Guards against passing the test by drawing nothing: segments that cross the target must
    // leave a mark, and the others must leave the paper unchanged.
    EXPECT_EQ(s.drawsSomething, canvas.PaperPixelsChanged() > 0)
        << s.from.x << ", " << s.from.y << " - " << s.to.x << ", " << s.to.y;
  }
}

TEST(HostileGeometryTest, PointsWriteNothingOutsideTheTarget) {
  for (const C2DFloatPoint& p : kHostilePoints) {
    CGuardedCanvas canvas;
    CMemoryPixelTarget32 target = canvas.Target();
    DrawAntiAliasedPoint(CPlotContext(target, CRGBColor()), p);
    DrawAntiAliasedPoints(CPlotContext(target, CRGBColor()), &p, 1);
    // Only the frame is checked, because some of these points lie close enough to colour pixels
    // inside.
    EXPECT_EQ(0, canvas.GuardPixelsChanged()) << p.x << ", " << p.y;
  }
}

TEST(HostileGeometryTest, NonFiniteCoordinatesPlotNothingAtAll) {
  // The bounds 0 to 15 are inclusive and match the 16 pixel side of the guarded canvas.
  VexaTest::CRecordingPixelTarget target(CClipBounds{0.0f, 0.0f, 15.0f, 15.0f});
  CPlotContext context(target, CRGBColor());
  for (const CSegment& s : kHostileSegments) {
    // This includes finite segments that miss the target, which must not produce plot calls
    // either.
    if (!s.drawsSomething) DrawAntiAliasedLine(context, s.from, s.to);
  }
  for (const C2DFloatPoint& p : kHostilePoints) {
    // Finite points are skipped, since one such as (14.999, 14.999) may rightly plot.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) DrawAntiAliasedPoint(context, p);
  }
  const C2DFloatPoint broken[] = {{1.0f, 1.0f}, {kNaN, 4.0f}, {8.0f, 8.0f}};
  DrawAntiAliasedPolyline(context, broken, 3);  // both segments touch the NaN
  EXPECT_TRUE(target.ops.empty());
}

TEST(HostileGeometryTest, PointBetweenMinusOneAndZeroKeepsItsWeightInOneByte) {
  // A point between -1 and 0 truncates to pixel 0 with a negative fraction:
  // the weights of pixel 1 reach beyond 255 and are clamped to it.
  VexaTest::CRecordingPixelTarget target(CClipBounds{0.0f, 0.0f, 15.0f, 15.0f});
  DrawAntiAliasedPoint(CPlotContext(target, CRGBColor()), C2DFloatPoint(-0.5f, -0.5f));
  // Just one call is expected, at (1, 1) with the full weight 255; the other pixels around the
  // point get none.
  EXPECT_EQ((std::vector<VexaTest::CRecordingPixelTarget::COp>{{1, 1, 255}}), target.ops);
}

TEST(HostileGeometryTest, EmptyOrBrokenTargetsDrawNothing) {
  std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
  // In turn: no memory, no width, a negative height, and rows of 3 units that are too short for a
  // width of 4.
  const struct {
    uint32_t* pixels;
    int width, height, rowLength;
  } targets[] = {
      {nullptr, 4, 4, 4}, {pixels.data(), 0, 4, 4}, {pixels.data(), 4, -1, 4}, {pixels.data(), 4, 4, 3}};
  for (const auto& t : targets) {
    CMemoryPixelTarget32 target(t.pixels, t.width, t.height, t.rowLength);
    CPlotContext context(target, CRGBColor());
    DrawAntiAliasedLine(context, {0.0f, 0.0f}, {3.0f, 3.0f});
    DrawAntiAliasedPoint(context, {1.5f, 1.5f});
    // Direct writes bypass the clipping done by the drawing functions, so the target itself has to
    // refuse them.
    target.Plot(1, 1, 0xFF000000u, 255);
    target.WriteSolid(2, 2, 0xFF000000u);
  }
  EXPECT_EQ(std::vector<uint32_t>(16, 0xFFFFFFFFu), pixels);

  // A NaN limit cannot be compared with a coordinate, so such bounds must count as empty and not
  // as unlimited.
  VexaTest::CRecordingPixelTarget nanBounds(CClipBounds{kNaN, 0.0f, 15.0f, 15.0f});
  DrawAntiAliasedLine(CPlotContext(nanBounds, CRGBColor()), {1.0f, 1.0f}, {9.0f, 9.0f});
  DrawAntiAliasedPoint(CPlotContext(nanBounds, CRGBColor()), {4.5f, 4.5f});
  // The right and bottom limits, 4, lie before the left and top ones, 5, so no coordinate
  // satisfies both.
  VexaTest::CRecordingPixelTarget inverted(CClipBounds{5.0f, 5.0f, 4.0f, 4.0f});
  DrawAntiAliasedLine(CPlotContext(inverted, CRGBColor()), {1.0f, 1.0f}, {9.0f, 9.0f});
  EXPECT_TRUE(nanBounds.ops.empty());
  EXPECT_TRUE(inverted.ops.empty());
}

}  // namespace
