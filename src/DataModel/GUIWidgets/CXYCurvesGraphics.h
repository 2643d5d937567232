#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Controls/ICurveViewer.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. Plots the parametric figure (x(t), y(t)) of two curve
// viewers (not owned, must outlive the graphics) for t from 0 to 1, as dots
// or as a polyline. Surfaces without pixel bits get it through a private
// buffer that starts as a copy of their background and is copied back.
// At most 65,536 points are drawn whatever the positions count; coordinates
// are clamped before conversion and a NaN point splits the line. GUI thread only.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase {
 public:
  enum EGraphStyle { eDots = 0, eCurve = 1 };

  CXYCurvesGraphics(const Controls::ICurveViewer& xViewer, const Controls::ICurveViewer& yViewer);
  ~CXYCurvesGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return true; }
  bool IsTransparent() const override { return true; }

  // Each setter invalidates only on a change.
  void SetColor(const Graphics::CRGBColor& color);
  void SetPenStyle(int style);
  void SetGraphStyle(EGraphStyle style);
  void SetAntiAlias(bool antiAlias);
  // Samples of t; 1 or less draws nothing.
  void SetPositionsCount(int count);

  EGraphStyle GetGraphStyle() const { return m_graphStyle; }
  bool IsAntiAlias() const { return m_antiAlias; }
  int GetPositionsCount() const { return m_positionsCount; }

  // (x viewer's Y zoom - 1) x width and (y viewer's Y zoom - 1) x height.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChangedEvent; }

 private:
  CXYCurvesGraphics(const CXYCurvesGraphics&) = delete;
  CXYCurvesGraphics& operator=(const CXYCurvesGraphics&) = delete;
  void DrawFigure(Graphics::IDrawSurface& surface, int width, int height) const;
  void OnExtraPixelsChanged();
  void OnViewerChanged();

  const Controls::ICurveViewer* m_xViewer;
  const Controls::ICurveViewer* m_yViewer;
  Graphics::CRGBColor m_color;
  int m_penStyle;
  EGraphStyle m_graphStyle;
  mutable Core::CEventProvider m_extraPixelsChangedEvent;
  bool m_antiAlias;
  int m_positionsCount;
  Graphics::CDIBBitmap m_buffer;
  Core::TCommand<CXYCurvesGraphics> m_extraPixelsCommand;
  Core::TCommand<CXYCurvesGraphics> m_invalidateCommand;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
