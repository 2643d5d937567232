#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Windows only. A solid colour over the area to repaint (widget and window
// backgrounds). Opaque; its hit test answers the hit flag for every point.
class CColorDrawer : public C2DGraphicsBase {
 public:
  CColorDrawer(const CRGBColor& color, bool hitFlag) : m_color(color), m_hit(hitFlag) {}

  // Fills the region's bounding box, or the whole area without a region.
  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return m_hit; }
  bool IsTransparent() const override { return false; }

  void SetColor(const CRGBColor& color);
  const CRGBColor& GetColor() const { return m_color; }

 private:
  CRGBColor m_color;
  bool m_hit;
};

}  // namespace Vexa::Graphics
