#pragma once

#include "Core/C2DPoint.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Reads and writes single pixels of a bitmap, y counted from the top. Made by
// IBitmap::CreatePixelAccess, owned by the caller and destroyed before the
// bitmap. Points are not tested: callers stay inside the bitmap.
class IRGBPixelAccess {
 public:
  virtual Graphics::CRGBColor GetPixel(const Core::C2DPoint& point) const = 0;
  virtual void SetPixel(const Core::C2DPoint& point, const Graphics::CRGBColor& color) = 0;
  virtual ~IRGBPixelAccess() = default;
};

}  // namespace Vexa::Graphics
