#pragma once

#include "Audio/Plugin/IAutomationSetting.h"
#include "Serialization/ISerializable.h"
#include "System/CMTEventProvider.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

// The automation switch of one output parameter, enabled when created. Stored
// as "version" (1) and "enabled". Events may be used from any thread.
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable {
 public:
  CAutomationSetting() = default;
  // Copies the switch; the copy has its own events, without listeners.
  explicit CAutomationSetting(const IAutomationSetting& source);
  CAutomationSetting(const CAutomationSetting& source);
  // Copy the switch without notifying.
  CAutomationSetting& operator=(const IAutomationSetting& source);
  CAutomationSetting& operator=(const CAutomationSetting& source);
  ~CAutomationSetting() override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }
  // On a change: stores, then notifies the enable-changed and the settings-changed event.
  void Enable(bool enable) override;
  Core::IEventProvider& GetEventProvider() const override { return m_settingsChangedEvent; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A missing "version" or "enabled" makes the result false; a missing
  // "enabled" keeps the switch.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 private:
  bool m_enabled = true;
  mutable System::CMTEventProvider m_enableChangedEvent;
  mutable System::CMTEventProvider m_settingsChangedEvent;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
