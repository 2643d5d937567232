#pragma once

#include "Core/CEventProvider.h"
#include "Core/TIConnect.h"

namespace Vexa::Core {

// A pointer that announces its changes: Connect fires the before-change event,
// stores the pointer, then fires the after-change event, even when the pointer
// is the same (users re-read the target's state on every Connect).
// The pointer is not owned.
template <class T>
class TConnectablePointer : public virtual TIConnect<T> {
 public:
  explicit TConnectablePointer(T* object = nullptr) : m_pObject(object) {}

  void Connect(T* object) override {
    m_beforeChangeEvent.Notify();
    m_pObject = object;
    m_afterChangeEvent.Notify();
  }

  T* Get() const { return m_pObject; }
  IEventProvider& GetBeforeChangeEvent() const { return m_beforeChangeEvent; }
  IEventProvider& GetAfterChangeEvent() const { return m_afterChangeEvent; }

 private:
  T* m_pObject;
  mutable CEventProvider m_beforeChangeEvent;
  mutable CEventProvider m_afterChangeEvent;
};

}  // namespace Vexa::Core
