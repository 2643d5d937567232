#pragma once

#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/Objects/TConstCaptureTimerProxyBase.h"

namespace Vexa::DataModel::Objects {

// A parameter of the plug-in core (changed by the host's threads and the
// audio thread) as the editor's skin sees it, its events turned into timer
// ticks as TConstCaptureTimerProxyBase says.
//
// Values are read from the target at each GetValue, so the target must accept
// reads from any thread. The target and the timer provider must outlive the
// proxy; the proxy itself lives on the GUI thread.
class CConstCaptureParamTimerProxy
    : public TConstCaptureTimerProxyBase<IConstCaptureParam, IConstCaptureParam> {
 public:
  CConstCaptureParamTimerProxy(const IConstCaptureParam* target, System::ITimerProvider* timerProvider);

  float GetValue() const override { return m_pTarget->GetValue(); }
  const IConstParamInfo& GetInfo() const override { return m_pTarget->GetInfo(); }
  const IConstParamInfo& GetInfo() override { return m_pTarget->GetInfo(); }
};

// The writable form ("dsp.input%d", MIDI controller settings). Writes go to
// the target directly, from the GUI thread, and fire at once.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCaptureParam, ICaptureParam>,
                                public CConstCaptureParamTimerProxy {
 public:
  CCaptureParamTimerProxy(ICaptureParam* target, System::ITimerProvider* timerProvider);

  // Fires when the value differs from the target's (a NaN always differs) or
  // a change was flagged and not yet published; the next tick then fires
  // nothing for it.
  void SetValue(float value) override;
  // The visible capture state changes at once; the target's echo then
  // matches it, so the next tick fires nothing.
  void StartCapture() override;
  void StopCapture() override;

 private:
  ICaptureParam* m_pWritableTarget;
};

}  // namespace Vexa::DataModel::Objects
