#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Draws the lines of an X and a Y configuration (not owned,
// must outlive the graphics): one main line per visible position, computed
// outward from each parameter's default, optional subdivision lines between
// them, and the origin lines (Y first, X last over everything). The curve
// viewer's orientation is ignored: X positions are columns, Y positions rows.
// Line counts are bounded by the size, so any positions count is safe.
// GUI thread only.
class CGridGraphics : public Graphics::C2DGraphicsBase {
 public:
  CGridGraphics(const Controls::IParamViewerConfig& xConfig, const Controls::IParamViewerConfig& yConfig);
  ~CGridGraphics() override;

  // The region is not used; the lines cover the whole size.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return true; }
  bool IsTransparent() const override { return true; }

  // Each setter invalidates only on a change.
  void SetColor(const Graphics::CRGBColor& color);
  void SetPenStyle(int style);
  void SetOriginColor(const Graphics::CRGBColor& color);
  void SetOriginPenStyle(int style);
  void SetSubdivColor(const Graphics::CRGBColor& color);
  void SetSubdivPenStyle(int style);
  void SetXSubdivCount(int count);
  void SetYSubdivCount(int count);
  void DisableXLines();
  void DisableYLines();

  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  // Fired when a zoom or the size changed.
  Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChangedEvent; }

 private:
  CGridGraphics(const CGridGraphics&) = delete;
  CGridGraphics& operator=(const CGridGraphics&) = delete;

  struct SPen {
    Graphics::CRGBColor color;
    int style;
  };
  void Use(Graphics::IDrawSurface& surface, const SPen& pen) const;
  void DrawXLines(Graphics::IDrawSurface& surface, int width, int height) const;
  void DrawYLines(Graphics::IDrawSurface& surface, int width, int height) const;
  void SetPen(SPen& pen, const Graphics::CRGBColor& color, int style);
  void OnExtraPixelsChanged();
  void OnConfigChanged();

  const Controls::IParamViewerConfig* m_xConfig;
  const Controls::IParamViewerConfig* m_yConfig;
  bool m_xLines;
  bool m_yLines;
  SPen m_linePen;
  SPen m_originPen;
  SPen m_subdivPen;
  mutable Core::CEventProvider m_extraPixelsChangedEvent;
  int m_xSubdivCount;
  int m_ySubdivCount;
  Core::TCommand<CGridGraphics> m_extraPixelsCommand;
  Core::TCommand<CGridGraphics> m_invalidateCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
