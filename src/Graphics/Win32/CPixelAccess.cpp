/*
 * Reads and writes single pixels through GDI, converting between COLORREF and CRGBColor, on a
 * given context or on that of a surface made for a bitmap.
 */
#include "Graphics/Win32/CPixelAccess.h"

#include "Graphics/Win32/IBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::Graphics {

CRGBColor CPixelAccess::GetPixel(const Core::C2DPoint& p) const {
  const COLORREF c = ::GetPixel(m_hdc, p.x, p.y);
  return CRGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

void CPixelAccess::SetPixel(const Core::C2DPoint& p, const CRGBColor& color) {
  ::SetPixel(m_hdc, p.x, p.y, RGB(color.red, color.green, color.blue));
}

}  // namespace Vexa::Graphics

CSysBitmapPixelAccess::CSysBitmapPixelAccess(Vexa::Graphics::IBitmap& bitmap)
    : CPixelAccess(nullptr), m_surface(bitmap.CreateDrawSurface(nullptr)) {
  // The base is built before m_surface exists, so the context can only be filled in here; it stays
  // null when the bitmap makes no surface.
  if (m_surface) m_hdc = m_surface->GetNativeHandle();
}

CSysBitmapPixelAccess::~CSysBitmapPixelAccess() { delete m_surface; }
