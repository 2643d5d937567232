/*
 * Keeps one on/off switch and tells listeners when it flips, whether through Enable or through
 * reading a stored state. Both store the new value before notifying, so a listener that asks for
 * the switch sees the new one.
 */
#include "Audio/Plugin/CAutomationSetting.h"

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Audio::Plugin {

CAutomationSetting::CAutomationSetting(const IAutomationSetting& source) : m_enabled(source.IsEnabled()) {}

// A std::atomic member cannot be copied, so the copy is written out and goes through the interface
// constructor.
CAutomationSetting::CAutomationSetting(const CAutomationSetting& source)
    : CAutomationSetting(static_cast<const IAutomationSetting&>(source)) {}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& source) {
  m_enabled = source.IsEnabled();
  return *this;
}

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& source) {
  return operator=(static_cast<const IAutomationSetting&>(source));
}

CAutomationSetting::~CAutomationSetting() = default;

void CAutomationSetting::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  m_enableChangedEvent.Notify();
  m_settingsChangedEvent.Notify();
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const {
  // Both writes are tried before the results are combined, so a failed version does not keep the
  // switch from being written.
  const bool version = stream.WriteInt("version", 1);
  const bool enabled = stream.WriteBool("enabled", m_enabled);
  return version && enabled;
}

bool CAutomationSetting::DeSerialize(const Serialization::IReadDataStream& stream) {
  const bool previous = m_enabled;
  int version = 0;
  const bool versionRead = stream.ReadInt("version", version);
  bool enabled = previous;
  const bool enabledRead = stream.ReadBool("enabled", enabled);
  // The switch is taken even when the version was missing, so a false result does not mean that
  // nothing changed.
  if (enabledRead) m_enabled = enabled;
  if (m_enabled != previous) {
    m_enableChangedEvent.Notify();
    m_settingsChangedEvent.Notify();
  }
  return versionRead && enabledRead;
}

}  // namespace Vexa::Audio::Plugin
