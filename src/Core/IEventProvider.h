#pragma once

#include "Core/ICommand.h"

namespace Vexa::Core {

// Registration side of an event. A provider never owns its listeners: whoever
// adds one removes it (or releases it with destroy true) before it dies.
class IEventProvider {
 public:
  // Same as AppendListener; kept so that a derived provider's AppendListener serves both.
  virtual void AddListener(ICommand* listener) = 0;
  // Appends at the end; duplicates and null are not checked.
  virtual void AppendListener(ICommand* listener) = 0;
  // Removes every entry of the listener; the listener itself is untouched.
  virtual void RemoveListener(ICommand* listener) = 0;
  // Removes every entry of *listener (null does nothing); with destroy, deletes
  // the listener and nulls the variable.
  virtual void ReleaseListener(ICommand*& listener, bool destroy) = 0;
  virtual ~IEventProvider() = default;
};

// Firing side of an event, called by the provider's owner after each change.
// Const so that a TConstCommand can forward one provider's pass to another.
class INotify {
 public:
  virtual void Notify() const = 0;
  virtual ~INotify() = default;
};

}  // namespace Vexa::Core
