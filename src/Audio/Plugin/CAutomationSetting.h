#pragma once

#include <atomic>

#include "Audio/Plugin/IAutomationSetting.h"
#include "Serialization/ISerializable.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

// The automation switch of one output parameter, enabled when created. Stored
// as "version" (1) and "enabled". Events may be used from any thread; the
// switch is atomic, as the streaming thread reads it while the GUI thread's
// listeners of the global defaults write it.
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

  bool IsEnabled() const override { return m_enabled.load(std::memory_order_relaxed); }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }
  // On a change: stores, then notifies the enable-changed and the settings-changed event.
  void Enable(bool enable) override;
  Core::IEventProvider& GetEventProvider() const override { return m_settingsChangedEvent; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A missing "version" or "enabled" makes the result false; a missing
  // "enabled" keeps the switch.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 private:
  std::atomic<bool> m_enabled{true};
  mutable System::CMTEventProvider m_enableChangedEvent;
  mutable System::CMTEventProvider m_settingsChangedEvent;
};

}  // namespace Vexa::Audio::Plugin
