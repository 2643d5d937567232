/*
 * Checks how a surface becomes a colour map and how a parameter range becomes a colour scale, by
 * reading back the drawn pixels. The map tests wrap a function of x and y in a fixture, view it
 * through a surface viewer and let the drawer paint it into a DIB target. Besides the pixels they
 * look at the number of function evaluations and at the size of the drawer's own bitmap, since the
 * map is sampled into that bitmap and then stretched over the widget. The evaluation count is
 * reset right before drawing, so that setup doesn't add to it. The scale tests need only a
 * parameter and its viewing configuration, and the last test paints map and scale side by side and
 * saves the picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Controls/CSurfaceViewer.h"
#include "DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"
#include "graphics/Support/ScreenshotFile.h"
#include "guiwidgets/GUIWidgetsTestSupport.h"

using namespace GUIWidgetsTest;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::Controls::CSurfaceViewer;
using Vexa::DataModel::GUIWidgets::CColorScaleGraphics;
using Vexa::DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CRGBColor;

namespace {

void DrawMap(CGUISurfaceColorMapDrawer& drawer, CDibTarget& target) {
  target.Draw([&](Vexa::Graphics::IDrawSurface& s) { drawer.Draw(s, nullptr); });
}

// Copies the level into the three colour bytes: 127 is 0x7F and gives 0x7F7F7F. The level must
// stay within 0..255, because a larger one would carry into the neighbouring byte.
uint32_t Grey(int level) { return uint32_t(level) * 0x010101u; }

}  // namespace

TEST(SurfaceColorMapDrawerTest, BlackToWhiteSamplesAreTheGreyOfTheirNormalizedValue) {
  // One case varies along each axis, so swapped axes or a flipped row order would show up as wrong
  // greys.
  struct Case {
    const char* what;
    float (*f)(float, float);
  } cases[] = {{"t = x", [](float x, float) { return x; }}, {"t = y", [](float, float y) { return y; }}};
  for (const Case& c : cases) {
    CSurfaceFixture fixture(c.f);
    CSurfaceViewer viewer(&fixture.object);
    CGUISurfaceColorMapDrawer drawer(viewer);
    drawer.SetSize(C2DSize(64, 48));
    CDibTarget target(64, 48);
    DrawMap(drawer, target);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        // Column x is u = x / 63; the top row is v = 1.
        const float t = viewer.EvaluateNormalized(float(x) / 63.f, float(47 - y) / 47.f, true);
        // The conversion to int cuts off the fraction instead of rounding, and the drawer has to
        // do the same: t = 0.5 gives 127.5 and so level 127, not 128.
        ASSERT_EQ(Grey(int(255.f * t)), target.Pixel(x, y)) << c.what << " at " << x << ", " << y;
      }
  }
}

TEST(SurfaceColorMapDrawerTest, HalfSampleRateEvaluatesAQuarterGridAndFillsTheWholeArea) {
  CSurfaceFixture fixture([](float, float) { return 0.5f; });
  CSurfaceViewer viewer(&fixture.object);
  CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetSize(C2DSize(100, 50));
  drawer.SetSampleRate(0.5f);
  CDibTarget target(100, 50);
  fixture.function.ResetCount();
  DrawMap(drawer, target);
  // Half the rate on both axes means 100 * 0.5 = 50 columns and 50 * 0.5 = 25 rows, 1250
  // evaluations in place of 5000.
  EXPECT_EQ(50 * 25, fixture.function.Count());
  // The small grid is stretched, so the target has to be filled to its last row and column. The
  // constant 0.5 gives 127 everywhere, whatever the stretching blends.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(Grey(127), target.Pixel(x, y)) << x << ", " << y;
}

TEST(SurfaceColorMapDrawerTest, DiscreteXAxisDrawsOneBlockPerVisiblePosition) {
  // The function receives the axis value, not a fraction, so dividing by the maximum 3 spreads the
  // four positions over 0, 1/3, 2/3 and 1. Times 255 these are the levels 0, 85, 170 and 255.
  CSurfaceFixture fixture([](float x, float) { return x / 3.f; });
  fixture.X().SetType(kParamTypeInteger);
  fixture.X().SetMax(3.f);
  CSurfaceViewer viewer(&fixture.object);
  ASSERT_EQ(4.f, viewer.GetXConfigConst().GetVisiblePositionsCount());
  CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetSize(C2DSize(120, 20));
  CDibTarget target(120, 20);
  fixture.function.ResetCount();
  DrawMap(drawer, target);
  // The discrete X axis gives 4 columns for 120 pixels, while the continuous Y axis keeps one
  // sample for each of the 20 pixel rows.
  EXPECT_EQ(4 * 20, fixture.function.Count());
  // The grid holds 4 columns of blocks: one sample per visible position.
  const int levels[] = {0, 85, 170, 255};
  // The drawer's own bitmap is read here because the blocks still have their exact levels there,
  // before stretching blends them.
  const uint32_t* grid = static_cast<const uint32_t*>(drawer.GetBitmap().GetBitsConst());
  const int stride = drawer.GetBitmap().GetSize().width;
  const int rows = drawer.GetBitmap().GetSize().height;
  // The grid occupies the last 20 rows in memory, so the start is counted back from the bitmap's
  // height, which may be larger than the grid. The mask drops the top byte, which carries no
  // colour.
  for (int block = 0; block < 4; ++block)
    for (int y = rows - 20; y < rows; ++y)
      ASSERT_EQ(Grey(levels[block]), grid[y * stride + block] & 0xFFFFFFu) << block;
  // Stretched over the whole width (Wine's halftone interpolates between the
  // blocks): the low end on the left, the high end on the right.
  for (int y = 0; y < 20; ++y) {
    ASSERT_EQ(Grey(0), target.Pixel(0, y)) << y;
    ASSERT_EQ(Grey(255), target.Pixel(119, y)) << y;
    // Blending between neighbouring blocks may give values in between, but brightness must not
    // fall from one column to the next.
    for (int x = 1; x < 120; ++x)
      ASSERT_GE(G(target.Pixel(x, y)), G(target.Pixel(x - 1, y))) << x << ", " << y;
  }
}

TEST(SurfaceColorMapDrawerTest, MoreVisibleYPositionsThanPixelsGrowTheBitmapAndStillFit) {
  CSurfaceFixture fixture([](float, float y) { return y / 199.f; });
  fixture.Y().SetType(kParamTypeInteger);
  fixture.Y().SetMax(199.f);
  CSurfaceViewer viewer(&fixture.object);
  CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetSize(C2DSize(40, 50));
  CDibTarget target(40, 50);
  DrawMap(drawer, target);
  // Y has the positions 0 to 199, more than the 50 pixel rows, so the bitmap gets 200 rows; the
  // continuous X axis stays at the 40 pixels of the widget.
  EXPECT_EQ(C2DSize(40, 200), drawer.GetBitmap().GetSize());
  // The 200 rows are squeezed into 50: white at the top, black at the bottom.
  EXPECT_GE(G(target.Pixel(20, 0)), 240);
  EXPECT_LE(G(target.Pixel(20, 49)), 15);
  // Y grows upwards while rows are counted downwards, so brightness may only stay equal or fall
  // with the row.
  for (int y = 1; y < 50; ++y) ASSERT_LE(G(target.Pixel(20, y)), G(target.Pixel(20, y - 1))) << y;
  // Shrinking the widget keeps the bitmap.
  drawer.SetSize(C2DSize(10, 10));
  DrawMap(drawer, target);
  // Ten pixel columns would now be enough, so the width of 40 shows that a smaller need doesn't
  // shrink the bitmap.
  EXPECT_EQ(C2DSize(40, 200), drawer.GetBitmap().GetSize());
}

TEST(SurfaceColorMapDrawerTest, UnusableSampleCountsEvaluateNothingAndHugeOnesAreBounded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A usable grid needs a finite, positive rate and at least two samples on each axis. With 2
  // pixels and a rate of 1e30 the product is far beyond an int, and each axis is limited to 4096
  // samples, 16777216 evaluations in all.
  struct Case {
    const char* what;
    int width;
    float rate;
    int evaluations;
  } cases[] = {{"rate 0", 20, 0.f, 0},        {"negative rate", 20, -1.f, 0},
               {"infinite rate", 20, inf, 0}, {"NaN rate", 20, nan, 0},
               {"1 pixel wide", 1, 1.f, 0},   {"huge rate", 2, 1e30f, 4096 * 4096}};
  for (const Case& c : cases) {
    // 4096 x 4096 evaluations are many: the huge case is kept to 2 x 2 pixels.
    CSurfaceFixture fixture([](float, float) { return 0.25f; });
    CSurfaceViewer viewer(&fixture.object);
    CGUISurfaceColorMapDrawer drawer(viewer);
    drawer.SetSize(C2DSize(c.width, 2));
    drawer.SetSampleRate(c.rate);
    CDibTarget target(20, 2);
    fixture.function.ResetCount();
    DrawMap(drawer, target);
    EXPECT_EQ(c.evaluations, fixture.function.Count()) << c.what;
    // The bitmap's width is held to the same bound, also in the cases that evaluate nothing.
    EXPECT_LE(drawer.GetBitmap().GetSize().width, 4096) << c.what;
  }
}

TEST(SurfaceColorMapDrawerTest, DiscreteAxisOfTwoToThe31PositionsIsBoundedBeforeAllocating) {
  CSurfaceFixture fixture([](float x, float) { return x; });
  fixture.X().SetType(kParamTypeInteger);
  // As a float this literal rounds up to 2147483648, one more than the largest int, so converting
  // the number of positions to int before limiting it would be undefined.
  fixture.X().SetMax(2147483647.f);
  CSurfaceViewer viewer(&fixture.object);
  ASSERT_GT(viewer.GetXConfigConst().GetVisiblePositionsCount(), 1e9f);
  CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetSize(C2DSize(30, 2));
  CDibTarget target(30, 2);
  fixture.function.ResetCount();
  DrawMap(drawer, target);
  // X is limited to 4096 columns, while Y keeps its 2 pixel rows: 8192 evaluations.
  EXPECT_EQ(4096 * 2, fixture.function.Count());
  EXPECT_EQ(C2DSize(4096, 2), drawer.GetBitmap().GetSize());
  // The ends are compared with a margin of 10 levels, since 4096 columns are squeezed into 30
  // pixels and neighbours may be blended.
  EXPECT_LE(G(target.Pixel(0, 0)), 10);
  EXPECT_GE(G(target.Pixel(29, 0)), 245);
}

TEST(SurfaceColorMapDrawerTest, SettersNotifyOnlyWhenTheValueChanges) {
  CSurfaceFixture fixture([](float, float) { return 0.f; });
  CSurfaceViewer viewer(&fixture.object);
  CGUISurfaceColorMapDrawer drawer(viewer);
  int fired = 0;
  struct CCount : Vexa::Core::ICommand {
    int* n;
    void Execute() override { ++*n; }
  } count;
  // The pointer has to be set before the listener is added, because Execute writes through it
  // without a check.
  count.n = &fired;
  drawer.GetSettingsChangedEvent().AddListener(&count);
  // The steps run in order on one drawer. Each pair first sets the value the drawer already has,
  // which must stay silent, and then a new one, which must notify once. The silent steps therefore
  // also pin the defaults: black to white, rate 1 and no anti-aliasing.
  struct Step {
    std::function<void()> action;
    int fired;
  } steps[] = {
      {[&] { drawer.SetLowColor(CRGBColor(0, 0, 0)); }, 0},
      {[&] { drawer.SetLowColor(CRGBColor(1, 0, 0)); }, 1},
      {[&] { drawer.SetHighColor(CRGBColor(255, 255, 255)); }, 0},
      {[&] { drawer.SetHighColor(CRGBColor(0, 0, 9)); }, 1},
      {[&] { drawer.SetSampleRate(1.f); }, 0},
      {[&] { drawer.SetSampleRate(0.5f); }, 1},
      {[&] { drawer.SetAntiAlias(false); }, 0},
      {[&] { drawer.SetAntiAlias(true); }, 1},
  };
  int step = 0;
  for (const Step& s : steps) {
    // The count restarts at zero for each step, so a step is judged on its own notifications.
    fired = 0;
    s.action();
    EXPECT_EQ(s.fired, fired) << "step " << step++;
  }
  EXPECT_TRUE(drawer.GetAntiAlias());
  // The listener is declared after the drawer and is destroyed before it, so it is taken off the
  // event while both still exist.
  drawer.GetSettingsChangedEvent().RemoveListener(&count);
}

TEST(SurfaceColorMapDrawerTest, ExtraPixelsFollowZoomAndSize) {
  CSurfaceFixture fixture([](float, float) { return 0.f; });
  CSurfaceViewer viewer(&fixture.object);
  CGUISurfaceColorMapDrawer drawer(viewer);
  int fired = 0;
  struct CCount : Vexa::Core::ICommand {
    int* n;
    void Execute() override { ++*n; }
  } count;
  count.n = &fired;
  drawer.GetExtraPixelsChangedEvent().AddListener(&count);
  drawer.SetSize(C2DSize(100, 40));
  viewer.GetXConfig().SetZoom(3.f);
  viewer.GetYConfig().SetZoom(1.5f);
  // One notification each for the size, the X zoom and the Y zoom.
  EXPECT_EQ(3, fired);
  // The extra pixels are the part of the zoomed area that doesn't fit into the widget: 100 * (3 -
  // 1) = 200 across and 40 * (1.5 - 1) = 20 down.
  EXPECT_FLOAT_EQ(200.f, drawer.GetXExtraPixels());
  EXPECT_FLOAT_EQ(20.f, drawer.GetYExtraPixels());
  drawer.GetExtraPixelsChangedEvent().RemoveListener(&count);
}

namespace {

// The configuration is constructed from the parameter, so info has to be declared first.
struct CScaleFixture {
  CScaleFixture(float minimum, float maximum)
      : info(nullptr, minimum, kParamTypeFloat, maximum, minimum), config(info) {}
  CParamInfo info;
  CParamViewerConfig config;
};

void DrawScale(CColorScaleGraphics& graphics, CDibTarget& target) {
  target.Draw([&](Vexa::Graphics::IDrawSurface& s) { graphics.Draw(s, nullptr); });
}

}  // namespace

TEST(ColorScaleGraphicsTest, VerticalHasHighOnTopAndHorizontalLowOnTheLeft) {
  CScaleFixture fixture(0.f, 10.f);
  CColorScaleGraphics graphics(fixture.config);
  graphics.SetLowColor(CRGBColor(255, 0, 0));
  graphics.SetHighColor(CRGBColor(0, 0, 255));
  graphics.SetSize(C2DSize(12, 60));
  graphics.SetVertical(true);
  CDibTarget tall(12, 60);
  DrawScale(graphics, tall);
  for (int x = 0; x < 12; ++x) {
    EXPECT_EQ(0x0000FFu, tall.Pixel(x, 0)) << x;
    EXPECT_EQ(0xFF0000u, tall.Pixel(x, 59)) << x;
  }
  // The same graphics object is turned and resized, so its second picture must not depend on the
  // first one.
  graphics.SetVertical(false);
  graphics.SetSize(C2DSize(60, 12));
  CDibTarget wide(60, 12);
  DrawScale(graphics, wide);
  for (int y = 0; y < 12; ++y) {
    EXPECT_EQ(0xFF0000u, wide.Pixel(0, y)) << y;
    EXPECT_EQ(0x0000FFu, wide.Pixel(59, y)) << y;
  }
}

TEST(ColorScaleGraphicsTest, GreyEndTakesTheHueOfTheOtherEnd) {
  // Red to white runs through pinks of hue 0, blue to white through pale
  // blues of hue 4 (not through the whole wheel), grey to green through
  // greens.
  struct Case {
    const char* what;
    CRGBColor low, high;
    // Tells whether a pixel belongs to the ramp, without fixing its exact place. From 255,0,0 to
    // 255,255,255 the first channel stays at 255 and the other two rise together, about
    // 255,128,128 halfway; a drifting hue would pull those two apart.
    bool (*tint)(uint32_t);
  } cases[] = {
      {"red to white", {255, 0, 0}, {255, 255, 255}, [](uint32_t p) { return R(p) == 255 && G(p) == B(p); }},
      {"blue to white", {0, 0, 255}, {255, 255, 255}, [](uint32_t p) { return B(p) == 255 && R(p) == G(p); }},
      {"grey to green",
       {100, 100, 100},
       {0, 200, 0},
       [](uint32_t p) { return G(p) >= R(p) && R(p) == B(p); }},
  };
  for (const Case& c : cases) {
    CScaleFixture fixture(0.f, 1.f);
    CColorScaleGraphics graphics(fixture.config);
    graphics.SetLowColor(c.low);
    graphics.SetHighColor(c.high);
    graphics.SetSize(C2DSize(64, 4));
    CDibTarget target(64, 4);
    DrawScale(graphics, target);
    for (int x = 0; x < 64; ++x)
      ASSERT_TRUE(c.tint(target.Pixel(x, 2)))
          << c.what << " at " << x << std::hex << " " << target.Pixel(x, 2);
    // The first column must be the low colour exactly, with no rounding loss from the way through
    // hue.
    EXPECT_EQ(c.low.ToPacked(), target.Pixel(0, 2)) << c.what;
  }
}

TEST(ColorScaleGraphicsTest, ScaleShowingBeyondItsRangeShowsTheEndColoursThere) {
  CScaleFixture fixture(0.f, 1.f);
  // Half the range over the whole width, shifted beyond the high end.
  fixture.config.SetZoom(2.f);
  fixture.config.SetOffset(2.f);
  // Makes sure that the right edge really shows a value above the maximum; otherwise the check for
  // the end colour could pass without being reached.
  ASSERT_GT(fixture.config.NormalizedToValue(1.f), 1.f);
  CColorScaleGraphics graphics(fixture.config);
  graphics.SetLowColor(CRGBColor(255, 0, 0));
  graphics.SetHighColor(CRGBColor(0, 0, 255));
  graphics.SetSize(C2DSize(40, 4));
  CDibTarget target(40, 4);
  DrawScale(graphics, target);
  for (int x = 0; x < 40; ++x) {
    const float value = fixture.config.NormalizedToValue(float(x) / 39.f);
    // Columns showing a value below the maximum skip this check and are held only to the one after
    // it.
    if (value >= 1.f) {
      ASSERT_EQ(0x0000FFu, target.Pixel(x, 1)) << x << " value " << value;
    }
    // Never a hue past blue (magenta has red again).
    ASSERT_EQ(0, G(target.Pixel(x, 1))) << x;
  }
}

TEST(ColorScaleGraphicsTest, EqualMinimumAndMaximumUseTheValueAboveTheMinimum) {
  // The range has a width of 0, so dividing by it would be 0 / 0. The distance from the minimum is
  // used instead, and that is 3 - 3 = 0.
  CScaleFixture fixture(3.f, 3.f);
  CColorScaleGraphics graphics(fixture.config);
  graphics.SetLowColor(CRGBColor(0, 0, 0));
  graphics.SetHighColor(CRGBColor(0, 200, 0));
  graphics.SetSize(C2DSize(10, 3));
  CDibTarget target(10, 3);
  DrawScale(graphics, target);
  // Every value is the minimum: fraction 0, the low colour, and no NaN.
  for (int x = 0; x < 10; ++x) ASSERT_EQ(0x000000u, target.Pixel(x, 1)) << x;
}

TEST(ColorMapScreenshot, MapWithItsScale) {
  CSurfaceFixture fixture(
      [](float x, float y) { return 0.5f + 0.5f * std::sin(6.f * x) * std::cos(5.f * y - 1.f); });
  CSurfaceViewer viewer(&fixture.object);
  CGUISurfaceColorMapDrawer drawer(viewer);
  drawer.SetLowColor(CRGBColor(0, 0, 160));
  drawer.SetHighColor(CRGBColor(255, 230, 0));
  drawer.SetSize(C2DSize(240, 180));
  CScaleFixture scaleFixture(0.f, 1.f);
  CColorScaleGraphics scale(scaleFixture.config);
  scale.SetLowColor(CRGBColor(0, 0, 160));
  scale.SetHighColor(CRGBColor(255, 230, 0));
  scale.SetVertical(true);
  scale.SetSize(C2DSize(24, 180));
  // The map takes columns 0 to 239 and the scale columns 256 to 279, which leaves a gap of 16
  // columns between them and 4 at the right edge.
  CDibTarget target(284, 180);
  target.Draw([&](Vexa::Graphics::IDrawSurface& s) {
    drawer.Draw(s, nullptr);
    // The scale draws from its own origin, so the origin is moved to column 256 first. Saving and
    // restoring the state keeps that shift from leaking into later drawing.
    s.SaveState();
    s.OffsetOrigin(C2DPoint(256, 0));
    scale.Draw(s, nullptr);
    s.RestoreState();
  });
  // The scale's ends are the two colours; the gap stays untouched.
  EXPECT_EQ(0xFFE600u, target.Pixel(268, 0));
  // Column 268 is the middle of the scale, 256 + 12. The bottom row has the low colour, whose blue
  // of 160 is 0xA0.
  EXPECT_EQ(0x0000A0u, target.Pixel(268, 179));
  EXPECT_EQ(CDibTarget::kMarker, target.Pixel(248, 90));
  // Rows of the DIB run bottom-up: flip into a copy for the file.
  std::vector<uint32_t> topDown(284 * 180);
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 284; ++x) topDown[size_t(y) * 284 + x] = target.Pixel(x, y);
  const std::string path = VexaTest::SaveScreenshot("colormap_with_scale", topDown.data(), 284, 180);
  EXPECT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
}
