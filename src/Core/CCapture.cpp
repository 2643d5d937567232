/*
 * Turns start and stop requests into one event per change of a shared flag.
 */
#include "Core/CCapture.h"

namespace Vexa::Core {

IEventProvider& CCapture::GetCaptureStartedEvent() const { return m_captureStartedEvent; }

IEventProvider& CCapture::GetCaptureEndedEvent() const { return m_captureEndedEvent; }

bool CCapture::IsCaptured() const { return m_captured; }

void CCapture::StartCapture() {
  if (m_captured) return;
  // Set first, so a listener that calls StartCapture again returns without a second event.
  m_captured = true;
  m_captureStartedEvent.Notify();
}

void CCapture::StopCapture() {
  if (!m_captured) return;
  m_captured = false;
  m_captureEndedEvent.Notify();
}

}  // namespace Vexa::Core
