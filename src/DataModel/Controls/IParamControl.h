#pragma once

#include "Core/ICapture.h"
#include "Core/IEnable.h"
#include "DataModel/Controls/IParamViewer.h"

namespace Vexa::DataModel::Controls {

// The writable binding of a widget to a parameter: positions become values
// through the configuration, and the widget's gesture (ICapture) becomes one
// capture of the parameter. The enabled state gates writes, not captures.
class IParamControl : public virtual IParamViewer,
                      public virtual Core::ICapture,
                      public virtual Core::IEnable {
 public:
  // Clamped to 0..1, converted and written; no capture needed. A NaN writes nothing.
  virtual void SetNormalizedValue(float normalized) = 0;
  // Writes the description's default, unquantized.
  virtual void ResetToDefault() = 0;
  // Mark the parameter as edited for the watchers of GetParamCapture,
  // without capturing the parameter itself.
  virtual void StartParamCapture() = 0;
  virtual void StopParamCapture() = 0;
  // Fine mode multiplies the positions (while Shift is held).
  virtual void SetFineMode(bool fineMode) = 0;
  virtual bool IsFineMode() const = 0;
  // Fine positions per position; 0 or less gives 1.
  virtual void SetFineRatio(int ratio) = 0;
  virtual int GetFineRatio() const = 0;
  using IParamViewer::GetParam;
  virtual Objects::ICaptureParam& GetParam() = 0;
  // Steps of a page key.
  virtual float GetPageSteps() const = 0;
};

}  // namespace Vexa::DataModel::Controls
