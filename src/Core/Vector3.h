#pragma once

namespace Vexa::Core {

// Three coordinates (a point, a direction, an RGB colour). A new vector is
// (0, 0, 0), so the elements a growable array adds start at zero.
template <class T>
struct Vector3 {
  Vector3() : x(), y(), z() {}
  Vector3(T xValue, T yValue, T zValue) : x(xValue), y(yValue), z(zValue) {}

  bool operator==(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }
  bool operator!=(const Vector3& other) const { return !(*this == other); }

  T x;
  T y;
  T z;
};

}  // namespace Vexa::Core
