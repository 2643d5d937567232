/*
 * Draws two curves that share a parameter t, one supplying the horizontal and the other the
 * vertical coordinate, and compares the inked pixels of a 32-bit canvas with exact positions. The
 * tests fill the canvas with white before drawing, so whatever differs from white afterwards
 * counts as ink. The curve functions are mostly the identity, which makes the expected figure a
 * diagonal from bottom left to top right. Beyond the plain figure, the tests cover sample counts
 * at both extremes, values that can't be placed, a surface without a bitmap, and change
 * notification.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/GUIWidgets/CXYCurvesGraphics.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "guiwidgets/Support/GraphTestSupport.h"

using GraphTest::CUnitCurve;
using GraphTest::InkedPixels;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CCurveViewer;
using Vexa::DataModel::GUIWidgets::CXYCurvesGraphics;
using VexaTest::CDibCanvas;

namespace {

// The viewers are declared before the graphics because members are built in declaration order and
// the graphics is constructed from them. The viewers take the addresses of the caller's curves, so
// the curves are declared before the figure and outlive it.
struct CFigure {
  CFigure(CUnitCurve& x, CUnitCurve& y, int w, int h)
      : xViewer(&x.curve), yViewer(&y.curve), graphics(xViewer, yViewer) {
    graphics.SetSize(C2DSize(w, h));
  }
  CCurveViewer xViewer, yViewer;
  CXYCurvesGraphics graphics;
};

// Lists the pixels as "x,y" from the top row down, the order in which they are compared with the
// inked ones. For a side of 3 the result is "2,0", "1,1", "0,2".
std::vector<std::string> RisingDiagonal(int side) {
  std::vector<std::string> pixels;
  for (int y = 0; y < side; ++y) pixels.push_back(std::to_string(side - 1 - y) + "," + std::to_string(y));
  return pixels;
}

TEST(XYCurvesGraphics, TwoIdenticalRampsDrawTheRisingDiagonal) {
  for (CXYCurvesGraphics::EGraphStyle style : {CXYCurvesGraphics::eDots, CXYCurvesGraphics::eCurve}) {
    CUnitCurve x([](float t) { return t; });
    CUnitCurve y([](float t) { return t; });
    CFigure figure(x, y, 101, 101);
    figure.graphics.SetGraphStyle(style);
    CDibCanvas canvas(32, 101, 101);
    canvas.Fill32(0xFFFFFFFFu);
    figure.graphics.Draw(*canvas.surface, nullptr);
    EXPECT_EQ(RisingDiagonal(101), InkedPixels(canvas)) << "style " << style;
  }
}

TEST(XYCurvesGraphics, PositionsCountSetsTheSamplesOfT) {
  // Two samples take t = 0 and t = 1, which land on the bottom-left pixel 0,100 and the top-right
  // pixel 100,0; the top row is listed first. A count below two gives no samples, so nothing is
  // inked and the function isn't called.
  struct Case {
    int count;
    std::vector<std::string> inked;
    std::vector<float> ts;
  } cases[] = {
      {2, {"100,0", "0,100"}, {0.f, 1.f}},
      {1, {}, {}},
      {0, {}, {}},
      {-7, {}, {}},
  };
  for (const Case& c : cases) {
    CUnitCurve x([](float t) { return t; });
    CUnitCurve y([](float t) { return t; });
    CFigure figure(x, y, 101, 101);
    figure.graphics.SetPositionsCount(c.count);
    CDibCanvas canvas(32, 101, 101);
    canvas.Fill32(0xFFFFFFFFu);
    // Calls recorded before this point are dropped, so the comparison with ts sees the evaluations
    // of Draw alone, in order.
    x.function.calls.clear();
    figure.graphics.Draw(*canvas.surface, nullptr);
    EXPECT_EQ(c.inked, InkedPixels(canvas)) << c.count;
    EXPECT_EQ(c.ts, x.function.calls) << c.count;
  }
}

TEST(XYCurvesGraphics, HugeCountsDrawAtMostTheBoundedNumberOfPoints) {
  CUnitCurve x([](float t) { return t; });
  CUnitCurve y([](float t) { return t; });
  CFigure figure(x, y, 50, 50);
  figure.graphics.SetPositionsCount(std::numeric_limits<int>::max());
  CDibCanvas canvas(32, 50, 50);
  canvas.Fill32(0xFFFFFFFFu);
  figure.graphics.Draw(*canvas.surface, nullptr);
  // The largest int is cut to 65536 samples, still far more than the 50 columns need for a
  // diagonal without gaps.
  EXPECT_EQ(65536u, x.function.calls.size());
  EXPECT_EQ(RisingDiagonal(50), InkedPixels(canvas));
}

TEST(XYCurvesGraphics, NaNAndInfinitePointsSplitTheLineAndTheRestIsDrawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // -1e30 is finite, unlike the other two, but lies far outside the canvas, so a test for NaN and
  // infinity alone would not catch it.
  for (float bad : {nan, inf, -1e30f}) {
    for (bool antiAlias : {false, true}) {
      CUnitCurve x([](float t) { return t; });
      CUnitCurve y([bad](float t) { return t > 0.45f && t < 0.55f ? bad : t; });
      CFigure figure(x, y, 101, 101);
      figure.graphics.SetGraphStyle(CXYCurvesGraphics::eCurve);
      figure.graphics.SetAntiAlias(antiAlias);
      CDibCanvas canvas(32, 101, 101);
      canvas.Fill32(0xFFFFFFFFu);
      figure.graphics.Draw(*canvas.surface, nullptr);
      // Column 20 is t = 0.2 and column 80 is t = 0.8, one on each side of the bad stretch around
      // 0.5. Only "not white" is asked for, as anti-aliasing may blend the line with the
      // background.
      EXPECT_NE(GraphTest::kWhite, canvas.Pixel32(20, 80) & 0xFFFFFFu) << bad << " aa " << antiAlias;
      EXPECT_NE(GraphTest::kWhite, canvas.Pixel32(80, 20) & 0xFFFFFFu) << bad << " aa " << antiAlias;
    }
  }
}

TEST(XYCurvesGraphics, SurfaceWithoutBitsKeepsItsBackgroundAndGetsTheFigure) {
  CUnitCurve x([](float t) { return t; });
  CUnitCurve y([](float t) { return t; });
  CFigure figure(x, y, 101, 101);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  // The rows are stored bottom-up, so the first 101 words are the bottom row and index 100 is its
  // last column.
  canvas.Words()[100] = 0xFF123456u;  // bottom-right pixel (100, 100), off the figure
  {
    // A surface made from the native handle alone has no bitmap to write into, which the assertion
    // confirms before Draw is tried on it.
    Vexa::Graphics::CDrawSurface plain(canvas.surface->GetNativeHandle());
    ASSERT_EQ(nullptr, plain.GetBitmap());
    figure.graphics.Draw(plain, nullptr);
  }
  EXPECT_EQ(0x123456u, canvas.Pixel32(100, 100) & 0xFFFFFFu) << "the background was copied in";
  std::vector<std::string> inked = InkedPixels(canvas);
  // The diagonal has 101 pixels, and the marker set above differs from white too, which makes 102.
  EXPECT_EQ(102u, inked.size());
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(0u, canvas.Pixel32(i, 100 - i) & 0xFFFFFFu) << i;
}

TEST(XYCurvesGraphics, SettersInvalidateOnlyOnAChange) {
  CUnitCurve x([](float t) { return t; });
  CUnitCurve y([](float t) { return t; });
  CFigure figure(x, y, 10, 10);
  GraphTest::CInvalidateCounter counter(figure.graphics);
  const std::function<void(CXYCurvesGraphics&)> setters[] = {
      [](CXYCurvesGraphics& g) { g.SetColor(Vexa::Graphics::CRGBColor(1, 2, 3)); },
      [](CXYCurvesGraphics& g) { g.SetPenStyle(1); },
      [](CXYCurvesGraphics& g) { g.SetGraphStyle(CXYCurvesGraphics::eCurve); },
      [](CXYCurvesGraphics& g) { g.SetAntiAlias(true); },
      [](CXYCurvesGraphics& g) { g.SetPositionsCount(7); },
  };
  int index = 0;
  // Each setter runs twice with the same value: the first call has to notify and the second has to
  // stay silent, so the count rises by exactly one.
  for (const auto& set : setters) {
    const int before = counter.count;
    set(figure.graphics);
    set(figure.graphics);
    EXPECT_EQ(before + 1, counter.count) << "setter " << index++;
  }
  // The point lies outside the 10 x 10 area on both axes, yet the hit test accepts it.
  EXPECT_TRUE(figure.graphics.HitTest(Vexa::Core::C2DPoint(-5, 500)));
}

}  // namespace
