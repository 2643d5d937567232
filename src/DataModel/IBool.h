#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::DataModel {

// An observable flag.
class IConstBool {
 public:
  virtual bool GetValue() const = 0;
  virtual Core::IEventProvider& GetValueChangedEvent() const = 0;
  virtual ~IConstBool() = default;
};

// SetValue notifies only when the flag changes.
class IBool : public virtual IConstBool {
 public:
  virtual void SetValue(bool value) = 0;
};

}  // namespace Vexa::DataModel
