#pragma once

#include "GUI/IWidgetEventsTarget.h"
#include "GUI/IWindowProc.h"

namespace Vexa::GUI {

// The widget-events target of a native widget nobody customised: creation is
// accepted, OnOtherEvent does nothing, everything else goes back to the
// window's default processing. The procedure is not owned.
class CNativeWidgetEventsHandler : public virtual IWidgetEventsTarget {
 public:
  explicit CNativeWidgetEventsHandler(IWindowProc& windowProc) : m_windowProc(windowProc) {}

  void OnSize(const ISizeEvent& event) override { CallDefault(event); }
  void OnMove(const IPositionEvent& event) override { CallDefault(event); }
  void OnEnable(const IEnableEvent& event) override { CallDefault(event); }
  void OnNativeEvent(const IEvent& event) override { CallDefault(event); }
  bool OnCreate(const IWindowCreateEvent&) override { return true; }
  void OnDestroy(const IEvent& event) override { CallDefault(event); }
  void OnOtherEvent(const IEvent&) override {}

  // Default processing for any event.
  void CallDefault(const IEvent& event);

 private:
  IWindowProc& m_windowProc;
};

}  // namespace Vexa::GUI
