/*
 * Drives real widgets and drawing surfaces, then checks pixels, draw counts and recorded points.
 * The buffer test changes the graphics' colour between repaints, so the old colour on screen means
 * a copy from the buffer and the new one means a fresh render. The clipping test pushes one
 * oversized fill through two region classes onto a bitmap and probes the edges. The hit-test check
 * sends negative screen points along three routes into one recording graphics object and compares
 * what arrives with the client point it started from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GUI/CWidget.h"
#include "GUI/CWidgetAdapter.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/COffscreen.h"
#include "gui/Support/CustomWidgets.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::Graphics::CRGBColor;
using namespace Vexa::GUI;
using VexaTest::CCountingColor;
using VexaTest::CDibCanvas;
using VexaTest::CTestCustom;
using VexaTest::CTestWindow;
using VexaTest::PixelOf;
using VexaTest::PumpFor;
using VexaTest::SWindowPlace;

namespace {

struct SBufferCase {
  const char* name;
  int mode;
};

// The draw count separates rendering from copying: it has to stay at 1 while the system asks for
// repaints, then rise by one for an invalidation through the widget and by one for a resize, in
// both buffer modes.
TEST(CWidgetPainting, RetainedBuffersCopyWhatWasNotInvalidatedThroughTheWidget) {
  const SBufferCase cases[] = {
      {"offscreen", CWidget::kOffscreenBuffer},
      {"bitmap", CWidget::kBitmapBuffer},
  };
  for (const SBufferCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestWindow top(VexaTest::WindowHandler(), nullptr, SWindowPlace{60, 60, 140, 110});
    IWidget* parent = WidgetForHandle(top.Handle());
    CCountingColor color(CRGBColor(0, 160, 0));
    CTestCustom widget(&color);
    widget.SetBuffered(c.mode);
    ASSERT_TRUE(widget.Place(*parent, C2DRectangle(10, 10, 60, 40)));
    // UpdateWindow delivers a pending WM_PAINT before it returns, so the count and the pixels can
    // be checked without pumping messages.
    UpdateWindow(widget.GetHandle());
    ASSERT_EQ(1, color.m_draws);
    EXPECT_EQ(c.mode == CWidget::kOffscreenBuffer, widget.GetOffscreenBuffer() != nullptr);
    EXPECT_EQ(c.mode == CWidget::kBitmapBuffer, widget.GetBitmapBuffer() != nullptr);
    EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 30, 20));

    // The graphics change behind the widget's back: whatever the system asks
    // to repaint comes from the buffer, in the old colour.
    color.m_color = CRGBColor(0, 0, 200);
    {
      CTestWindow cover(VexaTest::WindowHandler(), nullptr, SWindowPlace{70, 70, 40, 30});
      PumpFor(30);
    }
    // This is the Win32 function on the bare handle, not the widget's method of the same name used
    // further down, and that difference is what the test relies on.
    InvalidateRect(widget.GetHandle(), nullptr, TRUE);
    UpdateWindow(widget.GetHandle());
    EXPECT_EQ(1, color.m_draws);
    EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 30, 20));

    // One rectangle invalidated through the widget renders that rectangle
    // only; the rest stays the buffer's.
    widget.InvalidateRect(C2DRectangle(5, 6, 10, 8));
    UpdateWindow(widget.GetHandle());
    ASSERT_EQ(2, color.m_draws);
    EXPECT_EQ(C2DRectangle(5, 6, 10, 8), color.m_areas.back());
    // The rectangle covers x 5 to 14 and y 6 to 13. (8, 9) lies inside and shows the new blue, 200
    // being 0xC8; (20, 9) is to its right and (8, 20) below it, so both keep the old green.
    EXPECT_EQ(0x0000C8u, PixelOf(widget.GetHandle(), 8, 9));
    EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 20, 9));
    EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 8, 20));

    // A new size renders everything again into a buffer of that size.
    widget.SetSize(C2DSize(80, 50));
    UpdateWindow(widget.GetHandle());
    ASSERT_EQ(3, color.m_draws);
    // (75, 45) exists only in the new 80 by 50 size, while (30, 20) was already inside the old 60
    // by 40 one. Both must be blue, so old buffer content may not be carried over.
    EXPECT_EQ(0x0000C8u, PixelOf(widget.GetHandle(), 75, 45));
    EXPECT_EQ(0x0000C8u, PixelOf(widget.GetHandle(), 30, 20));
    if (c.mode == CWidget::kOffscreenBuffer) {
      ASSERT_NE(nullptr, widget.GetOffscreenBuffer());
      EXPECT_EQ(C2DSize(80, 50), widget.GetOffscreenBuffer()->GetSize());
    }

    widget.SetBuffered(CWidget::kNotBuffered);
    EXPECT_EQ(nullptr, widget.GetOffscreenBuffer());
    EXPECT_EQ(nullptr, widget.GetBitmapBuffer());
  }
}

// A rectangle region of another kind than the GDI one.
class CBoxRegion : public Vexa::Graphics::ISimple2DRegion {
 public:
  explicit CBoxRegion(const C2DRectangle& box) : m_box(box) {}
  C2DRectangle GetBoundingBox() const override { return m_box; }
  bool IsEmpty() const override { return m_box.width <= 0 || m_box.height <= 0; }
  ISimple2DRegion* Clone() const override { return new CBoxRegion(m_box); }
  void Intersect(const C2DRectangle& r) override { m_box = GetIntersectionBox(r); }
  void Offset(const C2DPoint& d) override {
    m_box.x += d.x;
    m_box.y += d.y;
  }
  // Right and bottom edges are exclusive, so boxes that merely touch do not intersect. For (2, 3,
  // 10, 6) and (5, 5, 10, 10) the edges are left 5, top 5, right 12 and bottom 9, giving (5, 5, 7,
  // 4). Without an overlap the result is all zeros, and Intersect then loses the old position too.
  C2DRectangle GetIntersectionBox(const C2DRectangle& r) const override {
    const int left = std::max(m_box.x, r.x), top = std::max(m_box.y, r.y);
    const int right = std::min(m_box.x + m_box.width, r.x + r.width);
    const int bottom = std::min(m_box.y + m_box.height, r.y + r.height);
    if (right <= left || bottom <= top) return C2DRectangle(0, 0, 0, 0);
    return C2DRectangle(left, top, right - left, bottom - top);
  }

 private:
  C2DRectangle m_box;
};

TEST(CWidgetPainting, ClipToRegionCutsDrawingToTheRegionOfEitherKind) {
  const C2DRectangle box(2, 3, 10, 6);
  Vexa::Graphics::CSimple2DRegion gdi(box);
  CBoxRegion other(box);
  // Zero width with a real height: one empty dimension is enough for IsEmpty, and such a region
  // has to block drawing rather than leave it unclipped.
  CBoxRegion empty(C2DRectangle(4, 4, 0, 5));
  struct SCase {
    const char* name;
    const Vexa::Graphics::ISimple2DRegion* region;
    bool painted;
  } cases[] = {{"gdi region", &gdi, true}, {"other region", &other, true}, {"empty region", &empty, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CDibCanvas canvas(40, 40);
    canvas.Fill(0xFFFFFF);
    Vexa::Graphics::CDrawSurface surface(canvas.Dc());
    surface.OffsetOrigin(C2DPoint(5, 5));
    surface.SaveState();
    CWidget::ClipSurfaceToRegion(*c.region, surface);
    surface.SetBackgroundColor(CRGBColor(0, 0, 0));
    // With the origin at (5, 5) this fill covers the whole 40 by 40 canvas, so only the clip can
    // leave pixels white. The region (2, 3, 10, 6) lands on canvas x 7 to 16 and y 8 to 13; the
    // probes below take two opposite corners and the pixels just outside them.
    surface.FillRectangle(C2DRectangle(-5, -5, 40, 40));
    surface.RestoreState();
    // The region is in the surface's coordinates: moved by its origin.
    const uint32_t inside = c.painted ? 0x000000u : 0xFFFFFFu;
    EXPECT_EQ(inside, canvas.At(7, 8));
    EXPECT_EQ(inside, canvas.At(16, 13));
    EXPECT_EQ(0xFFFFFFu, canvas.At(6, 8));
    EXPECT_EQ(0xFFFFFFu, canvas.At(7, 7));
    EXPECT_EQ(0xFFFFFFu, canvas.At(17, 13));
    EXPECT_EQ(0xFFFFFFu, canvas.At(16, 14));
    EXPECT_EQ(0xFFFFFFu, canvas.At(30, 30));
    // The region is where it was.
    EXPECT_EQ(c.region == &empty ? C2DRectangle(4, 4, 0, 5) : box, c.region->GetBoundingBox());
    surface.Detach();
  }
}

// Transparent graphics that remember the points they were asked about.
class CPointRecorder : public Vexa::Graphics::C2DGraphicsBase {
 public:
  void Draw(Vexa::Graphics::IDrawSurface&, const Vexa::Graphics::ISimple2DRegion*) override {}
  bool HitTest(const C2DPoint& p) const override {
    m_points.push_back(p);
    return true;
  }
  bool IsTransparent() const override { return true; }
  // Mutable because HitTest is const but still has to record its argument.
  mutable std::vector<C2DPoint> m_points;
};

TEST(CWidgetPainting, HitTestPointsLeftOfAndAboveTheScreenOriginKeepTheirSign) {
  // As on a monitor left of and above the primary one.
  CTestWindow top(VexaTest::WindowHandler(), nullptr, SWindowPlace{-400, -300, 200, 150});
  RECT placed;
  GetWindowRect(top.Handle(), &placed);
  // The system may adjust where a window goes, so the test first makes sure the window really
  // ended up at negative coordinates.
  ASSERT_LT(placed.left, -300);
  ASSERT_LT(placed.top, -200);
  IWidget* parent = WidgetForHandle(top.Handle());
  CPointRecorder recorder;
  CTestCustom widget(&recorder);
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(20, 10, 100, 80)));
  ASSERT_TRUE(widget.IsTransparent());

  const C2DPoint clientPoints[] = {C2DPoint(5, 7), C2DPoint(90, 70), C2DPoint(0, 0)};
  for (const C2DPoint& client : clientPoints) {
    POINT screen = {client.x, client.y};
    ClientToScreen(widget.GetHandle(), &screen);
    ASSERT_LT(screen.x, 0);
    ASSERT_LT(screen.y, 0);
    const C2DPoint onScreen(screen.x, screen.y);
    // The braced list is evaluated from left to right, so point i in the recorder belongs to route
    // i. In the message route MAKELPARAM keeps 16 bits per coordinate: -372 travels as 0xFE8C and
    // would come out as 65164 if it were read unsigned.
    struct SRoute {
      const char* name;
      bool hit;
    } routes[] = {
        {"message",
         SendMessageA(widget.GetHandle(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTCLIENT},
        {"widget", static_cast<const IWidgetBase&>(widget).HitTest(onScreen)},
        {"widget drawer", widget.GetWidgetDrawer().HitTest(onScreen)},
    };
    ASSERT_EQ(3u, recorder.m_points.size());
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(routes[i].name);
      EXPECT_TRUE(routes[i].hit);
      EXPECT_EQ(client, recorder.m_points[i]);
    }
    recorder.m_points.clear();
  }
}

}  // namespace
