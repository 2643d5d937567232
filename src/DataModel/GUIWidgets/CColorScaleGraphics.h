#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/IParamViewerConfig.h"
#include "DataModel/GUIWidgets/CHSVColorEnds.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa::DataModel::GUIWidgets {

// The legend of a colour map: a gradient along one axis of a configuration,
// low end on the left (horizontal) or at the bottom (vertical), each position
// coloured by the fraction of the value range its value covers, clamped to
// 0..1 (a zoomed-out or offset scale shows the end colours beyond the range).
// One sample per pixel, or per visible position of a discrete axis (at most
// 4096), in a 1-pixel strip that is stretched over the area. GUI thread only;
// the configuration is not owned and must outlive the graphics. Opaque.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase {
 public:
  explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
  ~CColorScaleGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override;

  // Store and invalidate.
  void SetLowColor(const Graphics::CRGBColor& color);
  void SetHighColor(const Graphics::CRGBColor& color);
  // Invalidates when it changes.
  void SetVertical(bool vertical);
  bool IsVertical() const { return m_vertical; }

 private:
  void OnConfigChanged();

  Core::TCommand<CColorScaleGraphics> m_invalidateCommand;
  bool m_vertical = false;
  Controls::IParamViewerConfig& m_config;
  CHSVColorEnds m_colors;
  Graphics::CDIBBitmap m_bitmap;
};

}  // namespace Vexa::DataModel::GUIWidgets
