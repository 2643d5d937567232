#pragma once

#include <atomic>

#include "Core/CEventProvider.h"
#include "Core/ICapture.h"
#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/CPostedCommandGuard.h"
#include "DataModel/Objects/CParamFloatValueHolder.h"
#include "DataModel/Objects/CStringValueHolder.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectProxy.h"
#include "System/IThreadInvoker.h"

namespace Vexa {
namespace DataModel {

// A parameter or string of the model thread as seen from the GUI thread.
// CI is the read-only object interface, Info its description, T the value
// type (float or const char*), Holder the value holder
// (Objects::CParamFloatValueHolder or Objects::CStringValueHolder).
//
// Reads answer the visible holder. The target's changes go to the pending
// holder on the model thread and, when they differ from what is visible, a
// command posted to the GUI-side invoker publishes them (UpdateValue); a
// value that returns to the visible one before that run publishes nothing.
// Everything else is as for TConstObjectMTProxy: connection on the model
// thread while the GUI waits, guarded posts, one queued command of each kind.
template <class CI, class Info, class T, class Holder>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<CI> {
 public:
  TConstCaptureValueMTProxy(const CI* target, System::IThreadInvoker* guiInvoker,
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
        m_captureStateCommand(this, &TConstCaptureValueMTProxy::UpdateCaptureState),
        m_updateQueued(false),
        m_captureStateQueued(false) {
    RunConnection(&TConstCaptureValueMTProxy::ConnectToTarget);
    if (m_visibleCaptured.load()) m_captureStartedEvent.Notify();
  }

  TConstCaptureValueMTProxy(const TConstCaptureValueMTProxy&) = delete;
  TConstCaptureValueMTProxy& operator=(const TConstCaptureValueMTProxy&) = delete;

  ~TConstCaptureValueMTProxy() override {
    m_guard.Revoke();
    RunConnection(&TConstCaptureValueMTProxy::DisconnectFromTarget);
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  // A string's text is valid until the next UpdateValue or SetValue.
  T GetValue() const override { return m_visible.Get(); }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_visibleCaptured.load(); }
  const Info& GetInfo() const override { return m_pTarget->GetInfo(); }
  const Info& GetInfo() override { return m_pTarget->GetInfo(); }

  void UpdateValue() override {
    m_updateQueued.store(false);
    if (m_visible.TakeFrom(m_pending)) m_valueChangedEvent.Notify();
  }

 protected:
  using ConnectionStep = void (TConstCaptureValueMTProxy::*)();

  void ConnectToTarget() {
    m_pCaptureStartedListener = new Core::TCommand<TConstCaptureValueMTProxy>(
        this, &TConstCaptureValueMTProxy::OnTargetCaptureStarted);
    m_pTarget->GetCaptureStartedEvent().AppendListener(m_pCaptureStartedListener);
    m_pCaptureEndedListener =
        new Core::TCommand<TConstCaptureValueMTProxy>(this, &TConstCaptureValueMTProxy::OnTargetCaptureEnded);
    m_pTarget->GetCaptureEndedEvent().AppendListener(m_pCaptureEndedListener);
    m_pValueListener =
        new Core::TCommand<TConstCaptureValueMTProxy>(this, &TConstCaptureValueMTProxy::OnTargetValueChanged);
    m_pTarget->GetValueChangedEvent().AppendListener(m_pValueListener);
    m_visible.Assign(m_pTarget->GetValue());
    m_pending.Assign(m_pTarget->GetValue());
    const bool captured = m_pTarget->IsCaptured();
    m_visibleCaptured.store(captured);
    m_pendingCaptured.store(captured);
  }

  void DisconnectFromTarget() {
    m_pTarget->GetCaptureStartedEvent().ReleaseListener(m_pCaptureStartedListener, true);
    m_pTarget->GetCaptureEndedEvent().ReleaseListener(m_pCaptureEndedListener, true);
    m_pTarget->GetValueChangedEvent().ReleaseListener(m_pValueListener, true);
  }

  // Model thread. A value that returns to the visible one posts nothing; if
  // that comparison races with a publication, UpdateValue's TakeFrom still
  // ends on the newest pending value (the holders see to it).
  void OnTargetValueChanged() {
    m_pending.Assign(m_pTarget->GetValue());
    if (m_pending.IsDifferent(m_visible)) PostOnce(m_updateQueued, m_updateCommand);
  }

  void OnTargetCaptureStarted() {
    m_pendingCaptured.store(true);
    if (!m_visibleCaptured.load()) PostOnce(m_captureStateQueued, m_captureStateCommand);
  }

  void OnTargetCaptureEnded() {
    m_pendingCaptured.store(false);
    if (m_visibleCaptured.load()) PostOnce(m_captureStateQueued, m_captureStateCommand);
  }

  void UpdateCaptureState() {
    m_captureStateQueued.store(false);
    const bool before = m_visibleCaptured.load();
    bool now = before;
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

  void RunConnection(ConnectionStep step) {
    Core::TCommand<TConstCaptureValueMTProxy> command(this, step);
    if (m_pModelInvoker && m_pModelInvoker->Invoke(&command, false)) return;
    (this->*step)();
  }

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
  Holder m_visible;
  Holder m_pending;
  std::atomic<bool> m_visibleCaptured;
  std::atomic<bool> m_pendingCaptured;
  const CI* m_pTarget;
  Core::ICommand* m_pValueListener;
  Core::ICommand* m_pCaptureStartedListener;
  Core::ICommand* m_pCaptureEndedListener;
  Core::TCommand<IProxyValueUpdate> m_updateCommand;
  Core::TCommand<TConstCaptureValueMTProxy> m_captureStateCommand;
  std::atomic<bool> m_updateQueued;
  std::atomic<bool> m_captureStateQueued;
  CPostedCommandGuard m_guard;
};

// The writable form (WI the writable object interface).
//
// SetValue shows a new value at once and fires, then waits for the target's
// write on the model thread; the target's echo equals the visible value and
// publishes nothing, unless the target stored something else (a parameter
// clamps to its range): that value is published later, with a second event.
template <class WI, class CI, class Info, class T, class Holder>
class TCaptureValueMTProxy : public TConstCaptureValueMTProxy<CI, Info, T, Holder>,
                             public virtual TICaptureObjectProxy<CI, WI> {
  using Base = TConstCaptureValueMTProxy<CI, Info, T, Holder>;

 public:
  TCaptureValueMTProxy(WI* target, System::IThreadInvoker* guiInvoker, System::IThreadInvoker* modelInvoker)
      : Base(target, guiInvoker, modelInvoker), m_pWritableTarget(target) {}

  // The visible value written again still reaches the target, without event.
  void SetValue(T value) override {
    const bool different = this->m_visible.IsDifferent(value);
    if (different) this->m_visible.Assign(value);
    using Write = Core::TArgCommand<Core::TIValue<T>, T>;
    // A text argument is handed over as the caller's pointer; the call is
    // over before SetValue returns.
    Core::TArgCommandWrapper<Write> command(m_pWritableTarget, &Core::TIValue<T>::SetValue, value);
    this->RunOnModelThread(command);
    if (different) this->m_valueChangedEvent.Notify();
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

using CConstCaptureParamMTProxy =
    TConstCaptureValueMTProxy<Objects::IConstCaptureParam, Objects::IConstParamInfo, float,
                              Objects::CParamFloatValueHolder>;
using CCaptureParamMTProxy =
    TCaptureValueMTProxy<Objects::ICaptureParam, Objects::IConstCaptureParam, Objects::IConstParamInfo, float,
                         Objects::CParamFloatValueHolder>;
using CConstCaptureStringMTProxy =
    TConstCaptureValueMTProxy<Objects::IConstCaptureString, Objects::IConstStringInfo, const char*,
                              Objects::CStringValueHolder>;
using CCaptureStringMTProxy =
    TCaptureValueMTProxy<Objects::ICaptureString, Objects::IConstCaptureString, Objects::IConstStringInfo,
                         const char*, Objects::CStringValueHolder>;

}  // namespace DataModel
}  // namespace Vexa
