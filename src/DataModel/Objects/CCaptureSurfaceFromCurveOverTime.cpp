/*
 * Builds a surface from clones of a curve stamped with their time. Connect chooses the curve and
 * sets up the default and axes, and Record then adds one sample per call to m_history, which
 * GetValue exposes directly.
 */
#include "DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include "Math/CConstant.h"

namespace Vexa::DataModel::Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(const IConstCaptureCurve* source,
                                                                   System::ITimerProvider* timerProvider,
                                                                   System::IClock* clock)
    : TOverTimeBase(timerProvider, clock), m_pSource(nullptr) {
  Connect(source);
  Start();
}

void CCaptureSurfaceFromCurveOverTime::Disconnect() {
  m_pSource = nullptr;
  m_history.SetDefaultCurve(Math::CConstantFunction(0.f));
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds) {
  TOverTimeBase::SetDuration(milliseconds);
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::Connect(const IConstCaptureCurve* source) {
  // The event fires in here, while the source is null and the default is the 0 curve, before the
  // new default and axes are in place.
  Disconnect();
  m_pSource = source;
  if (!m_pSource) return;
  const IConstCurveInfo& info = m_pSource->GetInfo();
  m_history.SetDefaultCurve(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
  // Time takes the surface's x axis, so each curve axis moves along by one.
  m_info.GetWritableYInfo().Assign(info.GetXInfo());
  m_info.GetWritableZInfo().Assign(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::Record(float seconds) {
  // The source is not tested here, so this may run only while HasSource is true.
  m_history.AddCurve(seconds, m_pSource->GetValue());
}

}  // namespace Vexa::DataModel::Objects
