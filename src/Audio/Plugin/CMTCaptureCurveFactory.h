#pragma once

#include <atomic>

#include "Audio/Plugin/CFunctionContainer.h"
#include "Core/ILock.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/ICurveFactory.h"
#include "System/CCriticalSection.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

// One output curve of the DSP filter handed from the audio thread to the
// editor: the audio thread replaces the held curve (SetCurve), the editor's
// timer proxy takes clones of it (CreateCurve) on the GUI thread. Both go
// under the factory's lock: the external lock when one is set (the core's
// lock, shared by all factories of an instance), otherwise a lock of the
// factory's own, so the curve is never handed over unguarded. The events are
// the locked kind: the audio thread fires them while the GUI thread adds and
// removes listeners.
class CMTCaptureCurveFactory : public virtual DataModel::Objects::ICaptureCurveFactory,
                               public virtual Core::ILock {
 public:
  // The description is not owned (null: an empty one); no curve is held
  // until the first SetCurve.
  explicit CMTCaptureCurveFactory(const DataModel::Objects::IConstCurveInfo* info = nullptr,
                                  Core::ILock* externalLock = nullptr);
  // Copies the description and the external lock, and clones the curve;
  // listeners and the capture state are not copied.
  CMTCaptureCurveFactory(const CMTCaptureCurveFactory& source);
  CMTCaptureCurveFactory& operator=(const CMTCaptureCurveFactory&) = delete;
  ~CMTCaptureCurveFactory() override = default;

  void Lock() override;
  void Unlock() override;
  // Not owned; must outlive the factory. Set it before the factory is shared.
  void SetExternalLock(Core::ILock* lock) { m_pExternalLock = lock; }
  void SetInfo(const DataModel::Objects::IConstCurveInfo* info) { m_pInfo = info; }

  const DataModel::Objects::IConstCurveInfo& GetCurveInfo() const override;
  const DataModel::Objects::IConstCurveInfo& GetCurveInfo() override;
  // Null while no curve was ever set.
  Math::IFunction* CreateCurve() const override;
  Core::IEventProvider& GetCurveChangedEvent() const override { return m_curveChangedEvent; }
  // The clone is made and the old copy deleted outside the lock, which is
  // held only for the swap; the event fires after unlocking.
  void SetCurve(const Math::IFunction& curve) override;

  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_captured.load(); }
  // Each notifies only on a change of the flag.
  void StartCapture() override;
  void StopCapture() override;

 private:
  Core::ILock* GetActiveLock() const;

  CFunctionContainer m_curve;
  Core::ILock* m_pExternalLock;
  const DataModel::Objects::IConstCurveInfo* m_pInfo;
  mutable System::CMTEventProvider m_curveChangedEvent;
  mutable System::CMTEventProvider m_captureStartedEvent;
  mutable System::CMTEventProvider m_captureEndedEvent;
  std::atomic<bool> m_captured;
  mutable System::CCriticalSection m_ownLock;
  DataModel::Objects::CCurveInfo m_emptyInfo;
};

}  // namespace Vexa::Audio::Plugin
