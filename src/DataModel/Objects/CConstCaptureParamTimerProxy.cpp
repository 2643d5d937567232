#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"

#include <algorithm>

#include "Core/TCommand.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(const IConstCaptureParam* target,
                                                           System::ITimerProvider* timerProvider)
    : m_visibleCaptured(false),
      m_pendingCaptured(false),
      m_valueChanged(false),
      m_pTarget(target),
      m_pTimerProvider(timerProvider),
      m_pValueListener(nullptr),
      m_pTimerCommand(nullptr),
      m_pCaptureStartedListener(nullptr),
      m_pCaptureEndedListener(nullptr),
      m_enabled(true),
      m_refreshTime(kDefaultRefreshTime),
      m_writingThread(std::thread::id()) {
  using Self = CConstCaptureParamTimerProxy;
  m_pCaptureStartedListener = new Core::TCommand<Self>(this, &Self::OnTargetCaptureStarted);
  m_pTarget->GetCaptureStartedEvent().AppendListener(m_pCaptureStartedListener);
  m_pCaptureEndedListener = new Core::TCommand<Self>(this, &Self::OnTargetCaptureEnded);
  m_pTarget->GetCaptureEndedEvent().AppendListener(m_pCaptureEndedListener);
  m_pValueListener = new Core::TCommand<Self>(this, &Self::OnTargetValueChanged);
  m_pTarget->GetValueChangedEvent().AppendListener(m_pValueListener);
  m_pTimerCommand = new Core::TCommand<Self>(this, &Self::OnTimer);
  if (m_pTimerProvider) m_pTimerProvider->AddTimer(kDefaultRefreshTime, m_pTimerCommand);
  const bool captured = m_pTarget->IsCaptured();
  m_visibleCaptured = captured;
  m_pendingCaptured.store(captured);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy() {
  m_pTarget->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartedListener, true);
  m_pTarget->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndedListener, true);
  m_pTarget->GetValueChangedEvent().ReleaseListener(m_pValueListener, true);
  if (m_pTimerProvider)
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  else
    delete m_pTimerCommand;
}

void CConstCaptureParamTimerProxy::OnTimer() {
  if (!m_enabled) return;
  const bool pending = m_pendingCaptured.load();
  const bool differed = pending != m_visibleCaptured;
  m_visibleCaptured = pending;
  if (differed && m_visibleCaptured) m_captureStartedEvent.Notify();
  UpdateValue();
  if (differed && !m_visibleCaptured) m_captureEndedEvent.Notify();
}

void CConstCaptureParamTimerProxy::UpdateValue() {
  // Cleared before the event: a change during it is published at the next tick.
  if (!m_valueChanged.exchange(false)) return;
  m_valueChangedEvent.Notify();
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds) {
  // Skins give the period: a zero or negative one would make a busy timer,
  // a huge one a proxy that never refreshes.
  milliseconds = std::min(std::max(milliseconds, kMinRefreshTime), kMaxRefreshTime);
  if (m_pTimerProvider) {
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  } else {
    delete m_pTimerCommand;
  }
  m_pTimerCommand =
      new Core::TCommand<CConstCaptureParamTimerProxy>(this, &CConstCaptureParamTimerProxy::OnTimer);
  if (m_pTimerProvider) m_pTimerProvider->AddTimer(milliseconds, m_pTimerCommand);
  m_refreshTime = milliseconds;
}

void CConstCaptureParamTimerProxy::OnTargetValueChanged() {
  if (m_writingThread.load() == std::this_thread::get_id()) return;
  m_valueChanged.store(true);
}

CCaptureParamTimerProxy::CCaptureParamTimerProxy(ICaptureParam* target, System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(target, timerProvider), m_pWritableTarget(target) {}

void CCaptureParamTimerProxy::SetValue(float value) {
  const float current = m_pTarget->GetValue();
  const bool different = !(value == current);
  // Taken now: the event below covers a change flagged before the write. One
  // flagged during the write by another thread stays for the next tick.
  const bool wasFlagged = m_valueChanged.exchange(false);
  m_writingThread.store(std::this_thread::get_id());
  m_pWritableTarget->SetValue(value);
  m_writingThread.store(std::thread::id());
  if (different || wasFlagged) m_valueChangedEvent.Notify();
}

void CCaptureParamTimerProxy::StartCapture() {
  const bool wasCaptured = m_visibleCaptured;
  m_visibleCaptured = true;
  m_pWritableTarget->StartCapture();
  if (!wasCaptured) m_captureStartedEvent.Notify();
}

void CCaptureParamTimerProxy::StopCapture() {
  const bool wasCaptured = m_visibleCaptured;
  m_visibleCaptured = false;
  m_pWritableTarget->StopCapture();
  if (wasCaptured) m_captureEndedEvent.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
