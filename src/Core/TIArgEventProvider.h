#pragma once

#include "Core/ICommand.h"

namespace Vexa::Core {

// IEventProvider for events that hand one argument to every listener.
template <class A>
class TIArgEventProvider {
 public:
  virtual void AddListener(TIArgCommand<A>* listener) = 0;
  virtual void AppendListener(TIArgCommand<A>* listener) = 0;
  virtual void RemoveListener(TIArgCommand<A>* listener) = 0;
  virtual void ReleaseListener(TIArgCommand<A>*& listener, bool destroy) = 0;
  virtual ~TIArgEventProvider() = default;
};

// Firing side of an argument-carrying event; the argument reaches each listener unchanged.
template <class A>
class TIArgNotify {
 public:
  virtual void Notify(A argument) const = 0;
  virtual ~TIArgNotify() = default;
};

}  // namespace Vexa::Core
