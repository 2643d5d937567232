/*
 * Checks how the drawer of a native widget puts it on a foreign device context, and how it
 * hit-tests. A child window that prints itself blue is drawn over a red canvas, and the resulting
 * pixel shows whether it was copied or mixed. The printer also notes the device context it was
 * handed, which tells direct printing from printing into an intermediate bitmap.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "GUI/CWidgetAdapter.h"
#include "GUI/CWidgetDrawer.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CDibCanvas;
using VexaTest::CTestWindow;
using VexaTest::SWindowPlace;

namespace {

const uint32_t kRed = 0xFF0000;
const uint32_t kBlue = 0x0000FF;

// Compares the three colour channels one at a time, so a small difference in one cannot spill over
// into the next.
bool Near(uint32_t expected, uint32_t actual, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int e = (expected >> shift) & 0xFF, a = (actual >> shift) & 0xFF;
    if (std::abs(e - a) > tolerance) return false;
  }
  return true;
}

// A foreign child window that prints itself as solid blue and remembers the
// device contexts it was printed into.
class CBluePrinter {
 public:
  explicit CBluePrinter(HWND parent)
      : m_window(
            [this](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
              // Just the print request is answered here. The device context to paint on comes in
              // wParam, and keeping it lets a test compare it with the canvas.
              if (message != WM_PRINT) return false;
              m_printedInto.push_back(reinterpret_cast<HDC>(wParam));
              RECT r;
              GetClientRect(window, &r);
              HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
              FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
              DeleteObject(brush);
              result = 0;
              return true;
            },
            parent, SWindowPlace{0, 0, 20, 10}) {}
  HWND Handle() const { return m_window.Handle(); }
  // Declared before the window, so it exists by the time the window's handler can run and outlives
  // the window on destruction.
  std::vector<HDC> m_printedInto;

 private:
  CTestWindow m_window;
};

struct SOpacityCase {
  float opacity;
  bool direct;
  // Blue over red with alpha = opacity x 255, rounded. For 0.997 that is 254: blue 254 (FE) and
  // red 1. For 0.5 it is 128: blue 128 (80) and red 127 (7F).
  uint32_t expected;
};

TEST(CWidgetDrawer, PrintsDirectlyWhenOpaqueAndMixesWhenTranslucent) {
  CTestWindow parent(VexaTest::WindowHandler(), nullptr, SWindowPlace{0, 0, 100, 100});
  CBluePrinter printer(parent.Handle());
  ASSERT_TRUE(printer.Handle());
  IWidget* widget = WidgetForHandle(printer.Handle());
  ASSERT_NE(nullptr, widget);
  auto& drawer = dynamic_cast<CWidgetDrawer&>(widget->GetWidgetDrawer());
  // 0.999 rounds to 255 and prints directly; 0.997 to 254. At 0.5 the blend
  // mixes (alpha 128), it does not add blue to red.
  const SOpacityCase cases[] = {
      {1.0f, true, kBlue},     {0.999f, true, kBlue}, {0.997f, false, 0x0100FE},
      {0.5f, false, 0x7F0080}, {1.0f, true, kBlue},
  };
  for (const SOpacityCase& c : cases) {
    SCOPED_TRACE(c.opacity);
    widget->SetOpacity(c.opacity);
    CDibCanvas canvas(20, 10);
    canvas.Fill(kRed);
    Vexa::Graphics::CDrawSurface surface(canvas.Dc());
    printer.m_printedInto.clear();
    drawer.Draw(surface, nullptr);
    surface.Detach();
    ASSERT_EQ(1u, printer.m_printedInto.size());
    EXPECT_EQ(c.direct, printer.m_printedInto[0] == canvas.Dc());
    // The bitmap exists only while mixing needs it. The last case follows a translucent one, so it
    // also checks that the bitmap is dropped again.
    EXPECT_EQ(c.direct, drawer.GetCachedBitmap() == nullptr);
    // GDI may batch drawing calls, so they are flushed before the canvas memory is read directly.
    GdiFlush();
    EXPECT_TRUE(Near(c.expected, canvas.At(5, 5) & 0xFFFFFF, 1)) << std::hex << canvas.At(5, 5);
  }
}

TEST(CWidgetDrawer, HiddenWidgetDrawsNothingAndHitTestTakesScreenPoints) {
  CTestWindow parent(VexaTest::WindowHandler(), nullptr, SWindowPlace{50, 60, 100, 100});
  CBluePrinter printer(parent.Handle());
  IWidget* widget = WidgetForHandle(printer.Handle());
  ASSERT_NE(nullptr, widget);
  POINT inside = {5, 5};
  ClientToScreen(printer.Handle(), &inside);
  EXPECT_TRUE(widget->GetWidgetDrawer().HitTest(C2DPoint(inside.x, inside.y)));
  // The window is 20 wide, so 5 + 40 lies beyond its right edge.
  EXPECT_FALSE(widget->GetWidgetDrawer().HitTest(C2DPoint(inside.x + 40, inside.y)));

  ShowWindow(printer.Handle(), SW_HIDE);
  CDibCanvas canvas(20, 10);
  canvas.Fill(kRed);
  Vexa::Graphics::CDrawSurface surface(canvas.Dc());
  widget->GetWidgetDrawer().Draw(surface, nullptr);
  surface.Detach();
  EXPECT_TRUE(printer.m_printedInto.empty());
  // Still the red fill: the hidden window was neither printed nor blended in.
  EXPECT_EQ(kRed, canvas.At(5, 5) & 0xFFFFFF);
}

}  // namespace
