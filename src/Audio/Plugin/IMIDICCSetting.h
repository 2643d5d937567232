#pragma once

#include "Core/IEnable.h"
#include "Core/IEventProvider.h"

namespace Vexa::Audio::Plugin {

// One mapping between a MIDI control change (CC) and a parameter: which
// channel and controller, the response curve, and the parameter values at CC
// values 0 (min) and 127 (max). The enabled flag switches the mapping.
class IMIDICCSetting : public virtual Core::IEnable {
 public:
  // 0 = any channel, 1 to 16 = that channel.
  virtual int GetChannel() const = 0;
  virtual void SetChannel(int channel) = 0;
  // 0 to 127.
  virtual int GetCCNumber() const = 0;
  virtual void SetCCNumber(int number) = 0;
  // A response curve code 0 to 12 (DataModel::Objects::EParamValueCurve).
  virtual int GetCurve() const = 0;
  virtual void SetCurve(int curve) = 0;
  // Min may be larger than max: the mapping then runs backwards.
  virtual float GetMin() const = 0;
  virtual void SetMin(float minimum) = 0;
  virtual float GetMax() const = 0;
  virtual void SetMax(float maximum) = 0;
  // Fired after any of the six values changed.
  virtual Core::IEventProvider& GetEventProvider() const = 0;
  ~IMIDICCSetting() override = default;
};

// The valid values; anything else is refused by the settings.
constexpr int kMIDIAnyChannel = 0;
constexpr int kMIDIChannelCount = 16;
constexpr int kMIDICCNumberCount = 128;
constexpr int kMIDICCMaxValue = 127;

inline bool IsValidMIDIChannel(int channel) {
  return channel >= kMIDIAnyChannel && channel <= kMIDIChannelCount;
}
inline bool IsValidMIDICCNumber(int number) { return number >= 0 && number < kMIDICCNumberCount; }

}  // namespace Vexa::Audio::Plugin
