#pragma once

#include <atomic>

#include "Core/CEventProvider.h"
#include "Core/ICapture.h"
#include "Core/TCommand.h"
#include "DataModel/CPostedCommandGuard.h"
#include "DataModel/TICaptureObjectProxy.h"
#include "System/IThreadInvoker.h"

namespace Vexa::DataModel {

// The machinery shared by the thread-safe proxies (TConstCaptureValueMTProxy,
// TConstObjectMTProxy): an object of the model thread (CI, described by Info)
// as seen from the GUI thread. Store keeps the visible and the pending value:
//   Value            what GetValue gives;
//   Connect(t)       model thread, at connection: both copies from the target;
//   Stage(t)         model thread, on a change: the pending copy from the
//                    target; true when a publication must be posted;
//   Publish()        GUI thread: the pending copy made visible; true when the
//                    value-changed event must fire;
//   Get()            the visible value.
//
// Connection and disconnection run on the model thread while the GUI thread
// waits. The target must outlive the proxy; the proxy is built, used and
// destroyed on the GUI thread. Posted commands go through a guard: a command
// still queued when the proxy is destroyed runs nothing. At most one update
// and one capture-state command of a proxy are queued at a time.
template <class CI, class Info, class Store>
class TConstMTProxyBase : public virtual TIConstCaptureObjectProxy<CI> {
 public:
  // guiInvoker receives the posted publications; modelInvoker runs calls into
  // the target. With no model invoker (or one whose thread is gone) the
  // connection is made on the calling thread.
  TConstMTProxyBase(const CI* target, System::IThreadInvoker* guiInvoker,
                    System::IThreadInvoker* modelInvoker)
      : m_pGuiInvoker(guiInvoker),
        m_pModelInvoker(modelInvoker),
        m_visibleCaptured(false),
        m_pendingCaptured(false),
        m_pTarget(target),
        m_pValueListener(nullptr),
        m_pCaptureStartedListener(nullptr),
        m_pCaptureEndedListener(nullptr),
        m_updateCommand(this, &IProxyValueUpdate::UpdateValue),
        m_captureStateCommand(this, &TConstMTProxyBase::UpdateCaptureState),
        m_updateQueued(false),
        m_captureStateQueued(false) {
    RunConnection(&TConstMTProxyBase::ConnectToTarget);
    if (m_visibleCaptured.load()) m_captureStartedEvent.Notify();
  }

  TConstMTProxyBase(const TConstMTProxyBase&) = delete;
  TConstMTProxyBase& operator=(const TConstMTProxyBase&) = delete;

  ~TConstMTProxyBase() override {
    m_guard.Revoke();
    RunConnection(&TConstMTProxyBase::DisconnectFromTarget);
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  // Valid until the next UpdateValue or SetValue of this proxy.
  typename Store::Value GetValue() const override { return m_store.Get(); }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_visibleCaptured.load(); }
  // Read directly: a description does not change after its object is built.
  const Info& GetInfo() const override { return m_pTarget->GetInfo(); }
  const Info& GetInfo() override { return m_pTarget->GetInfo(); }

  void UpdateValue() override {
    // Cleared before the take: a change that comes after it posts again.
    m_updateQueued.store(false);
    if (m_store.Publish()) m_valueChangedEvent.Notify();
  }

 protected:
  using ConnectionStep = void (TConstMTProxyBase::*)();

  // Model thread.
  void ConnectToTarget() {
    m_pCaptureStartedListener =
        new Core::TCommand<TConstMTProxyBase>(this, &TConstMTProxyBase::OnTargetCaptureStarted);
    m_pTarget->GetCaptureStartedEvent().AppendListener(m_pCaptureStartedListener);
    m_pCaptureEndedListener =
        new Core::TCommand<TConstMTProxyBase>(this, &TConstMTProxyBase::OnTargetCaptureEnded);
    m_pTarget->GetCaptureEndedEvent().AppendListener(m_pCaptureEndedListener);
    m_pValueListener = new Core::TCommand<TConstMTProxyBase>(this, &TConstMTProxyBase::OnTargetValueChanged);
    m_pTarget->GetValueChangedEvent().AppendListener(m_pValueListener);
    m_store.Connect(*m_pTarget);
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
    if (m_store.Stage(*m_pTarget)) PostOnce(m_updateQueued, m_updateCommand);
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
    Core::TCommand<TConstMTProxyBase> command(this, step);
    if (m_pModelInvoker && m_pModelInvoker->Invoke(&command, false)) return;
    (this->*step)();
  }

  // Runs a call into the target on the model thread and waits; dropped when
  // there is no model thread.
  void RunOnModelThread(Core::ICommand& command) {
    if (m_pModelInvoker) m_pModelInvoker->Invoke(&command, false);
  }

  // The writable forms' StartCapture and StopCapture: shown at once, the
  // target's call on the model thread, the event when the visible state moved.
  void SetCaptured(Core::ICapture* target, bool captured) {
    const bool wasCaptured = m_visibleCaptured.exchange(captured);
    Core::TCommand<Core::ICapture> command(
        target, captured ? &Core::ICapture::StartCapture : &Core::ICapture::StopCapture);
    RunOnModelThread(command);
    if (wasCaptured == captured) return;
    if (captured)
      m_captureStartedEvent.Notify();
    else
      m_captureEndedEvent.Notify();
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
  Store m_store;
  std::atomic<bool> m_visibleCaptured;
  std::atomic<bool> m_pendingCaptured;
  const CI* m_pTarget;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pCaptureStartedListener;
  Core::ICommand* m_pCaptureEndedListener;
  Core::TCommand<IProxyValueUpdate> m_updateCommand;
  Core::TCommand<TConstMTProxyBase> m_captureStateCommand;
  std::atomic<bool> m_updateQueued;
  std::atomic<bool> m_captureStateQueued;
  CPostedCommandGuard m_guard;
};

}  // namespace Vexa::DataModel
