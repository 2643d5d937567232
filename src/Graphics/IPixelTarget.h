#pragma once

#include <cstdint>

#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Inclusive pixel bounds of anti-aliased drawing, as floats. Bounds with
// right < left or bottom < top cover nothing.
struct CClipBounds {
  float left;
  float top;
  float right;
  float bottom;

  bool IsEmpty() const { return !(left <= right && top <= bottom); }
};

// Where the anti-aliased kernels read and write pixels: a device context, or
// the memory of a bitmap in one pixel format. A target is made for one drawing
// call; it reports the bounds the kernels clip against (read once per call),
// converts a colour to its pixel format, and plots. Plot and WriteSolid may be
// called one pixel beyond the clip bounds (the second pixel of a line's pair);
// a target never writes outside its own pixels.
class IPixelTarget {
 public:
  virtual ~IPixelTarget() = default;

  virtual CClipBounds GetClipBounds() const = 0;
  // The colour in the form Plot and WriteSolid take.
  virtual uint32_t ConvertColor(const CRGBColor& color) const = 0;
  // Blends color into the pixel (x, y) with weight 0..255.
  virtual void Plot(int x, int y, uint32_t color, uint8_t weight) = 0;
  // Writes color into the pixel (x, y) without blending.
  virtual void WriteSolid(int x, int y, uint32_t color) = 0;
};

}  // namespace Vexa::Graphics
