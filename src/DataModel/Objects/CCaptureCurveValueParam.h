#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A read-only parameter whose value is a curve at another parameter's value,
// curve(x), computed when asked and not clamped (the skin's CURVE_VALUE_PARAM).
// Its description follows the curve's y axis. It notifies a change whenever
// the curve or x changes, and counts as captured while either input is.
// Without both inputs the value is the description's default.
//
// Replacing or disconnecting an input takes its gesture along: a captured
// input that leaves ends the value's capture unless the other input is still
// captured, and a captured input that arrives starts it.
class CCaptureCurveValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo> {
 public:
  CCaptureCurveValueParam(IConstCaptureCurve* curve = nullptr, IConstCaptureParam* xParam = nullptr);
  CCaptureCurveValueParam(const CCaptureCurveValueParam&) = delete;
  CCaptureCurveValueParam& operator=(const CCaptureCurveValueParam&) = delete;
  ~CCaptureCurveValueParam() override;

  // Neither input is owned; null is allowed. Setting an input notifies no
  // value change.
  void SetCurve(IConstCaptureCurve* curve);
  void SetXParam(IConstCaptureParam* xParam);
  void Disconnect() override;

  float GetValue() const override;
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_xCaptured || m_curveCaptured; }

 private:
  void OnInputChanged();
  void OnCurveInfoChanged();
  void OnXCaptureStarted();
  void OnXCaptureEnded();
  void OnCurveCaptureStarted();
  void OnCurveCaptureEnded();
  void StartInputCapture(bool& flag);
  void EndInputCapture(bool& flag);
  void NotifyCaptureTransition(bool wasCaptured);

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  IConstCaptureCurve* m_pCurve;
  IConstCaptureParam* m_pXParam;
  CParamInfo m_info;
  bool m_xCaptured;
  bool m_curveCaptured;
  // One listener per input: removing one must not unsubscribe another input
  // that happens to be the same object.
  Core::TCommand<CCaptureCurveValueParam> m_curveChangedCommand;
  Core::TCommand<CCaptureCurveValueParam> m_xChangedCommand;
  Core::TCommand<CCaptureCurveValueParam> m_infoCommand;
  Core::TCommand<CCaptureCurveValueParam> m_xStartedCommand;
  Core::TCommand<CCaptureCurveValueParam> m_xEndedCommand;
  Core::TCommand<CCaptureCurveValueParam> m_curveStartedCommand;
  Core::TCommand<CCaptureCurveValueParam> m_curveEndedCommand;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
