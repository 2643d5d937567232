/*
 * Passes a curve between threads by swapping a pointer under a lock and letting readers take
 * clones.
 */
#include "Audio/Plugin/CMTCaptureCurveFactory.h"

#include "Core/CAutoLock.h"

namespace Vexa::Audio::Plugin {

CMTCaptureCurveFactory::CMTCaptureCurveFactory(const DataModel::Objects::IConstCurveInfo* info,
                                               Core::ILock* externalLock)
    : m_pExternalLock(externalLock), m_pInfo(info), m_captured(false) {}

CMTCaptureCurveFactory::CMTCaptureCurveFactory(const CMTCaptureCurveFactory& source)
    : m_pExternalLock(source.m_pExternalLock), m_pInfo(source.m_pInfo), m_captured(false) {
  // CreateCurve takes the source's lock while cloning. The new factory is not shared yet, so its
  // own slot is filled without locking.
  if (Math::IFunction* copy = source.CreateCurve()) delete m_curve.Replace(copy);
}

// The lock is looked up on each call, so the external lock must not be changed between Lock and
// Unlock: another lock would then be released.
void CMTCaptureCurveFactory::Lock() { GetActiveLock()->Lock(); }

void CMTCaptureCurveFactory::Unlock() { GetActiveLock()->Unlock(); }

Core::ILock* CMTCaptureCurveFactory::GetActiveLock() const {
  if (m_pExternalLock) return m_pExternalLock;
  return &m_ownLock;
}

const DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetCurveInfo() const {
  return m_pInfo ? *m_pInfo : m_emptyInfo;
}

const DataModel::Objects::IConstCurveInfo& CMTCaptureCurveFactory::GetCurveInfo() {
  return m_pInfo ? *m_pInfo : m_emptyInfo;
}

Math::IFunction* CMTCaptureCurveFactory::CreateCurve() const {
  Core::CAutoLock lock(GetActiveLock());
  const Math::IFunction* held = m_curve.Get();
  // The clone is made under the lock, because SetCurve may otherwise delete the held curve in the
  // middle of it.
  return held ? held->Clone() : nullptr;
}

void CMTCaptureCurveFactory::SetCurve(const Math::IFunction& curve) {
  Math::IFunction* copy = curve.Clone();
  Math::IFunction* previous;
  {
    Core::CAutoLock lock(GetActiveLock());
    previous = m_curve.Replace(copy);
  }
  delete previous;
  // Fired without the lock, so a listener may call CreateCurve, which takes it.
  m_curveChangedEvent.Notify();
}

void CMTCaptureCurveFactory::StartCapture() {
  // The exchange lets just one of two simultaneous starts fire the event.
  if (m_captured.exchange(true)) return;
  m_captureStartedEvent.Notify();
}

void CMTCaptureCurveFactory::StopCapture() {
  if (!m_captured.exchange(false)) return;
  m_captureEndedEvent.Notify();
}

}  // namespace Vexa::Audio::Plugin
