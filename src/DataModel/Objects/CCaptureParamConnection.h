#pragma once

#include "Core/CEventProvider.h"
#include "Core/ICommand.h"
#include "Core/IEnable.h"
#include "DataModel/IDisconnectAndPause.h"
#include "DataModel/IReverse.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// Two parameters bound both ways (the skin's PARAM_CONNECTION): a change of
// the first moves the second through the mapping, a change of the second
// moves the first through the mapping's inverse, and a gesture on either side
// is a gesture on the other. Enabling makes the second follow the first.
//
// Forward (first to second) with f the response curve's function:
//   normalised  tMin + (tMax - tMin) * r(f(n)), n the first's normalised value
//   plain       f(x), reversed secondMin + secondMax - f(x)
// where r(c) = 1 - c when reversed. The backward direction undoes exactly
// these steps with the curve's inverse, so a value carried to the second and
// back returns to itself for every response curve.
//
// With constraint on (normal mode), a value the second refuses or clamps is
// pushed back into the first. Propagation re-enters at most once (the copy
// back), so two parameters can never chase each other.
class CCaptureParamConnection : public virtual Core::IEnable,
                                public virtual IReverse,
                                public virtual IDisconnectAndPause {
 public:
  CCaptureParamConnection();
  CCaptureParamConnection(const CCaptureParamConnection&) = delete;
  CCaptureParamConnection& operator=(const CCaptureParamConnection&) = delete;
  ~CCaptureParamConnection() override;

  // Neither is owned; re-attaches an enabled connection.
  void SetFirstParam(ICaptureParam* param);
  void SetSecondParam(ICaptureParam* param);
  ICaptureParam* GetFirstParam() const { return m_pFirst; }
  ICaptureParam* GetSecondParam() const { return m_pSecond; }

  // The function pair of an EParamValueCurve code; an enabled connection
  // then moves the second to the first.
  void SetResponseCurve(int code);
  // true: the other end moves by the mapped difference instead of copying.
  void SetMode(bool difference);
  bool GetMode() const { return m_diffMode; }
  void SetDiffMode(bool difference) { SetMode(difference); }
  bool IsDiffMode() const { return m_diffMode; }
  void SetNormalized(bool normalized);
  bool IsNormalized() const { return m_normalized; }
  void SetConstraint(bool constraint) { m_constraint = constraint; }
  bool IsConstraint() const { return m_constraint; }

  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider& GetReverseChangedEvent() const override { return m_reverseChangedEvent; }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChangedEvent; }
  void Enable(bool enable) override;

  // While paused, captures are still relayed; only values stay put. Resuming
  // an enabled connection makes the second follow the first again.
  void Pause(bool pause) override;
  bool IsPaused() const { return m_paused; }
  // Leaves both parameters; the enabled flag stays.
  void Disconnect() override;

  // The second's value for a value of the first, and the first's for a value
  // of the second; both parameters must be set.
  float MapFirstToSecond(float value) const;
  float MapSecondToFirst(float value) const;

 protected:
  virtual void OnFirstCaptureStarted();
  virtual void OnFirstValueChanged();
  virtual void OnFirstCaptureEnded();
  virtual void OnSecondCaptureStarted();
  virtual void OnSecondValueChanged();
  virtual void OnSecondCaptureEnded();

 private:
  float Map(float value, bool forward) const;
  void Propagate(ICaptureParam* source, ICaptureParam* target, float lastValue, bool forward);
  void PropagateForward();
  void RecordLastValues();

  ICaptureParam* m_pFirst;
  ICaptureParam* m_pSecond;
  Core::ICommand* m_pFirstValueListener;
  Core::ICommand* m_pFirstCaptureStartedListener;
  Core::ICommand* m_pFirstCaptureEndedListener;
  Core::ICommand* m_pSecondValueListener;
  Core::ICommand* m_pSecondCaptureStartedListener;
  Core::ICommand* m_pSecondCaptureEndedListener;
  bool m_enabled;
  const Math::IFunction* m_pForward;
  const Math::IFunction* m_pInverse;
  bool m_reverse;
  mutable Core::CEventProvider m_reverseChangedEvent;
  bool m_normalized;
  bool m_constraint;
  int m_depth;
  bool m_diffMode;
  float m_lastFirstValue;
  float m_lastSecondValue;
  mutable Core::CEventProvider m_enableChangedEvent;
  bool m_paused;
  bool m_secondCapturedByConnection;
  bool m_firstCapturedByConnection;
};

}  // namespace Vexa::DataModel::Objects
