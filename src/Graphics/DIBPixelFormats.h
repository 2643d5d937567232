#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/C2DPoint.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/IPixelTarget.h"
#include "Graphics/IRGBPixelAccess.h"

namespace Vexa::Graphics {

// The pixel formats of DIB section memory. Rows are stored bottom-up: pixel
// (x, y), y counted from the top, lives in stored row height - 1 - y. Each
// format says how far apart rows are (RowLength, in its own units), how a
// colour is written (Convert), how a colour is blended in by a weight 0..255,
// and how a pixel reads back. Callers keep x and y inside the bitmap.

// Where pixel (x, y) lives in a format that stores one TUnit per pixel, and
// the write of a converted value into it.
template <class TUnit>
struct TDIBUnitPixels {
  static TUnit* At(void* bits, int rowLength, int height, int x, int y) {
    return static_cast<TUnit*>(bits) + static_cast<ptrdiff_t>(height - 1 - y) * rowLength + x;
  }
  static void Write(void* bits, int rowLength, int height, int x, int y, uint32_t value) {
    *At(bits, rowLength, height, x, y) = static_cast<TUnit>(value);
  }
};

// Bytes of a row padded to four bytes, in 64 bits until the result.
inline int PaddedRowBytes(int width, int bitsPerPixel) {
  return static_cast<int>(((static_cast<int64_t>(width) * bitsPerPixel + 31) >> 3) & ~3);
}

// 32 bits: blue in bits 0-7, green 8-15, red 16-23, alpha 24-31. Solid pixels
// get alpha 255, blended ones alpha = weight; channels are not premultiplied.
struct CDIB32BGRIterator : TDIBUnitPixels<uint32_t> {
  enum { eBitsPerPixel = 32 };
  static int RowLength(int width) { return width; }
  static uint32_t Convert(const CRGBColor& c) { return 0xFF000000u | c.ToPacked(); }
  static void Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value, uint8_t w);
  static CRGBColor Read(const void* bits, int rowLength, int height, int x, int y);
};

// 24 bits: the bytes blue, green, red; rows padded to four bytes.
struct CDIB24BGRIterator {
  enum { eBitsPerPixel = 24 };
  static int RowLength(int width) { return PaddedRowBytes(width, 24); }
  static uint32_t Convert(const CRGBColor& c) { return c.ToPacked(); }
  static uint8_t* At(void* bits, int rowLength, int height, int x, int y) {
    return static_cast<uint8_t*>(bits) + static_cast<ptrdiff_t>(height - 1 - y) * rowLength +
           3 * static_cast<ptrdiff_t>(x);
  }
  static void Write(void* bits, int rowLength, int height, int x, int y, uint32_t value);
  static void Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value, uint8_t w);
  static CRGBColor Read(const void* bits, int rowLength, int height, int x, int y);
};

// 16 bits, 5-5-5: red in bits 10-14, green 5-9, blue 0-4, bit 15 zero; rows
// padded to an even number of pixels. Read gives the 5-bit values unscaled.
struct CDIB16BGRIterator : TDIBUnitPixels<uint16_t> {
  enum { eBitsPerPixel = 16 };
  static int RowLength(int width) { return width + (width & 1); }
  static uint32_t Convert(const CRGBColor& c) {
    return static_cast<uint32_t>((c.red >> 3) << 10 | (c.green >> 3) << 5 | (c.blue >> 3));
  }
  static void Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value, uint8_t w);
  static CRGBColor Read(const void* bits, int rowLength, int height, int x, int y);
};

// 8 bits of grey, (red + 2 * green + blue) >> 2; rows padded to four bytes.
struct CDIB8MonoIterator : TDIBUnitPixels<uint8_t> {
  enum { eBitsPerPixel = 8 };
  static int RowLength(int width) { return PaddedRowBytes(width, 8); }
  static uint32_t Convert(const CRGBColor& c) {
    return static_cast<uint32_t>((c.red + 2 * c.green + c.blue) >> 2);
  }
  static void Blend(void* bits, int rowLength, int height, int x, int y, uint32_t value, uint8_t w);
  static CRGBColor Read(const void* bits, int rowLength, int height, int x, int y);
};

// The 5-5-5 blend: each 5-bit field d + ((c - d) * w >> 8), shifts towards
// minus infinity.
uint16_t BlendColor16(uint32_t source, uint32_t destination, uint8_t w);

// Bytes of one stored row as Clear counts them (8, 16, 24 and 32 bits), in 64
// bits; 0 for other depths or a width of 0 or less.
int64_t DIBRowBytes(int bitsPerPixel, int width);

// Integer Cohen-Sutherland clipping against the inclusive box xmin..xmax,
// ymin..ymax (outcodes and edge order as the float clipping). False when
// nothing of the segment is inside or the box is empty.
bool ClipSegment(int xmin, int ymin, int xmax, int ymax, int& x1, int& y1, int& x2, int& y2);

// The kernels' target over DIB memory of one format: clip bounds are the
// given inclusive box cut to the bitmap; writes outside the bitmap are dropped.
template <class Iterator>
class TDIBPixelTarget : public IPixelTarget {
 public:
  // A null bits pointer or an empty size draws nothing.
  TDIBPixelTarget(void* bits, int width, int height, int clipX, int clipY, int clipWidth, int clipHeight)
      : m_bits(bits),
        m_width(bits ? width : 0),
        m_height(bits ? height : 0),
        m_rowLength(Iterator::RowLength(width)) {
    int64_t left = clipX > 0 ? clipX : 0;
    int64_t top = clipY > 0 ? clipY : 0;
    int64_t right = static_cast<int64_t>(clipX) + clipWidth - 1;
    int64_t bottom = static_cast<int64_t>(clipY) + clipHeight - 1;
    if (right > m_width - 1) right = m_width - 1;
    if (bottom > m_height - 1) bottom = m_height - 1;
    m_left = static_cast<int>(left);
    m_top = static_cast<int>(top);
    m_right = right < left ? m_left - 1 : static_cast<int>(right);
    m_bottom = bottom < top ? m_top - 1 : static_cast<int>(bottom);
  }

  CClipBounds GetClipBounds() const override {
    return CClipBounds{static_cast<float>(m_left), static_cast<float>(m_top), static_cast<float>(m_right),
                       static_cast<float>(m_bottom)};
  }
  uint32_t ConvertColor(const CRGBColor& color) const override { return Iterator::Convert(color); }
  void Plot(int x, int y, uint32_t color, uint8_t weight) override {
    if (Inside(x, y)) Iterator::Blend(m_bits, m_rowLength, m_height, x, y, color, weight);
  }
  void WriteSolid(int x, int y, uint32_t color) override {
    if (Inside(x, y)) Iterator::Write(m_bits, m_rowLength, m_height, x, y, color);
  }

  // The integer line of Bresenham, both end points drawn, clipped to the box.
  void DrawLine(int x1, int y1, int x2, int y2, uint32_t color);
  // One solid pixel when it lies in the box.
  void DrawPoint(int x, int y, uint32_t color) {
    if (m_left <= x && x <= m_right && m_top <= y && y <= m_bottom) WriteSolid(x, y, color);
  }

 private:
  bool Inside(int x, int y) const { return 0 <= x && x < m_width && 0 <= y && y < m_height; }

  void* m_bits;
  int m_width;
  int m_height;
  int m_rowLength;
  int m_left, m_top, m_right, m_bottom;
};

template <class Iterator>
void TDIBPixelTarget<Iterator>::DrawLine(int x1, int y1, int x2, int y2, uint32_t color) {
  if (!m_bits || !ClipSegment(m_left, m_top, m_right, m_bottom, x1, y1, x2, y2)) return;
  const bool steep = (x2 > x1 ? x2 - x1 : x1 - x2) < (y2 > y1 ? y2 - y1 : y1 - y2);
  int a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
  int a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
  if (a1 > a2) {
    int t = a1;
    a1 = a2;
    a2 = t;
    t = b1;
    b1 = b2;
    b2 = t;
  }
  const int delta = a2 - a1;
  const int minorDelta = b2 > b1 ? b2 - b1 : b1 - b2;
  int error = delta / 2;
  const int step = b1 < b2 ? 1 : -1;
  int minor = b1;
  for (int major = a1; major <= a2; ++major) {
    if (steep)
      WriteSolid(minor, major, color);
    else
      WriteSolid(major, minor, color);
    error -= minorDelta;
    if (error < 0) {
      minor += step;
      error += delta;
    }
  }
}

// Pixel access over DIB memory of one format. SetPixel of a 32-bit pixel
// writes alpha 255; a 16-bit pixel reads back as 5-bit values.
template <class Iterator>
class TDIBPixelAccess : public IRGBPixelAccess {
 public:
  TDIBPixelAccess(void* bits, int width, int height)
      : m_bits(bits), m_bitmapWidth(width), m_bitmapHeight(height), m_rowLength(Iterator::RowLength(width)) {}

  CRGBColor GetPixel(const Core::C2DPoint& p) const override {
    return Iterator::Read(m_bits, m_rowLength, m_bitmapHeight, p.x, p.y);
  }
  void SetPixel(const Core::C2DPoint& p, const CRGBColor& color) override {
    Iterator::Write(m_bits, m_rowLength, m_bitmapHeight, p.x, p.y, Iterator::Convert(color));
  }

 private:
  void* m_bits;
  int m_bitmapWidth;
  int m_bitmapHeight;
  int m_rowLength;
};

}  // namespace Vexa::Graphics
