#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::DataModel {

// A mirrored mapping (links, connections, viewers): the changed event fires
// after the flag changed, and only then.
class IReverse {
 public:
  virtual void SetReverse(bool reverse) = 0;
  virtual bool IsReverse() const = 0;
  virtual Core::IEventProvider& GetReverseChangedEvent() const = 0;
  virtual ~IReverse() = default;
};

}  // namespace Vexa::DataModel
