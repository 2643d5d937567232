#include "DataModel/GUIWidgets/GLFunctions.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

const SGLFunctions& DefaultGLFunctions() {
  static const SGLFunctions functions = {&glBegin, &glEnd, &glVertex3f, &glColor4f, &glPolygonMode};
  return functions;
}

SGLFunctions& GLFunctions() {
  static SGLFunctions functions = DefaultGLFunctions();
  return functions;
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
