#pragma once

#include <GL/gl.h>

#include "GUI/OpenGL/C3DObjectBase.h"

namespace VexaTest {

// A red square of the given half size around its origin, in the z = 0 plane.
class CRedQuad : public Vexa::GUI::OpenGL::C3DObjectBase {
 public:
  explicit CRedQuad(float half) : m_half(half) {}

 protected:
  void DrawGeometry() override {
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-m_half, -m_half, 0);
    glVertex3f(m_half, -m_half, 0);
    glVertex3f(m_half, m_half, 0);
    glVertex3f(-m_half, m_half, 0);
    glEnd();
  }

 private:
  float m_half;
};

}  // namespace VexaTest
