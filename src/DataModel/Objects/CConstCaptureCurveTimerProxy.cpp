#include "DataModel/Objects/CConstCaptureCurveTimerProxy.h"

namespace Vexa::DataModel::Objects {

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* target,
                                                           System::ITimerProvider* timerProvider)
    : TConstCaptureTimerProxyBase(target, target->GetCurveChangedEvent(), timerProvider), m_pCurve(nullptr) {
  // GetValue answers a reference: never leave the copy null, even over a
  // factory that holds no curve yet.
  if (!TakeCurve()) m_pCurve = m_pTarget->GetCurveInfo().GetDefaultFunction().Clone();
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy() { delete m_pCurve; }

bool CConstCaptureCurveTimerProxy::TakeCurve() {
  Math::IFunction* copy = m_pTarget->CreateCurve();
  if (!copy) return false;
  delete m_pCurve;
  m_pCurve = copy;
  return true;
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
  WriteToTarget([&] { m_pWritableTarget->SetCurve(*copy); });
  m_valueChangedEvent.Notify();
}

void CCaptureCurveTimerProxy::StartCapture() { SetCaptured(m_pWritableTarget, true); }
void CCaptureCurveTimerProxy::StopCapture() { SetCaptured(m_pWritableTarget, false); }

}  // namespace Vexa::DataModel::Objects
