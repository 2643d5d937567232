/*
 * Hosts the curve, grid, ruler and XY widgets in a frame window and checks the captured pixels,
 * either against computed positions or against a direct drawing by the widget's graphics. The
 * curves are writable, so a test can replace the function while a widget is showing it and watch
 * for the repaint. One shared helper carries out that sequence for the different widgets, with the
 * change passed in as a function. The final test renders sample pictures for viewing, with only
 * coarse checks on some of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUICurveViewer.h"
#include "DataModel/GUIWidgets/CGUIGrid.h"
#include "DataModel/GUIWidgets/CGUIRuler.h"
#include "DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CParamInfo.h"
#include "guiwidgets/GUIWidgetsTestSupport.h"
#include "guiwidgets/Support/FramedWidget.h"

using namespace GUIWidgetsTest;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::GUIWidgets::CGUICurveGridViewer;
using Vexa::DataModel::GUIWidgets::CGUICurveViewer;
using Vexa::DataModel::GUIWidgets::CGUIGrid;
using Vexa::DataModel::GUIWidgets::CGUIRuler;
using Vexa::DataModel::GUIWidgets::CGUIXCurveRuler;
using Vexa::DataModel::GUIWidgets::CGUIYCurveRuler;
using Vexa::DataModel::GUIWidgets::CXYCurvesGraphics;
using Vexa::DataModel::GUIWidgets::CXYCurvesViewer;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CRGBColor;

namespace {

// The background of a capture. Pixels are compared with it as whole words, so a capture has to
// carry zero in the top byte.
const uint32_t kWhite = 0xFFFFFFu;

// A writable curve object over 0..1 on both axes (or an integer 0..10 X
// axis) holding y = f(x).
struct CUnitCaptureCurve {
  // With integerX the function receives x from 0 to 10 while the Y axis still ends at 1. A
  // function written for 0..1 has to be scaled by the caller, as the curve grid picture does with
  // x / 10.
  explicit CUnitCaptureCurve(std::function<float(float)> f, bool integerX = false) {
    curve.GetWritableInfo().GetWritableXInfo().SetMax(integerX ? 10.f : 1.f);
    if (integerX) curve.GetWritableInfo().GetWritableXInfo().SetType(kParamTypeInteger);
    curve.GetWritableInfo().GetWritableYInfo().SetMax(1.f);
    Set(std::move(f));
  }
  // Replaces the curve's whole value. Besides the constructor, the redraw tests call it as the
  // change that a widget showing the curve has to notice.
  void Set(std::function<float(float)> f) { curve.SetValue(CLambdaCurve(std::move(f))); }
  CCaptureCurve curve;
};

// Each comparison adds 1 for a pixel that isn't white and 0 otherwise, so a faint anti-aliased
// pixel counts as much as a black one.
int Ink(const std::vector<uint32_t>& pixels) {
  int n = 0;
  for (uint32_t p : pixels) n += p != kWhite;
  return n;
}

// Rows follow one another from the top, so with a width of 101 the pixel 3, 2 is at 205. There is
// no range check: x and y must lie inside the host.
uint32_t At(const CFramedWidget& host, const std::vector<uint32_t>& pixels, int x, int y) {
  return pixels[size_t(y) * host.width + x];
}

// The hosted widget is printed as its graphics draws, before and after the
// change, and the change left the host's window waiting for a paint.
void ExpectChangeRedraws(Vexa::GUI::CLightWidget& widget, Vexa::Graphics::I2DGraphics& graphics,
                         const std::function<void()>& change, const char* what, bool buffered = true) {
  // The host lives only for this call, so the same widget can be hosted again by the next one. The
  // widget keeps its changes, and a second call starts from the state the first one left.
  CFramedWidget host(widget, what, buffered);
  ASSERT_TRUE(host.created) << what;
  // Works off the paint caused by creating the window, so that a paint pending after the change
  // can only come from the change.
  host.Update();
  const std::vector<uint32_t> before = host.Capture();
  EXPECT_EQ(0, Differences(DrawDirectly(graphics), before)) << what;
  ASSERT_FALSE(host.HasPendingPaint()) << what;
  // The change has to alter visible pixels, not just a setting, or the comparison of the two
  // captures fails.
  change();
  EXPECT_TRUE(host.HasPendingPaint()) << what;
  const std::vector<uint32_t> after = host.Capture();
  EXPECT_GT(Differences(before, after), 0) << what;
  EXPECT_EQ(0, Differences(DrawDirectly(graphics), after)) << what;
}

// Uses an expectation instead of an assertion, so an empty path fails the test but the remaining
// pictures are still taken.
void Report(const std::string& path) {
  EXPECT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
}

}  // namespace

TEST(CurveGraphWidget, HostedIntegerDiagonalSetsExactlyItsPixels) {
  CUnitCaptureCurve unit([](float x) { return x; });
  CGUICurveViewer graph(&unit.curve);
  // With 101 pixels for the range 0..1, column x stands for x / 100 exactly, and the line passes
  // through whole pixels.
  graph.SetSize(C2DSize(101, 101));
  CFramedWidget host(graph, "curve graph");
  ASSERT_TRUE(host.created);
  const std::vector<uint32_t> pixels = host.Capture();
  ASSERT_EQ(101, host.width);
  // Checks the whole picture, not just the line: row y has its single black pixel in column 100 -
  // y, and the rest must be white.
  for (int y = 0; y < 101; ++y)
    for (int x = 0; x < 101; ++x)
      ASSERT_EQ(x == 100 - y ? 0u : kWhite, At(host, pixels, x, y)) << x << ", " << y;
}

TEST(GridWidgets, HostedGridsDrawMainLinesFromTheDefaultAndTheOriginOnTop) {
  CParamInfo xInfo("x", 0.f, kParamTypeInteger, 10.f, 0.f), yInfo("y", 0.f, kParamTypeInteger, 10.f, 0.f);
  CGUIGrid grid(xInfo, yInfo);
  // The integer X axis gives the curve grid the same positions 0 to 10 as the plain grid, so one
  // expectation serves both.
  CUnitCaptureCurve unit([](float x) { return x; }, true);
  CGUICurveGridViewer curveGrid(&unit.curve);
  struct Case {
    const char* what;
    Vexa::GUI::CLightWidget* widget;
    Vexa::DataModel::GUIWidgets::CGridGraphics* graphics;
  } cases[] = {{"GRID", &grid, &grid.GetGridGraphics()},
               {"CURVE_GRID", &curveGrid, &curveGrid.GetGridGraphics()}};
  for (const Case& c : cases) {
    c.widget->SetSize(C2DSize(101, 20));
    // Horizontal lines would cross or cover the row that is sampled below, so only the vertical
    // ones are left on.
    c.graphics->DisableYLines();
    c.graphics->SetColor(CRGBColor(0, 0, 200));
    c.graphics->SetOriginColor(CRGBColor(200, 0, 0));
    CFramedWidget host(*c.widget, c.what);
    ASSERT_TRUE(host.created) << c.what;
    const std::vector<uint32_t> pixels = host.Capture();
    ASSERT_EQ(101, host.width) << c.what;
    for (int x = 0; x <= 100; ++x) {
      // Ten steps over 101 pixels put a line on every tenth column, from 0 to 100. At column 0 the
      // origin line coincides with a main line and has to win, which is why that case is tested
      // first.
      const uint32_t expected = x == 0 ? 0xC80000u : x % 10 == 0 ? 0x0000C8u : kWhite;
      EXPECT_EQ(expected, At(host, pixels, x, 10)) << c.what << " column " << x;
    }
  }
}

TEST(RulerWidgets, HostedRulersPrintTheirLabelsInTheirOrientation) {
  CParamInfo info("r", 0.f, kParamTypeInteger, 10.f, 0.f);
  CGUIRuler ruler(info), verticalRuler(info);
  // Only the plain ruler has to be turned by hand. The curve's Y ruler is left as constructed, and
  // the check of IsVertical below expects it to be vertical already.
  verticalRuler.GetRulerGraphics().SetVertical(1);
  CUnitCaptureCurve unit([](float x) { return x; }, true);
  CGUIXCurveRuler xScale(&unit.curve);
  CGUIYCurveRuler yScale(&unit.curve);
  struct Case {
    const char* what;
    Vexa::GUI::CLightWidget* widget;
    Vexa::DataModel::GUIWidgets::CGUIRulerGraphics* graphics;
    C2DSize size;
    int vertical;
  } cases[] = {
      {"RULER", &ruler, &ruler.GetRulerGraphics(), C2DSize(221, 20), 0},
      {"RULER vertical", &verticalRuler, &verticalRuler.GetRulerGraphics(), C2DSize(40, 221), 1},
      {"CURVE_XSCALE", &xScale, &xScale.GetRulerGraphics(), C2DSize(221, 20), 0},
      {"CURVE_YSCALE", &yScale, &yScale.GetRulerGraphics(), C2DSize(40, 221), 1},
  };
  for (const Case& c : cases) {
    c.widget->SetSize(c.size);
    EXPECT_EQ(c.vertical, c.graphics->IsVertical()) << c.what;
    CFramedWidget host(*c.widget, c.what);
    ASSERT_TRUE(host.created) << c.what;
    const std::vector<uint32_t> pixels = host.Capture();
    EXPECT_GT(Ink(pixels), 0) << c.what;
    EXPECT_EQ(0, Differences(DrawDirectly(*c.graphics), pixels)) << c.what;
    // The labels run along the width, or along the height right-aligned.
    int left = host.width, right = -1, top = host.height, bottom = -1;
    // The box starts inside out, with left at the width and right at -1, so the first inked pixel
    // sets all four edges and later ones can only widen it.
    for (int y = 0; y < host.height; ++y)
      for (int x = 0; x < host.width; ++x)
        if (At(host, pixels, x, y) != kWhite) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (c.vertical) {
      // The labels have to spread over more than 150 of the 221 rows, which a single label or a
      // bunched group would not reach.
      EXPECT_GT(bottom - top, 150) << c.what;
      // Right-aligned text must come within the last 6 columns: at a width of 40, ink is needed in
      // column 34 or beyond.
      EXPECT_GE(right, c.size.width - 6) << c.what;
    } else {
      EXPECT_GT(right - left, 150) << c.what;
      EXPECT_LT(bottom - top, 20) << c.what;
    }
  }
}

TEST(XYCurvesWidget, HostedIdenticalCurvesDrawTheRisingDiagonal) {
  CUnitCaptureCurve x([](float t) { return t; }), y([](float t) { return t; });
  CXYCurvesViewer graph(&x.curve, &y.curve);
  graph.SetSize(C2DSize(64, 64));
  graph.GetXYGraphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
  CFramedWidget host(graph, "xy curves");
  ASSERT_TRUE(host.created);
  const std::vector<uint32_t> pixels = host.Capture();
  ASSERT_EQ(64, host.width);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(0u, At(host, pixels, i, 63 - i)) << i;
  // The loop has already found 64 black pixels on the diagonal, so a total of 64 means that
  // nothing else was inked.
  EXPECT_EQ(64, Ink(pixels));
}

TEST(CurveWidgets, AChangeOfTheViewedCurveOrAConfigurationRedrawsTheHostedWidget) {
  CUnitCaptureCurve unit([](float x) { return 0.25f + 0.5f * x; });
  CUnitCaptureCurve integerUnit([](float x) { return x; }, true);
  CParamInfo info("p", 0.f, kParamTypeInteger, 10.f, 0.f);
  {
    CGUICurveViewer graph(&unit.curve);
    graph.SetSize(C2DSize(60, 40));
    // This change leaves the shared curve at 1 - x, and the blocks further down that use it start
    // from there.
    ExpectChangeRedraws(
        graph, graph.GetCurveGraphics(), [&] { unit.Set([](float x) { return 1.f - x; }); },
        "CURVE_GRAPH value");
    ExpectChangeRedraws(
        graph, graph.GetCurveGraphics(), [&] { graph.GetViewer().GetXConfig().SetZoom(2.f); },
        "CURVE_GRAPH configuration");
  }
  {
    CGUIGrid grid(info, info);
    grid.SetSize(C2DSize(101, 51));
    ExpectChangeRedraws(
        grid, grid.GetGridGraphics(), [&] { grid.GetXConfig().SetZoom(2.f); }, "GRID x");
    // X is already at zoom 2 here. If both axes shared one configuration, setting 2 again would
    // change nothing and this call would fail, so it also shows that they are separate, though
    // both come from the same parameter.
    ExpectChangeRedraws(
        grid, grid.GetGridGraphics(), [&] { grid.GetYConfig().SetZoom(2.f); }, "GRID y");
  }
  {
    CGUICurveGridViewer grid(&integerUnit.curve);
    grid.SetSize(C2DSize(101, 51));
    // A continuous Y axis has a line on every row.
    grid.GetGridGraphics().DisableYLines();
    ExpectChangeRedraws(
        grid, grid.GetGridGraphics(), [&] { grid.GetViewer().GetXConfig().SetZoom(2.f); }, "CURVE_GRID");
  }
  {
    CGUIRuler ruler(info);
    ruler.SetSize(C2DSize(221, 20));
    ExpectChangeRedraws(
        ruler, ruler.GetRulerGraphics(), [&] { ruler.GetConfig().SetZoom(2.f); }, "RULER", false);
  }
  {
    CGUIXCurveRuler scale(&integerUnit.curve);
    scale.SetSize(C2DSize(221, 20));
    ExpectChangeRedraws(
        scale, scale.GetRulerGraphics(), [&] { scale.GetViewer().GetXConfig().SetZoom(2.f); }, "CURVE_XSCALE",
        false);
  }
  {
    // This ruler looks at the vertical axis, so it is the Y configuration that has to be zoomed to
    // move its labels.
    CGUIYCurveRuler scale(&unit.curve);
    scale.SetSize(C2DSize(40, 221));
    ExpectChangeRedraws(
        scale, scale.GetRulerGraphics(), [&] { scale.GetViewer().GetYConfig().SetZoom(2.f); }, "CURVE_YSCALE",
        false);
  }
  {
    CUnitCaptureCurve x([](float t) { return t; });
    CXYCurvesViewer graph(&x.curve, &unit.curve);
    graph.SetSize(C2DSize(60, 60));
    graph.GetXYGraphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
    // The curve still holds 1 - x from the first block, so t * t turns a falling line into a
    // rising one.
    ExpectChangeRedraws(
        graph, graph.GetXYGraphics(), [&] { unit.Set([](float t) { return t * t; }); },
        "XY_CURVES_GRAPH value");
    // The horizontal position is the value of the first curve, so it is scaled by the Y
    // configuration of that curve's viewer.
    ExpectChangeRedraws(
        graph, graph.GetXYGraphics(), [&] { graph.GetXViewer().GetYConfig().SetZoom(2.f); },
        "XY_CURVES_GRAPH configuration");
  }
}

// Pictures of each widget kind through the hosted painting path, for a
// person to look at.
TEST(CurveWidgetScreenshots, EachWidgetKindHostedInAFrameWindow) {
  // A damped wave around 0.5. Its swing is at most 0.4 and shrinks to 0 at x = 1, so the curve
  // stays within 0.1..0.9 and doesn't touch the edges of the picture.
  const auto response = [](float x) { return 0.5f + 0.4f * std::sin(x * 12.f) * (1.f - x); };
  const char* modes[] = {"line", "anti-aliased-line", "bars", "anti-aliased-bars"};
  // The bits of mode select the options: bit 0 is anti-aliasing and bit 1 is bars, so mode 3 has
  // both. The names in modes have to stay in this order. Bars also get a lower sample rate.
  for (int mode = 0; mode < 4; ++mode) {
    CUnitCaptureCurve unit(response);
    CGUICurveViewer graph(&unit.curve);
    graph.SetSize(C2DSize(200, 120));
    graph.GetCurveGraphics().SetColor(CRGBColor(20, 60, 160));
    graph.GetCurveGraphics().SetAntiAlias(mode & 1);
    graph.GetCurveGraphics().SetBargraph(mode & 2);
    if (mode & 2) graph.GetCurveGraphics().SetSampleRate(0.25f);
    CFramedWidget host(graph, modes[mode]);
    ASSERT_TRUE(host.created);
    const std::vector<uint32_t> pixels = host.Capture();
    EXPECT_GT(Ink(pixels), 100) << modes[mode];
    Report(host.Screenshot(std::string("widget-curve-graph-") + modes[mode]));
  }
  {
    CParamInfo xInfo("x", 0.f, kParamTypeInteger, 10.f, 3.f), yInfo("y", 0.f, kParamTypeInteger, 6.f, 2.f);
    CGUIGrid grid(xInfo, yInfo);
    grid.SetSize(C2DSize(301, 181));
    grid.GetGridGraphics().SetColor(CRGBColor(90, 90, 200));
    grid.GetGridGraphics().SetOriginColor(CRGBColor(220, 30, 30));
    grid.GetGridGraphics().SetSubdivColor(CRGBColor(190, 220, 190));
    grid.GetGridGraphics().SetXSubdivCount(1);
    grid.GetGridGraphics().SetYSubdivCount(2);
    CFramedWidget host(grid, "grid");
    ASSERT_TRUE(host.created);
    Report(host.Screenshot("widget-grid"));
  }
  {
    // A curve over the grid of the same curve: the lines meet the curve's samples.
    CUnitCaptureCurve unit([&](float x) { return response(x / 10.f); }, true);
    CGUICurveGridViewer grid(&unit.curve);
    grid.SetSize(C2DSize(201, 121));
    grid.GetViewer().GetYConfig().SetPositionsCount(5);
    grid.GetGridGraphics().SetColor(CRGBColor(200, 200, 200));
    grid.GetGridGraphics().SetOriginColor(CRGBColor(120, 120, 120));
    CGUICurveViewer graph(&unit.curve);
    // The same size as the grid makes equal values fall on equal pixels in both, so the curve
    // crosses the grid lines at its samples.
    graph.SetSize(C2DSize(201, 121));
    graph.GetCurveGraphics().SetColor(CRGBColor(200, 40, 40));
    graph.GetCurveGraphics().SetAntiAlias(true);
    grid.AddChild(graph, false);
    CFramedWidget host(grid, "curve grid");
    ASSERT_TRUE(host.created);
    Report(host.Screenshot("widget-curve-grid-with-curve"));
  }
  {
    CParamInfo info("r", 0.f, kParamTypeInteger, 10.f, 5.f);
    CGUIRuler ruler(info);
    ruler.SetSize(C2DSize(241, 20));
    ruler.GetRulerGraphics().SetTextColor(CRGBColor(30, 30, 120));
    CFramedWidget host(ruler, "ruler");
    ASSERT_TRUE(host.created);
    Report(host.Screenshot("widget-ruler"));
  }
  {
    CUnitCaptureCurve unit(response);
    CGUIXCurveRuler xScale(&unit.curve);
    // Limits the continuous axis to the five positions 0, 0.25, 0.5, 0.75 and 1, which are 240 / 4
    // = 60 pixels apart.
    xScale.GetViewer().GetXConfig().SetPositionsCount(5);
    xScale.SetSize(C2DSize(241, 20));
    CFramedWidget xHost(xScale, "x scale");
    ASSERT_TRUE(xHost.created);
    Report(xHost.Screenshot("widget-curve-xscale"));
    CGUIYCurveRuler yScale(&unit.curve);
    // The same five positions on the vertical axis are 160 / 4 = 40 rows apart.
    yScale.GetViewer().GetYConfig().SetPositionsCount(5);
    yScale.SetSize(C2DSize(48, 161));
    CFramedWidget yHost(yScale, "y scale");
    ASSERT_TRUE(yHost.created);
    Report(yHost.Screenshot("widget-curve-yscale"));
  }
  {
    // 6.2831853 is one full turn, so x swings three times while y swings twice, which draws a
    // closed, looping figure. The swing of 0.45 around 0.5 keeps it within 0.05..0.95, clear of
    // the border.
    CUnitCaptureCurve x([](float t) { return 0.5f + 0.45f * std::sin(t * 6.2831853f * 3.f); });
    CUnitCaptureCurve y([](float t) { return 0.5f + 0.45f * std::sin(t * 6.2831853f * 2.f); });
    CXYCurvesViewer graph(&x.curve, &y.curve);
    graph.SetSize(C2DSize(160, 160));
    graph.GetXYGraphics().SetGraphStyle(CXYCurvesGraphics::eCurve);
    graph.GetXYGraphics().SetAntiAlias(true);
    graph.GetXYGraphics().SetColor(CRGBColor(0, 110, 60));
    CFramedWidget host(graph, "xy curves");
    ASSERT_TRUE(host.created);
    EXPECT_GT(Ink(host.Capture()), 100);
    Report(host.Screenshot("widget-xy-curves"));
  }
}
