#pragma once

namespace Vexa::Core {

// A sub-pixel position for the anti-aliased drawing operations. Any float is
// accepted; a drawing operation given a NaN or infinite coordinate draws nothing.
struct C2DFloatPoint {
  float x;
  float y;

  C2DFloatPoint() : x(0.0f), y(0.0f) {}
  C2DFloatPoint(float px, float py) : x(px), y(py) {}
};

}  // namespace Vexa::Core
