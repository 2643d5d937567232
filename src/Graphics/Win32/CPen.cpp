#include "Graphics/Win32/CPen.h"

#include <cstddef>

#include "Graphics/AntiAliasedDrawing.h"
#include "Graphics/Win32/CDCPixelTarget.h"

namespace Vexa::Graphics {

namespace {

// Polyline reads our points in place.
static_assert(sizeof(Core::C2DPoint) == sizeof(POINT) && offsetof(Core::C2DPoint, x) == offsetof(POINT, x) &&
                  offsetof(Core::C2DPoint, y) == offsetof(POINT, y),
              "C2DPoint must have the layout of POINT");

int KnownStyle(int style) { return style >= PS_DASH && style <= PS_DASHDOTDOT ? style : PS_SOLID; }

}  // namespace

void CPen::ReadSelectedPen(CRGBColor& color, int& style) {
  color = CRGBColor();
  style = PS_SOLID;
  HGDIOBJ pen = GetCurrentObject(m_hdc, OBJ_PEN);
  if (pen == nullptr) return;
  // A GDI pen never changes: the one read last need not be read again.
  if (pen != m_readPen) {
    LOGPEN logPen;
    if (GetObjectA(pen, sizeof(logPen), &logPen) == 0) return;
    m_readPen = pen;
    m_readColor =
        CRGBColor(GetRValue(logPen.lopnColor), GetGValue(logPen.lopnColor), GetBValue(logPen.lopnColor));
    m_readStyle = KnownStyle(static_cast<int>(logPen.lopnStyle));
  }
  color = m_readColor;
  style = m_readStyle;
}

CPen::CPen(HDC hdc) : m_current(nullptr), m_hdc(hdc), m_style(PS_SOLID) { ReadSelectedPen(m_color, m_style); }

CPen::~CPen() {
  while (!m_saved.empty()) PopPen();
  if (m_current != nullptr) PopPen();
}

void CPen::SetColor(const CRGBColor& color) {
  CRGBColor selected;
  int style;
  ReadSelectedPen(selected, style);
  if (selected == color) return;
  m_color = color;
  Recreate();
}

void CPen::SetStyle(int style) {
  style = KnownStyle(style);
  CRGBColor color;
  int selected;
  ReadSelectedPen(color, selected);
  if (selected == style) return;
  m_style = style;
  Recreate();
}

void CPen::Push() { m_saved.push_back(m_current); }

void CPen::Pop() {
  PopPen();
  // A colour set inside the saved state is undone for anti-aliased drawing
  // too, as RestoreDC undid it for GDI.
  ReadSelectedPen(m_color, m_style);
}

void CPen::PopPen() {
  if (m_saved.empty()) {
    DeletePen(m_current, nullptr);
    m_current = nullptr;
    return;
  }
  HPEN popped = m_saved.back();
  m_saved.pop_back();
  if (popped != m_current) DeletePen(m_current, popped);
  m_current = popped;
}

void CPen::Recreate() {
  // The top saved entry belongs to a saved state and must survive.
  HPEN obsolete = m_current;
  if (!m_saved.empty() && m_saved.back() == m_current) obsolete = nullptr;
  LOGPEN logPen = {static_cast<UINT>(m_style), {1, 0}, RGB(m_color.red, m_color.green, m_color.blue)};
  HPEN pen = CreatePenIndirect(&logPen);
  if (pen == nullptr) return;  // the old pen stays in use
  m_current = pen;
  SelectObject(m_hdc, pen);
  DeletePen(obsolete, pen);
}

void CPen::DeletePen(HPEN pen, HPEN replacement) {
  if (pen == nullptr) return;
  // GDI may refuse to delete a selected pen (Wine defers it until the pen is
  // deselected), so something else goes in first.
  if (GetCurrentObject(m_hdc, OBJ_PEN) == pen) {
    SelectObject(m_hdc,
                 replacement != nullptr ? static_cast<HGDIOBJ>(replacement) : GetStockObject(BLACK_PEN));
  }
  if (pen == m_readPen) m_readPen = nullptr;  // its handle may come back as another pen
  DeleteObject(pen);
}

void CPen::DrawAntiAliasedLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) {
  CDCPixelTarget target(m_hdc);
  Graphics::DrawAntiAliasedLine(CPlotContext(target, m_color), from, to);
}

void CPen::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) {
  MoveToEx(m_hdc, from.x, from.y, nullptr);
  LineTo(m_hdc, to.x, to.y);
}

void CPen::DrawAntiAliasedPolyline(const Core::C2DFloatPoint* points, int count) {
  CDCPixelTarget target(m_hdc);
  Graphics::DrawAntiAliasedPolyline(CPlotContext(target, m_color), points, count);
}

void CPen::DrawPolyline(const Core::C2DPoint* points, int count) {
  if (points == nullptr || count < 2) return;
  Polyline(m_hdc, reinterpret_cast<const POINT*>(points), count);
}

void CPen::DrawAntiAliasedPoint(const Core::C2DFloatPoint& point) {
  CDCPixelTarget target(m_hdc);
  Graphics::DrawAntiAliasedPoint(CPlotContext(target, m_color), point);
}

void CPen::DrawPoint(const Core::C2DPoint& point) {
  MoveToEx(m_hdc, point.x, point.y, nullptr);
  LineTo(m_hdc, point.x, point.y + 1);
}

void CPen::DrawAntiAliasedPoints(const Core::C2DFloatPoint* points, int count) {
  CDCPixelTarget target(m_hdc);
  Graphics::DrawAntiAliasedPoints(CPlotContext(target, m_color), points, count);
}

void CPen::DrawPoints(const Core::C2DPoint* points, int count) {
  if (points == nullptr) return;
  for (int i = 0; i < count; ++i) DrawPoint(points[i]);
}

void CPen::DrawRectangle(const Core::C2DRectangle& r) {
  HGDIOBJ previous = SelectObject(m_hdc, GetStockObject(NULL_BRUSH));
  Rectangle(m_hdc, r.x, r.y, r.x + r.width, r.y + r.height);
  if (previous != nullptr) SelectObject(m_hdc, previous);
}

}  // namespace Vexa::Graphics
