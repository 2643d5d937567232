/*
 * Makes its own value the source of a time link whose target is the connected parameter. A write
 * enters through SetValue, whose event lets the link move the parameter. Changes of the parameter
 * return through OnParamValueChanged, where m_settingValue and IsStepping tell the animator's own
 * echoes from outside changes.
 */
#include "DataModel/Objects/CCaptureParamAnimation.h"

namespace Vexa::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timerProvider, System::IClock* clock)
    : m_value(0.f),
      m_enabled(true),
      m_duration(250),
      m_timeLink(timerProvider, clock),
      m_info("", 0.f, kParamTypeFloat, 0.f, 0.f, ""),
      m_pParam(nullptr),
      m_paramValueCommand(this, &CCaptureParamAnimation::OnParamValueChanged),
      m_paramInfoCommand(this, &CCaptureParamAnimation::OnParamInfoChanged),
      m_settingValue(false) {
  m_timeLink.SetDuration(m_duration);
  m_timeLink.Enable(true);
}

CCaptureParamAnimation::~CCaptureParamAnimation() { Disconnect(); }

void CCaptureParamAnimation::Connect(ICaptureParam* param) {
  Disconnect();
  if (!param) return;
  // Copied before SetValue, which limits to this description; otherwise the value would be cut to
  // the previous range.
  m_info.Assign(param->GetInfo());
  m_timeLink.SetTarget(param);
  SetValue(param->GetValue());
  // Start and end are equal now: connecting animates nothing.
  m_timeLink.SetSource(this);
  m_pParam = param;
  m_pParam->GetInfo().GetInfoChangedEvent().AddListener(&m_paramInfoCommand);
  m_pParam->GetValueChangedEvent().AddListener(&m_paramValueCommand);
}

void CCaptureParamAnimation::Disconnect() {
  if (m_pParam) {
    m_pParam->GetValueChangedEvent().RemoveListener(&m_paramValueCommand);
    m_pParam->GetInfo().GetInfoChangedEvent().RemoveListener(&m_paramInfoCommand);
    m_pParam = nullptr;
  }
  m_timeLink.Disconnect();
}

void CCaptureParamAnimation::SetValue(float value) {
  if (value != value) return;  // NaN
  // Held across the notification: with a zero duration the parameter may change inside this call,
  // and that echo must not count as an outside change.
  m_settingValue = true;
  if (value != m_value) {
    m_value = LimitToRange(value, m_info);
    m_valueChangedEvent.Notify();
  }
  m_settingValue = false;
}

void CCaptureParamAnimation::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  // The link stays connected while disabled; m_duration keeps the wanted time for re-enabling.
  m_timeLink.SetDuration(m_enabled ? m_duration : 0);
  m_enableChangedEvent.Notify();
}

void CCaptureParamAnimation::Pause(bool pause) { m_timeLink.Pause(pause); }

void CCaptureParamAnimation::SetDuration(int milliseconds) {
  m_duration = milliseconds;
  if (m_enabled) m_timeLink.SetDuration(m_duration);
}

// Without the stepping test, a glide from 0 to 0.8 passing 0.3 would write 0.3 back here and lose
// its goal.
void CCaptureParamAnimation::OnParamValueChanged() {
  if (m_pParam && !m_settingValue && !m_timeLink.IsStepping()) SetValue(m_pParam->GetValue());
}

void CCaptureParamAnimation::OnParamInfoChanged() {
  if (m_pParam) m_info.Assign(m_pParam->GetInfo());
}

}  // namespace Vexa::DataModel::Objects
