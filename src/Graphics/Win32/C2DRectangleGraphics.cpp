/*
 * Draws an outline over the object's current size, and calls Invalidate only when a setter really
 * changes the colour or pen style.
 */
#include "Graphics/Win32/C2DRectangleGraphics.h"

#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::Graphics {

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion*) {
  C2DSize size;
  GetSize(size);
  // Both sides must be 0 to skip drawing; 10 x 0 still reaches DrawRectangle.
  if (size.width == 0 && size.height == 0) return;
  surface.SetTransparentText(true);
  surface.SetColor(m_color);
  surface.SetPenStyle(m_penStyle);
  surface.DrawRectangle(Core::C2DRectangle(0, 0, size.width, size.height));
}

void C2DRectangleGraphics::SetColor(const CRGBColor& color) {
  if (color == m_color) return;
  m_color = color;
  Invalidate();
}

void C2DRectangleGraphics::SetPenStyle(int style) {
  if (style == m_penStyle) return;
  m_penStyle = style;
  Invalidate();
}

}  // namespace Vexa::Graphics
