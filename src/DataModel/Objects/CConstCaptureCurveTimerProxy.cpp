#include "DataModel/Objects/CConstCaptureCurveTimerProxy.h"

#include <algorithm>

#include "Core/TCommand.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* target,
                                                           System::ITimerProvider* timerProvider)
    : m_valueChanged(false),
      m_visibleCaptured(false),
      m_pendingCaptured(false),
      m_pCurve(nullptr),
      m_pTarget(target),
      m_pTimerProvider(timerProvider),
      m_pValueListener(nullptr),
      m_pTimerCommand(nullptr),
      m_pCaptureStartedListener(nullptr),
      m_pCaptureEndedListener(nullptr),
      m_enabled(true),
      m_refreshTime(kDefaultRefreshTime),
      m_writingThread(std::thread::id()) {
  using Self = CConstCaptureCurveTimerProxy;
  m_pCaptureStartedListener = new Core::TCommand<Self>(this, &Self::OnTargetCaptureStarted);
  m_pTarget->GetCaptureStartedEvent().AppendListener(m_pCaptureStartedListener);
  m_pCaptureEndedListener = new Core::TCommand<Self>(this, &Self::OnTargetCaptureEnded);
  m_pTarget->GetCaptureEndedEvent().AppendListener(m_pCaptureEndedListener);
  m_pValueListener = new Core::TCommand<Self>(this, &Self::OnTargetValueChanged);
  m_pTarget->GetCurveChangedEvent().AppendListener(m_pValueListener);
  m_pTimerCommand = new Core::TCommand<Self>(this, &Self::OnTimer);
  if (m_pTimerProvider) m_pTimerProvider->AddTimer(kDefaultRefreshTime, m_pTimerCommand);
  // GetValue answers a reference: never leave the copy null, even over a
  // factory that holds no curve yet.
  if (!TakeCurve()) m_pCurve = m_pTarget->GetCurveInfo().GetDefaultFunction().Clone();
  const bool captured = m_pTarget->IsCaptured();
  m_visibleCaptured = captured;
  m_pendingCaptured.store(captured);
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy() {
  m_pTarget->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartedListener, true);
  m_pTarget->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndedListener, true);
  m_pTarget->GetCurveChangedEvent().ReleaseListener(m_pValueListener, true);
  if (m_pTimerProvider)
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  else
    delete m_pTimerCommand;
  delete m_pCurve;
}

void CConstCaptureCurveTimerProxy::OnTimer() {
  if (!m_enabled) return;
  const bool pending = m_pendingCaptured.load();
  const bool differed = pending != m_visibleCaptured;
  m_visibleCaptured = pending;
  if (differed && m_visibleCaptured) m_captureStartedEvent.Notify();
  UpdateValue();
  if (differed && !m_visibleCaptured) m_captureEndedEvent.Notify();
}

void CConstCaptureCurveTimerProxy::UpdateValue() {
  // Cleared before the copy is taken: a change racing with the copy is
  // delivered at the next tick rather than lost.
  if (!m_valueChanged.exchange(false)) return;
  if (!TakeCurve()) return;
  m_valueChangedEvent.Notify();
}

bool CConstCaptureCurveTimerProxy::TakeCurve() {
  Math::IFunction* copy = m_pTarget->CreateCurve();
  if (!copy) return false;
  delete m_pCurve;
  m_pCurve = copy;
  return true;
}

void CConstCaptureCurveTimerProxy::SetRefreshTime(int milliseconds) {
  milliseconds = std::min(std::max(milliseconds, kMinRefreshTime), kMaxRefreshTime);
  if (m_pTimerProvider) {
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
  } else {
    delete m_pTimerCommand;
  }
  m_pTimerCommand =
      new Core::TCommand<CConstCaptureCurveTimerProxy>(this, &CConstCaptureCurveTimerProxy::OnTimer);
  if (m_pTimerProvider) m_pTimerProvider->AddTimer(milliseconds, m_pTimerCommand);
  m_refreshTime = milliseconds;
}

void CConstCaptureCurveTimerProxy::OnTargetValueChanged() {
  if (m_writingThread.load() == std::this_thread::get_id()) return;
  m_valueChanged.store(true);
}

CCaptureCurveTimerProxy::CCaptureCurveTimerProxy(ICaptureCurveFactory* target,
                                                 System::ITimerProvider* timerProvider)
    : CConstCaptureCurveTimerProxy(target, timerProvider), m_pWritableTarget(target) {}

void CCaptureCurveTimerProxy::SetValue(const Math::IFunction& curve) {
  // Cloned before the copy goes: the argument may be this proxy's own value.
  Math::IFunction* copy = curve.Clone();
  delete m_pCurve;
  m_pCurve = copy;
  // The new curve supersedes whatever was flagged before; a change another
  // thread makes during the write stays flagged for the next tick.
  m_valueChanged.store(false);
  m_writingThread.store(std::this_thread::get_id());
  m_pWritableTarget->SetCurve(*copy);
  m_writingThread.store(std::thread::id());
  m_valueChangedEvent.Notify();
}

void CCaptureCurveTimerProxy::StartCapture() {
  const bool wasCaptured = m_visibleCaptured;
  m_visibleCaptured = true;
  m_pWritableTarget->StartCapture();
  if (!wasCaptured) m_captureStartedEvent.Notify();
}

void CCaptureCurveTimerProxy::StopCapture() {
  const bool wasCaptured = m_visibleCaptured;
  m_visibleCaptured = false;
  m_pWritableTarget->StopCapture();
  if (wasCaptured) m_captureEndedEvent.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
