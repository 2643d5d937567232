#pragma once

namespace Vexa::Core {

// An integer pixel position (device or logical coordinates, y growing
// downwards). A plain value: copy it, pass it by reference to constant.
struct C2DPoint {
  int x;
  int y;

  C2DPoint() : x(0), y(0) {}
  C2DPoint(int px, int py) : x(px), y(py) {}

  bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const C2DPoint& other) const { return !(*this == other); }

  // Adds both coordinates of the other point.
  C2DPoint& operator+=(const C2DPoint& other) {
    x += other.x;
    y += other.y;
    return *this;
  }

  // Negates both coordinates in place.
  C2DPoint& Negate() {
    x = -x;
    y = -y;
    return *this;
  }
};

}  // namespace Vexa::Core
