/*
 * Reads, writes and blends single pixels in four bitmap memory layouts, sizes their rows and clips
 * line segments to a box. A blend finds the pixel with the format's At, mixes its channels by
 * weight and stores the result in the same place. The pixel functions do not test x and y;
 * ClipSegment is what cuts a line to its box before DrawLine writes pixels.
 */
#include "Graphics/DIBPixelFormats.h"

#include "Graphics/ColorBlending.h"

namespace Vexa::Graphics {

namespace {
// d + ((c - d) * w >> 8) with an arithmetic shift: floor division by 256.
inline int Mix(int c, int d, int w) {
  // Rounding down makes small falls count: c 0 over d 1 at weight 1 gives 0, while c 1 over d 0 at
  // weight 1 stays 0.
  const int p = (c - d) * w;
  return d + (p >= 0 ? p >> 8 : -((-p + 255) >> 8));
}
}  // namespace

void CDIB32BGRIterator::Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value,
                              uint8_t w) {
  uint32_t* p = At(bits, rowLength, height, x, y);
  *p = BlendColor32(value, *p, w);
}

CRGBColor CDIB32BGRIterator::Read(const void* bits, int rowLength, int height, int x, int y) {
  const uint32_t v = *At(const_cast<void*>(bits), rowLength, height, x, y);
  return CRGBColor(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

void CDIB24BGRIterator::Write(void* bits, int rowLength, int height, int x, int y, uint32_t value) {
  uint8_t* p = At(bits, rowLength, height, x, y);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
}

void CDIB24BGRIterator::Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value,
                              uint8_t w) {
  uint8_t* p = At(bits, rowLength, height, x, y);
  // Packed with blue lowest, the order Convert gives value, so BlendColor24 pairs matching
  // channels.
  const int d = p[0] | p[1] << 8 | p[2] << 16;
  Write(bits, rowLength, height, x, y, static_cast<uint32_t>(BlendColor24(static_cast<int>(value), d, w)));
}

CRGBColor CDIB24BGRIterator::Read(const void* bits, int rowLength, int height, int x, int y) {
  const uint8_t* p = At(const_cast<void*>(bits), rowLength, height, x, y);
  return CRGBColor(p[2], p[1], p[0]);
}

uint16_t BlendColor16(uint32_t source, uint32_t destination, uint8_t w) {
  int result = 0;
  // Shifts 0, 5 and 10 visit blue, green and red. White over black at weight 128 gives 31 * 128 >>
  // 8 = 15 in each field.
  for (int shift = 0; shift <= 10; shift += 5) {
    const int c = static_cast<int>(source >> shift) & 0x1F;
    const int d = static_cast<int>(destination >> shift) & 0x1F;
    result |= (Mix(c, d, w) & 0x1F) << shift;
  }
  return static_cast<uint16_t>(result);
}

void CDIB16BGRIterator::Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value,
                              uint8_t w) {
  uint16_t* p = At(bits, rowLength, height, x, y);
  *p = BlendColor16(value, *p, w);
}

CRGBColor CDIB16BGRIterator::Read(const void* bits, int rowLength, int height, int x, int y) {
  const uint16_t v = *At(const_cast<void*>(bits), rowLength, height, x, y);
  return CRGBColor(static_cast<uint8_t>(v >> 10 & 0x1F), static_cast<uint8_t>(v >> 5 & 0x1F),
                   static_cast<uint8_t>(v & 0x1F));
}

void CDIB8MonoIterator::Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value,
                              uint8_t w) {
  uint8_t* p = At(bits, rowLength, height, x, y);
  *p = static_cast<uint8_t>(Mix(static_cast<int>(value & 0xFF), *p, w));
}

CRGBColor CDIB8MonoIterator::Read(const void* bits, int rowLength, int height, int x, int y) {
  const uint8_t v = *At(const_cast<void*>(bits), rowLength, height, x, y);
  return CRGBColor(v, v, v);
}

int64_t DIBRowBytes(int bitsPerPixel, int width) {
  if (width <= 0) return 0;
  const int64_t w = width;
  switch (bitsPerPixel) {
    case 8:
      // Adding 31 before the shift and mask rounds up to whole four-byte groups: width 5 gives 71
      // >> 3 = 8 bytes.
      return ((w * 8 + 31) >> 3) & ~int64_t(3);
    case 16:
      // An odd width gains one padding pixel: width 3 takes 4 pixels, 8 bytes.
      return (w + (w & 1)) * 2;
    case 24:
      return ((w * 24 + 31) >> 3) & ~int64_t(3);
    case 32:
      return w * 4;
    default:
      return 0;
  }
}

namespace {
// a + b * c / d truncated towards zero; |c| <= |d|, so the result lies
// between a and a + b, but b * c may not fit in 64 bits.
int64_t MoveAlong(int64_t a, int64_t b, int64_t c, int64_t d) {
#ifdef __SIZEOF_INT128__
  // Multiplying before dividing keeps the fraction: 20 * 4 / 10 is 8, whereas 4 / 10 taken first
  // would be 0.
  return a + static_cast<int64_t>(static_cast<__int128>(b) * c / d);
#else
  return a + static_cast<int64_t>(static_cast<long double>(b) * c / d);
#endif
}

int OutCode(int x, int y, int xmin, int ymin, int xmax, int ymax) {
  int code = 0;
  if (y > ymax)
    code |= 1;
  else if (y < ymin)
    code |= 2;
  if (x > xmax)
    code |= 4;
  else if (x < xmin)
    code |= 8;
  return code;
}
}  // namespace

bool ClipSegment(int xmin, int ymin, int xmax, int ymax, int& x1, int& y1, int& x2, int& y2) {
  if (xmax < xmin || ymax < ymin) return false;
  int c1 = OutCode(x1, y1, xmin, ymin, xmax, ymax);
  int c2 = OutCode(x2, y2, xmin, ymin, xmax, ymax);
  // Each pass moves a point onto an edge it lies beyond; a handful suffice.
  for (int pass = 0; pass < 16; ++pass) {
    if ((c1 | c2) == 0) return true;
    // Both ends lie beyond the same edge, so no part can be inside. Past this test the other end
    // is not beyond the chosen edge, so the divisors below are never zero and MoveAlong gets |c|
    // <= |d|.
    if (c1 & c2) return false;
    const bool first = c1 != 0;
    const int code = first ? c1 : c2;
    // 64-bit products: coordinates come from callers unchecked.
    const int64_t ax = x1, ay = y1, bx = x2, by = y2;
    int64_t nx, ny;
    // In a box of 0..9 both ways, (0, 5) to (20, 15) has c2 = 5. The ymax edge is taken first: ny
    // = 9, nx = 0 + 20 * 4 / 10 = 8, and the new code is 0.
    if (code & 1) {
      ny = ymax;
      nx = MoveAlong(ax, bx - ax, ny - ay, by - ay);
    } else if (code & 2) {
      ny = ymin;
      nx = MoveAlong(ax, bx - ax, ny - ay, by - ay);
    } else if (code & 4) {
      nx = xmax;
      ny = MoveAlong(ay, by - ay, nx - ax, bx - ax);
    } else {
      nx = xmin;
      ny = MoveAlong(ay, by - ay, nx - ax, bx - ax);
    }
    if (first) {
      x1 = static_cast<int>(nx);
      y1 = static_cast<int>(ny);
      // A point moved onto a y edge may still lie beyond an x edge, so its code is computed afresh
      // for the next pass.
      c1 = OutCode(x1, y1, xmin, ymin, xmax, ymax);
    } else {
      x2 = static_cast<int>(nx);
      y2 = static_cast<int>(ny);
      c2 = OutCode(x2, y2, xmin, ymin, xmax, ymax);
    }
  }
  return false;
}

}  // namespace Vexa::Graphics
