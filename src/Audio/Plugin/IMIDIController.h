#pragma once

#include "Audio/Plugin/IAutomationSetting.h"
#include "Audio/Plugin/IMIDICCMessage.h"
#include "Audio/Plugin/IMIDICCSetting.h"
#include "Containers/TIVector.h"

namespace Vexa::Audio::Plugin {

using IMIDICCSettings = Containers::TIVector<IMIDICCSetting>;
using IConstMIDICCSettings = Containers::TIConstVector<IMIDICCSetting>;
using IAutomationSettings = Containers::TIVector<IAutomationSetting>;
using IConstAutomationSettings = Containers::TIConstVector<IAutomationSetting>;

// The MIDI and automation settings of one plug-in instance: one input CC
// setting per input parameter (index 0 is "Bypass"), one output CC setting and
// one automation setting per output parameter, and the last CC message.
class IMIDIController {
 public:
  virtual const IMIDICCSettings& GetInputCCSettings() const = 0;
  virtual IMIDICCSettings& GetInputCCSettings() = 0;
  virtual const IMIDICCSettings& GetOutputCCSettings() const = 0;
  virtual IMIDICCSettings& GetOutputCCSettings() = 0;
  virtual const IAutomationSettings& GetAutomationSettings() const = 0;
  virtual IAutomationSettings& GetAutomationSettings() = 0;
  virtual const IConstMIDICCMessage& GetLastMessage() const = 0;
  virtual ~IMIDIController() = default;
};

}  // namespace Vexa::Audio::Plugin
