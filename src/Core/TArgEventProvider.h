#pragma once

#include "Core/TIArgEventProvider.h"
#include "Core/TListenerList.h"

namespace Vexa::Core {

// CEventProvider for events with one argument, passed unchanged to each listener.
// Same pass rules and the same safety against removal or destruction mid-pass.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A> {
 public:
  TArgEventProvider() = default;
  ~TArgEventProvider() override = default;

  void AddListener(TIArgCommand<A>* listener) override { this->AppendListener(listener); }
  void AppendListener(TIArgCommand<A>* listener) override { m_listeners.Append(listener); }
  void RemoveListener(TIArgCommand<A>* listener) override { m_listeners.Remove(listener); }
  void ReleaseListener(TIArgCommand<A>*& listener, bool destroy) override {
    m_listeners.Release(listener, destroy);
  }

  void Notify(A argument) const override {
    m_listeners.Run([&argument](TIArgCommand<A>* listener) { listener->Execute(argument); });
  }

 private:
  mutable TListenerList<TIArgCommand<A>> m_listeners;
};

}  // namespace Vexa::Core
