#pragma once

#include "Core/CAutoLock.h"
#include "Core/TArgCommandWrapper.h"
#include "Core/TIValue.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/TConstMTProxyBase.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"
#include "System/CCriticalSection.h"

namespace Vexa::DataModel {

// The visible and the pending copy of a TConstObjectMTProxy: clones of the
// target's function, the pending one under a lock (the model thread fills
// it, the GUI thread takes it).
template <class CI, class F>
class TObjectMTStore {
 public:
  using Value = const F&;

  TObjectMTStore() : m_pVisible(nullptr), m_pPending(nullptr) {}
  TObjectMTStore(const TObjectMTStore&) = delete;
  TObjectMTStore& operator=(const TObjectMTStore&) = delete;

  ~TObjectMTStore() {
    delete m_pVisible;
    Core::CAutoLock lock(&m_pendingLock);
    delete m_pPending;
    m_pPending = nullptr;
  }

  void Connect(const CI& target) { m_pVisible = target.GetValue().Clone(); }

  // Every change posts: functions are not compared.
  bool Stage(const CI& target) {
    F* copy = target.GetValue().Clone();
    F* replaced;
    {
      Core::CAutoLock lock(&m_pendingLock);
      replaced = m_pPending;
      m_pPending = copy;
    }
    delete replaced;
    return true;
  }

  // Every published value fires, even one equal to the last.
  bool Publish() {
    F* pending;
    {
      Core::CAutoLock lock(&m_pendingLock);
      pending = m_pPending;
      m_pPending = nullptr;
    }
    if (!pending) return false;
    delete m_pVisible;
    m_pVisible = pending;
    return true;
  }

  const F& Get() const { return *m_pVisible; }

  // SetValue's visible copy, which it returns.
  const F& Show(const F& value) {
    // Cloned before the visible copy goes: the argument may be that copy.
    F* copy = value.Clone();
    delete m_pVisible;
    m_pVisible = copy;
    return *copy;
  }

 private:
  System::CCriticalSection m_pendingLock;
  F* m_pVisible;
  F* m_pPending;
};

// A curve or surface of the model thread as seen from the GUI thread.
// CI is the read-only object interface, Info its description, F the function
// type (Math::IFunction or Math::IBinaryFunction).
//
// Reads answer a local clone (the visible copy) and never leave the GUI
// thread. The target's changes are cloned on the model thread into a pending
// copy and published by UpdateValue, which a command posted to the GUI-side
// invoker runs: a burst of changes is published once, with its last value.
// Connection, threads and posted commands: see TConstMTProxyBase.
template <class CI, class Info, class F>
class TConstObjectMTProxy : public TConstMTProxyBase<CI, Info, TObjectMTStore<CI, F>> {
  using Base = TConstMTProxyBase<CI, Info, TObjectMTStore<CI, F>>;

 public:
  TConstObjectMTProxy(const CI* target, System::IThreadInvoker* guiInvoker,
                      System::IThreadInvoker* modelInvoker)
      : Base(target, guiInvoker, modelInvoker) {}
};

// The writable form (WI the writable object interface). Writes and captures
// run on the model thread while the GUI thread waits.
template <class WI, class CI, class Info, class F>
class TObjectMTProxy : public TConstObjectMTProxy<CI, Info, F>, public virtual TICaptureObjectProxy<CI, WI> {
  using Base = TConstObjectMTProxy<CI, Info, F>;

 public:
  TObjectMTProxy(WI* target, System::IThreadInvoker* guiInvoker, System::IThreadInvoker* modelInvoker)
      : Base(target, guiInvoker, modelInvoker), m_pWritableTarget(target) {}

  // Shows the new function at once but fires nothing: the target's own
  // change comes back and fires at its publication.
  void SetValue(const F& value) override {
    const F& copy = this->m_store.Show(value);
    using Write = Core::TArgCommand<Core::TIValue<const F&>, const F&>;
    Core::TArgCommandWrapper<Write> command(m_pWritableTarget, &Core::TIValue<const F&>::SetValue, copy);
    this->RunOnModelThread(command);
  }

  void StartCapture() override { this->SetCaptured(m_pWritableTarget, true); }
  void StopCapture() override { this->SetCaptured(m_pWritableTarget, false); }

 private:
  WI* m_pWritableTarget;
};

using CConstCaptureCurveMTProxy =
    TConstObjectMTProxy<Objects::IConstCaptureCurve, Objects::IConstCurveInfo, Math::IFunction>;
using CCaptureCurveMTProxy = TObjectMTProxy<Objects::ICaptureCurve, Objects::IConstCaptureCurve,
                                            Objects::IConstCurveInfo, Math::IFunction>;
using CConstCaptureSurfaceMTProxy =
    TConstObjectMTProxy<Objects::IConstCaptureSurface, Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
using CCaptureSurfaceMTProxy = TObjectMTProxy<Objects::ICaptureSurface, Objects::IConstCaptureSurface,
                                              Objects::IConstSurfaceInfo, Math::IBinaryFunction>;

}  // namespace Vexa::DataModel
