#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IImage.h"

namespace GUIWidgetsTest {

// A 32-bit picture w x h whose pixel (x, y), top row first, is
// colour(x, y) as 0x00RRGGBB; alpha 0xFF, so it also blends as opaque.
inline std::unique_ptr<Vexa::Graphics::ISharedImage> MakePicture(
    int w, int h, const std::function<uint32_t(int, int)>& colour) {
  Vexa::Graphics::CDIBBitmap bitmap(32, Vexa::Core::C2DSize(w, h));
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  for (int y = 0; bits && y < h; ++y)
    for (int x = 0; x < w; ++x) bits[(h - 1 - y) * w + x] = 0xFF000000u | (colour(x, y) & 0xFFFFFFu);
  return std::unique_ptr<Vexa::Graphics::ISharedImage>(
      dynamic_cast<Vexa::Graphics::ISharedImage*>(bitmap.CreateImage()));
}

inline std::unique_ptr<Vexa::Graphics::ISharedImage> MakeSolid(uint32_t rgb, int w, int h) {
  return MakePicture(w, h, [rgb](int, int) { return rgb; });
}

// Marked on its first row and first column, plain elsewhere: where the
// marks fall shows where each tile of a tiled picture starts.
inline std::unique_ptr<Vexa::Graphics::ISharedImage> MakeTileMarked(uint32_t mark, uint32_t plain, int w,
                                                                    int h) {
  return MakePicture(w, h, [=](int x, int y) { return x == 0 || y == 0 ? mark : plain; });
}

}  // namespace GUIWidgetsTest
