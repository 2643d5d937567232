/*
 * Turns source changes into timer-paced events: several changes within one period reach the
 * listeners as a single notification. The source listener and the timer command are both
 * registered in the constructor and taken back in the destructor.
 */
#include "Audio/Plugin/CConstMIDICCMessageTimerProxy.h"

#include "Core/TCommand.h"

namespace Vexa::Audio::Plugin {

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(System::ITimerProvider& timerProvider,
                                                             const IConstMIDICCMessage& source)
    : m_timerProvider(timerProvider),
      m_source(source),
      m_pSourceListener(Core::MakeCommand(this, &CConstMIDICCMessageTimerProxy::OnSourceChanged)),
      m_pTimerCommand(Core::MakeCommand(this, &CConstMIDICCMessageTimerProxy::OnTimer)) {
  m_source.GetEventProvider().AppendListener(m_pSourceListener);
  m_timerProvider.AddTimer(m_refreshTime, m_pTimerCommand);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy() {
  m_source.GetEventProvider().ReleaseListener(m_pSourceListener, true);
  m_timerProvider.RemoveTimer(m_pTimerCommand, true);
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds) {
  if (milliseconds < 1) return;
  m_refreshTime = milliseconds;
  // The old timer goes before the new command is registered, so there is one timer at a time. A
  // change flagged during the restart is kept in m_changed and reported by the new timer.
  m_timerProvider.RemoveTimer(m_pTimerCommand, true);
  m_pTimerCommand = Core::MakeCommand(this, &CConstMIDICCMessageTimerProxy::OnTimer);
  m_timerProvider.AddTimer(m_refreshTime, m_pTimerCommand);
}

void CConstMIDICCMessageTimerProxy::OnSourceChanged() { m_changed.store(true, std::memory_order_release); }

void CConstMIDICCMessageTimerProxy::OnTimer() {
  // The flag is cleared before notifying, so a change that arrives while listeners run raises it
  // again for the next tick.
  if (m_changed.exchange(false, std::memory_order_acq_rel)) m_event.Notify();
}

}  // namespace Vexa::Audio::Plugin
