#pragma once

#include <windows.h>

#include "Graphics/IRGBPixelAccess.h"

namespace Vexa::Graphics {

class IBitmap;
class IDrawSurface;

// Windows only. Pixel access through GetPixel/SetPixel on a device context
// (not owned), for bitmap depths without a direct memory format.
class CPixelAccess : public IRGBPixelAccess {
 public:
  explicit CPixelAccess(HDC hdc) : m_hdc(hdc) {}
  CRGBColor GetPixel(const Core::C2DPoint& point) const override;
  void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) override;

 protected:
  HDC m_hdc;
};

}  // namespace Vexa::Graphics

// A pixel access over a surface it makes on the bitmap and deletes with itself.
class CSysBitmapPixelAccess : public Vexa::Graphics::CPixelAccess {
 public:
  explicit CSysBitmapPixelAccess(Vexa::Graphics::IBitmap& bitmap);
  ~CSysBitmapPixelAccess() override;
  CSysBitmapPixelAccess(const CSysBitmapPixelAccess&) = delete;
  CSysBitmapPixelAccess& operator=(const CSysBitmapPixelAccess&) = delete;

 private:
  Vexa::Graphics::IDrawSurface* m_surface;
};
