#pragma once

#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/ICurveFactory.h"
#include "DataModel/Objects/TConstCaptureTimerProxyBase.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// An output curve of the plug-in core as the editor's skin sees it: a curve
// object over a curve factory that the audio thread refills. As
// CConstCaptureParamTimerProxy, the factory's events only raise flags and the
// skin's timer turns them into events; the proxy answers its own copy of the
// curve, taken from the factory (under the factory's lock) at construction
// and at each tick that follows a change.
class CConstCaptureCurveTimerProxy
    : public TConstCaptureTimerProxyBase<IConstCaptureCurve, IConstCaptureCurveFactory> {
 public:
  // The factory and the timer provider must outlive the proxy.
  CConstCaptureCurveTimerProxy(const IConstCaptureCurveFactory* target,
                               System::ITimerProvider* timerProvider);
  ~CConstCaptureCurveTimerProxy() override;

  // Valid until the next published change or SetValue.
  const Math::IFunction& GetValue() const override { return *m_pCurve; }
  const IConstCurveInfo& GetInfo() const override { return m_pTarget->GetCurveInfo(); }
  const IConstCurveInfo& GetInfo() override { return m_pTarget->GetCurveInfo(); }

 protected:
  // Takes a new copy at a flagged change.
  bool TakeValue() override { return TakeCurve(); }
  // Replaces the copy; a factory that gives none leaves the copy as it is.
  bool TakeCurve();

  Math::IFunction* m_pCurve;
};

// The writable form over a writable factory; the editor makes none, it is
// here for skins that drive a factory of their own.
class CCaptureCurveTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCaptureCurve, ICaptureCurve>,
                                public CConstCaptureCurveTimerProxy {
 public:
  CCaptureCurveTimerProxy(ICaptureCurveFactory* target, System::ITimerProvider* timerProvider);

  // Shows a clone at once, hands the curve to the factory and fires.
  void SetValue(const Math::IFunction& curve) override;
  void StartCapture() override;
  void StopCapture() override;

 private:
  ICaptureCurveFactory* m_pWritableTarget;
};

}  // namespace Vexa::DataModel::Objects
