#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::Audio::Plugin {

// A MIDI control change message as the plug-in last saw it.
class IConstMIDICCMessage {
 public:
  // 1 to 16.
  virtual int GetChannel() const = 0;
  virtual int GetCCNumber() const = 0;
  // 0 to 127.
  virtual int GetValue() const = 0;
  // Fired after the message changed.
  virtual Core::IEventProvider& GetEventProvider() const = 0;
  virtual ~IConstMIDICCMessage() = default;
};

class IMIDICCMessage : public virtual IConstMIDICCMessage {
 public:
  virtual void SetChannel(int channel) = 0;
  virtual void SetCCNumber(int number) = 0;
  virtual void SetValue(int value) = 0;
  // Takes all three values with one notification; without force, nothing
  // happens when they equal the stored ones.
  virtual void Set(const IConstMIDICCMessage& source, bool force) = 0;
};

}  // namespace Vexa::Audio::Plugin
