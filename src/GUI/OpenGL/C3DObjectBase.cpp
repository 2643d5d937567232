/*
 * Implements a scene tree in which change notices climb from child to parent and rendering
 * descends from parent to child.
 */
#include "GUI/OpenGL/C3DObjectBase.h"

#include <windows.h>

#include <GL/gl.h>

namespace Vexa::GUI::OpenGL {

C3DObjectBase::C3DObjectBase() : m_childListener(this, &C3DObjectBase::OnChildChanged) {}

C3DObjectBase::~C3DObjectBase() {
  for (I3DObject* child : m_children) {
    // The listener is a member of this node, so it is detached before the child is deleted.
    child->GetChangedEvent().RemoveListener(&m_childListener);
    delete child;
  }
  m_children.clear();
}

void C3DObjectBase::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  // Also when hiding: the node must vanish from the view.
  m_changedEvent.Notify();
}

bool C3DObjectBase::IsVisible() const { return m_visible; }

void C3DObjectBase::SetOpacity(float opacity) {
  if (opacity == m_opacity) return;
  m_opacity = opacity;
  if (m_visible) m_changedEvent.Notify();
}

float C3DObjectBase::GetOpacity() const { return m_opacity; }

void C3DObjectBase::SetPosition(const Core::Vector3<float>& position) {
  m_position = position;
  m_changedEvent.Notify();
}

void C3DObjectBase::Render() {
  glPushMatrix();
  glTranslatef(m_position.x, m_position.y, m_position.z);
  DrawGeometry();
  // Children are drawn inside this node's translation: a child at x = 2 under a node at x = 1
  // appears at 3. The node's own visibility is left to the caller to check, as done here for the
  // children.
  for (I3DObject* child : m_children) {
    if (child->IsVisible()) child->Render();
  }
  glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child) {
  if (!child) return;
  // The same listener serves all children, so a notice does not tell which child changed.
  child->GetChangedEvent().AddListener(&m_childListener);
  m_children.push_back(child);
  m_changedEvent.Notify();
}

Core::IEventProvider& C3DObjectBase::GetChangedEvent() { return m_changedEvent; }

void C3DObjectBase::OnChildChanged() {
  if (m_visible) m_changedEvent.Notify();
}

}  // namespace Vexa::GUI::OpenGL
