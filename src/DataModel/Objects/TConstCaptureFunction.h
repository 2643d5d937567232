#pragma once

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "Core/TOwnership.h"

namespace Vexa::DataModel::Objects {

// A read-only function object (a curve, a surface): the function with its
// description. It always holds a function: given none, it holds an owned
// clone of the shared fallback. Derived objects that change their function
// replace it and notify the value-changed event themselves.
template <class IConstObject, class TFunction, class TInfo, class IConstInfo, TFunction& (*Fallback)()>
class TConstCaptureFunction : public virtual IConstObject, public virtual Core::CCapture {
 public:
  TConstCaptureFunction(const TConstCaptureFunction&) = delete;
  TConstCaptureFunction& operator=(const TConstCaptureFunction&) = delete;
  ~TConstCaptureFunction() override = default;

  // The held function, valid until it is replaced.
  const TFunction& GetValue() const override { return *m_function.Get(); }
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const IConstInfo& GetInfo() const override { return m_info; }
  const IConstInfo& GetInfo() override { return m_info; }

  // The description for its owner; changes there notify only its own event.
  TInfo& GetWritableInfo() { return m_info; }

 protected:
  // owned 1: the object deletes the function when replaced or destroyed.
  TConstCaptureFunction(TFunction* function, int owned) { ReplaceFunction(function, owned); }

  // Holds another function (null: the fallback); notifies nothing.
  void ReplaceFunction(TFunction* function, int owned) {
    if (!function) {
      function = Fallback().Clone();
      owned = 1;
    }
    m_function.Set(function, owned);
  }
  void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }
  // What SetValue does in the writable objects: stores a clone (the caller
  // keeps its function) and notifies on every call, functions not compared.
  // Cloned before the held function is freed: the argument may be our own.
  void StoreCloneOf(const TFunction& function) {
    ReplaceFunction(function.Clone(), 1);
    NotifyValueChanged();
  }

 private:
  TInfo m_info;
  Core::TOwnershipWithClone<TFunction> m_function;
  mutable Core::CEventProvider m_valueChangedEvent;
};

// The writable form of a read-only function object ConstObject (a
// TConstCaptureFunction) answering IObject. SetValue stores a clone (the
// caller keeps its function) and notifies on every call: functions are not
// compared.
template <class ConstObject, class IObject, class TFunction>
class TCaptureFunction : public ConstObject, public virtual IObject {
 public:
  void SetValue(const TFunction& function) override { this->StoreCloneOf(function); }
};

}  // namespace Vexa::DataModel::Objects
