#pragma once

#include "GUI/IEvent.h"

namespace Vexa::GUI {

// Receives the mouse input of a widget. Native widgets raise each operation
// on the message named beside it; clicks, enter and drag are synthesized.
class IMouseTarget {
 public:
  virtual void OnLeftButtonDown(const IMouseEvent& event) = 0;    // WM_LBUTTONDOWN
  virtual void OnLeftButtonUp(const IMouseEvent& event) = 0;      // WM_LBUTTONUP
  virtual void OnLeftClick(const IMouseEvent& event) = 0;         // up after a left press on the widget
  virtual void OnLeftDoubleClick(const IMouseEvent& event) = 0;   // WM_LBUTTONDBLCLK
  virtual void OnRightButtonDown(const IMouseEvent& event) = 0;   // WM_RBUTTONDOWN
  virtual void OnRightButtonUp(const IMouseEvent& event) = 0;     // WM_RBUTTONUP
  virtual void OnRightClick(const IMouseEvent& event) = 0;        // up after a right press on the widget
  virtual void OnRightDoubleClick(const IMouseEvent& event) = 0;  // WM_RBUTTONDBLCLK
  virtual void OnMouseEnter(const IMouseEvent& event) = 0;        // first move after the mouse entered
  virtual void OnMouseMove(const IMouseEvent& event) = 0;         // WM_MOUSEMOVE
  virtual void OnMouseHover(const IMouseEvent& event) = 0;        // WM_MOUSEHOVER
  virtual void OnMouseLeave(const IEvent& event) = 0;             // WM_MOUSELEAVE
  virtual void OnMouseDrag(const IMouseEvent& event) = 0;         // move while a button pressed here is down
  virtual void OnMouseWheel(const IMouseWheelEvent& event) = 0;   // WM_MOUSEWHEEL
  virtual ~IMouseTarget() = default;
};

}  // namespace Vexa::GUI
