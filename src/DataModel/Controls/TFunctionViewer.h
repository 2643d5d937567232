#pragma once

#include <initializer_list>

#include "Core/CEventProvider.h"
#include "Core/IUpdate.h"
#include "Core/TCommand.h"
#include "Core/TIConnect.h"
#include "DataModel/Controls/CParamViewerConfig.h"

namespace Vexa::DataModel::Controls {

// What the curve and surface viewers (CCurveViewer, CSurfaceViewer) share:
// the bound object CI (not owned) and its listeners, the axis configurations'
// listeners, and the events. Viewer is the viewer interface. GUI thread only.
//
// The derived class owns its axis configurations: it attaches them in its
// constructor (AttachAxes) and detaches them in its destructor (Release),
// while they still exist.
template <class CI, class Viewer>
class TFunctionViewer : public virtual Viewer,
                        public virtual Core::IUpdate,
                        public virtual Core::TIConnect<const CI> {
 public:
  TFunctionViewer(const TFunctionViewer&) = delete;
  TFunctionViewer& operator=(const TFunctionViewer&) = delete;

  void ResetPositionsCounts() override {
    for (int i = 0; i < m_axisCount; ++i) m_axes[i]->ResetPositionsCount();
  }

  Core::IEventProvider& GetChangedEvent() const override { return m_changedEvent; }
  Core::IEventProvider& GetConfigChangedEvent() const override { return m_configChangedEvent; }
  Core::IEventProvider& GetZoomChangedEvent() const override { return m_zoomChangedEvent; }
  bool IsCaptured() const override { return m_pObject->IsCaptured(); }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  // Fires the changed event.
  void Update() override { m_changedEvent.Notify(); }

 protected:
  TFunctionViewer()
      : m_pObject(nullptr),
        m_pValueListener(nullptr),
        m_pCaptureStartListener(nullptr),
        m_pCaptureEndListener(nullptr),
        m_axes(),
        m_axisCount(0),
        m_axisChangedListener(this, &TFunctionViewer::OnAxisChanged),
        m_axisZoomListener(this, &TFunctionViewer::OnAxisZoomChanged) {}
  ~TFunctionViewer() override = default;

  // A setting of an axis fires config-changed and changed; its zoom, zoom-changed.
  void AttachAxes(std::initializer_list<CParamViewerConfig*> axes) {
    for (CParamViewerConfig* axis : axes) {
      if (m_axisCount == kMaxAxes) break;
      m_axes[m_axisCount++] = axis;
    }
    for (int i = 0; i < m_axisCount; ++i) m_axes[i]->GetChangedEvent().AppendListener(&m_axisChangedListener);
    for (int i = 0; i < m_axisCount; ++i)
      m_axes[i]->GetZoomChangedEvent().AppendListener(&m_axisZoomListener);
  }

  // Moves the object listeners to object (not null); the derived class then
  // re-binds its axes.
  void Bind(const CI* object) {
    ReleaseObjectListeners();
    m_pObject = object;
    m_pValueListener =
        Core::ListenWithCommand(this, &Core::IUpdate::Update, m_pObject->GetValueChangedEvent());
    m_pCaptureStartListener = Core::ListenWithCommand(this, &TFunctionViewer::OnCaptureStarted,
                                                      m_pObject->GetCaptureStartedEvent());
    m_pCaptureEndListener =
        Core::ListenWithCommand(this, &TFunctionViewer::OnCaptureEnded, m_pObject->GetCaptureEndedEvent());
  }

  // The object's listeners, then the axes'.
  void Release() {
    ReleaseObjectListeners();
    for (int i = 0; i < m_axisCount; ++i) m_axes[i]->GetChangedEvent().RemoveListener(&m_axisChangedListener);
    for (int i = 0; i < m_axisCount; ++i)
      m_axes[i]->GetZoomChangedEvent().RemoveListener(&m_axisZoomListener);
    m_axisCount = 0;
  }

  const CI* m_pObject;
  mutable Core::CEventProvider m_changedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  mutable Core::CEventProvider m_configChangedEvent;
  mutable Core::CEventProvider m_zoomChangedEvent;

 private:
  static constexpr int kMaxAxes = 3;

  void ReleaseObjectListeners() {
    if (!m_pObject) return;
    m_pObject->GetValueChangedEvent().ReleaseListener(m_pValueListener, true);
    m_pObject->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartListener, true);
    m_pObject->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndListener, true);
  }

  void OnCaptureStarted() { m_captureStartedEvent.Notify(); }
  void OnCaptureEnded() { m_captureEndedEvent.Notify(); }

  void OnAxisChanged() {
    m_configChangedEvent.Notify();
    m_changedEvent.Notify();
  }

  void OnAxisZoomChanged() { m_zoomChangedEvent.Notify(); }

  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pCaptureStartListener;
  Core::ICommand* m_pCaptureEndListener;
  CParamViewerConfig* m_axes[kMaxAxes];
  int m_axisCount;
  Core::TCommand<TFunctionViewer> m_axisChangedListener;
  Core::TCommand<TFunctionViewer> m_axisZoomListener;
};

}  // namespace Vexa::DataModel::Controls
