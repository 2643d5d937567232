#pragma once

#include <climits>
#include <cmath>
#include <type_traits>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/CStringInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"
#include "DataModel/Wrappers/TMemberCall.h"

namespace Vexa::DataModel {

// The parameter and text forms every value wrapper is handed out as.
using IConstCaptureParamWrapper = TIConstCaptureObjectWrapper<float, Objects::IConstParamInfo>;
using ICaptureParamWrapper = TICaptureObjectWrapper<float, Objects::IConstParamInfo>;
using IConstCaptureStringWrapper = TIConstCaptureObjectWrapper<const char*, Objects::IConstStringInfo>;

// What a wrapper of each information kind answers and how it copies the
// creator's record into its own.
template <class Info>
struct TValueWrapperInfo;

template <>
struct TValueWrapperInfo<Objects::IConstParamInfo> {
  using Value = float;
  // One info-changed notification.
  static void Copy(Objects::CParamInfo& own, const Objects::IConstParamInfo& given) { own.Assign(given); }
};

template <>
struct TValueWrapperInfo<Objects::IConstStringInfo> {
  using Value = const char*;
  static void Copy(Objects::CStringInfo& own, const Objects::IConstStringInfo& given) { own.CopyFrom(given); }
};

// Reads: a boolean gives exactly 1.0 or 0.0, integers and enumerations their
// value, a float itself; a text getter that answers null gives "".
inline float ToWrapperValue(bool value) { return value ? 1.f : 0.f; }
inline float ToWrapperValue(float value) { return value; }
inline float ToWrapperValue(int value) { return static_cast<float>(value); }
template <class E, std::enable_if_t<std::is_enum<E>::value, int> = 0>
float ToWrapperValue(E value) {
  return static_cast<float>(static_cast<std::underlying_type_t<E>>(value));
}
inline const char* ToWrapperValue(const char* value) { return value ? value : ""; }

// Writes: the float converted to what the setter is called with; false means
// the setter must not be called. A boolean is x != 0 (NaN true, -0.0 false).
// An int is x truncated toward zero and saturated to the int range, since
// converting an out-of-range float is undefined; NaN has no int and gives
// nothing. A float passes unchanged, except NaN, which gives nothing either:
// the targets' own setters (parameters, MIDI settings, information records)
// refuse it or would store it and break every clamp behind them.
inline bool FromWrapperValue(float x, bool& written) {
  written = x != 0.f;
  return true;
}
inline bool FromWrapperValue(float x, float& written) {
  if (std::isnan(x)) return false;
  written = x;
  return true;
}
inline bool FromWrapperValue(float x, int& written) {
  if (std::isnan(x)) return false;
  if (x >= 2147483648.f) {
    written = INT_MAX;
  } else if (x < -2147483648.f) {
    written = INT_MIN;
  } else {
    written = static_cast<int>(x);
  }
  return true;
}

// The type a written float is converted to for a property of type V.
template <class V>
using TWrittenType =
    std::conditional_t<std::is_same<V, bool>::value || std::is_same<V, float>::value, V, int>;

// One typed property of an object that is not itself a model object (a
// widget's visibility, a MIDI setting's channel) offered as a read-only
// parameter (or, for the IConstStringInfo kind, a read-only string) with a
// parameter information of its own.
//
// T is the target class (const for targets handed out read-only); the getter
// is a member of T or of one of its bases and returns V. Info and InfoClass
// are IConstParamInfo and CParamInfo, or IConstStringInfo and CStringInfo for
// the text form (V const char*). EventProvider names the class of event the
// target fires; the wrapper listens through IEventProvider either way and
// behaves the same for both.
//
// The wrapper listens to up to three events of the target: value changed
// (the wrapper then notifies its own value-changed event), capture started
// and capture ended (it sets or clears its captured flag and notifies, every
// time). It owns neither the target nor those events: whoever owns the
// wrapper (in practice the skin model) disconnects or deletes it before any
// of them goes. After Disconnect it reads the info's default for good, and
// deleting it touches nothing but itself.
//
// No lock: every call runs on the caller's thread, and the listeners run on
// the thread that notifies the target's event.
//
// Creators use CreateConstCaptureValueWrapper below, which also copies their
// information record in.
template <class T, class Info, class InfoClass, class V, class EventProvider = Core::CEventProvider>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<typename TValueWrapperInfo<Info>::Value, Info> {
  static_assert(std::is_base_of<Core::IEventProvider, EventProvider>::value,
                "EventProvider: an event provider");

 public:
  using Value = typename TValueWrapperInfo<Info>::Value;
  using Getter = TMemberCall<T, V>;

  // Null sources are not listened to. The listeners are appended in the
  // order capture started, capture ended, value changed.
  TConstCaptureValueWrapper(T* target, Getter getter, Core::IEventProvider* valueChangedSource = nullptr,
                            Core::IEventProvider* captureStartedSource = nullptr,
                            Core::IEventProvider* captureEndedSource = nullptr)
      : m_pTarget(target),
        m_getter(getter),
        m_pCaptureStartedSource(captureStartedSource),
        m_pCaptureEndedSource(captureEndedSource),
        m_pValueChangedSource(valueChangedSource),
        m_valueChangedListener(this, &TConstCaptureValueWrapper::OnTargetValueChanged),
        m_captureStartedListener(this, &TConstCaptureValueWrapper::OnTargetCaptureStarted),
        m_captureEndedListener(this, &TConstCaptureValueWrapper::OnTargetCaptureEnded),
        m_captured(false) {
    if (m_pCaptureStartedSource) m_pCaptureStartedSource->AppendListener(&m_captureStartedListener);
    if (m_pCaptureEndedSource) m_pCaptureEndedSource->AppendListener(&m_captureEndedListener);
    if (m_pValueChangedSource) m_pValueChangedSource->AppendListener(&m_valueChangedListener);
  }
  TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
  TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;
  ~TConstCaptureValueWrapper() override { DisconnectFromTarget(); }

  // The creation functions copy the creator's record in with this, once.
  void CopyInfo(const Info& info) { TValueWrapperInfo<Info>::Copy(m_info, info); }

  // Removes the listeners, forgets target and sources and clears the
  // captured flag without notifying anyone. There is no way back.
  void Disconnect() override {
    DisconnectFromTarget();
    m_pTarget = nullptr;
    m_pCaptureStartedSource = nullptr;
    m_pCaptureEndedSource = nullptr;
    m_pValueChangedSource = nullptr;
    m_captured = false;
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  // The property as the parameter's value; without a target the info's default.
  Value GetValue() const override {
    if (!m_pTarget) return m_info.GetDefaultValue();
    return ToWrapperValue(m_getter.Call(m_pTarget));
  }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_captured; }
  const Info& GetInfo() const override { return m_info; }
  const Info& GetInfo() override { return m_info; }

 protected:
  void DisconnectFromTarget() {
    if (m_pCaptureStartedSource) m_pCaptureStartedSource->RemoveListener(&m_captureStartedListener);
    if (m_pCaptureEndedSource) m_pCaptureEndedSource->RemoveListener(&m_captureEndedListener);
    if (m_pValueChangedSource) m_pValueChangedSource->RemoveListener(&m_valueChangedListener);
  }

  void OnTargetValueChanged() { m_valueChangedEvent.Notify(); }
  void OnTargetCaptureStarted() {
    m_captured = true;
    m_captureStartedEvent.Notify();
  }
  void OnTargetCaptureEnded() {
    m_captured = false;
    m_captureEndedEvent.Notify();
  }

  InfoClass m_info;
  T* m_pTarget;
  Getter m_getter;
  Core::IEventProvider* m_pCaptureStartedSource;
  Core::IEventProvider* m_pCaptureEndedSource;
  Core::IEventProvider* m_pValueChangedSource;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  Core::TCommand<TConstCaptureValueWrapper> m_valueChangedListener;
  Core::TCommand<TConstCaptureValueWrapper> m_captureStartedListener;
  Core::TCommand<TConstCaptureValueWrapper> m_captureEndedListener;
  bool m_captured;
};

// The writable form: writes go to the target through the setter, converted
// to S (see FromWrapperValue), never clamped to the info's range nor compared
// with the current value: the target's setter decides. A wrapper without a
// value-changed source notifies its own event after each write (also of an
// unchanged value); one with a source leaves that to the target's event. A
// write the conversion refuses (NaN into a number) calls nothing and
// notifies nothing.
//
// Edit gestures: StartCapture and StopCapture call the target's start- and
// stop-capture members when given. Without the matching capture source, or
// without a start-capture member, the wrapper reports the gesture itself
// (start only when not captured, stop only when captured); otherwise the
// target's events report it.
template <class T, class Info, class InfoClass, class V, class S = TWrittenType<V>,
          class EventProvider = Core::CEventProvider>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<T, Info, InfoClass, V, EventProvider>,
                             public virtual TICaptureObjectWrapper<float, Info> {
  static_assert(std::is_same<typename TValueWrapperInfo<Info>::Value, float>::value,
                "only parameters are writable");
  static_assert(std::is_same<S, TWrittenType<V>>::value, "S: bool for bool, float for float, else int");
  using Base = TConstCaptureValueWrapper<T, Info, InfoClass, V, EventProvider>;

 public:
  using Getter = typename Base::Getter;
  using Setter = TMemberCall<T, void, V>;
  using CaptureMember = TMemberCall<T, void>;

  TCaptureValueWrapper(T* target, Getter getter, Setter setter, CaptureMember startCapture,
                       CaptureMember stopCapture, Core::IEventProvider* valueChangedSource = nullptr,
                       Core::IEventProvider* captureStartedSource = nullptr,
                       Core::IEventProvider* captureEndedSource = nullptr)
      : Base(target, getter, valueChangedSource, captureStartedSource, captureEndedSource),
        m_setter(setter),
        m_startCapture(startCapture),
        m_stopCapture(stopCapture) {}

  void SetValue(float value) override {
    S written;
    if (!FromWrapperValue(value, written)) return;
    if (this->m_pTarget) m_setter.Call(this->m_pTarget, static_cast<V>(written));
    if (!this->m_pValueChangedSource) this->m_valueChangedEvent.Notify();
  }

  void StartCapture() override {
    if (m_startCapture && this->m_pTarget) m_startCapture.Call(this->m_pTarget);
    if ((!this->m_pCaptureStartedSource || !m_startCapture) && !this->m_captured) {
      this->m_captured = true;
      this->m_captureStartedEvent.Notify();
    }
  }

  void StopCapture() override {
    if (m_stopCapture && this->m_pTarget) m_stopCapture.Call(this->m_pTarget);
    // The start-capture member is the test here too: every target with
    // capture members has both, so the two cases cannot differ.
    if ((!this->m_pCaptureEndedSource || !m_startCapture) && this->m_captured) {
      this->m_captured = false;
      this->m_captureEndedEvent.Notify();
    }
  }

 private:
  Setter m_setter;
  CaptureMember m_startCapture;
  CaptureMember m_stopCapture;
};

// The parameter form of both wrappers, the one nearly every property takes.
template <class T, class V, class EventProvider = Core::CEventProvider>
using TConstParamValueWrapper =
    TConstCaptureValueWrapper<T, Objects::IConstParamInfo, Objects::CParamInfo, V, EventProvider>;
template <class T, class V, class S = TWrittenType<V>, class EventProvider = Core::CEventProvider>
using TParamValueWrapper =
    TCaptureValueWrapper<T, Objects::IConstParamInfo, Objects::CParamInfo, V, S, EventProvider>;

// Creation functions: a new wrapper (owned by the caller) with a copy of the
// creator's information record; later changes of that record do not reach
// it. The getter is a const member of T or of a base of T; V is its result.
//
//   ICaptureParamWrapper* channel = CreateCaptureValueWrapper<System::CMTEventProvider>(
//       setting, info, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr, nullptr,
//       &setting->GetEventProvider());
template <class EventProvider = Core::CEventProvider, class T, class M, class V>
IConstCaptureParamWrapper* CreateConstCaptureValueWrapper(
    T* target, const Objects::IConstParamInfo& info, V (M::*getter)() const,
    Core::IEventProvider* valueChangedSource = nullptr, Core::IEventProvider* captureStartedSource = nullptr,
    Core::IEventProvider* captureEndedSource = nullptr) {
  auto* wrapper =
      new TConstCaptureValueWrapper<T, Objects::IConstParamInfo, Objects::CParamInfo, V, EventProvider>(
          target, getter, valueChangedSource, captureStartedSource, captureEndedSource);
  wrapper->CopyInfo(info);
  return wrapper;
}

// The text form: a read-only string that follows no event of its target.
template <class T, class M>
IConstCaptureStringWrapper* CreateConstCaptureValueWrapper(T* target, const Objects::IConstStringInfo& info,
                                                           const char* (M::*getter)() const) {
  auto* wrapper =
      new TConstCaptureValueWrapper<T, Objects::IConstStringInfo, Objects::CStringInfo, const char*>(target,
                                                                                                     getter);
  wrapper->CopyInfo(info);
  return wrapper;
}

// Keeps T out of a parameter's deduction: the argument converts instead.
template <class X>
struct TNonDeduced {
  using Type = X;
};

// The setter takes a V; the capture members may be null.
template <class EventProvider = Core::CEventProvider, class T, class M, class V, class Setter>
ICaptureParamWrapper* CreateCaptureValueWrapper(T* target, const Objects::IConstParamInfo& info,
                                                V (M::*getter)() const, Setter setter,
                                                typename TNonDeduced<TMemberCall<T, void>>::Type startCapture,
                                                typename TNonDeduced<TMemberCall<T, void>>::Type stopCapture,
                                                Core::IEventProvider* valueChangedSource = nullptr,
                                                Core::IEventProvider* captureStartedSource = nullptr,
                                                Core::IEventProvider* captureEndedSource = nullptr) {
  auto* wrapper =
      new TCaptureValueWrapper<T, Objects::IConstParamInfo, Objects::CParamInfo, V, TWrittenType<V>,
                               EventProvider>(target, getter, setter, startCapture, stopCapture,
                                              valueChangedSource, captureStartedSource, captureEndedSource);
  wrapper->CopyInfo(info);
  return wrapper;
}

}  // namespace Vexa::DataModel
