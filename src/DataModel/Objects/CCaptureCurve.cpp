#include "DataModel/Objects/CCaptureCurve.h"

#include "Math/SharedFunctions.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CConstCaptureCurve::CConstCaptureCurve(Math::IFunction* curve, int owned) { ReplaceCurve(curve, owned); }

Core::IEventProvider& CConstCaptureCurve::GetValueChangedEvent() const { return m_valueChangedEvent; }

void CConstCaptureCurve::ReplaceCurve(Math::IFunction* curve, int owned) {
  if (!curve) {
    curve = Math::GetIdentityFunction().Clone();
    owned = 1;
  }
  m_curve.Set(curve, owned);
}

void CConstCaptureCurve::NotifyValueChanged() const { m_valueChangedEvent.Notify(); }

void CCaptureCurve::SetValue(const Math::IFunction& curve) {
  // Cloned before the held curve is freed: the argument may be our own value.
  ReplaceCurve(curve.Clone(), 1);
  NotifyValueChanged();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
