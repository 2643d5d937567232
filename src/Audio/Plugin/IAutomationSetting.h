#pragma once

#include "Core/IEnable.h"
#include "Core/IEventProvider.h"

namespace Vexa::Audio::Plugin {

// Whether one output parameter goes to the host as automation: the enabled
// flag of IEnable is the switch.
class IAutomationSetting : public virtual Core::IEnable {
 public:
  // Fired after the switch changed, behind the enable-changed event.
  virtual Core::IEventProvider& GetEventProvider() const = 0;
  ~IAutomationSetting() override = default;
};

}  // namespace Vexa::Audio::Plugin
