/*
 * Builds premultiplied 32-bit pixels from a colour picture and a mask, and carries alpha through a
 * stretch: MakeAlphaPlane's output is stretched like a colour picture, then ApplyAlphaPlane puts
 * it back on the stretched pixels. The loops work word by word on caller-owned arrays of at least
 * count elements and keep no state.
 */
#include "Graphics/ImagePixels.h"

#include <algorithm>
#include <climits>

namespace Vexa::Graphics {

bool IsHitLuminance(const CRGBColor& pixel) {
  const int luminance = (pixel.red + 2 * pixel.green + pixel.blue) >> 2;
  return static_cast<float>(luminance) * (1.0f / 255.0f) > 0.2f;
}

void CombineColourAndMask(const uint32_t* colour, const uint32_t* mask, uint32_t* result, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t m = mask[i], c = colour[i];
    // The weights add up to 4, so a white mask pixel gives 1020 >> 2 = 255 and the alpha always
    // fits its byte.
    const uint32_t a = ((m & 0xFF) + 2 * ((m >> 8) & 0xFF) + ((m >> 16) & 0xFF)) >> 2;
    const uint32_t r = ((c >> 16) & 0xFF) * a / 255;
    const uint32_t g = ((c >> 8) & 0xFF) * a / 255;
    const uint32_t b = (c & 0xFF) * a / 255;
    result[i] = a << 24 | r << 16 | g << 8 | b;
  }
}

void MakeAlphaPlane(const uint32_t* pixels, uint32_t* plane, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t a = pixels[i] >> 24;
    plane[i] = 0xFF000000u | a << 16 | a << 8 | a;
  }
}

void ApplyAlphaPlane(uint32_t* pixels, const uint32_t* plane, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t a = (plane[i] >> 8) & 0xFF;
    const uint32_t p = pixels[i];
    const uint32_t r = std::min((p >> 16) & 0xFF, a);
    const uint32_t g = std::min((p >> 8) & 0xFF, a);
    const uint32_t b = std::min(p & 0xFF, a);
    pixels[i] = a << 24 | r << 16 | g << 8 | b;
  }
}

void MakeOpaque(uint32_t* pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
}

int FilmFrameOffset(int frame, int extent, int frameCount) {
  const int64_t count = frameCount < 1 ? 1 : frameCount;
  // Dividing last keeps the fraction: frame 3 of 8 over 100 gives 300 / 8 = 37, where 3 * (100 /
  // 8) would give 36.
  const int64_t offset = static_cast<int64_t>(frame) * extent / count;
  return static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, offset)));
}

}  // namespace Vexa::Graphics
