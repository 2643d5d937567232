#include "GUI/OpenGL/C3DCompositeObject.h"

namespace Vexa {
namespace GUI {
namespace OpenGL {

void C3DCompositeObject::DrawGeometry() {}

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Vexa
