/*
 * Reads, blends and writes single pixels through GDI calls on a context it does not own. Plot
 * needs the colour already underneath, while WriteSolid overwrites without reading.
 */
#include "Graphics/Win32/CDCPixelTarget.h"

#include <algorithm>

#include "Graphics/ColorBlending.h"

namespace Vexa::Graphics {

CDCPixelTarget::CDCPixelTarget(HDC hdc) : m_hdc(hdc), m_bounds{0.0f, 0.0f, -1.0f, -1.0f} {
  RECT box;
  if (GetClipBox(hdc, &box) == ERROR) return;
  // GDI's right and bottom edges are exclusive: a clip box from 10 to 110 gives bounds 10 to 109.
  // The bounds are set only after a successful read.
  m_bounds = CClipBounds{static_cast<float>(box.left), static_cast<float>(box.top),
                         static_cast<float>(std::max<LONG>(box.right - 1, 0)),
                         static_cast<float>(std::max<LONG>(box.bottom - 1, 0))};
}

uint32_t CDCPixelTarget::ConvertColor(const CRGBColor& color) const {
  return RGB(color.red, color.green, color.blue);
}

void CDCPixelTarget::Plot(int x, int y, uint32_t color, uint8_t weight) {
  const COLORREF d = GetPixel(m_hdc, x, y);
  // Outside the clip region there is nothing to blend with, and SetPixel
  // would be clipped anyway.
  if (d == CLR_INVALID) return;
  SetPixel(m_hdc, x, y,
           static_cast<COLORREF>(BlendColor24(static_cast<int>(color), static_cast<int>(d), weight)));
}

void CDCPixelTarget::WriteSolid(int x, int y, uint32_t color) { SetPixel(m_hdc, x, y, color); }

}  // namespace Vexa::Graphics
