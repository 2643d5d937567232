/*
 * Puts the colour map and the colour scale into a real frame window and compares what the window
 * shows with expected colours. A capture is one flat list of pixels with the top row first, so
 * pixel x, y is found at y * width + x. The redraw tests follow a fixed order: let the host paint,
 * capture, change something, see that a paint is pending, and capture again. The second picture
 * has to differ from the first and match what the widget's graphics draws directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIColorScaleViewer.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "DataModel/Objects/CParamInfo.h"
#include "GUI/CLightWidgetAdapter.h"
#include "guiwidgets/GUIWidgetsTestSupport.h"
#include "guiwidgets/Support/FramedWidget.h"

using namespace GUIWidgetsTest;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Vexa::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::Graphics::CRGBColor;
using Vexa::GUI::CLightWidgetAdapter;

namespace {

// Repeats the level, which must lie within 0..255, in the three colour bytes: 85 is 0x55 and gives
// 0x555555.
uint32_t Grey(int level) { return uint32_t(level) * 0x010101u; }

}  // namespace

TEST(SurfaceColorMapWidget, HostedInAFrameWindowPrintsTheGreyOfEachSample) {
  CSurfaceFixture fixture([](float x, float) { return x; });
  CGUISurfaceColorMap map(&fixture.object);
  map.SetSize(C2DSize(64, 32));
  CFramedWidget host(map, "colour map");
  ASSERT_TRUE(host.created);
  const std::vector<uint32_t> pixels = host.Capture();
  // The loop below uses 64 x 32 for its indexes, so the size of the capture has to be certain
  // before it runs.
  ASSERT_EQ(64, host.width);
  ASSERT_EQ(32, host.height);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      // The expected value comes from the map's own viewer. The divisors 63 and 31 put the
      // outermost pixels exactly on 0 and 1, and 31 - y turns rows counted downwards into values
      // that grow upwards.
      const float t = map.GetViewer().EvaluateNormalized(float(x) / 63.f, float(31 - y) / 31.f, true);
      ASSERT_EQ(Grey(int(255.f * t)), pixels[size_t(y) * 64 + x]) << x << ", " << y;
    }
}

TEST(SurfaceColorMapWidget, AChangeOfTheViewedSurfaceRedrawsTheHostedMap) {
  CSurfaceFixture fixture([](float x, float) { return x; });
  CGUISurfaceColorMap map(&fixture.object);
  map.SetSize(C2DSize(48, 24));
  CFramedWidget host(map, "colour map", true);
  ASSERT_TRUE(host.created);
  // The first paint of the new window has to be done before the change. A paint still waiting from
  // creation would make the later check for a pending one succeed without any reaction to the
  // zoom.
  host.Update();
  const std::vector<uint32_t> before = host.Capture();
  ASSERT_FALSE(host.HasPendingPaint());
  // Half the X range over the whole width: the right half of the greys goes.
  map.GetViewer().GetXConfig().SetZoom(2.f);
  EXPECT_TRUE(host.HasPendingPaint());
  const std::vector<uint32_t> after = host.Capture();
  EXPECT_GT(Differences(before, after), 0);
  // A picture that merely differs could still be half updated, so it must also equal a fresh
  // drawing of the same drawer.
  EXPECT_EQ(0, Differences(DrawDirectly(map.GetColorMapDrawer()), after));
}

// Both widgets ignore the mouse and cover their area.
TEST(ColorWidgets, AreInsensitiveToTheMouseAndOpaque) {
  CSurfaceFixture fixture([](float x, float) { return x; });
  CParamInfo info("level", 0.f, kParamTypeFloat, 1.f, 0.f);
  CGUISurfaceColorMap map(&fixture.object);
  CGUIColorScaleViewer scale(info);
  Vexa::GUI::CLightWidget* widgets[] = {&map, &scale};
  for (Vexa::GUI::CLightWidget* widget : widgets) {
    widget->SetSize(C2DSize(20, 20));
    EXPECT_FALSE(widget->IsMouseSensitive());
    EXPECT_FALSE(widget->IsTransparent());
    // The point is the centre of the 20 x 20 widget, so the null result comes from the mouse being
    // ignored and not from a miss.
    EXPECT_EQ(nullptr, CLightWidgetAdapter::FindWidgetAt(*widget, C2DPoint(10, 10)));
  }
}

TEST(ColorScaleWidget, HostedScalesPrintTheirEndsWhereTheyBelong) {
  struct Case {
    const char* what;
    bool vertical;
    C2DSize size;
    // where the low and the high colour must be: a whole row or column
    bool lowIsRow;
    // Rows count downwards, so a vertical scale has its low end in row 59 and its high end in row
    // 0. A horizontal one has them in columns 0 and 59.
    int lowIndex;
    int highIndex;
  } cases[] = {
      {"vertical", true, C2DSize(16, 60), true, 59, 0},
      {"horizontal", false, C2DSize(60, 16), false, 0, 59},
  };
  for (const Case& c : cases) {
    CParamInfo info("level", 0.f, kParamTypeFloat, 10.f, 0.f);
    CGUIColorScaleViewer scale(info);
    scale.SetSize(c.size);
    scale.GetScaleGraphics().SetLowColor(CRGBColor(200, 0, 0));
    scale.GetScaleGraphics().SetHighColor(CRGBColor(0, 0, 200));
    scale.GetScaleGraphics().SetVertical(c.vertical);
    CFramedWidget host(scale);
    ASSERT_TRUE(host.created) << c.what;
    const std::vector<uint32_t> pixels = host.Capture();
    ASSERT_EQ(c.size.width, host.width);
    // The length of an end line, measured across the scale: 16 pixels in both cases.
    const int across = c.lowIsRow ? c.size.width : c.size.height;
    for (int k = 0; k < across; ++k) {
      // Walks along both end lines at once. For k = 3 the vertical scale is read at 3,59 and 3,0,
      // and the horizontal one at 0,3 and 59,3.
      const int lowX = c.lowIsRow ? k : c.lowIndex, lowY = c.lowIsRow ? c.lowIndex : k;
      const int highX = c.lowIsRow ? k : c.highIndex, highY = c.lowIsRow ? c.highIndex : k;
      EXPECT_EQ(0xC80000u, pixels[size_t(lowY) * c.size.width + lowX]) << c.what << " low at " << k;
      EXPECT_EQ(0x0000C8u, pixels[size_t(highY) * c.size.width + highX]) << c.what << " high at " << k;
    }
  }
}

TEST(ColorScaleWidget, AChangeOfItsConfigurationOrColoursRedrawsTheHostedScale) {
  CParamInfo info("level", 0.f, kParamTypeFloat, 1.f, 0.f);
  CGUIColorScaleViewer scale(info);
  scale.SetSize(C2DSize(50, 10));
  CFramedWidget host(scale, "colour scale", true);
  ASSERT_TRUE(host.created);
  struct Step {
    const char* what;
    // A plain function pointer can't hold captured variables, so the scale is handed in as an
    // argument.
    void (*change)(CGUIColorScaleViewer&);
  } steps[] = {
      {"zoom", [](CGUIColorScaleViewer& s) { s.GetConfig().SetZoom(2.f); }},
      {"offset", [](CGUIColorScaleViewer& s) { s.GetConfig().SetOffset(0.5f); }},
      {"low colour", [](CGUIColorScaleViewer& s) { s.GetScaleGraphics().SetLowColor(CRGBColor(0, 120, 0)); }},
  };
  // The steps build on each other: the offset is set while the zoom is 2, and the new low colour
  // is drawn with both in force. The starting picture is therefore captured anew for each step.
  for (const Step& step : steps) {
    host.Update();
    const std::vector<uint32_t> before = host.Capture();
    ASSERT_FALSE(host.HasPendingPaint()) << step.what;
    step.change(scale);
    EXPECT_TRUE(host.HasPendingPaint()) << step.what;
    const std::vector<uint32_t> after = host.Capture();
    EXPECT_GT(Differences(before, after), 0) << step.what;
    EXPECT_EQ(0, Differences(DrawDirectly(scale.GetScaleGraphics()), after)) << step.what;
  }
}

// A colour map with its scale as a child, through the hosted painting path,
// for a person to look at.
TEST(ColorMapWidgetScreenshot, MapWithItsScaleHostedInAFrameWindow) {
  CSurfaceFixture fixture(
      [](float x, float y) { return 0.5f + 0.5f * std::sin(6.f * x) * std::cos(5.f * y - 1.f); });
  CGUISurfaceColorMap map(&fixture.object);
  map.SetSize(C2DSize(264, 180));
  map.GetColorMapDrawer().SetLowColor(CRGBColor(0, 0, 160));
  map.GetColorMapDrawer().SetHighColor(CRGBColor(255, 230, 0));
  CParamInfo info("level", 0.f, kParamTypeFloat, 1.f, 0.f);
  CGUIColorScaleViewer scale(info);
  scale.SetSize(C2DSize(24, 180));
  scale.GetScaleGraphics().SetLowColor(CRGBColor(0, 0, 160));
  scale.GetScaleGraphics().SetHighColor(CRGBColor(255, 230, 0));
  scale.GetScaleGraphics().SetVertical(true);
  // The map is 264 pixels wide, so the 24 columns of the scale start at 240 and end flush with the
  // map's right edge, covering that part of the map.
  scale.SetPosition(C2DPoint(240, 0));
  map.AddChild(scale, false);
  CFramedWidget host(map, "colour map");
  ASSERT_TRUE(host.created);
  const std::vector<uint32_t> pixels = host.Capture();
  ASSERT_EQ(264, host.width);
  // The child scale's ends are the two colours.
  EXPECT_EQ(0xFFE600u, pixels[size_t(0) * 264 + 252]);
  // Column 252 is the middle of the scale, 240 + 12, and row 179 is its low end, where blue 160 is
  // 0xA0.
  EXPECT_EQ(0x0000A0u, pixels[size_t(179) * 264 + 252]);
  const std::string path = host.Screenshot("widget-colormap-with-scale");
  EXPECT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
}
