/*
 * Draws one curve as a line or as bars rising from the Y default, and tests whether a point hits
 * it. Draw paints straight onto a surface with pixel bits and otherwise into a buffer that is
 * blended afterwards; DrawSamples does the work in both cases. SampleSteps sets the number and
 * spacing of the samples in pixels, Evaluate turns a pixel position into a curve value, and the
 * lambdas in DrawSamples turn values into surface coordinates for either orientation. A NaN sample
 * splits the line or leaves out its bar.
 */
#include "DataModel/GUIWidgets/CCurveGraphics.h"

#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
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

// Collects the points of one line and draws each stretch between NaN samples
// as a polyline of its own (a lone point as a point).
template <class Point>
class TRunDrawer {
 public:
  TRunDrawer(Graphics::IDrawSurface& surface, std::vector<Point>& points)
      : m_surface(surface), m_points(points) {
    // The vector belongs to the caller and must outlive the drawer. Clearing keeps its capacity,
    // so one reserve serves all the runs of a line.
    m_points.clear();
  }
  void Add(const Point& point) { m_points.push_back(point); }
  void Break() {
    // With nothing collected this draws nothing, so NaN samples in a row do no harm. The samples
    // 1, 2, NaN, NaN, 5 give a polyline of two points, then nothing, then a single point at the
    // closing call.
    const int count = static_cast<int>(m_points.size());
    if (count >= 2) DrawPolylineOf(m_surface, m_points.data(), count);
    if (count == 1) DrawPointOf(m_surface, m_points[0]);
    m_points.clear();
  }
  bool Empty() const { return m_points.empty(); }
  // Requires a collected point: back() on an empty vector is undefined, so callers check Empty()
  // first.
  const Point& Last() const { return m_points.back(); }

 private:
  Graphics::IDrawSurface& m_surface;
  std::vector<Point>& m_points;
};

// The bounded sample count and step of an axis of length pixels; n 0 draws nothing.
void SampleSteps(const Controls::IParamViewerConfig& config, int length, float rate, int& n, float& step) {
  n = 0;
  step = 0.f;
  const float visible = config.GetVisiblePositionsCount();
  if (CCoordinateClamp::IsNaN(visible)) return;
  // The continuous marker -1 is matched as a range down to, but not including, -2; other values
  // are treated as a count of positions.
  if (visible <= -1.f && visible > -2.f) {  // continuous
    n = CCoordinateClamp::ContinuousSampleCount(length, rate);
    // A rate above the per-pixel bound samples at the bound, still across the whole axis.
    if (n > 0) step = 1.f / std::fmin(rate, static_cast<float>(CCoordinateClamp::kMaxSamplesPerPixel));
    return;
  }
  n = CCoordinateClamp::SaturatedCount(visible, CCoordinateClamp::kMaxSamples);
  // Spreads the positions from the first pixel to the last: n = 5 on 201 pixels puts them 200 / 4
  // = 50 pixels apart. Below two positions the step stays 0 and DrawSamples draws nothing.
  if (n > 1) step = static_cast<float>(length - 1) / static_cast<float>(n - 1);
}

}  // namespace

CCurveGraphics::CCurveGraphics(const Controls::ICurveViewer& viewer)
    : CCurvePlotGraphics(viewer, nullptr), m_viewer(&viewer), m_bargraph(0), m_sampleRate(1.f) {}

void CCurveGraphics::SetSampleRate(float rate) {
  // NaN never equals itself: store it once, do not invalidate on every repeat.
  if (rate == m_sampleRate || (CCoordinateClamp::IsNaN(rate) && CCoordinateClamp::IsNaN(m_sampleRate)))
    return;
  m_sampleRate = rate;
  Invalidate();
}

// Takes a position in pixels, not a normalized one: 50 on an axis of 201 pixels is evaluated at
// 0.25.
float CCurveGraphics::Evaluate(float position, int length) const {
  // A one-pixel axis has no span to divide by: its only sample is at 0.
  const float x = length > 1 ? position / static_cast<float>(length - 1) : 0.f;
  return m_viewer->EvaluateNormalized(x, false);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  Graphics::C2DSize size;
  Core::C2DRectangle area;
  if (!GetDrawArea(region, size, area)) return;
  if (HasPixelBits(surface)) {
    DrawSamples(surface, size.width, size.height);
    return;
  }
  std::unique_ptr<Graphics::IDrawSurface> buffer = OpenBuffer(surface, size);
  if (!buffer) return;
  buffer->SaveState();
  buffer->IntersectClip(area);
  // The buffer is a member and may still hold an earlier drawing, which would be blended along
  // with the new one.
  m_buffer.Clear();
  const bool drawn = DrawSamples(*buffer, size.width, size.height);
  // RestoreState needs the buffer surface and so precedes the reset, which in turn lets go of that
  // surface before m_buffer is read for the blend.
  buffer->RestoreState();
  buffer.reset();
  if (drawn)
    surface.BlendBitmap(m_buffer, C2DPoint(area.x, area.y), C2DPoint(area.x, area.y),
                        Core::C2DSize(area.width, area.height), 255);
}

bool CCurveGraphics::DrawSamples(Graphics::IDrawSurface& surface, int width, int height) const {
  const bool vertical = m_viewer->IsVertical();
  const int length = vertical ? height : width;  // the X axis
  const int depth = vertical ? width : height;   // the Y axis
  int n = 0;
  float step = 0.f;
  SampleSteps(m_viewer->GetXConfigConst(), length, m_sampleRate, n, step);
  // The negated test also turns away a NaN step, for which step <= 0 would be false.
  if (!(step > 0.f) || n <= 1) return false;

  surface.SetTransparentText(true);
  surface.SetColor(GetColor());
  surface.SetPenStyle(GetPenStyle());

  const float lastPixel = static_cast<float>(length - 1);
  const float span = static_cast<float>(depth - 1);
  // Maps (position along X, normalized Y) to surface coordinates in the orientation.
  auto floatPoint = [&](float p, float y) {
    // Surface rows grow downwards, so a horizontal plot flips Y: with a depth of 101 the value
    // 0.25 lands on row 100 - 25 = 75, while a vertical plot puts it in column 25.
    const float across = CCoordinateClamp::Clamp(vertical ? y * span : span - y * span, depth);
    const float along = CCoordinateClamp::Clamp(p, length);
    return vertical ? C2DFloatPoint(across, along) : C2DFloatPoint(along, across);
  };
  auto intPoint = [&](float p, float y) {
    // Rounding comes before the flip, so a half goes towards the larger value in both
    // orientations: a scaled value of 25.5 at depth 101 becomes column 26 or row 74.
    const int rounded = CCoordinateClamp::Trunc(y * span + 0.5f, depth);
    const int across = vertical ? rounded : depth - 1 - rounded;
    const int along = CCoordinateClamp::Trunc(p + 0.5f, length);
    return vertical ? C2DPoint(across, along) : C2DPoint(along, across);
  };
  auto orient = [&](int along, int across) {
    return vertical ? C2DPoint(across, along) : C2DPoint(along, across);
  };
  auto orientF = [&](float along, float across) {
    return vertical ? C2DFloatPoint(across, along) : C2DFloatPoint(along, across);
  };

  try {
    if (!m_bargraph) {
      // The n samples as runs of the point type toPoint makes; a last sample
      // short of the axis's end is joined to the curve's value at 1 by join.
      auto drawRuns = [&](auto& points, auto toPoint, auto join) {
        using Point = typename std::decay_t<decltype(points)>::value_type;
        // With room for all n points the vector does not grow in the loop, and if this allocation
        // fails, it throws before anything is drawn.
        points.reserve(static_cast<size_t>(n));
        TRunDrawer<Point> line(surface, points);
        float p = 0.f;
        bool lastValid = false;
        float lastPosition = 0.f;
        for (int i = 0; i < n; ++i, p += step) {
          const float y = Evaluate(p, length);
          lastPosition = p;
          lastValid = !CCoordinateClamp::IsNaN(y);
          if (lastValid)
            line.Add(toPoint(p, y));
          else
            line.Break();
        }
        // Copied now because Break empties the vector and the join below still needs the point.
        const Point last = line.Empty() ? Point() : line.Last();
        line.Break();
        // With 67 samples 3 pixels apart on a 200-pixel axis the last one sits at 198, and the
        // join covers the way to 199. After a NaN last sample there is no point to join from, so
        // the gap stays.
        if (lastPixel > lastPosition && lastValid) {
          const float end = m_viewer->EvaluateNormalized(1.f, false);
          if (!CCoordinateClamp::IsNaN(end)) join(last, toPoint(lastPixel, end));
        }
      };
      if (IsAntiAlias()) {
        std::vector<C2DFloatPoint> points;
        drawRuns(points, floatPoint,
                 [&](const C2DFloatPoint& a, const C2DFloatPoint& b) { surface.DrawAntiAliasedLine(a, b); });
      } else {
        std::vector<C2DPoint> points;
        drawRuns(points, intPoint, [&](const C2DPoint& a, const C2DPoint& b) { surface.DrawLine(a, b); });
      }
      return true;
    }
  } catch (const std::bad_alloc&) {
    return false;  // a failed allocation draws nothing
  }

  const float base = m_viewer->GetYConfigConst().GetNormalizedDefault(false);
  // Without a valid default the bars have no foot to start from, so none are drawn.
  if (CCoordinateClamp::IsNaN(base)) return false;
  if (IsAntiAlias()) {
    const float b = CCoordinateClamp::Clamp(vertical ? base * span : span - base * span, depth);
    float p = 0.f;
    for (int i = 0; i < n; ++i, p += step) {
      const float y = Evaluate(p, length);
      // The loop header still adds the step, so the bars after a gap keep their places.
      if (CCoordinateClamp::IsNaN(y)) continue;
      const float along = CCoordinateClamp::Clamp(p, length);
      const float across = CCoordinateClamp::Clamp(vertical ? y * span : span - y * span, depth);
      // A bar shorter than a pixel, such as 60.4 against a foot of 60.0, becomes a point at the
      // value.
      if (std::fabs(across - b) >= 1.f)
        surface.DrawAntiAliasedLine(orientF(along, b), orientF(along, across));
      else
        surface.DrawAntiAliasedPoint(orientF(along, across));
    }
    return true;
  }
  const int rounded = CCoordinateClamp::Trunc(base * span + 0.5f, depth);
  const int b = vertical ? rounded : depth - 1 - rounded;
  float p = 0.f;
  // Horizontal bars run over the width (evaluated at the rounded column),
  // vertical ones over the n samples; a step lost in float rounding ends the loop.
  for (int i = 0; vertical ? i < n : p < static_cast<float>(width); ++i) {
    // The curve is read at the pixel the bar is drawn on, not at p itself: on 201 pixels p = 2.6
    // gives column 3, evaluated at 3 / 200 = 0.015.
    const int along = CCoordinateClamp::Trunc(p + 0.5f, length);
    const float y =
        m_viewer->EvaluateNormalized(length > 1 ? static_cast<float>(along) / lastPixel : 0.f, false);
    if (!CCoordinateClamp::IsNaN(y)) {
      const int r = CCoordinateClamp::Trunc(y * span + 0.5f, depth);
      const int across = vertical ? r : depth - 1 - r;
      if (across == b)
        surface.DrawPoint(orient(along, across));
      else
        surface.DrawLine(orient(along, b), orient(along, across));
    }
    const float next = p + step;
    // The horizontal loop is bounded by p and not by i, so it would never end if p stopped
    // growing.
    if (!(next > p)) break;
    p = next;
  }
  return true;
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point) const {
  Graphics::C2DSize size;
  GetSize(size);
  if (size.width < 1 || size.height < 1) return false;
  const float span = static_cast<float>(size.height - 1);
  const float y = Evaluate(static_cast<float>(point.x), size.width);
  if (CCoordinateClamp::IsNaN(y)) return false;
  const int c = CCoordinateClamp::Trunc((1.f - y) * span + 0.5f, size.height);
  // The line is hit within a band of four rows, two above c and one below it: c = 50 accepts 48 to
  // 51.
  if (!m_bargraph) return c - 2 <= point.y && point.y < c + 2;
  const float base = m_viewer->GetYConfigConst().GetNormalizedDefault(false);
  if (CCoordinateClamp::IsNaN(base)) return false;
  const int b = CCoordinateClamp::Trunc((1.f - base) * span + 0.5f, size.height);
  // Rows above the foot hit from the curve's row downwards, the others down to the curve's row.
  // With b = 80, c = 30 accepts rows 30 to 79 and c = 100 accepts rows 80 to 100.
  return point.y < b ? point.y >= c : point.y <= c;
}

}  // namespace Vexa::DataModel::GUIWidgets
