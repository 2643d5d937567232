#pragma once

#include "Core/IEventProvider.h"
#include "Core/Vector3.h"

namespace Vexa::GUI::OpenGL {

// A node of a 3D scene that an OpenGL view renders: visible or hidden, with an
// opacity and a position relative to its parent, owning its children. GUI
// thread only.
class I3DObject {
 public:
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() const = 0;
  // 0 transparent to 1 opaque; how it is applied is up to the node's geometry.
  virtual void SetOpacity(float opacity) = 0;
  virtual float GetOpacity() const = 0;
  // The node's translation relative to its parent.
  virtual void SetPosition(const Core::Vector3<float>& position) = 0;
  // Draws the node and its visible children with the current OpenGL context,
  // in the matrix mode the caller chose; the matrix is left as it was.
  virtual void Render() = 0;
  // The node takes ownership of the child (deleted with the node).
  virtual void AddChild(I3DObject* child) = 0;
  // Fired when the node or a descendant reached through visible nodes must be redrawn.
  virtual Core::IEventProvider& GetChangedEvent() = 0;
  virtual ~I3DObject() = default;
};

}  // namespace Vexa::GUI::OpenGL
