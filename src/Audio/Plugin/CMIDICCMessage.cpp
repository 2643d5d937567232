/*
 * Stores the three numbers of a controller message in separate atomics and fires the one event
 * after a store that changed something.
 */
#include "Audio/Plugin/CMIDICCMessage.h"

namespace Vexa::Audio::Plugin {

namespace {

// Stores and answers whether the value changed.
bool Store(std::atomic<int>& field, int value) {
  // The exchange returns the old value in the same step: of two threads that both store 7 over 5,
  // just one sees a change.
  return field.exchange(value, std::memory_order_relaxed) != value;
}

}  // namespace

CMIDICCMessage::~CMIDICCMessage() = default;

void CMIDICCMessage::SetChannel(int channel) {
  if (Store(m_channel, channel)) m_event.Notify();
}

void CMIDICCMessage::SetCCNumber(int number) {
  if (Store(m_number, number)) m_event.Notify();
}

void CMIDICCMessage::SetValue(int value) {
  if (Store(m_value, value)) m_event.Notify();
}

void CMIDICCMessage::Set(const IConstMIDICCMessage& source, bool force) {
  const int value = source.GetValue();
  const int channel = source.GetChannel();
  const int number = source.GetCCNumber();
  // Store stands left of || so that an earlier change cannot skip a later store.
  bool changed = Store(m_value, value);
  changed = Store(m_channel, channel) || changed;
  changed = Store(m_number, number) || changed;
  if (changed || force) m_event.Notify();
}

}  // namespace Vexa::Audio::Plugin
