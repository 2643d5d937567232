#pragma once

#include "Core/C2DPoint.h"

namespace Vexa::Graphics {

class IDrawSurface;
class ISimple2DRegion;

// Something that draws itself on a surface whose origin the caller moved to
// the drawer's top-left corner. A null region means the whole area.
class I2DDrawer {
 public:
  virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* region) = 0;
  // The point is relative to the drawer; true when it hits a visible part.
  virtual bool HitTest(const Core::C2DPoint& point) const = 0;
  virtual ~I2DDrawer() = default;
};

}  // namespace Vexa::Graphics
