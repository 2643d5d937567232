#include "Graphics/AntiAliasedDrawing.h"

#include <cmath>
#include <utility>

namespace Vexa::Graphics {

namespace {

// Bounds are kept within +-2^30 so that every coordinate that passes clipping
// converts to int, and one step beyond it, without overflow.
const float kCoordinateLimit = 1073741824.0f;
const float kOneOver255 = 0.003921569f;

float Limit(float v) {
  return v < -kCoordinateLimit ? -kCoordinateLimit : (v > kCoordinateLimit ? kCoordinateLimit : v);
}

// NaN bounds count as empty.
bool SafeBounds(const CClipBounds& in, CClipBounds& out) {
  if (in.IsEmpty()) return false;
  out = CClipBounds{Limit(in.left), Limit(in.top), Limit(in.right), Limit(in.bottom)};
  return true;
}

bool IsFinite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

int Outcode(const CClipBounds& b, float x, float y) {
  int code = 0;
  if (y > b.bottom) {
    code |= 1;
  } else if (y < b.top) {
    code |= 2;
  }
  if (x > b.right) {
    code |= 4;
  } else if (x < b.left) {
    code |= 8;
  }
  return code;
}

double Frac(double v) { return v - static_cast<int>(v); }

// A single plot's weight: the Part's truncation inside 0..alpha; an end point
// just outside a pixel row (a fraction below 0 or above 1) is clamped instead
// of wrapping around a byte.
template <class T>
uint8_t ClampedWeight(T weight, uint8_t alpha) {
  if (!(weight > 0)) return 0;
  if (weight >= static_cast<T>(alpha)) return alpha;
  return static_cast<uint8_t>(static_cast<int>(weight));
}

// Plots in major/minor coordinates; a steep line exchanges them on screen.
class CLinePlotter {
 public:
  CLinePlotter(const CPlotContext& context, bool steep) : m_context(context), m_steep(steep) {}

  // An end-point plot: weight 0 writes nothing.
  void Single(int major, int minor, double coverage) {
    const uint8_t w = ClampedWeight(m_context.alpha * coverage, m_context.alpha);
    if (w != 0) Plot(major, minor, w);
  }

  // An interior pair: b on the next minor pixel, alpha - b on this one.
  void Pair(int major, int minor, int weight) {
    const uint8_t b = static_cast<uint8_t>(weight);
    if (b != 0) Plot(major, minor + 1, b);
    if (b != m_context.alpha) Plot(major, minor, static_cast<uint8_t>(m_context.alpha - b));
  }

  void Solid(int major, int minor) {
    if (m_steep) {
      m_context.target.WriteSolid(minor, major, m_context.color);
    } else {
      m_context.target.WriteSolid(major, minor, m_context.color);
    }
  }

 private:
  void Plot(int major, int minor, uint8_t w) {
    if (m_steep) {
      m_context.target.Plot(minor, major, m_context.color, w);
    } else {
      m_context.target.Plot(major, minor, m_context.color, w);
    }
  }

  const CPlotContext& m_context;
  const bool m_steep;
};

void DrawClippedLine(const CPlotContext& context, const CClipBounds& bounds, float x1, float y1, float x2,
                     float y2) {
  if (!ClipSegment(bounds, x1, y1, x2, y2)) return;
  float dx = x2 - x1;
  float dy = y2 - y1;
  const bool steep = std::fabs(dy) > std::fabs(dx);
  float minorBound = bounds.bottom;
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
    minorBound = bounds.right;
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  dx = x2 - x1;
  dy = y2 - y1;
  const double gradient = dx == 0.0f ? 0.0 : static_cast<double>(dy) / dx;
  CLinePlotter plotter(context, steep);

  const int xend = static_cast<int>(x1 + 0.5);
  const double yend = y1 + gradient * (xend - x1);
  const double xgap = 1.0 - Frac(x1 + 0.5);
  const int iy = static_cast<int>(yend);
  const double fy = yend - iy;
  plotter.Single(xend, iy, (1.0 - fy) * xgap);
  if (iy + 1 <= minorBound) plotter.Single(xend, iy + 1, fy * xgap);

  const int xend2 = static_cast<int>(x2 + 0.5);
  const double yend2 = y2 + gradient * (xend2 - x2);
  const double xgap2 = Frac(x2 + 0.5);
  const int iy2 = static_cast<int>(yend2);
  const double fy2 = yend2 - iy2;
  plotter.Single(xend2, iy2, (1.0 - fy2) * xgap2);
  if (iy2 + 1 <= minorBound) plotter.Single(xend2, iy2 + 1, fy2 * xgap2);

  if (std::fabs(dy) >= kOneOver255) {
    double intery = yend + gradient;
    for (int x = xend + 1; x < xend2; ++x) {
      const int minor = static_cast<int>(intery);
      plotter.Pair(x, minor, static_cast<int>(context.alpha * (intery - minor)));
      intery += gradient;
    }
    return;
  }
  const float v = y1;
  const int nearest = static_cast<int>(v + 0.5);
  if (std::fabs(v - nearest) < kOneOver255) {
    for (int x = xend + 1; x < xend2; ++x) plotter.Solid(x, nearest);
    return;
  }
  const int minor = static_cast<int>(v);
  const int weight = static_cast<int>(context.alpha * (v - minor));
  for (int x = xend + 1; x < xend2; ++x) plotter.Pair(x, minor, weight);
}

void DrawClippedPoint(const CPlotContext& context, const CClipBounds& b, float x, float y) {
  // Far outside, no pixel can lie strictly inside; this also keeps the
  // conversions below in range.
  if (!(x >= b.left - 2.0f && x <= b.right + 2.0f && y >= b.top - 2.0f && y <= b.bottom + 2.0f)) return;
  const int ix = static_cast<int>(x);
  const int iy = static_cast<int>(y);
  const float fx = x - ix;
  const float fy = y - iy;
  const float alpha = context.alpha;
  const struct {
    int px, py;
    float weight;
  } plots[4] = {{ix, iy, alpha * fx * fy},
                {ix + 1, iy, alpha * (1.0f - fx) * fy},
                {ix, iy + 1, alpha * fx * (1.0f - fy)},
                {ix + 1, iy + 1, alpha * (1.0f - fx) * (1.0f - fy)}};
  for (const auto& p : plots) {
    if (b.left < p.px && p.px < b.right && b.top < p.py && p.py < b.bottom) {
      context.target.Plot(p.px, p.py, context.color, ClampedWeight(p.weight, context.alpha));
    }
  }
}

}  // namespace

bool ClipSegment(const CClipBounds& bounds, float& x1, float& y1, float& x2, float& y2) {
  if (!IsFinite(x1, y1) || !IsFinite(x2, y2) || bounds.IsEmpty()) return false;
  int code1 = Outcode(bounds, x1, y1);
  int code2 = Outcode(bounds, x2, y2);
  // Each move puts one coordinate on an edge; rounding can at worst make a
  // corner case bounce between two edges, so the loop is bounded.
  for (int moves = 0; moves < 16; ++moves) {
    if ((code1 | code2) == 0) return true;
    if ((code1 & code2) != 0) return false;
    const int code = code1 != 0 ? code1 : code2;
    float x, y;
    if (code & 1) {
      x = x1 + (bounds.bottom - y1) * (x2 - x1) / (y2 - y1);
      y = bounds.bottom;
    } else if (code & 2) {
      x = x1 + (bounds.top - y1) * (x2 - x1) / (y2 - y1);
      y = bounds.top;
    } else if (code & 4) {
      x = bounds.right;
      y = y1 + (bounds.right - x1) * (y2 - y1) / (x2 - x1);
    } else {
      x = bounds.left;
      y = y1 + (bounds.left - x1) * (y2 - y1) / (x2 - x1);
    }
    // Differences of huge coordinates overflow to infinity; NaN would pass
    // every outcode test as inside.
    if (!IsFinite(x, y)) return false;
    if (code == code1) {
      x1 = x;
      y1 = y;
      code1 = Outcode(bounds, x1, y1);
    } else {
      x2 = x;
      y2 = y;
      code2 = Outcode(bounds, x2, y2);
    }
  }
  return false;
}

void DrawAntiAliasedLine(const CPlotContext& context, const Core::C2DFloatPoint& from,
                         const Core::C2DFloatPoint& to) {
  CClipBounds bounds;
  if (!SafeBounds(context.bounds, bounds)) return;
  DrawClippedLine(context, bounds, from.x, from.y, to.x, to.y);
}

void DrawAntiAliasedPolyline(const CPlotContext& context, const Core::C2DFloatPoint* points, int count) {
  CClipBounds bounds;
  if (points == nullptr || count < 2 || !SafeBounds(context.bounds, bounds)) return;
  for (int i = 1; i < count; ++i) {
    DrawClippedLine(context, bounds, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  }
}

void DrawAntiAliasedPoint(const CPlotContext& context, const Core::C2DFloatPoint& point) {
  CClipBounds bounds;
  if (!SafeBounds(context.bounds, bounds)) return;
  DrawClippedPoint(context, bounds, point.x, point.y);
}

void DrawAntiAliasedPoints(const CPlotContext& context, const Core::C2DFloatPoint* points, int count) {
  CClipBounds bounds;
  if (points == nullptr || count < 1 || !SafeBounds(context.bounds, bounds)) return;
  for (int i = 0; i < count; ++i) DrawClippedPoint(context, bounds, points[i].x, points[i].y);
}

}  // namespace Vexa::Graphics
