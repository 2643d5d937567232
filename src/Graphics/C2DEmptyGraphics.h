#pragma once

#include "Graphics/C2DGraphicsBase.h"

namespace Vexa::Graphics {

// An invisible area (invisible buttons): draws nothing; with the hit flag on
// it hits every point inside its size. Transparent unless told otherwise.
class C2DEmptyGraphics : public C2DGraphicsBase {
 public:
  C2DEmptyGraphics() : m_transparent(true), m_hit(true) {}

  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override { return m_transparent; }

  void SetTransparent(bool transparent) { m_transparent = transparent; }
  void SetHitFlag(bool hit) { m_hit = hit; }
  bool GetHitFlag() const { return m_hit; }

 private:
  bool m_transparent;
  bool m_hit;
};

}  // namespace Vexa::Graphics
