#pragma once

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Objects {

// The data model's own parameter: a float kept inside the range of its
// description. The value is in the parameter's unit; construction does not
// apply the default (owners set the range and default, then the value).
//
//   CCaptureParam gain;
//   gain.GetWritableInfo().SetMin(-24.f);
//   gain.GetWritableInfo().SetMax(24.f);
//   gain.SetValue(30.f);  // stores 24, notifies value-changed then object-changed
//
// The description is not watched: narrowing the range later leaves a stored
// value where it is until the next SetValue.
class CCaptureParam : public virtual ICaptureParam, public virtual Core::CCapture {
 public:
  CCaptureParam();
  CCaptureParam(const CCaptureParam&) = delete;
  CCaptureParam& operator=(const CCaptureParam&) = delete;
  ~CCaptureParam() override = default;

  float GetValue() const override { return m_value; }
  Core::IEventProvider& GetValueChangedEvent() const override;
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }

  // Nothing when the request equals the stored value or is NaN; otherwise
  // stores it clamped (maximum tested first, then minimum) and notifies the
  // value-changed event, then the object-changed event.
  void SetValue(float value) override;

  // Notified after every value change, right after the value-changed event.
  Core::IEventProvider& GetObjectChangedEvent() const;
  // The description for its owner; changes there notify only its own event.
  CParamInfo& GetWritableInfo() { return m_info; }

 private:
  CParamInfo m_info;
  float m_value;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_objectChangedEvent;
};

}  // namespace Vexa::DataModel::Objects
