#include "Graphics/ColorConversions.h"

#include <algorithm>
#include <cmath>

namespace Vexa::Graphics {

namespace {

// The integer part of the hue modulo 256, or -1 when the hue is not a number.
int HueSector(float hue) {
  if (std::isnan(hue)) return -1;
  // fmod keeps the integer part of any finite or infinite float defined.
  double sector = std::fmod(std::trunc(static_cast<double>(hue)), 256.0);
  if (std::isnan(sector)) return -1;
  if (sector < 0.0) sector += 256.0;
  return static_cast<int>(sector);
}

// Truncates towards zero into a byte; out-of-range and NaN values saturate
// instead of reaching an undefined conversion.
uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(static_cast<int>(v));
}

// The six sectors of the colour wheel; false for a sector above 5.
bool SectorColor(float h, float s, float v, float& r, float& g, float& b) {
  const float p = (1.0f - s) * v;
  // clang-format off
  switch (HueSector(h)) {
    case 0: r = v; g = (v - p) * h + p; b = p; return true;
    case 1: r = (v - p) * (2.0f - h) + p; g = v; b = p; return true;
    case 2: r = p; g = v; b = (v - p) * (h - 2.0f) + p; return true;
    case 3: r = p; g = (v - p) * (4.0f - h) + p; b = v; return true;
    case 4: r = (v - p) * (h - 4.0f) + p; g = p; b = v; return true;
    case 5: r = v; g = p; b = (v - p) * (6.0f - h) + p; return true;
    default: return false;
  }
  // clang-format on
}

}  // namespace

void RGBToHSV(const CRGBColor& color, float& hue, float& saturation, float& value) {
  const int r = color.red, g = color.green, b = color.blue;
  const int max = std::max(r, std::max(g, b));
  const int min = std::min(r, std::min(g, b));
  if (max == 0) {
    hue = saturation = value = 0.0f;
    return;
  }
  const float d = static_cast<float>(max - min);
  value = static_cast<float>(max);
  saturation = d / static_cast<float>(max);
  if (max == min) {
    hue = 0.0f;  // grey: 0 / 0 would be NaN
    return;
  }
  if (r == max) {
    hue = static_cast<float>(g - b) / d;
  } else if (g == max) {
    hue = static_cast<float>(b - r) / d + 2.0f;
  } else {
    hue = static_cast<float>(r - g) / d + 4.0f;
  }
  if (hue < 0.0f) hue += 6.0f;
}

CRGBColor HSVToRGB(float hue, float saturation, float value) {
  if (saturation == 0.0f) {
    const uint8_t grey = ToByte(value);
    return CRGBColor(grey, grey, grey);
  }
  float r, g, b;
  if (!SectorColor(hue, saturation, value, r, g, b)) return CRGBColor();
  return CRGBColor(ToByte(r), ToByte(g), ToByte(b));
}

void HSVToRGBFloat(float hue, float saturation, float value, float& red, float& green, float& blue) {
  float r, g, b;
  if (!SectorColor(hue, saturation, value, r, g, b)) return;
  red = r;
  green = g;
  blue = b;
}

}  // namespace Vexa::Graphics
