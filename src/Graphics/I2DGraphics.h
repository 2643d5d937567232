#pragma once

namespace Vexa {
namespace Graphics {

// A picture of the 2D graphics library. Only its destruction is needed below
// the graphics layer: action records hold pictures and delete the owned ones.
class I2DGraphics {
 public:
  virtual ~I2DGraphics() = default;
};

}  // namespace Graphics
}  // namespace Vexa
