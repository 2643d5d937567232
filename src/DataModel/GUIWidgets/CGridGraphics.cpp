/*
 * Draws a grid whose lines are spaced by two axis configurations and start from each parameter's
 * default. Draw builds the axis geometry afresh on each call, so a configuration change needs only
 * an invalidation and no cached lines can go stale. Normalized positions become pixels in SAxis;
 * DrawXLines and DrawYLines then walk outward from the origin in both directions until they leave
 * the area. Later lines cover earlier ones, so the drawing order decides which pen shows where
 * lines meet. Zoom and size changes are also passed on through a separate event for users of the
 * extra pixel counts.
 */
#include "DataModel/GUIWidgets/CGridGraphics.h"

#include <algorithm>

#include "DataModel/Controls/CCoordinateClamp.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

using Controls::CCoordinateClamp;
using Core::C2DPoint;

namespace {

// Main lines per direction at most: more positions than pixels only repeat
// columns, and a huge positions count or a default far outside the area must
// not keep the loop going (each step is also checked to move the position).
int MaxSteps(int size) { return 4 * size + 4; }

// The axis geometry: count c, step s, origin o, subdivision count n.
struct SAxis {
  float count = 0.f;
  float step = 0.f;
  float origin = 0.f;
  int subdivisions = 0;
  int size = 0;

  SAxis(const Controls::IParamViewerConfig& config, int length, int subdivisionCount) : size(length) {
    count = config.GetVisiblePositionsCount();
    // A count of -1 means one position per pixel: a length of 101 gives 101 positions and a step
    // of 0.01.
    if (count == -1.f) count = static_cast<float>(length);
    if (!(count > 0.f)) count = 0.f;  // NaN too
    // The positions include both ends of 0..1, so 5 of them lie 0.25 apart. Up to one position has
    // no spacing, and the test keeps the divisor above 0.
    step = count > 1.f ? 1.f / (count - 1.f) : 0.f;
    origin = config.GetNormalizedDefault(false);
    // More subdivisions than pixels only repeat lines.
    subdivisions = std::min(std::max(subdivisionCount, 0), std::max(length, 0));
  }
  // trunc(q * (size - 1) + 0.5), clamped before the conversion.
  int Pixel(float q) const { return CCoordinateClamp::Trunc(q * static_cast<float>(size - 1) + 0.5f, size); }
  // Distance in pixels of the k-th subdivision from its main line. With step 0.25, 4 subdivisions
  // and size 101, k = 1..4 gives 5, 10, 15 and 20.
  int Offset(int k) const {
    return CCoordinateClamp::Trunc(
        static_cast<float>(k) * step / static_cast<float>(subdivisions + 1) * static_cast<float>(size - 1) +
            0.5f,
        size);
  }
};

void VerticalLine(Graphics::IDrawSurface& surface, int column, int height) {
  // The end point is height, one past the last row, height - 1.
  surface.DrawLine(C2DPoint(column, 0), C2DPoint(column, height));
}

void HorizontalLine(Graphics::IDrawSurface& surface, int row, int width) {
  surface.DrawLine(C2DPoint(0, row), C2DPoint(width, row));
}

}  // namespace

CGridGraphics::CGridGraphics(const Controls::IParamViewerConfig& xConfig,
                             const Controls::IParamViewerConfig& yConfig)
    : m_xConfig(&xConfig),
      m_yConfig(&yConfig),
      m_xLines(true),
      m_yLines(true),
      m_linePen{Graphics::CRGBColor(), 0},
      m_originPen{Graphics::CRGBColor(), 0},
      m_subdivPen{Graphics::CRGBColor(), 0},
      m_xSubdivCount(0),
      m_ySubdivCount(0),
      m_extraPixelsCommand(this, &CGridGraphics::OnExtraPixelsChanged),
      m_invalidateCommand(this, &CGridGraphics::OnConfigChanged) {
  // Configuration changes repaint the grid, while zoom and size changes notify the listeners of
  // the extra pixels.
  m_xConfig->GetChangedEvent().AddListener(&m_invalidateCommand);
  m_yConfig->GetChangedEvent().AddListener(&m_invalidateCommand);
  GetSizeChangedEvent().AddListener(&m_extraPixelsCommand);
  m_xConfig->GetZoomChangedEvent().AddListener(&m_extraPixelsCommand);
  m_yConfig->GetZoomChangedEvent().AddListener(&m_extraPixelsCommand);
}

// The configurations outlive this object, so a listener left behind would have their events call a
// destroyed command.
CGridGraphics::~CGridGraphics() {
  m_yConfig->GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_xConfig->GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  GetSizeChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_yConfig->GetChangedEvent().RemoveListener(&m_invalidateCommand);
  m_xConfig->GetChangedEvent().RemoveListener(&m_invalidateCommand);
}

// Shared by the colour and style setters, each of which passes the pen's current value for the
// half it does not change.
void CGridGraphics::SetPen(SPen& pen, const Graphics::CRGBColor& color, int style) {
  if (pen.color == color && pen.style == style) return;
  pen.color = color;
  pen.style = style;
  Invalidate();
}

void CGridGraphics::SetColor(const Graphics::CRGBColor& color) { SetPen(m_linePen, color, m_linePen.style); }
void CGridGraphics::SetPenStyle(int style) { SetPen(m_linePen, m_linePen.color, style); }
void CGridGraphics::SetOriginColor(const Graphics::CRGBColor& color) {
  SetPen(m_originPen, color, m_originPen.style);
}
void CGridGraphics::SetOriginPenStyle(int style) { SetPen(m_originPen, m_originPen.color, style); }
void CGridGraphics::SetSubdivColor(const Graphics::CRGBColor& color) {
  SetPen(m_subdivPen, color, m_subdivPen.style);
}
void CGridGraphics::SetSubdivPenStyle(int style) { SetPen(m_subdivPen, m_subdivPen.color, style); }

// Stored as given, even when negative or huge; SAxis limits it to 0..size at drawing time.
void CGridGraphics::SetXSubdivCount(int count) {
  if (count == m_xSubdivCount) return;
  m_xSubdivCount = count;
  Invalidate();
}

void CGridGraphics::SetYSubdivCount(int count) {
  if (count == m_ySubdivCount) return;
  m_ySubdivCount = count;
  Invalidate();
}

void CGridGraphics::DisableXLines() {
  if (!m_xLines) return;
  m_xLines = false;
  Invalidate();
}

void CGridGraphics::DisableYLines() {
  if (!m_yLines) return;
  m_yLines = false;
  Invalidate();
}

float CGridGraphics::GetXExtraPixels() const {
  Graphics::C2DSize size;
  GetSize(size);
  // Pixels by which the zoomed width exceeds the widget: zoom 2.5 on a width of 200 gives 300, and
  // zoom 1 gives 0.
  return (m_xConfig->GetZoom() - 1.f) * static_cast<float>(size.width);
}

float CGridGraphics::GetYExtraPixels() const {
  Graphics::C2DSize size;
  GetSize(size);
  return (m_yConfig->GetZoom() - 1.f) * static_cast<float>(size.height);
}

void CGridGraphics::OnExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }

void CGridGraphics::OnConfigChanged() { Invalidate(); }

void CGridGraphics::Use(Graphics::IDrawSurface& surface, const SPen& pen) const {
  surface.SetColor(pen.color);
  surface.SetPenStyle(pen.style);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
  Graphics::C2DSize size;
  GetSize(size);
  // Returns before SaveState, so the save and restore calls stay paired.
  if (size.width <= 0 || size.height <= 0) return;
  surface.SaveState();
  surface.SetTransparentText(true);
  DrawXLines(surface, size.width, size.height);
  DrawYLines(surface, size.width, size.height);
  const SAxis x(*m_xConfig, size.width, m_xSubdivCount);
  // A single position is enough for the origin column, while the main lines need a count above 1.
  if (m_xLines && x.count > 0.f && !CCoordinateClamp::IsNaN(x.origin)) {
    Use(surface, m_originPen);  // last, over everything else
    VerticalLine(surface, x.Pixel(x.origin), size.height);
  }
  surface.RestoreState();
}

void CGridGraphics::DrawXLines(Graphics::IDrawSurface& surface, int width, int height) const {
  const SAxis x(*m_xConfig, width, m_xSubdivCount);
  if (!m_xLines || !(x.count > 1.f) || CCoordinateClamp::IsNaN(x.origin)) return;
  const int n = x.subdivisions;
  float q = x.origin + x.step;
  // With 5 positions, width 101 and origin 0.5, this draws columns 75 and 100; the next position,
  // 1.25, is past the edge and ends the loop.
  for (int i = 0; x.Pixel(q) < width && i < MaxSteps(width); ++i) {
    const int column = x.Pixel(q);
    Use(surface, m_subdivPen);
    // Subdivisions go back toward the origin and are drawn first, so the main line stays on top
    // where they share a column.
    for (int k = 1; k <= n; ++k) VerticalLine(surface, column - x.Offset(k), height);
    Use(surface, m_linePen);
    VerticalLine(surface, column, height);
    const float next = q + x.step;
    // A step too small to change q, or 0 from an infinite count, would draw the same column again
    // and again.
    if (!(next > q)) break;
    q = next;
  }
  Use(surface, m_subdivPen);
  // q is now the first position outside, but part of its interval may still show. With origin 0.6
  // in the same grid q is at column 110: of 105, 100, 95 and 90 only the first is dropped.
  for (int k = 1; k <= n; ++k)
    if (x.Pixel(q) - x.Offset(k) < width) VerticalLine(surface, x.Pixel(q) - x.Offset(k), height);

  // The same walk to the left, with the offsets added so that the subdivisions again lie on the
  // origin's side of each main line.
  q = x.origin - x.step;
  for (int i = 0; x.Pixel(q) >= 0 && i < MaxSteps(width); ++i) {
    const int column = x.Pixel(q);
    Use(surface, m_subdivPen);
    for (int k = 1; k <= n; ++k) VerticalLine(surface, column + x.Offset(k), height);
    Use(surface, m_linePen);
    VerticalLine(surface, column, height);
    const float next = q - x.step;
    if (!(next < q)) break;
    q = next;
  }
  Use(surface, m_subdivPen);
  for (int k = 1; k <= n; ++k)
    if (x.Pixel(q) + x.Offset(k) >= 0) VerticalLine(surface, x.Pixel(q) + x.Offset(k), height);
}

void CGridGraphics::DrawYLines(Graphics::IDrawSurface& surface, int width, int height) const {
  const SAxis y(*m_yConfig, height, m_ySubdivCount);
  if (!m_yLines || !(y.count > 1.f) || CCoordinateClamp::IsNaN(y.origin)) return;
  const int n = y.subdivisions;
  // Turns the axis over so that 0 is the bottom row: at height 101, 0.75 is pixel 75 and row 25.
  auto row = [&](float q) { return height - 1 - y.Pixel(q); };
  Use(surface, m_originPen);
  // Drawn before the other Y lines, so a main or subdivision line that rounds to the same row
  // covers it.
  HorizontalLine(surface, row(y.origin), width);

  float q = y.origin + y.step;
  for (int i = 0; row(q) >= 0 && i < MaxSteps(height); ++i) {
    Use(surface, m_subdivPen);
    // Upward steps lower the row number, so adding the offset leads back to the origin. Between
    // rows 25 and 50, 4 subdivisions fall on 30, 35, 40 and 45.
    for (int k = 1; k <= n; ++k) HorizontalLine(surface, row(q) + y.Offset(k), width);
    Use(surface, m_linePen);
    HorizontalLine(surface, row(q), width);
    const float next = q + y.step;
    if (!(next > q)) break;
    q = next;
  }
  Use(surface, m_subdivPen);
  for (int k = 1; k <= n; ++k)
    if (row(q) + y.Offset(k) >= 0) HorizontalLine(surface, row(q) + y.Offset(k), width);

  q = y.origin - y.step;
  for (int i = 0; row(q) < height && i < MaxSteps(height); ++i) {
    Use(surface, m_subdivPen);
    for (int k = 1; k <= n; ++k) HorizontalLine(surface, row(q) - y.Offset(k), width);
    Use(surface, m_linePen);
    HorizontalLine(surface, row(q), width);
    const float next = q - y.step;
    if (!(next < q)) break;
    q = next;
  }
  Use(surface, m_subdivPen);
  // Closes the partial interval at the bottom edge, as the loop above did at the top.
  for (int k = 1; k <= n; ++k)
    if (row(q) - y.Offset(k) < height) HorizontalLine(surface, row(q) - y.Offset(k), width);
}

}  // namespace Vexa::DataModel::GUIWidgets
