#pragma once

#include "Core/TCommand.h"
#include "GUI/OpenGL/COpenGLWidget.h"
#include "GUI/OpenGL/I3DObject.h"

namespace Vexa::GUI::OpenGL {

// The OpenGL view of a skin's 3D view element: owns a tree of 3D objects,
// renders its root when the root is visible and redraws whenever the root
// reports a change. GUI thread.
class CGUI3DObjectViewer : public COpenGLWidget {
 public:
  // Takes ownership of the root (null: an empty view).
  explicit CGUI3DObjectViewer(I3DObject* root);
  // Stops listening and deletes the tree before the window goes.
  ~CGUI3DObjectViewer() override;
  CGUI3DObjectViewer(const CGUI3DObjectViewer&) = delete;
  CGUI3DObjectViewer& operator=(const CGUI3DObjectViewer&) = delete;

  I3DObject* GetRoot() const { return m_pRoot; }
  // The context's texts; "" until the window has made its context.
  const char* GetGLVendor() const { return GetVendor(); }
  const char* GetGLRenderer() const { return GetRenderer(); }
  const char* GetGLVersion() const { return GetVersion(); }
  void DrawScene() override;

 private:
  void OnRootChanged() { Invalidate(); }

  I3DObject* m_pRoot;
  Core::TCommand<CGUI3DObjectViewer> m_redrawListener;
};

}  // namespace Vexa::GUI::OpenGL
