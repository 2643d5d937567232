#pragma once

#include "Core/CEventProvider.h"
#include "DataModel/IBool.h"

namespace Vexa::DataModel {

// A flag with its change event, notified after the flag changed.
class CBool : public virtual IBool {
 public:
  explicit CBool(bool value = false) : m_value(value) {}
  CBool(const CBool&) = delete;
  CBool& operator=(const CBool&) = delete;

  bool GetValue() const override { return m_value; }
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  void SetValue(bool value) override;

 private:
  bool m_value;
  mutable Core::CEventProvider m_valueChangedEvent;
};

}  // namespace Vexa::DataModel
