#pragma once

#include <windows.h>

#include <GL/gl.h>

namespace Vexa::DataModel::GUIWidgets {

// The few OpenGL entry points the 3D objects call, in one table so that a
// test can wrap them (with counters that still call the driver). Holds
// opengl32's functions until someone replaces them; GUI thread only.
struct SGLFunctions {
  void(APIENTRY* begin)(GLenum mode);
  void(APIENTRY* end)();
  void(APIENTRY* vertex3f)(GLfloat x, GLfloat y, GLfloat z);
  void(APIENTRY* color4f)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
  void(APIENTRY* polygonMode)(GLenum face, GLenum mode);
};

// The table every 3D object calls through.
SGLFunctions& GLFunctions();
// opengl32's own functions, for restoring the table.
const SGLFunctions& DefaultGLFunctions();

}  // namespace Vexa::DataModel::GUIWidgets
