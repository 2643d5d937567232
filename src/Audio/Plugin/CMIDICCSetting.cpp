/*
 * Keeps the six values of a controller setting within their ranges on each way in: setters and the
 * reader refuse a bad value, copies replace it by a valid one. Setters and the reader compare with
 * the old value to decide which events fire, while copies stay silent. Each value is an atomic of
 * its own, so a thread reading during a copy or a load can meet new values beside old ones.
 */
#include "Audio/Plugin/CMIDICCSetting.h"

#include <cmath>

#include "DataModel/Objects/EParamValueCurve.h"
#include "Math/ResponseCurves.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Audio::Plugin {

namespace {

const int kVersion = 1;

bool IsValidCurve(int curve) { return curve >= 0 && curve < DataModel::Objects::kParamValueCurveCount; }

// With the limits 0 and 16, a channel of 20 becomes 16 and one of -3 becomes 0.
int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// A copy keeps the invariant without refusing the whole source.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.f; }

}  // namespace

CMIDICCSetting::CMIDICCSetting() : m_curve(DataModel::Objects::kParamValueCurveLinear) {}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& source) : CMIDICCSetting() { CopyValues(source); }

// Has to be written out, since atomics cannot be copied and the compiler would delete the implicit
// constructor. Delegating first gives the fields their defaults.
CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& source) : CMIDICCSetting() { CopyValues(source); }

CMIDICCSetting& CMIDICCSetting::operator=(const IMIDICCSetting& source) {
  if (&source != this) CopyValues(source);
  return *this;
}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& source) {
  // The cast picks the overload for the interface; without it this operator would call itself
  // without end.
  return operator=(static_cast<const IMIDICCSetting&>(source));
}

CMIDICCSetting::~CMIDICCSetting() = default;

// Reads through the interface, so the source may be another implementation whose values were never
// checked. A curve code out of range becomes linear rather than the nearest code, because
// neighbouring codes are unrelated shapes.
void CMIDICCSetting::CopyValues(const IMIDICCSetting& source) {
  m_channel = Clamp(source.GetChannel(), kMIDIAnyChannel, kMIDIChannelCount);
  m_number = Clamp(source.GetCCNumber(), 0, kMIDICCNumberCount - 1);
  m_enabled = source.IsEnabled();
  m_min = FiniteOrZero(source.GetMin());
  m_max = FiniteOrZero(source.GetMax());
  const int curve = source.GetCurve();
  m_curve = IsValidCurve(curve) ? curve : DataModel::Objects::kParamValueCurveLinear;
}

const char* CMIDICCSetting::GetTypeID() const { return Core::GetIdentifier<CMIDICCSetting>(); }

void CMIDICCSetting::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  m_enableChangedEvent.Notify();
  m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetChannel(int channel) {
  // An unchanged or invalid channel returns before the store, so listeners can take the event as
  // proof of a new, valid value.
  if (channel == m_channel || !IsValidMIDIChannel(channel)) return;
  m_channel = channel;
  m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetCCNumber(int number) {
  if (number == m_number || !IsValidMIDICCNumber(number)) return;
  m_number = number;
  m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetCurve(int curve) {
  if (curve == m_curve || !IsValidCurve(curve)) return;
  m_curve = curve;
  m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetMin(float minimum) {
  // The equality test cannot stop a NaN, which equals nothing, so the finite test has to refuse
  // it. Nothing relates the minimum to the maximum here: a minimum above the maximum is accepted.
  if (minimum == m_min || !std::isfinite(minimum)) return;
  m_min = minimum;
  m_settingsChangedEvent.Notify();
}

void CMIDICCSetting::SetMax(float maximum) {
  if (maximum == m_max || !std::isfinite(maximum)) return;
  m_max = maximum;
  m_settingsChangedEvent.Notify();
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const {
  bool result = stream.WriteInt("channel", m_channel);
  // Each write stands left of &&, so a key that failed earlier does not keep the later ones from
  // being written.
  result = stream.WriteInt("version", kVersion) && result;
  result = stream.WriteInt("number", m_number) && result;
  result = stream.WriteBool("enabled", m_enabled) && result;
  const char* curveName = Math::GetResponseCurveName(m_curve);
  // The curve is stored by name. A null name must not reach the stream, so it skips this one write
  // and makes the result false.
  result = (curveName && stream.WriteString("curve", curveName)) && result;
  result = stream.WriteFloat("min", m_min) && result;
  result = stream.WriteFloat("max", m_max) && result;
  return result;
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream) {
  // The old values are kept because the events wait until all fields are in place. A listener
  // called in between would see a half-loaded setting.
  const int oldChannel = m_channel;
  const int oldNumber = m_number;
  const bool oldEnabled = m_enabled;
  const float oldMin = m_min;
  const float oldMax = m_max;
  const int oldCurve = m_curve;

  int version = 0;
  // A missing version makes the result false, but the other keys are still read.
  bool result = stream.ReadInt("version", version);

  // Read into a local first, so a channel such as 17 is refused before other threads can see it in
  // the field.
  int channel = m_channel;
  const bool channelRead = stream.ReadInt("channel", channel) && IsValidMIDIChannel(channel);
  if (channelRead) m_channel = channel;
  result = channelRead && result;

  int number = m_number;
  const bool numberRead = stream.ReadInt("number", number) && IsValidMIDICCNumber(number);
  if (numberRead) m_number = number;
  result = numberRead && result;

  bool enabled = m_enabled;
  const bool enabledRead = stream.ReadBool("enabled", enabled);
  if (enabledRead) m_enabled = enabled;
  result = enabledRead && result;

  int curve = DataModel::Objects::kParamValueCurveLinear;
  char* curveName = nullptr;
  bool curveRead = stream.ReadString("curve", curveName);
  // Looked up only after a successful read, so the search is never given the null name.
  if (curveRead) curveRead = Math::FindResponseCurveByName(curveName, curve);
  // The name is an array left to this method, so it is freed whether or not the lookup matched;
  // deleting null does nothing.
  delete[] curveName;
  // A name that matches nothing leaves "Linear".
  m_curve = curveRead ? curve : static_cast<int>(DataModel::Objects::kParamValueCurveLinear);
  result = curveRead && result;

  float minimum = m_min;
  const bool minRead = stream.ReadFloat("min", minimum) && std::isfinite(minimum);
  if (minRead) m_min = minimum;
  result = minRead && result;

  float maximum = m_max;
  const bool maxRead = stream.ReadFloat("max", maximum) && std::isfinite(maximum);
  if (maxRead) m_max = maximum;
  result = maxRead && result;

  if (m_enabled != oldEnabled) m_enableChangedEvent.Notify();
  // If a load turns the setting on and moves the channel from 1 to 3, the enable event fires once
  // and then this one once. The comparison of the limits relies on both being finite: a NaN would
  // differ from itself and fire on each load.
  if (m_channel != oldChannel || m_number != oldNumber || m_enabled != oldEnabled || m_min != oldMin ||
      m_max != oldMax || m_curve != oldCurve)
    m_settingsChangedEvent.Notify();
  return result;
}

}  // namespace Vexa::Audio::Plugin
