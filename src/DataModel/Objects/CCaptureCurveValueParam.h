#pragma once

#include "DataModel/Objects/CFunctionValueParam.h"
#include "DataModel/Objects/IConstCurveInfo.h"

namespace Vexa::DataModel::Objects {

// A read-only parameter whose value is a curve at another parameter's value,
// curve(x), computed when asked and not clamped (the skin's CURVE_VALUE_PARAM).
// Its description follows the curve's y axis. It notifies a change whenever
// the curve or x changes, and counts as captured while either input is.
// Without both inputs the value is the description's default.
//
// Replacing or disconnecting an input takes its gesture along: a captured
// input that leaves ends the value's capture unless the other input is still
// captured, and a captured input that arrives starts it.
class CCaptureCurveValueParam : public CFunctionValueParam {
 public:
  CCaptureCurveValueParam(IConstCaptureCurve* curve = nullptr, IConstCaptureParam* xParam = nullptr);
  ~CCaptureCurveValueParam() override;

  // Neither input is owned; null is allowed. Setting an input notifies no
  // value change.
  void SetCurve(IConstCaptureCurve* curve);
  void SetXParam(IConstCaptureParam* xParam);
  void Disconnect() override;

  float GetValue() const override;

 private:
  void ReadInfo() override;

  IConstCaptureCurve* m_pCurve;
  IConstCaptureParam* m_pXParam;
  CInput m_curve;
  CInput m_x;
};

}  // namespace Vexa::DataModel::Objects
