#pragma once

#include "GUI/IMouseTarget.h"
#include "GUI/IWindowProc.h"

namespace Vexa::GUI {

// The mouse target of a native widget nobody customised: every real message
// goes back to the window's default processing, so the window behaves as it
// would without the framework. The synthesized events (clicks, enter, drag)
// have no message of their own and do nothing. The procedure is not owned.
class CNativeMouseTarget : public virtual IMouseTarget {
 public:
  explicit CNativeMouseTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

  void OnLeftButtonDown(const IMouseEvent& event) override { PassOn(event); }
  void OnLeftButtonUp(const IMouseEvent& event) override { PassOn(event); }
  void OnLeftClick(const IMouseEvent&) override {}
  void OnLeftDoubleClick(const IMouseEvent& event) override { PassOn(event); }
  void OnRightButtonDown(const IMouseEvent& event) override { PassOn(event); }
  void OnRightButtonUp(const IMouseEvent& event) override { PassOn(event); }
  void OnRightClick(const IMouseEvent&) override {}
  void OnRightDoubleClick(const IMouseEvent& event) override { PassOn(event); }
  void OnMouseEnter(const IMouseEvent&) override {}
  void OnMouseMove(const IMouseEvent& event) override { PassOn(event); }
  void OnMouseHover(const IMouseEvent& event) override { PassOn(event); }
  void OnMouseLeave(const IEvent& event) override { PassOn(event); }
  void OnMouseDrag(const IMouseEvent&) override {}
  void OnMouseWheel(const IMouseWheelEvent& event) override { PassOn(event); }

 private:
  void PassOn(const IEvent& event);

  IWindowProc& m_windowProc;
};

}  // namespace Vexa::GUI
