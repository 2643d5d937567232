/*
 * Fills one box through the surface's background colour, which stays changed afterwards; setting
 * an equal colour returns early, so Invalidate runs only for a real change.
 */
#include "Graphics/Win32/CColorDrawer.h"

#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::Graphics {

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
  C2DSize size;
  GetSize(size);
  const Core::C2DRectangle box =
      region ? region->GetBoundingBox() : Core::C2DRectangle(0, 0, size.width, size.height);
  surface.SetBackgroundColor(m_color);
  surface.FillRectangle(box);
}

void CColorDrawer::SetColor(const CRGBColor& color) {
  if (color == m_color) return;
  m_color = color;
  Invalidate();
}

}  // namespace Vexa::Graphics
