/*
 * Gives tests a widget whose drawing and input they can supply and inspect, plus two helpers that
 * read the result back from real windows. A test hands a drawer and, if it wants, mouse and
 * keyboard targets to the custom widget, then places it in a parent. Draws and mouse calls then
 * leave counts and areas in the public fields of those helper objects, which the test reads
 * directly. The window helpers ask Windows itself for position and colour, so they check what
 * really reached the screen rather than what the widget reports.
 */
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GUI/CWidget.h"
#include "GUI/CWidgetAdapter.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CDrawSurface.h"

namespace VexaTest {

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::GUI::CCustomWidget;
using Vexa::GUI::CWidget;
using Vexa::GUI::IKeyboardTarget;
using Vexa::GUI::IMouseTarget;
using Vexa::GUI::IWidget;

// A solid colour that counts its draws and remembers their areas.
class CCountingColor : public Vexa::Graphics::C2DGraphicsBase {
 public:
  explicit CCountingColor(Vexa::Graphics::CRGBColor color) : m_color(color) {}
  void Draw(Vexa::Graphics::IDrawSurface& surface, const Vexa::Graphics::ISimple2DRegion* region) override {
    ++m_draws;
    C2DSize size;
    GetSize(size);
    // A null region is recorded as the full size: a 40 by 20 graphic drawn without one logs (0, 0,
    // 40, 20).
    const C2DRectangle area = region ? region->GetBoundingBox() : C2DRectangle(0, 0, size.width, size.height);
    m_areas.push_back(area);
    surface.SetBackgroundColor(m_color);
    // The fill covers the full size even when a region was given, so m_areas tells what was asked
    // for, not what was painted.
    surface.FillRectangle(C2DRectangle(0, 0, size.width, size.height));
    // Runs after the fill, so whatever the callback draws lies on top of the colour.
    if (m_onDraw) m_onDraw(surface);
  }
  bool HitTest(const C2DPoint&) const override { return m_hit; }
  bool IsTransparent() const override { return false; }

  Vexa::Graphics::CRGBColor m_color;
  int m_draws = 0;
  bool m_hit = true;
  std::vector<C2DRectangle> m_areas;
  std::function<void(Vexa::Graphics::IDrawSurface&)> m_onDraw;
};

// Counts every call it gets.
class CRecordingMouse : public IMouseTarget {
 public:
  void OnLeftButtonDown(const Vexa::GUI::IMouseEvent&) override { ++m_calls["left down"]; }
  void OnLeftButtonUp(const Vexa::GUI::IMouseEvent&) override { ++m_calls["left up"]; }
  void OnLeftClick(const Vexa::GUI::IMouseEvent&) override { ++m_calls["left click"]; }
  void OnLeftDoubleClick(const Vexa::GUI::IMouseEvent&) override { ++m_calls["left double"]; }
  void OnRightButtonDown(const Vexa::GUI::IMouseEvent&) override { ++m_calls["right down"]; }
  void OnRightButtonUp(const Vexa::GUI::IMouseEvent&) override { ++m_calls["right up"]; }
  void OnRightClick(const Vexa::GUI::IMouseEvent&) override { ++m_calls["right click"]; }
  void OnRightDoubleClick(const Vexa::GUI::IMouseEvent&) override { ++m_calls["right double"]; }
  void OnMouseEnter(const Vexa::GUI::IMouseEvent&) override { ++m_calls["enter"]; }
  void OnMouseMove(const Vexa::GUI::IMouseEvent&) override { ++m_calls["move"]; }
  void OnMouseHover(const Vexa::GUI::IMouseEvent&) override { ++m_calls["hover"]; }
  void OnMouseLeave(const Vexa::GUI::IEvent&) override { ++m_calls["leave"]; }
  void OnMouseDrag(const Vexa::GUI::IMouseEvent&) override { ++m_calls["drag"]; }
  void OnMouseWheel(const Vexa::GUI::IMouseWheelEvent&) override { ++m_calls["wheel"]; }
  // Looks up with find because operator[] would insert an entry. A name that was never recorded,
  // including a misspelt one, gives 0.
  int Count(const char* name) const {
    auto found = m_calls.find(name);
    return found == m_calls.end() ? 0 : found->second;
  }
  int Total() const {
    int n = 0;
    for (const auto& call : m_calls) n += call.second;
    return n;
  }
  std::map<std::string, int> m_calls;
};

// Holds plain pointers that it does not delete, so the objects must outlive their use here. A null
// mouse or keyboard target falls back to the one CWidget provides.
class CTestCustom : public CCustomWidget {
 public:
  explicit CTestCustom(Vexa::Graphics::I2DGraphics* graphics = nullptr, bool doubleClicks = false)
      : CCustomWidget(doubleClicks), m_pGraphics(graphics) {}
  Vexa::Graphics::I2DGraphics* GetDrawer() const override { return m_pGraphics; }
  IMouseTarget& GetMouseTarget() override { return m_pMouse ? *m_pMouse : CWidget::GetMouseTarget(); }
  IKeyboardTarget& GetKeyboardTarget() override { return m_pKeys ? *m_pKeys : CWidget::GetKeyboardTarget(); }
  // Sets position and size before creating the window, and returns whether the creation succeeded.
  bool Place(IWidget& parent, const C2DRectangle& area) {
    SetPosition(C2DPoint(area.x, area.y));
    SetSize(C2DSize(area.width, area.height));
    return CreateInWidget(parent);
  }
  Vexa::Graphics::I2DGraphics* m_pGraphics;
  IMouseTarget* m_pMouse = nullptr;
  IKeyboardTarget* m_pKeys = nullptr;
};

// The corner of a child window in its parent's client area.
inline C2DPoint PositionInParent(HWND window) {
  RECT r;
  // GetWindowRect answers in screen coordinates, hence the conversion through the parent.
  GetWindowRect(window, &r);
  POINT p = {r.left, r.top};
  ScreenToClient(GetParent(window), &p);
  return C2DPoint(p.x, p.y);
}

inline uint32_t PixelOf(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  // COLORREF keeps red in the low byte, so the channels are swapped into 0xRRGGBB: pure red,
  // 0x0000FF as a COLORREF, returns 0xFF0000.
  return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

}  // namespace VexaTest
