#pragma once

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "Core/TOwnership.h"
#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A read-only curve object: a function of one variable with its description.
// It always holds a curve: given none, it holds an owned clone of the shared
// identity function. Derived objects that change their curve replace it and
// notify the value-changed event themselves.
class CConstCaptureCurve : public virtual IConstCaptureCurve, public virtual Core::CCapture {
 public:
  // owned 1: the object deletes the curve when replaced or destroyed.
  explicit CConstCaptureCurve(Math::IFunction* curve = nullptr, int owned = 1);
  CConstCaptureCurve(const CConstCaptureCurve&) = delete;
  CConstCaptureCurve& operator=(const CConstCaptureCurve&) = delete;
  ~CConstCaptureCurve() override = default;

  // The held function, valid until the curve is replaced.
  const Math::IFunction& GetValue() const override { return *m_curve.Get(); }
  Core::IEventProvider& GetValueChangedEvent() const override;
  const IConstCurveInfo& GetInfo() const override { return m_info; }
  const IConstCurveInfo& GetInfo() override { return m_info; }

  // The description for its owner; changes there notify only its own event.
  CCurveInfo& GetWritableInfo() { return m_info; }

 protected:
  // Holds another curve (null: the identity fallback); notifies nothing.
  void ReplaceCurve(Math::IFunction* curve, int owned);
  void NotifyValueChanged() const;

 private:
  CCurveInfo m_info;
  Core::TOwnershipWithClone<Math::IFunction> m_curve;
  mutable Core::CEventProvider m_valueChangedEvent;
};

// The writable curve object. SetValue stores a clone (the caller keeps its
// function) and notifies on every call: functions are not compared.
class CCaptureCurve : public CConstCaptureCurve, public virtual ICaptureCurve {
 public:
  CCaptureCurve() = default;

  void SetValue(const Math::IFunction& curve) override;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
