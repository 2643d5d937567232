#pragma once

#include <cstdint>

#include "Core/C2DFloatPoint.h"
#include "Graphics/IPixelTarget.h"

namespace Vexa::Graphics {

// The context of one anti-aliased call, built on the stack: the target, the
// colour in its pixel format, the opacity the coverage weights are scaled by
// (always 255 here) and the clip bounds, read from the target once.
struct CPlotContext {
  CPlotContext(IPixelTarget& pixelTarget, const CRGBColor& penColor)
      : target(pixelTarget),
        color(pixelTarget.ConvertColor(penColor)),
        alpha(255),
        bounds(pixelTarget.GetClipBounds()) {}

  IPixelTarget& target;
  uint32_t color;
  uint8_t alpha;
  CClipBounds bounds;
};

// Cohen-Sutherland clipping of a segment against inclusive bounds, in float.
// Outcode bits: 1 below the bottom, else 2 above the top; plus 4 right of the
// right edge, else 8 left of the left edge; edges are taken in the order 1, 2,
// 4, 8. Returns false (points unspecified) when nothing of the segment is
// inside, when a coordinate is NaN or infinite, or when a moved coordinate
// overflows.
bool ClipSegment(const CClipBounds& bounds, float& x1, float& y1, float& x2, float& y2);

// Wu's anti-aliased line from one point to the other, clipped to the context's
// bounds; nothing for a segment outside them or with a non-finite coordinate.
void DrawAntiAliasedLine(const CPlotContext& context, const Core::C2DFloatPoint& from,
                         const Core::C2DFloatPoint& to);
// One line per pair of neighbours, first to last; nothing below two points.
void DrawAntiAliasedPolyline(const CPlotContext& context, const Core::C2DFloatPoint* points, int count);

// The four-pixel sub-pixel point: (ix, iy), (ix + 1, iy), (ix, iy + 1) and
// (ix + 1, iy + 1) get alpha * fx * fy, alpha * (1 - fx) * fy, alpha * fx * (1 - fy)
// and alpha * (1 - fx) * (1 - fy), each plotted only strictly inside the bounds
// (even with weight 0). Nothing for a non-finite coordinate.
void DrawAntiAliasedPoint(const CPlotContext& context, const Core::C2DFloatPoint& point);
void DrawAntiAliasedPoints(const CPlotContext& context, const Core::C2DFloatPoint* points, int count);

}  // namespace Vexa::Graphics
