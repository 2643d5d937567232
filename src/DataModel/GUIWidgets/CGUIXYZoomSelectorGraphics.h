#pragma once

#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/Win32/C2DRectangleGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The zoom selector's rubber band: an outline of the selection
// in the selection colour (white unless set), nothing while the selection is
// 0 x 0. Hit everywhere, transparent. Moving or resizing the selection
// invalidates the old rectangle, then the new one. GUI thread only.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase {
 public:
  CGUIXYZoomSelectorGraphics();
  ~CGUIXYZoomSelectorGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return true; }
  bool IsTransparent() const override { return true; }

  // {x, y, width, height} in widget pixels.
  void SetSelection(const Core::C2DRectangle& selection);
  Core::C2DRectangle GetSelection() const;
  void SetSelectionColor(const Graphics::CRGBColor& color) { m_rectangle.SetColor(color); }
  const Graphics::CRGBColor& GetSelectionColor() const { return m_rectangle.GetColor(); }

 private:
  Graphics::C2DRectangleGraphics m_rectangle;
  // Passes the rectangle's own invalidations on unchanged.
  CInvalidateRelay m_relay;
  Core::C2DPoint m_position;
};

}  // namespace Vexa::DataModel::GUIWidgets
