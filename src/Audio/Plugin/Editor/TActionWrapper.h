#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/CPostedCommandGuard.h"
#include "DataModel/Objects/CActionInfo.h"
#include "DataModel/Objects/IAction.h"
#include "System/IThreadInvoker.h"

namespace Vexa::DataModel::Objects {

// An action running a member function of its target at once. Enabled by a
// stored flag (initially true, changed by Enable) unless an is-enabled member
// is given, whose answer is used instead. The name is the display text.
//
//   TActionWrapper<CEditor> about(editor, &CEditor::DisplayAbout, "About");
template <class T>
class TActionWrapper : public virtual IAction {
 public:
  using MemberFunction = void (T::*)();
  using IsEnabledFunction = bool (T::*)() const;

  TActionWrapper(T* target, MemberFunction function, const char* name, IsEnabledFunction isEnabled = nullptr)
      : m_pTarget(target), m_function(function), m_isEnabled(isEnabled) {
    m_info.SetName(name);
  }
  TActionWrapper(const TActionWrapper&) = delete;
  TActionWrapper& operator=(const TActionWrapper&) = delete;

  void Execute() override {
    if (IsEnabled()) (m_pTarget->*m_function)();
  }
  bool IsEnabled() const override { return m_isEnabled ? (m_pTarget->*m_isEnabled)() : m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChanged; }
  void Enable(bool enable) override {
    if (enable == m_enabled) return;
    m_enabled = enable;
    m_enableChanged.Notify();
  }
  const IConstActionInfo& GetInfo() const override { return m_info; }

 private:
  T* m_pTarget;
  MemberFunction m_function;
  IsEnabledFunction m_isEnabled;
  bool m_enabled = true;
  mutable Core::CEventProvider m_enableChanged;
  CActionInfo m_info;
};

// An action whose Execute posts the member call to an invoker and returns;
// the call runs later on the invoker's thread. The post goes through the
// owner's guard, so a call still queued when the owner revokes it (its
// destructor) never runs on a target that is gone. With an is-enabled member
// the action is enabled by its answer, and with an event member it
// re-announces its state whenever the target's event fires.
template <class T>
class TConstAsyncActionWrapper : public virtual IConstAction {
 public:
  using MemberFunction = void (T::*)();
  using IsEnabledFunction = bool (T::*)() const;
  using EventFunction = Core::IEventProvider& (T::*)();

  TConstAsyncActionWrapper(System::IThreadInvoker* invoker, CPostedCommandGuard* guard, T* target,
                           MemberFunction function, const char* name, IsEnabledFunction isEnabled = nullptr,
                           EventFunction event = nullptr)
      : m_pInvoker(invoker),
        m_pGuard(guard),
        m_pTarget(target),
        m_command(target, function),
        m_isEnabled(isEnabled),
        m_pEvent(event ? &(target->*event)() : nullptr),
        m_relay(this, &TConstAsyncActionWrapper::Relay) {
    m_info.SetName(name);
    if (m_pEvent) m_pEvent->AppendListener(&m_relay);
  }
  ~TConstAsyncActionWrapper() override {
    if (m_pEvent) m_pEvent->RemoveListener(&m_relay);
  }
  TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
  TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;

  void Execute() override {
    if (IsEnabled()) m_pGuard->Post(m_pInvoker, &m_command);
  }
  bool IsEnabled() const override { return m_isEnabled ? (m_pTarget->*m_isEnabled)() : true; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChanged; }
  const IConstActionInfo& GetInfo() const override { return m_info; }

 private:
  void Relay() { m_enableChanged.Notify(); }

  System::IThreadInvoker* m_pInvoker;
  CPostedCommandGuard* m_pGuard;
  T* m_pTarget;
  Core::TCommand<T> m_command;
  IsEnabledFunction m_isEnabled;
  Core::IEventProvider* m_pEvent;
  Core::TCommand<TConstAsyncActionWrapper> m_relay;
  mutable Core::CEventProvider m_enableChanged;
  CActionInfo m_info;
};

}  // namespace Vexa::DataModel::Objects
