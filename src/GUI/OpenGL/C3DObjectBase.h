#pragma once

#include <list>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "GUI/OpenGL/I3DObject.h"

namespace Vexa::GUI::OpenGL {

// Everything of a scene node but its own drawing, which a derived class puts
// in DrawGeometry (in the node's local frame; it reads GetOpacity itself).
//
// Changes: SetVisible and SetOpacity fire the change event only when the value
// differs, SetOpacity only while the node is visible; SetPosition always
// fires. A child's change is passed on while this node is visible and
// absorbed while it is hidden. Render: push the matrix, translate by the
// position, DrawGeometry, the visible children in insertion order, pop.
//
// Children are owned and deleted with the node; there is no removal.
class C3DObjectBase : public virtual I3DObject {
 public:
  C3DObjectBase();
  ~C3DObjectBase() override;
  C3DObjectBase(const C3DObjectBase&) = delete;
  C3DObjectBase& operator=(const C3DObjectBase&) = delete;

  void SetVisible(bool visible) override;
  bool IsVisible() const override;
  void SetOpacity(float opacity) override;
  float GetOpacity() const override;
  void SetPosition(const Core::Vector3<float>& position) override;
  void Render() override;
  // Null is ignored.
  void AddChild(I3DObject* child) override;
  Core::IEventProvider& GetChangedEvent() override;

 protected:
  virtual void DrawGeometry() = 0;

 private:
  void OnChildChanged();

  Core::TCommand<C3DObjectBase> m_childListener;
  float m_opacity = 1.0f;
  bool m_visible = true;
  Core::Vector3<float> m_position;
  Core::CEventProvider m_changedEvent;
  std::list<I3DObject*> m_children;
};

}  // namespace Vexa::GUI::OpenGL
