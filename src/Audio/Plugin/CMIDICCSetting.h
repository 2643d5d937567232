#pragma once

#include <atomic>

#include "Audio/Plugin/IMIDICCSetting.h"
#include "Core/TIdentifier.h"
#include "Serialization/ITypeSerializable.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

// The MIDI CC setting of one parameter, as stored in states, presets and
// "global.pref":
//   "channel", "version" (1), "number", "enabled", "curve" (by name: "Linear"),
//   "min", "max".
// Setters notify the settings-changed event only on a change; Enable notifies
// the enable-changed event first, then the settings-changed event. Values out
// of range (channel outside 0..16, controller outside 0..127, curve outside
// 0..12, a min or max that is no finite number) are refused by the setters and
// by the reader, and clamped by copies, so users may index tables with them.
// Events may be fired and listened to from any thread. The values are atomic:
// the global defaults' listeners write them on the GUI thread while the
// streaming thread maps incoming controllers through them.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ITypeSerializable {
 public:
  CMIDICCSetting();
  // Copies the six values; the copy has its own events, without listeners.
  explicit CMIDICCSetting(const IMIDICCSetting& source);
  CMIDICCSetting(const CMIDICCSetting& source);
  // Copy the six values without notifying.
  CMIDICCSetting& operator=(const IMIDICCSetting& source);
  CMIDICCSetting& operator=(const CMIDICCSetting& source);
  ~CMIDICCSetting() override;

  const char* GetTypeID() const override;

  bool IsEnabled() const override { return m_enabled.load(std::memory_order_relaxed); }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }
  void Enable(bool enable) override;

  int GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
  void SetChannel(int channel) override;
  int GetCCNumber() const override { return m_number.load(std::memory_order_relaxed); }
  void SetCCNumber(int number) override;
  int GetCurve() const override { return m_curve.load(std::memory_order_relaxed); }
  void SetCurve(int curve) override;
  float GetMin() const override { return m_min.load(std::memory_order_relaxed); }
  void SetMin(float minimum) override;
  float GetMax() const override { return m_max.load(std::memory_order_relaxed); }
  void SetMax(float maximum) override;
  Core::IEventProvider& GetEventProvider() const override { return m_settingsChangedEvent; }

  // True only when all seven keys were written; a curve code without a name
  // fails its key and the others are still written.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Every key is read on its own: a missing or invalid one keeps its field and
  // makes the result false (a missing or unknown "curve" leaves "Linear").
  // Events fire once at the end, for what changed.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 private:
  void CopyValues(const IMIDICCSetting& source);

  std::atomic<int> m_channel{0};
  std::atomic<int> m_number{0};
  std::atomic<bool> m_enabled{false};
  std::atomic<float> m_min{0.f};
  std::atomic<float> m_max{0.f};
  std::atomic<int> m_curve;
  mutable System::CMTEventProvider m_enableChangedEvent;
  mutable System::CMTEventProvider m_settingsChangedEvent;
};

}  // namespace Vexa::Audio::Plugin

VEXA_IDENTIFIER(Vexa::Audio::Plugin::CMIDICCSetting, "{F6541269-6409-4db8-B203-22D1BA7AD106}")
