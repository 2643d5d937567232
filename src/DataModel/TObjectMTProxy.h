#pragma once

#include <atomic>

#include "Core/CAutoLock.h"
#include "Core/CEventProvider.h"
#include "Core/ICapture.h"
#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/CPostedCommandGuard.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/TICaptureObjectProxy.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"
#include "System/CCriticalSection.h"
#include "System/IThreadInvoker.h"

namespace Vexa {
namespace DataModel {

// A curve or surface of the model thread as seen from the GUI thread.
// CI is the read-only object interface, Info its description, F the function
// type (Math::IFunction or Math::IBinaryFunction).
//
// Reads answer a local clone (the visible copy) and never leave the GUI
// thread. The target's changes are cloned on the model thread into a pending
// copy and published by UpdateValue, which a command posted to the GUI-side
// invoker runs: a burst of changes is published once, with its last value.
// Connection and disconnection run on the model thread while the GUI thread
// waits. The target must outlive the proxy; the proxy is built, used and
// destroyed on the GUI thread.
//
// Posted commands go through a guard: a command still queued when the proxy
// is destroyed runs nothing. At most one update and one capture-state command
// of a proxy are queued at a time.
template <class CI, class Info, class F>
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<CI> {
 public:
  // guiInvoker receives the posted publications; modelInvoker runs calls into
  // the target. With no model invoker (or one whose thread is gone) the
  // connection is made on the calling thread.
  TConstObjectMTProxy(const CI* target, System::IThreadInvoker* guiInvoker,
                      System::IThreadInvoker* modelInvoker)
      : m_pGuiInvoker(guiInvoker),
        m_pModelInvoker(modelInvoker),
        m_pVisible(nullptr),
        m_pPending(nullptr),
        m_visibleCaptured(false),
        m_pendingCaptured(false),
        m_pTarget(target),
        m_pValueListener(nullptr),
        m_pCaptureStartedListener(nullptr),
        m_pCaptureEndedListener(nullptr),
        m_updateCommand(this, &IProxyValueUpdate::UpdateValue),
        m_captureStateCommand(this, &TConstObjectMTProxy::UpdateCaptureState),
        m_updateQueued(false),
        m_captureStateQueued(false) {
    RunConnection(&TConstObjectMTProxy::ConnectToTarget);
    if (m_visibleCaptured.load()) m_captureStartedEvent.Notify();
  }

  TConstObjectMTProxy(const TConstObjectMTProxy&) = delete;
  TConstObjectMTProxy& operator=(const TConstObjectMTProxy&) = delete;

  ~TConstObjectMTProxy() override {
    m_guard.Revoke();
    RunConnection(&TConstObjectMTProxy::DisconnectFromTarget);
    delete m_pVisible;
    Core::CAutoLock lock(&m_pendingLock);
    delete m_pPending;
    m_pPending = nullptr;
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  // Valid until the next UpdateValue or SetValue of this proxy.
  const F& GetValue() const override { return *m_pVisible; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_visibleCaptured.load(); }
  // Read directly: a description does not change after its object is built.
  const Info& GetInfo() const override { return m_pTarget->GetInfo(); }
  const Info& GetInfo() override { return m_pTarget->GetInfo(); }

  // Every published value fires, even one equal to the last: functions are
  // not compared.
  void UpdateValue() override {
    // Cleared before the take: a change that comes after it posts again.
    m_updateQueued.store(false);
    F* pending;
    {
      Core::CAutoLock lock(&m_pendingLock);
      pending = m_pPending;
      m_pPending = nullptr;
    }
    if (!pending) return;
    delete m_pVisible;
    m_pVisible = pending;
    m_valueChangedEvent.Notify();
  }

 protected:
  using ConnectionStep = void (TConstObjectMTProxy::*)();

  // Model thread.
  void ConnectToTarget() {
    m_pCaptureStartedListener =
        new Core::TCommand<TConstObjectMTProxy>(this, &TConstObjectMTProxy::OnTargetCaptureStarted);
    m_pTarget->GetCaptureStartedEvent().AppendListener(m_pCaptureStartedListener);
    m_pCaptureEndedListener =
        new Core::TCommand<TConstObjectMTProxy>(this, &TConstObjectMTProxy::OnTargetCaptureEnded);
    m_pTarget->GetCaptureEndedEvent().AppendListener(m_pCaptureEndedListener);
    m_pValueListener =
        new Core::TCommand<TConstObjectMTProxy>(this, &TConstObjectMTProxy::OnTargetValueChanged);
    m_pTarget->GetValueChangedEvent().AppendListener(m_pValueListener);
    m_pVisible = m_pTarget->GetValue().Clone();
    const bool captured = m_pTarget->IsCaptured();
    m_visibleCaptured.store(captured);
    m_pendingCaptured.store(captured);
  }

  // Model thread.
  void DisconnectFromTarget() {
    m_pTarget->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartedListener, true);
    m_pTarget->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndedListener, true);
    m_pTarget->GetValueChangedEvent().ReleaseListener(m_pValueListener, true);
  }

  // Model thread.
  void OnTargetValueChanged() {
    F* copy = m_pTarget->GetValue().Clone();
    F* replaced;
    {
      Core::CAutoLock lock(&m_pendingLock);
      replaced = m_pPending;
      m_pPending = copy;
    }
    delete replaced;
    PostOnce(m_updateQueued, m_updateCommand);
  }

  // Model thread.
  void OnTargetCaptureStarted() {
    m_pendingCaptured.store(true);
    if (!m_visibleCaptured.load()) PostOnce(m_captureStateQueued, m_captureStateCommand);
  }

  void OnTargetCaptureEnded() {
    m_pendingCaptured.store(false);
    if (m_visibleCaptured.load()) PostOnce(m_captureStateQueued, m_captureStateCommand);
  }

  // GUI thread. A start and end that both came before this run cancel out.
  void UpdateCaptureState() {
    m_captureStateQueued.store(false);
    const bool before = m_visibleCaptured.load();
    bool now = before;
    // Read again after each store: the model thread compares with the visible
    // flag, and may have seen it just before this store.
    for (bool pending = m_pendingCaptured.load(); pending != now; pending = m_pendingCaptured.load()) {
      now = pending;
      m_visibleCaptured.store(now);
    }
    if (now == before) return;
    if (now)
      m_captureStartedEvent.Notify();
    else
      m_captureEndedEvent.Notify();
  }

  // Runs a connection step on the model thread and waits; without a model
  // thread to run it, on this one (nothing else can touch the target then,
  // and the listeners must come off before the proxy goes).
  void RunConnection(ConnectionStep step) {
    Core::TCommand<TConstObjectMTProxy> command(this, step);
    if (m_pModelInvoker && m_pModelInvoker->Invoke(&command, false)) return;
    (this->*step)();
  }

  // Runs a call into the target on the model thread and waits; dropped when
  // there is no model thread.
  void RunOnModelThread(Core::ICommand& command) {
    if (m_pModelInvoker) m_pModelInvoker->Invoke(&command, false);
  }

  void PostOnce(std::atomic<bool>& queued, Core::ICommand& command) {
    if (queued.exchange(true)) return;
    if (!m_guard.Post(m_pGuiInvoker, &command)) queued.store(false);
  }

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  System::IThreadInvoker* m_pGuiInvoker;
  System::IThreadInvoker* m_pModelInvoker;
  System::CCriticalSection m_pendingLock;
  F* m_pVisible;
  F* m_pPending;
  std::atomic<bool> m_visibleCaptured;
  std::atomic<bool> m_pendingCaptured;
  const CI* m_pTarget;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pCaptureStartedListener;
  Core::ICommand* m_pCaptureEndedListener;
  Core::TCommand<IProxyValueUpdate> m_updateCommand;
  Core::TCommand<TConstObjectMTProxy> m_captureStateCommand;
  std::atomic<bool> m_updateQueued;
  std::atomic<bool> m_captureStateQueued;
  CPostedCommandGuard m_guard;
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
    // Cloned before the visible copy goes: the argument may be that copy.
    F* copy = value.Clone();
    delete this->m_pVisible;
    this->m_pVisible = copy;
    using Write = Core::TArgCommand<Core::TIValue<const F&>, const F&>;
    Core::TArgCommandWrapper<Write> command(m_pWritableTarget, &Core::TIValue<const F&>::SetValue, *copy);
    this->RunOnModelThread(command);
  }

  void StartCapture() override {
    const bool wasCaptured = this->m_visibleCaptured.exchange(true);
    Core::TCommand<Core::ICapture> command(m_pWritableTarget, &Core::ICapture::StartCapture);
    this->RunOnModelThread(command);
    if (!wasCaptured) this->m_captureStartedEvent.Notify();
  }

  void StopCapture() override {
    const bool wasCaptured = this->m_visibleCaptured.exchange(false);
    Core::TCommand<Core::ICapture> command(m_pWritableTarget, &Core::ICapture::StopCapture);
    this->RunOnModelThread(command);
    if (wasCaptured) this->m_captureEndedEvent.Notify();
  }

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

}  // namespace DataModel
}  // namespace Vexa
