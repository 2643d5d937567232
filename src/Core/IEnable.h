#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::Core {

class IConstEnable {
 public:
  virtual bool IsEnabled() const = 0;
  // Fired after the enabled state changed.
  virtual IEventProvider& GetEnableChangedEvent() const = 0;
  virtual ~IConstEnable() = default;
};

class IEnable : public virtual IConstEnable {
 public:
  virtual void Enable(bool enable) = 0;
};

}  // namespace Vexa::Core
