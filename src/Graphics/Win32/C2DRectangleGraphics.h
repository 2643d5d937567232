#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Windows only. A rectangle outline of the whole area in a colour (white at first) and a
// pen style (solid at first); the gaps of a dashed pen stay unpainted.
// Transparent, never hit, and nothing drawn at 0 x 0.
class C2DRectangleGraphics : public C2DGraphicsBase {
 public:
  C2DRectangleGraphics() : m_color(255, 255, 255), m_penStyle(0) {}

  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint&) const override { return false; }
  bool IsTransparent() const override { return true; }

  void SetColor(const CRGBColor& color);
  // The pen styles of IDrawSurface::SetPenStyle.
  void SetPenStyle(int style);
  const CRGBColor& GetColor() const { return m_color; }
  int GetPenStyle() const { return m_penStyle; }

 private:
  CRGBColor m_color;
  int m_penStyle;
};

}  // namespace Vexa::Graphics
