/*
 * Passes widget events straight through to another target, so a derived class can override just
 * the ones it cares about and leave the rest to the inner target.
 */
#pragma once

#include "GUI/IWidgetEventsTarget.h"

namespace Vexa::GUI {

// Forwards all seven widget-event operations to an inner target, which must
// outlive it (not owned).
class CWidgetEventsTarget : public virtual IWidgetEventsTarget {
 public:
  explicit CWidgetEventsTarget(IWidgetEventsTarget& inner) : m_inner(inner) {}

  void OnSize(const ISizeEvent& event) override { m_inner.OnSize(event); }
  void OnMove(const IPositionEvent& event) override { m_inner.OnMove(event); }
  void OnEnable(const IEnableEvent& event) override { m_inner.OnEnable(event); }
  void OnNativeEvent(const IEvent& event) override { m_inner.OnNativeEvent(event); }
  // The one operation with an answer; the inner target's result goes back unchanged to the caller.
  bool OnCreate(const IWindowCreateEvent& event) override { return m_inner.OnCreate(event); }
  void OnDestroy(const IEvent& event) override { m_inner.OnDestroy(event); }
  void OnOtherEvent(const IEvent& event) override { m_inner.OnOtherEvent(event); }

 private:
  IWidgetEventsTarget& m_inner;
};

}  // namespace Vexa::GUI
