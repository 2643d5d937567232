/*
 * Adds no drawing of its own; the inherited Render still draws the children.
 */
#include "GUI/OpenGL/C3DCompositeObject.h"

namespace Vexa::GUI::OpenGL {

void C3DCompositeObject::DrawGeometry() {}

}  // namespace Vexa::GUI::OpenGL
