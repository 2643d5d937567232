#pragma once

#include <atomic>

#include "Audio/Plugin/IMIDICCMessage.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

// The record of the last CC message received. The host's MIDI thread writes
// it while the editor's proxy reads it, so the values are atomic and the event
// takes listeners from one thread while it fires on another. Setting it
// neither allocates nor waits, except briefly for a listener being added.
class CMIDICCMessage : public virtual IMIDICCMessage {
 public:
  CMIDICCMessage() = default;
  CMIDICCMessage(const CMIDICCMessage&) = delete;
  CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;
  ~CMIDICCMessage() override;

  int GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
  int GetCCNumber() const override { return m_number.load(std::memory_order_relaxed); }
  int GetValue() const override { return m_value.load(std::memory_order_relaxed); }
  Core::IEventProvider& GetEventProvider() const override { return m_event; }

  // Each notifies only on a change.
  void SetChannel(int channel) override;
  void SetCCNumber(int number) override;
  void SetValue(int value) override;
  void Set(const IConstMIDICCMessage& source, bool force) override;

 private:
  std::atomic<int> m_channel{0};
  std::atomic<int> m_number{0};
  std::atomic<int> m_value{0};
  mutable System::CMTEventProvider m_event;
};

}  // namespace Vexa::Audio::Plugin
