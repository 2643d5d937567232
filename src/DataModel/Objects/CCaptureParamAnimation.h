#pragma once

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "Core/IEnable.h"
#include "Core/IRefreshTime.h"
#include "Core/TCommand.h"
#include "Core/TIConnect.h"
#include "DataModel/IDisconnectAndPause.h"
#include "DataModel/Objects/CCaptureParamTimeLink.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"

namespace Vexa::DataModel::Objects {

// A parameter that animates another (the skin's PARAM_ANIMATOR): connected to
// a parameter p, it mirrors p's value and description; a value written into
// it is its own value at once, and p glides there over the duration. Changes
// of p made by anyone else are mirrored without animation. Its edit gesture
// is p's: started at once, ended when the animation ends.
//
//   CCaptureParamAnimation animator(&skinTimers);
//   animator.Connect(&gain);
//   animator.SetValue(0.8f);  // reads 0.8 now; gain follows at each tick
//
// Disabled, p jumps to each value written.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<ICaptureParam>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime,
                               public virtual Core::CCapture {
 public:
  // Neither is owned; a null clock means the system's counter.
  explicit CCaptureParamAnimation(System::ITimerProvider* timerProvider, System::IClock* clock = nullptr);
  CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
  CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;
  ~CCaptureParamAnimation() override;

  // Null only disconnects.
  void Connect(ICaptureParam* param) override;
  void Disconnect() override;

  float GetValue() const override { return m_value; }
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  // Stores the value limited to the description's range (NaN is ignored)
  // and notifies; the connected parameter then glides there.
  void SetValue(float value) override;
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }
  void Enable(bool enable) override;
  void Pause(bool pause) override;

  void SetRefreshTime(int milliseconds) override { m_timeLink.SetRefreshTime(milliseconds); }
  int GetRefreshTime() const override { return m_timeLink.GetRefreshTime(); }

  // Milliseconds; given to the animation while enabled.
  void SetDuration(int milliseconds);
  int GetDuration() const { return m_duration; }

  ICaptureParam* GetConnectedParam() const { return m_pParam; }
  const CCaptureParamTimeLink& GetTimeLink() const { return m_timeLink; }

 private:
  void OnParamValueChanged();
  void OnParamInfoChanged();

  float m_value;
  bool m_enabled;
  int m_duration;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_enableChangedEvent;
  CCaptureParamTimeLink m_timeLink;
  CParamInfo m_info;
  ICaptureParam* m_pParam;
  Core::TCommand<CCaptureParamAnimation> m_paramValueCommand;
  Core::TCommand<CCaptureParamAnimation> m_paramInfoCommand;
  bool m_settingValue;
};

}  // namespace Vexa::DataModel::Objects
