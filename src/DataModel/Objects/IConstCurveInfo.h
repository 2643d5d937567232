#pragma once

#include "Core/TIdentifier.h"
#include "DataModel/Objects/IConstXYAxesInfo.h"
#include "DataModel/TICaptureObject.h"
#include "Math/IFunction.h"

namespace Vexa::DataModel::Objects {

// The description of a curve: its argument axis x and its value axis y.
class IConstCurveInfo : public virtual IConstXYAxesInfo {
 public:
  // The curve to show when there is none; the description keeps it, so a
  // caller that keeps it clones it.
  virtual const Math::IFunction& GetDefaultFunction() const = 0;
};

// The curve kind of capture object, read-only and writable. GetValue gives
// the object's own function, valid until its next SetValue; SetValue stores a
// clone of the argument.
using IConstCaptureCurve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
using ICaptureCurve = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;

}  // namespace Vexa::DataModel::Objects

VEXA_IDENTIFIER(Vexa::DataModel::Objects::IConstCaptureCurve, "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}")
VEXA_IDENTIFIER(Vexa::DataModel::Objects::ICaptureCurve, "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}")
