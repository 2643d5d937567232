#pragma once

#include "Core/TArgCommandWrapper.h"
#include "Core/TIValue.h"
#include "DataModel/Objects/CParamFloatValueHolder.h"
#include "DataModel/Objects/CStringValueHolder.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TConstMTProxyBase.h"

namespace Vexa::DataModel {

// The visible and the pending value of a TConstCaptureValueMTProxy, each in
// a holder (a parameter's float, a string's text).
template <class CI, class T, class Holder>
class TCaptureValueMTStore {
 public:
  using Value = T;

  void Connect(const CI& target) {
    m_visible.Assign(target.GetValue());
    m_pending.Assign(target.GetValue());
  }

  // A value that returns to the visible one posts nothing; if that comparison
  // races with a publication, Publish's TakeFrom still ends on the newest
  // pending value (the holders see to it).
  bool Stage(const CI& target) {
    m_pending.Assign(target.GetValue());
    return m_pending.IsDifferent(m_visible);
  }

  bool Publish() { return m_visible.TakeFrom(m_pending); }
  T Get() const { return m_visible.Get(); }

  // SetValue's visible value; true when it changed.
  bool Show(T value) {
    if (!m_visible.IsDifferent(value)) return false;
    m_visible.Assign(value);
    return true;
  }

 private:
  Holder m_visible;
  Holder m_pending;
};

// A parameter or string of the model thread as seen from the GUI thread.
// CI is the read-only object interface, Info its description, T the value
// type (float or const char*), Holder the value holder
// (Objects::CParamFloatValueHolder or Objects::CStringValueHolder).
//
// Reads answer the visible holder (a string's text is valid until the next
// UpdateValue or SetValue). The target's changes go to the pending holder on
// the model thread and, when they differ from what is visible, a command
// posted to the GUI-side invoker publishes them (UpdateValue); a value that
// returns to the visible one before that run publishes nothing. Everything
// else is as for TConstObjectMTProxy (see TConstMTProxyBase).
template <class CI, class Info, class T, class Holder>
class TConstCaptureValueMTProxy : public TConstMTProxyBase<CI, Info, TCaptureValueMTStore<CI, T, Holder>> {
  using Base = TConstMTProxyBase<CI, Info, TCaptureValueMTStore<CI, T, Holder>>;

 public:
  TConstCaptureValueMTProxy(const CI* target, System::IThreadInvoker* guiInvoker,
                            System::IThreadInvoker* modelInvoker)
      : Base(target, guiInvoker, modelInvoker) {}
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
    const bool different = this->m_store.Show(value);
    using Write = Core::TArgCommand<Core::TIValue<T>, T>;
    // A text argument is handed over as the caller's pointer; the call is
    // over before SetValue returns.
    Core::TArgCommandWrapper<Write> command(m_pWritableTarget, &Core::TIValue<T>::SetValue, value);
    this->RunOnModelThread(command);
    if (different) this->m_valueChangedEvent.Notify();
  }

  void StartCapture() override { this->SetCaptured(m_pWritableTarget, true); }
  void StopCapture() override { this->SetCaptured(m_pWritableTarget, false); }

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

}  // namespace Vexa::DataModel
