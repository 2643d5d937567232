#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace VexaTest {

// A DIB bitmap with a surface on it; pixels are read back after GdiFlush,
// (x, y) counted from the top.
struct CDibCanvas {
  CDibCanvas(int bits, int w, int h)
      : bitmap(bits, Vexa::Core::C2DSize(w, h)),
        width(w),
        height(h),
        surface(bitmap.CreateDrawSurface(nullptr)) {}
  uint32_t Pixel32(int x, int y) {
    GdiFlush();
    return static_cast<const uint32_t*>(bitmap.GetBitsConst())[(height - 1 - y) * width + x];
  }
  uint32_t* Words() {
    GdiFlush();
    return static_cast<uint32_t*>(bitmap.GetBits());
  }
  void Fill32(uint32_t value) {
    uint32_t* w = Words();
    for (int i = 0; i < width * height; ++i) w[i] = value;
  }

  Vexa::Graphics::CDIBBitmap bitmap;
  int width, height;
  std::unique_ptr<Vexa::Graphics::IDrawSurface> surface;
};

}  // namespace VexaTest
