#include "DataModel/Controls/CParamControl.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "DataModel/Controls/CPlaceholderObjects.h"

namespace Vexa::DataModel::Controls {

namespace {

// A written -0 would show as "-0" in every "%.0f" text.
float WithoutNegativeZero(float value) { return value == 0.f ? 0.f : value; }

}  // namespace

CParamControl::CParamControl(Objects::ICaptureParam* param)
    : CBaseParamViewer(OrPlaceholder(param)),
      m_enabled(true),
      m_pParam(OrPlaceholder(param)),
      m_pageSteps(5.f),
      m_fineRatio(10),
      m_fineMode(false) {
  ConnectParam(m_pParam);
}

CParamControl::~CParamControl() {
  // The parameter outlives its widgets; a host must not see an edit that
  // never ends. The control's own listeners go with it.
  if (m_captured) {
    m_captured = false;
    m_pParam->StopCapture();
  }
}

void CParamControl::Connect(Objects::ICaptureParam* param) {
  assert(param && "a control is bound to a parameter, never to null");
  if (!param) return;
  // A gesture ends on the parameter it began on; its later stop would reach
  // the new one and leave the old one captured.
  if (param != m_pParam) StopCapture();
  m_pParam = param;
  ConnectParam(param);
}

void CParamControl::SetNormalizedValue(float normalized) {
  if (!m_enabled.IsEnabled() || std::isnan(normalized)) return;
  if (normalized > 1.f) normalized = 1.f;
  if (normalized < 0.f) normalized = 0.f;
  const float value = NormalizedToValue(normalized);
  // Proxies and wrappers pass a NaN on; only the model's parameter drops it.
  if (std::isnan(value)) return;
  m_pParam->SetValue(WithoutNegativeZero(value));
}

void CParamControl::ResetToDefault() {
  if (!m_enabled.IsEnabled()) return;
  const float value = m_pParam->GetInfo().GetDefaultValue();
  if (std::isnan(value)) return;
  m_pParam->SetValue(WithoutNegativeZero(value));
}

void CParamControl::StartParamCapture() { m_paramCapture.StartCapture(); }

void CParamControl::StopParamCapture() { m_paramCapture.StopCapture(); }

void CParamControl::SetFineMode(bool fineMode) {
  if (fineMode == m_fineMode) return;
  m_fineMode = fineMode;
  // The stored count, not the zoomed total: with zoom positions off the total
  // would come back as a count and grow at every switch.
  const int count = GetStoredPositionsCount();
  if (count < 0) return;
  if (fineMode) {
    const long long wanted = static_cast<long long>(m_fineRatio) * (count - 1) + 1;
    const int target =
        wanted > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(wanted);
    SetPositionsCount(target);
    if (GetStoredPositionsCount() != target) {
      SetPositionsCount(count);
      m_fineMode = false;
    }
  } else {
    StorePositionsCount((count - 1) / m_fineRatio + 1);
  }
}

bool CParamControl::IsFineMode() const { return m_fineMode; }

void CParamControl::SetFineRatio(int ratio) {
  if (ratio <= 0) ratio = 1;
  if (ratio == m_fineRatio) return;
  if (m_fineMode) {
    SetFineMode(false);
    m_fineRatio = ratio;
    SetFineMode(true);
  } else {
    m_fineRatio = ratio;
  }
}

int CParamControl::GetFineRatio() const { return m_fineRatio; }

const Objects::IConstCaptureParam& CParamControl::GetParam() const { return CBaseParamViewer::GetParam(); }

Objects::ICaptureParam& CParamControl::GetParam() { return *m_pParam; }

float CParamControl::GetPageSteps() const { return m_pageSteps; }

void CParamControl::StartCapture() {
  if (m_captured) return;
  m_captured = true;
  m_captureStartedEvent.Notify();
  m_pParam->StartCapture();
}

void CParamControl::StopCapture() {
  if (!m_captured) return;
  m_captured = false;
  m_captureEndedEvent.Notify();
  m_pParam->StopCapture();
}

bool CParamControl::IsEnabled() const { return m_enabled.IsEnabled(); }

Core::IEventProvider& CParamControl::GetEnableChangedEvent() const {
  return m_enabled.GetEnableChangedEvent();
}

void CParamControl::Enable(bool enable) { m_enabled.Enable(enable); }

}  // namespace Vexa::DataModel::Controls
