/*
 * Translates MIDI control change bytes to parameter values and back, keeping no state between
 * calls. An incoming message goes through DecodeCCMessage, then MatchesCCMessage for a setting,
 * then MapCCValueToParam. MapParamToCCValue covers the outgoing direction on its own.
 */
#include "Audio/Plugin/MIDICCMapping.h"

#include "Math/IFunction.h"
#include "Math/ResponseCurves.h"

namespace Vexa::Audio::Plugin {

namespace {

// The function is dereferenced unchecked, so the setting must hold a curve code the lookup knows.
const Math::IFunction& GetCurveFunction(const IMIDICCSetting& setting) {
  Math::IFunction* function = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(setting.GetCurve(), function, inverse);
  return *function;
}

}  // namespace

bool DecodeCCMessage(unsigned int status, unsigned int data1, unsigned int data2, int& channel, int& number,
                     int& value) {
  // The second test stops values wider than a byte: 0x1B0 passes the mask alone. The outputs stay
  // untouched on false.
  if ((status & 0xF0u) != 0xB0u || status > 0xFFu) return false;
  channel = static_cast<int>(status & 0x0Fu) + 1;
  number = static_cast<int>(data1 & 0x7Fu);
  value = static_cast<int>(data2 & 0x7Fu);
  return true;
}

bool MatchesCCMessage(const IMIDICCSetting& setting, int channel, int number) {
  if (!setting.IsEnabled() || setting.GetCCNumber() != number) return false;
  const int wanted = setting.GetChannel();
  return wanted == kMIDIAnyChannel || wanted == channel;
}

float MapCCValueToParam(const IMIDICCSetting& setting, int ccValue) {
  if (ccValue < 0) ccValue = 0;
  if (ccValue > kMIDICCMaxValue) ccValue = kMIDICCMaxValue;
  const float minimum = setting.GetMin();
  const float maximum = setting.GetMax();
  const float shaped = GetCurveFunction(setting).GetValue(static_cast<float>(ccValue) * (1.f / 127.f));
  return minimum + shaped * (maximum - minimum);
}

int MapParamToCCValue(const IMIDICCSetting& setting, float value) {
  const float minimum = setting.GetMin();
  const float maximum = setting.GetMax();
  // Equal ends would divide by zero. A backwards range works unchanged: min 1, max 0, value 0.25
  // gives 0.75.
  float n = maximum == minimum ? 0.f : (value - minimum) / (maximum - minimum);
  // Written so that a NaN position goes out as 0.
  if (!(n > 0.f)) n = 0.f;
  if (n > 1.f) n = 1.f;
  float cc = GetCurveFunction(setting).GetValue(n) * 127.f + 0.5f;
  // Limits the curve's result before the cast, because converting NaN or an out-of-range float to
  // int is undefined.
  if (!(cc > 0.f)) cc = 0.f;
  if (cc > 127.f) cc = 127.f;
  return static_cast<int>(cc);
}

}  // namespace Vexa::Audio::Plugin
