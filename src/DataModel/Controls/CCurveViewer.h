#pragma once

#include "Core/CEventProvider.h"
#include "Core/IUpdate.h"
#include "Core/TCommand.h"
#include "Core/TIConnect.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Controls/ICurveViewer.h"

namespace Vexa {
namespace DataModel {
namespace Controls {

// The binding of a graph, scale or grid to a curve object (not owned), with
// an x and a y configuration built on the curve's axis descriptions. Redraw
// on the changed event; recompute zoom geometry on the zoom-changed event.
// GUI thread only.
//
// A null curve at construction binds GetPlaceholderCurve(); Connect(null)
// keeps the current binding (and asserts in debug builds).
class CCurveViewer : public virtual ICurveViewer,
                     public virtual Core::IUpdate,
                     public virtual Core::TIConnect<const Objects::IConstCaptureCurve> {
 public:
  explicit CCurveViewer(const Objects::IConstCaptureCurve* curve);
  CCurveViewer(const CCurveViewer&) = delete;
  CCurveViewer& operator=(const CCurveViewer&) = delete;
  ~CCurveViewer() override;

  // Moves the object listeners, re-binds both axes (changed once per axis),
  // then fires changed once more.
  void Connect(const Objects::IConstCaptureCurve* curve) override;
  void ConnectCurve(const Objects::IConstCaptureCurve* curve);

  void SetVertical(bool vertical) override;
  bool IsVertical() const override;
  IParamViewerConfig& GetXConfig() override;
  const IParamViewerConfig& GetXConfigConst() const override;
  IParamViewerConfig& GetYConfig() override;
  const IParamViewerConfig& GetYConfigConst() const override;
  const Objects::IConstCaptureCurve& GetCurve() const override;
  float EvaluateNormalized(float x, bool clamp) const override;
  void ResetPositionsCounts() override;
  Core::IEventProvider& GetChangedEvent() const override;
  Core::IEventProvider& GetConfigChangedEvent() const override;
  Core::IEventProvider& GetZoomChangedEvent() const override;
  bool IsCaptured() const override;
  Core::IEventProvider& GetCaptureStartedEvent() const override;
  Core::IEventProvider& GetCaptureEndedEvent() const override;
  // Fires the changed event.
  void Update() override;

 private:
  void ReleaseCurveListeners();
  void OnCaptureStarted();
  void OnCaptureEnded();
  void OnAxisChanged();
  void OnAxisZoomChanged();

  const Objects::IConstCaptureCurve* m_pCurve;
  CParamViewerConfig m_xConfig;
  CParamViewerConfig m_yConfig;
  mutable Core::CEventProvider m_changedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  mutable Core::CEventProvider m_configChangedEvent;
  mutable Core::CEventProvider m_zoomChangedEvent;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pCaptureStartListener;
  Core::ICommand* m_pCaptureEndListener;
  bool m_vertical;
  Core::TCommand<CCurveViewer> m_axisChangedListener;
  Core::TCommand<CCurveViewer> m_axisZoomListener;
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Vexa
