#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CImage.h"

namespace VexaTest {

// A 32-bit picture whose pixel (x, y), counted from the top, is pixel(x, y).
inline std::unique_ptr<Vexa::Graphics::ISharedImage> MakeImage(
    int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  Vexa::Graphics::CDIBBitmap bitmap(32, Vexa::Core::C2DSize(w, h));
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  for (int y = 0; bits && y < h; ++y)
    for (int x = 0; x < w; ++x) bits[(h - 1 - y) * w + x] = pixel(x, y);
  return std::unique_ptr<Vexa::Graphics::ISharedImage>(
      dynamic_cast<Vexa::Graphics::ISharedImage*>(bitmap.CreateImage()));
}

inline std::unique_ptr<Vexa::Graphics::ISharedImage> MakeUniformImage(int w, int h, uint32_t value) {
  return MakeImage(w, h, [value](int, int) { return value; });
}

// The 32-bit pixel (x, y) of a DIB picture, counted from the top.
inline uint32_t ImagePixel(const Vexa::Graphics::IImage& image, int x, int y) {
  GdiFlush();
  const Vexa::Core::C2DSize size = image.GetSize();
  const uint32_t* bits = static_cast<const uint32_t*>(Vexa::Graphics::GetBitmapBits(image.GetHandleConst()));
  return bits ? bits[(size.height - 1 - y) * size.width + x] : 0xDEADBEEFu;
}

inline std::string Fixture(const char* name) { return std::string(VEXA_TEST_FIXTURES) + "/Graphics/" + name; }

}  // namespace VexaTest
