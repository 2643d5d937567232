#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::Core {

// An edit gesture on a value: started when a user or controller begins to
// change the value, ended when the change is complete.
class IConstCapture {
 public:
  virtual IEventProvider& GetCaptureStartedEvent() const = 0;
  virtual IEventProvider& GetCaptureEndedEvent() const = 0;
  virtual bool IsCaptured() const = 0;
  virtual ~IConstCapture() = default;
};

// Captures are a flag, not a count: they do not nest.
class ICapture : public virtual IConstCapture {
 public:
  virtual void StartCapture() = 0;
  virtual void StopCapture() = 0;
};

}  // namespace Vexa::Core
