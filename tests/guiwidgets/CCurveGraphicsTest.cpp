/*
 * Checks how a curve becomes pixels: which columns are sampled, which rows are inked, what counts
 * as a hit and when a redraw or a size event is announced. CGraph joins a test curve to a viewer
 * and a graphics object, which draws on a 32 bit DIB canvas or through a real window. Canvases are
 * filled white before drawing wherever ink is checked, so a non-white pixel counts as ink.
 * Sampling tests clear the curve's call log just before Draw, so that calls from setup don't
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/GUIWidgets/CCurveGraphics.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/GraphTestSupport.h"

using GraphTest::CInvalidateCounter;
using GraphTest::CUnitCurve;
using GraphTest::InkedPixels;
using GraphTest::kWhite;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CCurveViewer;
using Vexa::DataModel::GUIWidgets::CCurveGraphics;
using Vexa::Graphics::CRGBColor;
using VexaTest::CDibCanvas;

namespace {

// A graph of size w x h over the curve, non-anti-aliased unless asked.
struct CGraph {
  // The viewer is built on the curve and the graphics on the viewer, so the curve must outlive the
  // graph and viewer must stay declared before graphics.
  CGraph(CUnitCurve& unit, int w, int h) : viewer(&unit.curve), graphics(viewer) {
    graphics.SetSize(C2DSize(w, h));
  }
  CCurveViewer viewer;
  CCurveGraphics graphics;
};

// Lists "x,y" from the top row down, to compare with InkedPixels as whole lists. With side 101 the
// rising line starts at "100,0" and ends at "0,100"; the falling one runs from "0,0" to "100,100".
std::vector<std::string> Diagonal(int side, bool rising) {
  std::vector<std::string> pixels;
  for (int y = 0; y < side; ++y) {
    const int x = rising ? side - 1 - y : y;
    pixels.push_back(std::to_string(x) + "," + std::to_string(y));
  }
  return pixels;
}

// A side of 101 puts 0 to 1 on columns 0 to 100, so value x/100 lands on row 100 - x with no
// rounding in doubt. The list comparison rules out stray pixels, the loop after it checks that the
// line is pure black.
TEST(CurveGraphics, IntegerYEqualsXSetsExactlyTheDiagonalOfADib) {
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 101, 101);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  graph.graphics.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(Diagonal(101, true), InkedPixels(canvas));
  for (int x = 0; x <= 100; ++x) ASSERT_EQ(0u, canvas.Pixel32(x, 100 - x) & 0xFFFFFFu) << x;
}

TEST(CurveGraphics, VerticalOrientationRunsXDownAndYRight) {
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 101, 101);
  // With the axes swapped, x = 0 is the top row and y = 0 the left column, so y = x falls to the
  // right.
  graph.viewer.SetVertical(true);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  graph.graphics.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(Diagonal(101, false), InkedPixels(canvas));
}

// Fills the client white and draws the graph on the window's own DC.
struct CPaintedWindow {
  // The handler holds a reference to graphics, which must therefore outlive the window. Messages
  // other than WM_PAINT are returned as not handled.
  explicit CPaintedWindow(CCurveGraphics& graphics)
      : window(
            [&graphics](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
              if (message != WM_PAINT) return false;
              PAINTSTRUCT paint;
              HDC dc = BeginPaint(hwnd, &paint);
              RECT client;
              GetClientRect(hwnd, &client);
              FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
              {
                // The inner block ends the surface's life while the DC is still valid, before
                // EndPaint releases it.
                Vexa::Graphics::CDrawSurface surface(dc);
                graphics.Draw(surface, nullptr);
              }
              EndPaint(hwnd, &paint);
              result = 0;
              return true;
            },
            nullptr, Place()) {}
  static VexaTest::SWindowPlace Place() {
    VexaTest::SWindowPlace place;
    place.width = 140;
    place.height = 140;
    return place;
  }
  // The window's client pixels after a full repaint, read back through its DC.
  void ReadBack(CDibCanvas& canvas) {
    // FALSE skips the background erase, since the handler fills the client itself. UpdateWindow
    // then delivers WM_PAINT before it returns, so the copy below sees the finished drawing.
    InvalidateRect(window.Handle(), nullptr, FALSE);
    UpdateWindow(window.Handle());
    HDC windowDc = GetDC(window.Handle());
    BitBlt(canvas.surface->GetNativeHandle(), 0, 0, canvas.width, canvas.height, windowDc, 0, 0, SRCCOPY);
    ReleaseDC(window.Handle(), windowDc);
  }
  VexaTest::CTestWindow window;
};

TEST(CurveGraphics, WindowSurfaceWithoutBitsShowsTheCurveThroughTheBuffer) {
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 101, 101);
  // Declared after the graph, so the window goes first and can't paint a graph that no longer
  // exists.
  CPaintedWindow painted(graph.graphics);
  ASSERT_NE(nullptr, painted.window.Handle());
  CDibCanvas canvas(32, 101, 101);
  painted.ReadBack(canvas);
  EXPECT_EQ(Diagonal(101, true), InkedPixels(canvas));
}

TEST(CurveGraphics, IntegerCurveThroughTheBufferIsOpaqueSoTheBlendKeepsIt) {
  // A DC without a bitmap object the surface knows: the graph takes the
  // private buffer and blends it; plain GDI lines (alpha 0) would vanish.
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 101, 101);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  {
    // Wraps the canvas's own DC a second time: the drawing lands in the same pixels, but this
    // surface has no bitmap to offer. The assertion below confirms that, as otherwise the test
    // would take the direct path.
    Vexa::Graphics::CDrawSurface plain(canvas.surface->GetNativeHandle());
    ASSERT_EQ(nullptr, plain.GetBitmap());
    graph.graphics.Draw(plain, nullptr);
  }
  EXPECT_EQ(Diagonal(101, true), InkedPixels(canvas));
}

TEST(CurveGraphics, HitTestKeepsTwoRowsAboveAndBelowTheCurveRow) {
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 101, 101);
  // For the line, rows 48, 50 and 51 hit and 47 and 52 miss, so the band runs from two rows above
  // up to but not including two rows below. For bars the column between curve and baseline hits:
  // at column 20 the curve is on row 80, so row 70 lies above the bar and misses.
  struct Case {
    int bargraph;
    int x, y;
    bool hit;
  } cases[] = {
      // curve row at column 50 is 50
      {0, 50, 48, true},
      {0, 50, 47, false},
      {0, 50, 51, true},
      {0, 50, 52, false},
      {0, 50, 50, true},
      // bars from the default 0 (row 100) up to the curve
      {1, 50, 50, true},
      {1, 50, 49, false},
      {1, 50, 99, true},
      {1, 50, 75, true},
      {1, 20, 70, false},
      // the baseline row itself hits only where the curve is at the baseline
      {1, 50, 100, false},
  };
  for (const Case& c : cases) {
    graph.graphics.SetBargraph(c.bargraph);
    EXPECT_EQ(c.hit, graph.graphics.HitTest(C2DPoint(c.x, c.y))) << c.bargraph << " " << c.x << "," << c.y;
  }
}

TEST(CurveGraphics, TenVisiblePositionsSampleExactlyTheirColumns) {
  CUnitCurve unit([](float) { return 0.5f; });
  CGraph graph(unit, 91, 40);
  // Ten positions over 91 columns are 90 / 9 = 10 columns apart, so the samples fall on columns 0,
  // 10, ... 90. Position 3, for example, is sampled at 30/90.
  graph.viewer.GetXConfig().SetPositionsCount(10);
  ASSERT_EQ(10.f, graph.viewer.GetXConfigConst().GetVisiblePositionsCount());
  CDibCanvas canvas(32, 91, 40);
  unit.function.calls.clear();
  graph.graphics.Draw(*canvas.surface, nullptr);
  std::string seen;
  for (float x : unit.function.calls) seen += std::to_string(x) + " ";
  ASSERT_EQ(10u, unit.function.calls.size()) << seen;
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(i * 10 / 90.f, unit.function.calls[i], 1e-6f) << i;
}

TEST(CurveGraphics, HalfSampleRateSamplesEverySecondColumnAndClosesToTheLast) {
  CUnitCurve unit([](float) { return 0.5f; });
  CGraph graph(unit, 100, 100);
  // Half a sample per column gives columns 0, 2, ... 98, which is 50 samples. Column 99 is not
  // among them, so a 51st sample at exactly 1 closes the curve.
  graph.graphics.SetSampleRate(0.5f);
  CDibCanvas canvas(32, 100, 100);
  canvas.Fill32(0xFFFFFFFFu);
  unit.function.calls.clear();
  graph.graphics.Draw(*canvas.surface, nullptr);
  ASSERT_EQ(51u, unit.function.calls.size());
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(2 * i / 99.f, unit.function.calls[i], 1e-6f) << i;
  EXPECT_EQ(1.f, unit.function.calls[50]);
  // row 99 - trunc(0.5 * 99 + 0.5) = 49, columns 0..99 with the closing segment
  for (int x = 0; x < 100; ++x) EXPECT_EQ(0u, canvas.Pixel32(x, 49) & 0xFFFFFFu) << x;
}

TEST(CurveGraphics, HugeInfiniteAndNaNValuesDrawTheRestOfTheCurve) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float bad;
  } values[] = {{"1e30", 1e30f}, {"-1e30", -1e30f}, {"inf", inf}, {"-inf", -inf}, {"NaN", nan}};
  for (const Case& value : values) {
    // Bit 0 of mode turns on anti-aliasing and bit 1 the bars, so each value runs through the four
    // combinations.
    for (int mode = 0; mode < 4; ++mode) {
      const float bad = value.bad;
      // Over 100 columns the bad values cover columns 40 to 59. Columns 10, 90 and 99 checked
      // below lie outside, two of them after the gap, so drawing has to resume once the values are
      // normal again.
      CUnitCurve unit([bad](float x) { return x > 0.4f && x < 0.6f ? bad : 0.5f; });
      CGraph graph(unit, 100, 50);
      graph.graphics.SetAntiAlias(mode & 1);
      graph.graphics.SetBargraph(mode & 2);
      CDibCanvas canvas(32, 100, 50);
      canvas.Fill32(0xFFFFFFFFu);
      graph.graphics.Draw(*canvas.surface, nullptr);
      // the curve row is 24.5 (anti-aliased) or 24; bars reach down to row 49
      const int row = (mode & 2) ? 35 : 24;
      EXPECT_NE(kWhite, canvas.Pixel32(10, row) & 0xFFFFFFu) << value.what << " mode " << mode;
      EXPECT_NE(kWhite, canvas.Pixel32(90, row) & 0xFFFFFFu) << value.what << " mode " << mode;
      EXPECT_NE(kWhite, canvas.Pixel32(99, row) & 0xFFFFFFu) << value.what << " mode " << mode;
    }
  }
}

TEST(CurveGraphics, DegenerateSizesAndSampleRatesDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The sizes are empty or negative, the rates zero, negative or not finite. No ink may appear in
  // the line or bar modes, with or without anti-aliasing.
  struct Case {
    int w, h;
    float rate;
  } cases[] = {{0, 50, 1.f},
               {50, 0, 1.f},
               {-3, 50, 1.f},
               {50, 50, 0.f},
               {50, 50, -2.f},
               {50, 50, nan},
               {50, 50, std::numeric_limits<float>::infinity()}};
  for (const Case& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      CUnitCurve unit([](float x) { return x; });
      CGraph graph(unit, c.w, c.h);
      graph.graphics.SetSampleRate(c.rate);
      graph.graphics.SetAntiAlias(mode & 1);
      graph.graphics.SetBargraph(mode & 2);
      CDibCanvas canvas(32, 50, 50);
      canvas.Fill32(0xFFFFFFFFu);
      graph.graphics.Draw(*canvas.surface, nullptr);
      EXPECT_TRUE(InkedPixels(canvas).empty()) << c.w << "x" << c.h << " rate " << c.rate << " mode " << mode;
    }
  }
}

TEST(CurveGraphics, IntegerBarsRunFromTheDefaultToTheCurve) {
  CUnitCurve unit([](float x) { return x; });
  // Eleven columns give one per tenth: column 3 has value 0.3 and curve row 7, so its bar inks
  // rows 7 to 10.
  CGraph graph(unit, 11, 11);
  graph.graphics.SetBargraph(1);
  CDibCanvas canvas(32, 11, 11);
  canvas.Fill32(0xFFFFFFFFu);
  graph.graphics.Draw(*canvas.surface, nullptr);
  // column c: rows 10 - c .. 10 inked (a bar at the default is a point)
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      EXPECT_EQ(y >= 10 - x, (canvas.Pixel32(x, y) & 0xFFFFFFu) != kWhite) << x << "," << y;
}

TEST(CurveGraphics, SettersInvalidateOnlyOnAChange) {
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 10, 10);
  CInvalidateCounter counter(graph.graphics);
  // The same graph goes through the list, so each entry must differ from the state left by the one
  // before. NaN is a case of its own because it never compares equal to itself: a plain != would
  // see a change on the second call too.
  struct Case {
    const char* what;
    std::function<void(CCurveGraphics&)> set;
  } cases[] = {
      {"color", [](CCurveGraphics& g) { g.SetColor(CRGBColor(1, 2, 3)); }},
      {"pen style", [](CCurveGraphics& g) { g.SetPenStyle(2); }},
      {"bargraph", [](CCurveGraphics& g) { g.SetBargraph(1); }},
      {"sample rate", [](CCurveGraphics& g) { g.SetSampleRate(3.f); }},
      {"sample rate NaN", [](CCurveGraphics& g) { g.SetSampleRate(std::nanf("")); }},
      {"anti-alias", [](CCurveGraphics& g) { g.SetAntiAlias(true); }},
  };
  for (const Case& c : cases) {
    const int before = counter.count;
    c.set(graph.graphics);
    EXPECT_EQ(before + 1, counter.count) << c.what;
    c.set(graph.graphics);
    EXPECT_EQ(before + 1, counter.count) << c.what << " again";
  }
}

// The extra pixels are (zoom - 1) times the size: 2 * 100 = 200 across and 1 * 50 = 50 down. After
// the resize to 10 x 20 they are 2 * 10 and 1 * 20. The resize changes both axes but announces
// once, so the log holds three entries.
TEST(CurveGraphics, ZoomAndResizeAnnounceTheExtraPixels) {
  CUnitCurve unit([](float x) { return x; });
  CGraph graph(unit, 100, 50);
  GraphTest::CInvalidateCounter invalidations(graph.graphics);
  DataModelTest::CEventRecorder events;
  events.Listen(graph.graphics.GetExtraPixelsChangedEvent(), "x");
  graph.viewer.GetXConfig().SetZoom(3.f);
  EXPECT_EQ(200.f, graph.graphics.GetXExtraPixels());
  graph.viewer.GetYConfig().SetZoom(2.f);
  EXPECT_EQ(50.f, graph.graphics.GetYExtraPixels());
  graph.graphics.SetSize(C2DSize(10, 20));
  EXPECT_EQ(20.f, graph.graphics.GetXExtraPixels());
  EXPECT_EQ(20.f, graph.graphics.GetYExtraPixels());
  EXPECT_EQ("x x x", events.Log());
  EXPECT_GT(invalidations.count, 0);  // the viewer's change event redraws
}

}  // namespace
