#pragma once

#include "Core/CCapture.h"
#include "Core/IUpdate.h"
#include "Core/TIConnect.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Controls/IParamViewer.h"

namespace Vexa::DataModel::Controls {

// The binding of one widget to one float parameter (not owned): it is the
// parameter's viewer configuration and keeps the normalized position of the
// parameter's value, refreshed on every value or configuration change, and a
// mirror of the parameter's capture. GUI thread only.
//
// A null parameter at construction binds GetPlaceholderParam(); a null in
// ConnectParam keeps the current binding (and asserts in debug builds).
class CBaseParamViewer : public CParamViewerConfig,
                         public virtual IParamViewer,
                         public virtual Core::IUpdate {
 public:
  explicit CBaseParamViewer(const Objects::IConstCaptureParam* param);
  ~CBaseParamViewer() override;

  // Moves the value and capture listeners to the parameter, re-binds the
  // configuration to its description, then refreshes the position.
  void ConnectParam(const Objects::IConstCaptureParam* param);

  const Objects::IConstCaptureParam& GetParam() const override;
  float GetNormalizedValue() const override;
  const Core::IConstCapture& GetParamCapture() const override;
  Core::IEventProvider& GetNormalizedValueChangedEvent() const override;
  Core::IEventProvider& GetCaptureStartedEvent() const override;
  Core::IEventProvider& GetCaptureEndedEvent() const override;
  bool IsCaptured() const override;
  void Update() override;

  // Recomputes the clamped position; fires its event only when it moved.
  virtual void RefreshNormalizedValue();

 private:
  void DetachParam();

  float m_normalizedValue;

 protected:
  // For the control, which runs the widget's gesture over these members.
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  bool m_captured;
  Core::CCapture m_paramCapture;

 private:
  const Objects::IConstCaptureParam* m_pParam;
  mutable Core::CEventProvider m_normalizedValueChangedEvent;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<Core::ICapture> m_captureStartListener;
  Core::TCommand<Core::ICapture> m_captureEndListener;
  Core::TCommand<CBaseParamViewer> m_configListener;
};

// The read-only viewer of the meters: never captured itself.
class CParamViewer : public CBaseParamViewer,
                     public virtual Core::TIConnect<const Objects::IConstCaptureParam> {
 public:
  explicit CParamViewer(const Objects::IConstCaptureParam* param) : CBaseParamViewer(param) {}
  void Connect(const Objects::IConstCaptureParam* param) override { ConnectParam(param); }
};

}  // namespace Vexa::DataModel::Controls
