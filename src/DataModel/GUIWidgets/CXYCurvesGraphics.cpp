/*
 * Evaluates two curves at the same values of t and plots each pair as a point of one figure. Draw
 * chooses the route: straight onto a surface with pixel bits, or through a buffer for others.
 * DrawFigure sets colour and pen and chooses float points for anti-aliasing or whole pixels
 * otherwise. DrawSampledRuns then collects the mapped points and hands them to DrawRun whenever a
 * NaN or the end closes a run.
 */
#include "DataModel/GUIWidgets/CXYCurvesGraphics.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "DataModel/Controls/CCoordinateClamp.h"
#include "DataModel/GUIWidgets/PointDrawing.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

using Controls::CCoordinateClamp;
using Core::C2DFloatPoint;
using Core::C2DPoint;

namespace {

template <class Point>
void DrawRun(Graphics::IDrawSurface& surface, const std::vector<Point>& points, bool curve) {
  const int count = static_cast<int>(points.size());
  if (count == 0) return;
  // A line needs two points, so in curve mode a single sample between two gaps is drawn as a point
  // and stays visible.
  if (curve && count >= 2)
    DrawPolylineOf(surface, points.data(), count);
  else
    DrawPointsOf(surface, points.data(), count);
}

// Samples both viewers at count positions t = 0, step, 2 step ... and draws
// the points toPoint makes of (x, y), each run between NaN samples by itself.
template <class Point, class ToPoint>
void DrawSampledRuns(Graphics::IDrawSurface& surface, const Controls::ICurveViewer& xViewer,
                     const Controls::ICurveViewer& yViewer, int count, float step, bool curve,
                     ToPoint toPoint) {
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(count));
  float t = 0.f;
  for (int i = 0; i < count; ++i, t += step) {
    const float x = xViewer.EvaluateNormalized(t, false);
    const float y = yViewer.EvaluateNormalized(t, false);
    // One NaN is enough to drop the pair. Of five samples with a NaN in the third, the first two
    // form one run and the last two another.
    if (CCoordinateClamp::IsNaN(x) || CCoordinateClamp::IsNaN(y)) {
      DrawRun(surface, points, curve);
      points.clear();
      continue;
    }
    points.push_back(toPoint(x, y));
  }
  // Draws the last run, which no NaN has closed; it is empty if the final sample was NaN.
  DrawRun(surface, points, curve);
}

}  // namespace

CXYCurvesGraphics::CXYCurvesGraphics(const Controls::ICurveViewer& xViewer,
                                     const Controls::ICurveViewer& yViewer)
    : CCurvePlotGraphics(xViewer, &yViewer),
      m_xViewer(&xViewer),
      m_yViewer(&yViewer),
      m_graphStyle(eDots),
      m_positionsCount(1024) {}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  Graphics::C2DSize size;
  Core::C2DRectangle area;
  if (!GetDrawArea(region, size, area)) return;
  if (HasPixelBits(surface)) {
    DrawFigure(surface, size.width, size.height);
    return;
  }
  if (m_positionsCount <= 1) return;  // nothing to copy back
  std::unique_ptr<Graphics::IDrawSurface> buffer = OpenBuffer(surface, size);
  if (!buffer) return;
  // The same corner serves as source and destination in both copies, so the area keeps its place
  // in the buffer and only the part to be redrawn is transferred.
  const C2DPoint corner(area.x, area.y);
  const Core::C2DSize extent(area.width, area.height);
  buffer->IntersectClip(area);
  buffer->CopySurface(surface, corner, corner, extent);
  DrawFigure(*buffer, size.width, size.height);
  // Releases the drawing surface before m_buffer becomes the source of the copy below.
  buffer.reset();
  surface.DrawBitmap(m_buffer, corner, corner, extent);
}

void CXYCurvesGraphics::DrawFigure(Graphics::IDrawSurface& surface, int width, int height) const {
  // A skin may ask for 2^31 positions: at most kMaxSamples points are drawn.
  const int count = std::min(m_positionsCount, CCoordinateClamp::kMaxSamples);
  if (count <= 1) return;
  surface.SaveState();
  surface.SetTransparentText(true);
  surface.SetColor(GetColor());
  surface.SetPenStyle(GetPenStyle());
  const bool curve = m_graphStyle == eCurve;
  // Spans are one less than the size so that a value of 1 falls on the last pixel: a width of 101
  // gives a span of 100.
  const float xSpan = static_cast<float>(width - 1);
  const float ySpan = static_cast<float>(height - 1);
  // The divisor is at least 1 after the check above. With 5 positions the step is 0.25, giving t =
  // 0, 0.25, 0.5, 0.75 and 1.
  const float step = 1.f / static_cast<float>(count - 1);
  try {
    if (IsAntiAlias()) {
      DrawSampledRuns<C2DFloatPoint>(
          surface, *m_xViewer, *m_yViewer, count, step, curve, [&](float x, float y) {
            return C2DFloatPoint(CCoordinateClamp::Clamp(x * xSpan, width),
                                 CCoordinateClamp::Clamp(ySpan - y * ySpan, height));
          });
    } else {
      // Adding 0.5 before truncating rounds to the nearest pixel, and y is flipped because rows
      // count downwards: with a height of 101, y = 0.25 gives Trunc(25.5) = 25 and so row 75.
      DrawSampledRuns<C2DPoint>(surface, *m_xViewer, *m_yViewer, count, step, curve, [&](float x, float y) {
        return C2DPoint(CCoordinateClamp::Trunc(x * xSpan + 0.5f, width),
                        height - 1 - CCoordinateClamp::Trunc(y * ySpan + 0.5f, height));
      });
    }
  } catch (const std::bad_alloc&) {
    // a failed allocation draws nothing more
  }
  // Also reached after a failed allocation, since the handler above ends it, so SaveState keeps
  // its partner.
  surface.RestoreState();
}

}  // namespace Vexa::DataModel::GUIWidgets
