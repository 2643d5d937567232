#pragma once

#include "DataModel/Controls/ICurveViewer.h"
#include "DataModel/GUIWidgets/CCurvePlotGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Plots the parametric figure (x(t), y(t)) of two curve
// viewers (not owned, must outlive the graphics) for t from 0 to 1, as dots
// or as a polyline. Surfaces without pixel bits get it through a private
// buffer that starts as a copy of their background and is copied back.
// At most 65,536 points are drawn whatever the positions count; coordinates
// are clamped before conversion and a NaN point splits the line. GUI thread only.
class CXYCurvesGraphics : public CCurvePlotGraphics {
 public:
  // Fixed type: a skin's "graph_style" may write any int, which would be
  // out of range of a plain enumeration of two items. Anything but eCurve
  // draws dots.
  enum EGraphStyle : int { eDots = 0, eCurve = 1 };

  CXYCurvesGraphics(const Controls::ICurveViewer& xViewer, const Controls::ICurveViewer& yViewer);
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return true; }

  // Each setter invalidates only on a change (colour, pen style and
  // anti-aliasing: CCurvePlotGraphics).
  void SetGraphStyle(EGraphStyle style) { Change(m_graphStyle, style); }
  // Samples of t; 1 or less draws nothing.
  void SetPositionsCount(int count) { Change(m_positionsCount, count); }

  EGraphStyle GetGraphStyle() const { return m_graphStyle; }
  int GetPositionsCount() const { return m_positionsCount; }

  // (x viewer's Y zoom - 1) x width and (y viewer's Y zoom - 1) x height.
  float GetXExtraPixels() const { return ExtraPixels(m_xViewer->GetYConfigConst(), false); }
  float GetYExtraPixels() const { return ExtraPixels(m_yViewer->GetYConfigConst(), true); }

 private:
  CXYCurvesGraphics(const CXYCurvesGraphics&) = delete;
  CXYCurvesGraphics& operator=(const CXYCurvesGraphics&) = delete;
  void DrawFigure(Graphics::IDrawSurface& surface, int width, int height) const;

  const Controls::ICurveViewer* m_xViewer;
  const Controls::ICurveViewer* m_yViewer;
  EGraphStyle m_graphStyle;
  int m_positionsCount;
};

}  // namespace Vexa::DataModel::GUIWidgets
