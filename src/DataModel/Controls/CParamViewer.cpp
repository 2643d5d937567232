/*
 * Keeps a 0..1 position in step with one parameter. Value events arrive through Update and
 * configuration changes through m_configListener; both end in RefreshNormalizedValue, which maps
 * the value with clamping and notifies only on a difference. The parameter's capture starts and
 * stops are forwarded into m_paramCapture, separate from m_captured, which is only initialised and
 * reported here.
 */
#include "DataModel/Controls/CParamViewer.h"

#include <cassert>

#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Controls/ParamListeners.h"

namespace Vexa::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(const Objects::IConstCaptureParam* param)
    : CParamViewerConfig(OrPlaceholder(param)->GetInfo()),
      m_normalizedValue(0.f),
      m_captured(false),
      m_pParam(nullptr),
      m_valueListener(this, &Core::IUpdate::Update),
      m_captureStartListener(&m_paramCapture, &Core::ICapture::StartCapture),
      m_captureEndListener(&m_paramCapture, &Core::ICapture::StopCapture),
      m_configListener(this, &CBaseParamViewer::RefreshNormalizedValue) {
  GetChangedEvent().AppendListener(&m_configListener);
  ConnectParam(OrPlaceholder(param));
}

CBaseParamViewer::~CBaseParamViewer() {
  DetachParam();
  // The event belongs to the base class and outlives m_configListener, a member, so the listener
  // must leave it here.
  GetChangedEvent().RemoveListener(&m_configListener);
}

void CBaseParamViewer::DetachParam() {
  // Null only during construction, before the first binding.
  if (!m_pParam) return;
  RemoveParamListeners(*m_pParam, m_valueListener, m_captureStartListener, m_captureEndListener);
}

void CBaseParamViewer::ConnectParam(const Objects::IConstCaptureParam* param) {
  assert(param && "a viewer is bound to a parameter, never to null");
  if (!param) return;
  DetachParam();
  m_pParam = param;
  AppendParamListeners(*m_pParam, m_valueListener, m_captureStartListener, m_captureEndListener);
  // This fires the changed event, which already runs RefreshNormalizedValue through
  // m_configListener, so m_pParam must point at the new parameter by now.
  SetParamInfo(m_pParam->GetInfo());
  RefreshNormalizedValue();
}

void CBaseParamViewer::RefreshNormalizedValue() {
  const float normalized = ValueToNormalized(m_pParam->GetValue(), true);
  // The stored position starts at 0, so binding a parameter that maps to 0 announces nothing.
  if (normalized == m_normalizedValue) return;
  m_normalizedValue = normalized;
  m_normalizedValueChangedEvent.Notify();
}

const Objects::IConstCaptureParam& CBaseParamViewer::GetParam() const { return *m_pParam; }
float CBaseParamViewer::GetNormalizedValue() const { return m_normalizedValue; }
const Core::IConstCapture& CBaseParamViewer::GetParamCapture() const { return m_paramCapture; }
Core::IEventProvider& CBaseParamViewer::GetNormalizedValueChangedEvent() const {
  return m_normalizedValueChangedEvent;
}
Core::IEventProvider& CBaseParamViewer::GetCaptureStartedEvent() const { return m_captureStartedEvent; }
Core::IEventProvider& CBaseParamViewer::GetCaptureEndedEvent() const { return m_captureEndedEvent; }
bool CBaseParamViewer::IsCaptured() const { return m_captured; }
void CBaseParamViewer::Update() { RefreshNormalizedValue(); }

}  // namespace Vexa::DataModel::Controls
