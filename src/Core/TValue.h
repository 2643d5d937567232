#pragma once

#include "Core/CEventProvider.h"
#include "Core/TIValue.h"

namespace Vexa::Core {

// A stored value with its value-changed event. The comparison is T's ==, so
// for float a NaN never equals the stored value and always stores and notifies.
template <class T, class TEventProvider = CEventProvider>
class TValue : public virtual TIValue<T> {
 public:
  explicit TValue(T value) : m_value(value) {}

  T GetValue() const override { return m_value; }
  IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }

  void SetValue(T value) override {
    if (value == m_value) return;
    m_value = value;
    m_valueChangedEvent.Notify();
  }

 private:
  T m_value;
  mutable TEventProvider m_valueChangedEvent;
};

}  // namespace Vexa::Core
