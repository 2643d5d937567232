#pragma once

#include "GUI/IEvent.h"

namespace Vexa::GUI {

// Receives a widget's size, move and enable notifications.
class IWidgetBaseEventsTarget {
 public:
  virtual void OnSize(const ISizeEvent& event) = 0;      // WM_SIZE
  virtual void OnMove(const IPositionEvent& event) = 0;  // WM_MOVE
  virtual void OnEnable(const IEnableEvent& event) = 0;  // WM_ENABLE
  virtual void OnNativeEvent(const IEvent& event) = 0;   // raised by no handler of the toolkit
  virtual ~IWidgetBaseEventsTarget() = default;
};

// Adds the life of a native window.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget {
 public:
  // WM_CREATE; false makes the window creation fail.
  virtual bool OnCreate(const IWindowCreateEvent& event) = 0;
  virtual void OnDestroy(const IEvent& event) = 0;     // WM_DESTROY
  virtual void OnOtherEvent(const IEvent& event) = 0;  // raised by no handler of the toolkit
};

}  // namespace Vexa::GUI
