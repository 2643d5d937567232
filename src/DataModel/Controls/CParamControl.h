#pragma once

#include "Core/CEnable.h"
#include "Core/TIConnect.h"
#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/Controls/IParamControl.h"

namespace Vexa::DataModel::Controls {

// The control every editing widget owns: it writes positions to the
// parameter (not owned) and brackets the widget's gesture as a capture.
// Captures are not counted: a second StartCapture is ignored and the first
// StopCapture ends the gesture; the control's own listeners hear a start or
// an end before the parameter does. GUI thread only.
//
//   control.StartCapture();              // on button down
//   control.SetNormalizedValue(0.62f);   // on each drag step
//   control.StopCapture();               // on button up
//
// Connect to another parameter first ends a gesture under way (the control's
// listeners hear the end, then the old parameter); so does destruction, on
// the parameter only. A null parameter at construction binds
// GetPlaceholderParam(); Connect(null) keeps the current binding (and
// asserts in debug builds).
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<Objects::ICaptureParam> {
 public:
  explicit CParamControl(Objects::ICaptureParam* param);
  // Ends a gesture still under way on its parameter.
  ~CParamControl() override;

  void Connect(Objects::ICaptureParam* param) override;

  void SetNormalizedValue(float normalized) override;
  void ResetToDefault() override;
  void StartParamCapture() override;
  void StopParamCapture() override;
  // On: positions become ratio * (count - 1) + 1, unless the configuration
  // refuses them (then the flag stays off); continuous stays continuous.
  // Off: (count - 1) / ratio + 1 is stored silently, so the position keeps
  // its fine value until the next refresh.
  void SetFineMode(bool fineMode) override;
  bool IsFineMode() const override;
  void SetFineRatio(int ratio) override;
  int GetFineRatio() const override;
  const Objects::IConstCaptureParam& GetParam() const override;
  Objects::ICaptureParam& GetParam() override;
  float GetPageSteps() const override;

  void StartCapture() override;
  void StopCapture() override;
  using CBaseParamViewer::GetCaptureEndedEvent;
  using CBaseParamViewer::GetCaptureStartedEvent;
  using CBaseParamViewer::IsCaptured;

  bool IsEnabled() const override;
  Core::IEventProvider& GetEnableChangedEvent() const override;
  void Enable(bool enable) override;

 private:
  Core::CEnable m_enabled;
  Objects::ICaptureParam* m_pParam;
  float m_pageSteps;
  int32_t m_fineRatio;
  bool m_fineMode;
};

}  // namespace Vexa::DataModel::Controls
