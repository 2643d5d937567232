#pragma once

#include <atomic>

#include "Audio/Plugin/IMIDICCMessage.h"
#include "Core/CEventProvider.h"
#include "Core/IRefreshTime.h"
#include "System/ITimerProvider.h"

namespace Vexa::Audio::Plugin {

// Moves the change notification of a message written on another thread (the
// host's MIDI input) to the timer provider's thread (the GUI thread): a change
// only raises a flag, and each tick that finds it raised notifies once. The
// getters read the source directly. Source and timer provider outlive it.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime {
 public:
  static const int kDefaultRefreshTime = 50;

  CConstMIDICCMessageTimerProxy(System::ITimerProvider& timerProvider, const IConstMIDICCMessage& source);
  CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
  CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;
  ~CConstMIDICCMessageTimerProxy() override;

  int GetChannel() const override { return m_source.GetChannel(); }
  int GetCCNumber() const override { return m_source.GetCCNumber(); }
  int GetValue() const override { return m_source.GetValue(); }
  Core::IEventProvider& GetEventProvider() const override { return m_event; }

  // Restarts the timer with the new period; a period below 1 ms is refused.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

 private:
  void OnSourceChanged();
  void OnTimer();

  mutable Core::CEventProvider m_event;
  System::ITimerProvider& m_timerProvider;
  const IConstMIDICCMessage& m_source;
  std::atomic<bool> m_changed{false};
  Core::ICommand* m_pSourceListener;
  Core::ICommand* m_pTimerCommand;
  int m_refreshTime = kDefaultRefreshTime;
};

}  // namespace Vexa::Audio::Plugin
