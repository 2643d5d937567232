#pragma once

#include "Core/CEventProvider.h"
#include "Core/TOwnership.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Math/IConstant.h"

namespace Vexa::DataModel::Objects {

// A read-only parameter whose value is a constant of the math layer, read at
// each GetValue; the base of the formula parameter. It is never captured and
// fires nothing by itself: derived objects announce their changes.
class CConstantToCaptureParamAdapter : public virtual IConstCaptureParam {
 public:
  // owned 1: the adapter deletes the constant. Null: an owned constant 0.
  explicit CConstantToCaptureParamAdapter(Math::IConstant* constant = nullptr, int owned = 0);
  CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
  CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;
  ~CConstantToCaptureParamAdapter() override = default;

  float GetValue() const override { return m_constant->GetValue(); }
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_captured; }
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }

  // The description for its owner (empty name and unit, float, range and
  // default 0 until filled).
  CParamInfo& GetWritableInfo() { return m_info; }

 protected:
  void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }
  void NotifyCaptureStarted() const { m_captureStartedEvent.Notify(); }
  void NotifyCaptureEnded() const { m_captureEndedEvent.Notify(); }

 private:
  CParamInfo m_info;
  Core::TOwnershipWithClone<Math::IConstant> m_constant;
  bool m_captured;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
};

}  // namespace Vexa::DataModel::Objects
