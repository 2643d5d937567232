/*
 * Links a scene tree to the OpenGL widget: a change notice from the root invalidates the view, and
 * the next DrawScene renders the tree.
 */
#include "GUI/OpenGL/CGUI3DObjectViewer.h"

namespace Vexa::GUI::OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* root)
    : m_pRoot(root), m_redrawListener(this, &CGUI3DObjectViewer::OnRootChanged) {
  if (m_pRoot) m_pRoot->GetChangedEvent().AddListener(&m_redrawListener);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer() {
  if (m_pRoot) {
    m_pRoot->GetChangedEvent().RemoveListener(&m_redrawListener);
    delete m_pRoot;
    m_pRoot = nullptr;
  }
}

void CGUI3DObjectViewer::DrawScene() {
  // C3DObjectBase::Render does not check its own visibility, so it is checked here.
  if (m_pRoot && m_pRoot->IsVisible()) m_pRoot->Render();
}

}  // namespace Vexa::GUI::OpenGL
