#pragma once

#include "Core/CEventProvider.h"
#include "Core/ICapture.h"

namespace Vexa::Core {

// Capture flag with its started and ended events. Starting while captured and
// stopping while idle do nothing; the flag changes before the notification.
class CCapture : public virtual ICapture {
 public:
  CCapture() = default;

  IEventProvider& GetCaptureStartedEvent() const override;
  IEventProvider& GetCaptureEndedEvent() const override;
  bool IsCaptured() const override;
  void StartCapture() override;
  void StopCapture() override;

 protected:
  // For derived objects that announce a gesture of their inputs without
  // taking the flag themselves.
  void NotifyCaptureStarted() const { m_captureStartedEvent.Notify(); }
  void NotifyCaptureEnded() const { m_captureEndedEvent.Notify(); }

  // Not fired by this class; left for derived classes that report more than start and end.
  mutable CEventProvider m_captureEvent;

 private:
  mutable CEventProvider m_captureStartedEvent;
  mutable CEventProvider m_captureEndedEvent;
  bool m_captured = false;
};

}  // namespace Vexa::Core
