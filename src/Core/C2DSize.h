#pragma once

namespace Vexa::Core {

// A width and a height in pixels: the result of the size queries of images,
// bitmaps, offscreen buffers and text measurement.
struct C2DSize {
  int width;
  int height;

  C2DSize() : width(0), height(0) {}
  C2DSize(int w, int h) : width(w), height(h) {}

  bool operator==(const C2DSize& other) const { return width == other.width && height == other.height; }
  bool operator!=(const C2DSize& other) const { return !(*this == other); }
};

}  // namespace Vexa::Core
