#pragma once

#include <windows.h>

#include "Graphics/IPixelTarget.h"

namespace Vexa::Graphics {

// Windows only. The anti-aliased kernels' target on a device context, made for
// one drawing call: pixels are read with GetPixel, blended with BlendColor24
// and written with SetPixel, in logical coordinates (GDI applies the origin).
// The clip bounds are the clip box, read once at construction, inclusive:
// right and bottom minus one, at least 0. A context whose clip box cannot be
// read gives empty bounds, so nothing is drawn.
class CDCPixelTarget : public IPixelTarget {
 public:
  explicit CDCPixelTarget(HDC hdc);

  CClipBounds GetClipBounds() const override { return m_bounds; }
  // A COLORREF: red + green * 256 + blue * 65536.
  uint32_t ConvertColor(const CRGBColor& color) const override;
  void Plot(int x, int y, uint32_t color, uint8_t weight) override;
  void WriteSolid(int x, int y, uint32_t color) override;

 private:
  HDC m_hdc;
  CClipBounds m_bounds;
};

}  // namespace Vexa::Graphics
