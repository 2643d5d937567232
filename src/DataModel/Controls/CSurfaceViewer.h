#pragma once

#include "Core/CEventProvider.h"
#include "Core/IUpdate.h"
#include "Core/TCommand.h"
#include "Core/TIConnect.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Controls/ISurfaceViewer.h"

namespace Vexa {
namespace DataModel {
namespace Controls {

// The binding of a colour map or 3D surface to a surface object (not owned),
// with x, y and z configurations built on the surface's axis descriptions.
// Redraw on the changed event; recompute zoom geometry on the zoom-changed event.
// GUI thread only.
//
// A null surface at construction binds GetPlaceholderSurface(); Connect(null)
// keeps the current binding (and asserts in debug builds).
class CSurfaceViewer : public virtual ISurfaceViewer,
                       public virtual Core::IUpdate,
                       public virtual Core::TIConnect<const Objects::IConstCaptureSurface> {
 public:
  explicit CSurfaceViewer(const Objects::IConstCaptureSurface* surface);
  CSurfaceViewer(const CSurfaceViewer&) = delete;
  CSurfaceViewer& operator=(const CSurfaceViewer&) = delete;
  ~CSurfaceViewer() override;

  // Moves the object listeners and re-binds the three axes (changed once per axis).
  void Connect(const Objects::IConstCaptureSurface* surface) override;
  virtual void ConnectSurface(const Objects::IConstCaptureSurface* surface);

  IParamViewerConfig& GetXConfig() override;
  const IParamViewerConfig& GetXConfigConst() const override;
  IParamViewerConfig& GetYConfig() override;
  const IParamViewerConfig& GetYConfigConst() const override;
  IParamViewerConfig& GetZConfig() override;
  const IParamViewerConfig& GetZConfigConst() const override;
  const Objects::IConstCaptureSurface& GetSurface() const override;
  float EvaluateNormalized(float x, float y, bool clamp) const override;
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
  void ReleaseSurfaceListeners();
  void OnCaptureStarted();
  void OnCaptureEnded();
  void OnAxisChanged();
  void OnAxisZoomChanged();

  const Objects::IConstCaptureSurface* m_pSurface;
  CParamViewerConfig m_xConfig;
  CParamViewerConfig m_yConfig;
  CParamViewerConfig m_zConfig;
  mutable Core::CEventProvider m_changedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  mutable Core::CEventProvider m_configChangedEvent;
  mutable Core::CEventProvider m_zoomChangedEvent;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pCaptureStartListener;
  Core::ICommand* m_pCaptureEndListener;
  Core::TCommand<CSurfaceViewer> m_axisChangedListener;
  Core::TCommand<CSurfaceViewer> m_axisZoomListener;
};

}  // namespace Controls
}  // namespace DataModel
}  // namespace Vexa
