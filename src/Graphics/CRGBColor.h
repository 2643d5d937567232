#pragma once

#include <cstdint>

namespace Vexa::Graphics {

// A colour of three 8-bit channels, the record every draw surface takes.
// Where GDI needs a colour it is red + green * 256 + blue * 65536.
struct CRGBColor {
  uint8_t red;
  uint8_t green;
  uint8_t blue;

  CRGBColor() : red(0), green(0), blue(0) {}
  CRGBColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}

  bool operator==(const CRGBColor& o) const { return red == o.red && green == o.green && blue == o.blue; }
  bool operator!=(const CRGBColor& o) const { return !(*this == o); }

  // The colour packed as 0x00RRGGBB.
  uint32_t ToPacked() const {
    return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
  }
};

}  // namespace Vexa::Graphics
