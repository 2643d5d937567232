#pragma once

#include "GUI/OpenGL/C3DObjectBase.h"

namespace Vexa::GUI::OpenGL {

// A node without geometry that only groups its children; the root of every
// skin 3D view.
class C3DCompositeObject : public C3DObjectBase {
 public:
  C3DCompositeObject() = default;

 protected:
  void DrawGeometry() override;
};

}  // namespace Vexa::GUI::OpenGL
