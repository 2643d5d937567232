#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"

namespace Vexa::DataModel::Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(const IConstCaptureParam* target,
                                                           System::ITimerProvider* timerProvider)
    : TConstCaptureTimerProxyBase(target, target->GetValueChangedEvent(), timerProvider) {}

CCaptureParamTimerProxy::CCaptureParamTimerProxy(ICaptureParam* target, System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(target, timerProvider), m_pWritableTarget(target) {}

void CCaptureParamTimerProxy::SetValue(float value) {
  const float current = m_pTarget->GetValue();
  const bool different = !(value == current);
  // Taken now: the event below covers a change flagged before the write. One
  // flagged during the write by another thread stays for the next tick.
  const bool wasFlagged = m_valueChanged.exchange(false);
  WriteToTarget([&] { m_pWritableTarget->SetValue(value); });
  if (different || wasFlagged) m_valueChangedEvent.Notify();
}

void CCaptureParamTimerProxy::StartCapture() { SetCaptured(m_pWritableTarget, true); }
void CCaptureParamTimerProxy::StopCapture() { SetCaptured(m_pWritableTarget, false); }

}  // namespace Vexa::DataModel::Objects
