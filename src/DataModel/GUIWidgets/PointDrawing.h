#pragma once

#include "Core/C2DFloatPoint.h"
#include "Core/C2DPoint.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The surface's drawing calls chosen by the point type, for
// graphs that build their points as either: float points draw anti-aliased,
// integer points on whole pixels.
inline void DrawPolylineOf(Graphics::IDrawSurface& surface, const Core::C2DFloatPoint* points, int count) {
  surface.DrawAntiAliasedPolyline(points, count);
}
inline void DrawPolylineOf(Graphics::IDrawSurface& surface, const Core::C2DPoint* points, int count) {
  surface.DrawPolyline(points, count);
}
inline void DrawPointOf(Graphics::IDrawSurface& surface, const Core::C2DFloatPoint& point) {
  surface.DrawAntiAliasedPoint(point);
}
inline void DrawPointOf(Graphics::IDrawSurface& surface, const Core::C2DPoint& point) {
  surface.DrawPoint(point);
}
inline void DrawPointsOf(Graphics::IDrawSurface& surface, const Core::C2DFloatPoint* points, int count) {
  surface.DrawAntiAliasedPoints(points, count);
}
inline void DrawPointsOf(Graphics::IDrawSurface& surface, const Core::C2DPoint* points, int count) {
  surface.DrawPoints(points, count);
}

}  // namespace Vexa::DataModel::GUIWidgets
