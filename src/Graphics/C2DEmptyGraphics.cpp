/*
 * Draws nothing and hit-tests against the size alone, right and bottom edges excluded: at width
 * 10, x = 9 hits and x = 10 misses.
 */
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::Graphics {

void C2DEmptyGraphics::Draw(IDrawSurface&, const ISimple2DRegion*) {}

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point) const {
  if (!m_hit) return false;
  C2DSize size;
  GetSize(size);
  return point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height;
}

}  // namespace Vexa::Graphics
