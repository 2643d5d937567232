/*
 * Checks the solid colour drawer and the rectangle outline drawer: which pixels they paint, how
 * they answer hit tests and when they ask for a repaint. Pixels are read back from a DIB canvas,
 * the outline's calls are also recorded as text, and a small listener collects the invalidated
 * rectangles. Colours are compared on their low 24 bits, so the top byte of a canvas pixel never
 * decides a result.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "Graphics/Win32/C2DRectangleGraphics.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Win32/CRecordingSurface.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

namespace {

// Stores a copy of each rectangle, since the handler receives only a reference. It must be
// declared after the drawer it watches, because its destructor still reaches into that drawer to
// unregister.
struct CInvalidations {
  explicit CInvalidations(I2DGraphics& g) : graphics(g), listener(this, &CInvalidations::On) {
    graphics.GetInvalidateEvent().AppendListener(&listener);
  }
  ~CInvalidations() { graphics.GetInvalidateEvent().RemoveListener(&listener); }
  void On(const C2DRectangle& r) { rectangles.push_back(r); }
  I2DGraphics& graphics;
  std::vector<C2DRectangle> rectangles;
  Vexa::Core::TArgCommand<CInvalidations, const C2DRectangle&> listener;
};

constexpr uint32_t kCanvas = 0x00102030u;

TEST(ColorDrawer, FillsTheRegionsBoundingBoxOrTheWholeArea) {
  VexaTest::CDibCanvas canvas(32, 20, 20);
  canvas.Fill32(kCanvas);
  CColorDrawer drawer(CRGBColor(10, 200, 30), true);
  drawer.SetSize(C2DSize(16, 12));
  CSimple2DRegion region(C2DRectangle(5, 4, 4, 3));
  drawer.Draw(*canvas.surface, &region);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // The right and bottom edges are exclusive: the region at (5, 4) with size 4 x 3 covers
      // columns 5 to 8 and rows 4 to 6. The fill colour 10, 200, 30 reads as 0x0AC81E.
      const bool inside = x >= 5 && x < 9 && y >= 4 && y < 7;
      EXPECT_EQ(inside ? 0x0AC81Eu : kCanvas, canvas.Pixel32(x, y) & 0xFFFFFFu) << x << ", " << y;
    }
  drawer.Draw(*canvas.surface, nullptr);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x < 16 && y < 12;
      EXPECT_EQ(inside ? 0x0AC81Eu : kCanvas, canvas.Pixel32(x, y) & 0xFFFFFFu) << x << ", " << y;
    }
}

TEST(ColorDrawer, HitTestAnswersTheHitFlagForEveryPoint) {
  // The last two points lie far outside the 10 x 10 drawer, which shows that its bounds are not
  // consulted.
  const C2DPoint points[] = {{0, 0}, {5, 5}, {-1000, 7}, {100000, 100000}};
  for (bool flag : {true, false}) {
    CColorDrawer drawer(CRGBColor(), flag);
    drawer.SetSize(C2DSize(10, 10));
    for (const C2DPoint& p : points) EXPECT_EQ(flag, drawer.HitTest(p)) << p.x << ", " << p.y;
    EXPECT_FALSE(drawer.IsTransparent());
  }
}

TEST(ColorDrawer, SetColorInvalidatesOnlyOnChange) {
  CColorDrawer drawer(CRGBColor(), true);
  drawer.SetSize(C2DSize(7, 3));
  CInvalidations events(drawer);
  // Equal to the default colour, so the setter must stay silent.
  drawer.SetColor(CRGBColor(0, 0, 0));
  EXPECT_TRUE(events.rectangles.empty());
  drawer.SetColor(CRGBColor(0, 0, 1));
  ASSERT_EQ(1u, events.rectangles.size());
  // The event carries the drawer's whole area, starting at (0, 0).
  EXPECT_EQ(C2DRectangle(0, 0, 7, 3), events.rectangles[0]);
  EXPECT_EQ(CRGBColor(0, 0, 1), drawer.GetColor());
}

TEST(RectangleGraphics, DrawsTheOutlineOfItsAreaWithTransparentGaps) {
  VexaTest::CDibCanvas canvas(32, 16, 10);
  canvas.Fill32(kCanvas);
  C2DRectangleGraphics g;
  g.SetSize(C2DSize(10, 6));
  VexaTest::CRecordingSurface recorder(*canvas.surface);
  g.Draw(recorder, nullptr);
  // Transparent mode is set before the outline is drawn. Without it GDI would fill the gaps of a
  // dashed pen with the background colour. The other two calls show the defaults, white and pen
  // style 0.
  const std::vector<std::string> expected = {"SetTransparentText true", "SetColor 255,255,255",
                                             "SetPenStyle 0", "DrawRectangle {0,0,10,6}"};
  EXPECT_EQ(expected, recorder.calls);
  // GDI leaves out the right and bottom edges of a rectangle, so {0,0,10,6} puts its last column
  // at 9 and its last row at 5. The points (10, 0) and (0, 6) below are therefore already outside,
  // and the inner points show that the rectangle is not filled.
  const C2DPoint outline[] = {{0, 0}, {9, 0}, {0, 5}, {9, 5}, {4, 0}, {0, 3}, {9, 3}, {4, 5}};
  for (const C2DPoint& p : outline)
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel32(p.x, p.y) & 0xFFFFFFu) << p.x << ", " << p.y;
  const C2DPoint untouched[] = {{1, 1}, {5, 3}, {8, 4}, {10, 0}, {0, 6}};
  for (const C2DPoint& p : untouched)
    EXPECT_EQ(kCanvas, canvas.Pixel32(p.x, p.y) & 0xFFFFFFu) << p.x << ", " << p.y;

  // A dashed outline leaves the canvas between its dashes.
  VexaTest::CDibCanvas dashed(32, 60, 4);
  dashed.Fill32(kCanvas);
  g.SetSize(C2DSize(60, 4));
  g.SetColor(CRGBColor(255, 0, 0));
  g.SetPenStyle(1);
  g.Draw(*dashed.surface, nullptr);
  int red = 0, canvasColoured = 0;
  for (int x = 0; x < 60; ++x) {
    const uint32_t p = dashed.Pixel32(x, 0) & 0xFFFFFFu;
    red += p == 0xFF0000u;
    canvasColoured += p == kCanvas;
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(canvasColoured, 5) << "the gaps were painted";
  // Every pixel of the top edge must be either pen red or untouched canvas. A gap painted in a
  // background colour would be neither, and the sum would fall short of 60.
  EXPECT_EQ(red + canvasColoured, 60);
}

TEST(RectangleGraphics, NothingAtZeroByZeroAndADegenerateRectangleAtZeroWidth) {
  VexaTest::CDibCanvas canvas(32, 8, 8);
  C2DRectangleGraphics g;
  VexaTest::CRecordingSurface empty(*canvas.surface);
  g.Draw(empty, nullptr);
  EXPECT_TRUE(empty.calls.empty());
  // Only 0 x 0 suppresses drawing. With a single zero side the rectangle call still goes out,
  // though the drawer reports no hit at its origin.
  g.SetSize(C2DSize(0, 5));
  VexaTest::CRecordingSurface degenerate(*canvas.surface);
  g.Draw(degenerate, nullptr);
  ASSERT_FALSE(degenerate.calls.empty());
  EXPECT_EQ("DrawRectangle {0,0,0,5}", degenerate.calls.back());
  EXPECT_FALSE(g.HitTest(C2DPoint(0, 0)));
  EXPECT_TRUE(g.IsTransparent());
}

TEST(RectangleGraphics, SettersInvalidateOnlyOnChange) {
  C2DRectangleGraphics g;
  g.SetSize(C2DSize(4, 4));
  CInvalidations events(g);
  // White and style 0 are the starting values, so neither setter reports a change. The two later
  // calls differ from them and add one event each.
  g.SetColor(CRGBColor(255, 255, 255));
  g.SetPenStyle(0);
  EXPECT_TRUE(events.rectangles.empty());
  g.SetColor(CRGBColor(1, 2, 3));
  g.SetPenStyle(2);
  EXPECT_EQ(2u, events.rectangles.size());
}

}  // namespace
