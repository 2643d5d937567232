/*
 * Keeps two function tables, a constant one and a replaceable one that starts as its copy.
 */
#include "DataModel/GUIWidgets/GLFunctions.h"

namespace Vexa::DataModel::GUIWidgets {

const SGLFunctions& DefaultGLFunctions() {
  static const SGLFunctions functions = {&glBegin, &glEnd, &glVertex3f, &glColor4f, &glPolygonMode};
  return functions;
}

SGLFunctions& GLFunctions() {
  // Being a copy, it can be changed without touching the defaults.
  static SGLFunctions functions = DefaultGLFunctions();
  return functions;
}

}  // namespace Vexa::DataModel::GUIWidgets
