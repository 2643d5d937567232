#pragma once

#include <algorithm>

#include "Core/C2DPoint.h"
#include "Core/C2DSize.h"

namespace Vexa::Core {

// A half-open integer rectangle: it covers the pixels (px, py) with
// x <= px < x + width and y <= py < y + height. A width or height of 0 or less
// covers nothing; the operations compute with such rectangles unchanged, so
// test emptiness by width and height, never by position.
struct C2DRectangle {
  int x;
  int y;
  int width;
  int height;

  C2DRectangle() : x(0), y(0), width(0), height(0) {}
  C2DRectangle(int rx, int ry, int w, int h) : x(rx), y(ry), width(w), height(h) {}
  C2DRectangle(const C2DPoint& corner, const C2DSize& size)
      : x(corner.x), y(corner.y), width(size.width), height(size.height) {}

  // The rectangle whose first and last pixels are the two corners (inclusive).
  static C2DRectangle FromCorners(const C2DPoint& first, const C2DPoint& last) {
    return C2DRectangle(first.x, first.y, last.x - first.x + 1, last.y - first.y + 1);
  }

  bool operator==(const C2DRectangle& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const C2DRectangle& o) const { return !(*this == o); }

  // Left and top edges inside, right and bottom edges outside.
  bool Contains(const C2DPoint& p) const {
    return x <= p.x && p.x < x + width && y <= p.y && p.y < y + height;
  }

  // Makes a negative width or height positive, moving x or y left or up by it.
  C2DRectangle& Normalize() {
    if (width < 0) {
      x += width;
      width = -width;
    }
    if (height < 0) {
      y += height;
      height = -height;
    }
    return *this;
  }

  // The common part of this rectangle and the other one. An empty result keeps
  // its corner at the larger x and y; its width and height are raised to 0.
  C2DRectangle Intersection(const C2DRectangle& o) const {
    const int ix = std::max(x, o.x);
    const int iy = std::max(y, o.y);
    const int right = std::min(x + width, o.x + o.width);
    const int bottom = std::min(y + height, o.y + o.height);
    return C2DRectangle(ix, iy, std::max(right - ix, 0), std::max(bottom - iy, 0));
  }

  // Trims this rectangle by the other where the remainder is still one
  // rectangle. A cut through the middle leaves it unchanged; when the other
  // covers it completely its height becomes 0 or less.
  void Exclude(const C2DRectangle& o) {
    const bool spansHorizontally = o.x <= x && x + width <= o.x + o.width;
    const bool spansVertically = o.y <= y && y + height <= o.y + o.height;
    if (spansHorizontally) {
      const int e = o.y + o.height;
      if (y < o.y) {
        if (e >= y + height && y + height - o.y > 0) height = o.y - y;
      } else if (e - y > 0) {
        height += y - e;
        y = e;
      }
    } else if (spansVertically) {
      const int e = o.x + o.width;
      if (x < o.x) {
        if (e >= x + width && x + width - o.x > 0) width = o.x - x;
      } else if (e - x > 0) {
        width += x - e;
        x = e;
      }
    }
  }
};

}  // namespace Vexa::Core
