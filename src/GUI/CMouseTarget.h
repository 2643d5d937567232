#pragma once

#include "GUI/IMouseTarget.h"

namespace Vexa::GUI {

// Forwards every mouse operation to an inner target (not owned) when there is
// one, and ignores it otherwise. Model-bound controls derive from it and
// override the operations they handle.
class CMouseTarget : public virtual IMouseTarget {
 public:
  explicit CMouseTarget(IMouseTarget* inner = nullptr) : m_pInner(inner) {}

  void OnLeftButtonDown(const IMouseEvent& event) override;
  void OnLeftButtonUp(const IMouseEvent& event) override;
  void OnLeftClick(const IMouseEvent& event) override;
  void OnLeftDoubleClick(const IMouseEvent& event) override;
  void OnRightButtonDown(const IMouseEvent& event) override;
  void OnRightButtonUp(const IMouseEvent& event) override;
  void OnRightClick(const IMouseEvent& event) override;
  void OnRightDoubleClick(const IMouseEvent& event) override;
  void OnMouseEnter(const IMouseEvent& event) override;
  void OnMouseMove(const IMouseEvent& event) override;
  void OnMouseHover(const IMouseEvent& event) override;
  void OnMouseLeave(const IEvent& event) override;
  void OnMouseDrag(const IMouseEvent& event) override;
  void OnMouseWheel(const IMouseWheelEvent& event) override;

 private:
  IMouseTarget* m_pInner;
};

}  // namespace Vexa::GUI
