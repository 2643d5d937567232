#pragma once

#include <cstdint>

#include "Graphics/IPixelTarget.h"

namespace Vexa::Graphics {

// A pixel target over a caller-owned buffer of 32-bit pixels (blue in bits
// 0-7, green 8-15, red 16-23, alpha 24-31), rows top-down, rowLength pixels
// apart. The clip bounds are the whole buffer; every write outside it is
// dropped. A plot blends the colour channels and sets alpha to the weight; a
// solid write stores the colour with alpha 255.
class CMemoryPixelTarget32 : public IPixelTarget {
 public:
  // A width or height of 0 or less, a null buffer or a rowLength below the
  // width makes a target that draws nothing.
  CMemoryPixelTarget32(uint32_t* pixels, int width, int height, int rowLength);

  CClipBounds GetClipBounds() const override;
  uint32_t ConvertColor(const CRGBColor& color) const override;
  void Plot(int x, int y, uint32_t color, uint8_t weight) override;
  void WriteSolid(int x, int y, uint32_t color) override;

 private:
  uint32_t* PixelAt(int x, int y) const;

  uint32_t* m_pixels;
  int m_width;
  int m_height;
  int m_rowLength;
};

}  // namespace Vexa::Graphics
