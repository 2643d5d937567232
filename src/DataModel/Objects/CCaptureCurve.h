#pragma once

#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/TConstCaptureFunction.h"
#include "Math/SharedFunctions.h"

namespace Vexa::DataModel::Objects {

// A read-only curve object: a function of one variable with its description,
// the shared identity function when given none. See TConstCaptureFunction.
class CConstCaptureCurve : public TConstCaptureFunction<IConstCaptureCurve, Math::IFunction, CCurveInfo,
                                                        IConstCurveInfo, &Math::GetIdentityFunction> {
 public:
  // owned 1: the object deletes the curve when replaced or destroyed.
  explicit CConstCaptureCurve(Math::IFunction* curve = nullptr, int owned = 1)
      : TConstCaptureFunction(curve, owned) {}
};

// The writable curve object, starting on the identity function. See TCaptureFunction.
class CCaptureCurve : public TCaptureFunction<CConstCaptureCurve, ICaptureCurve, Math::IFunction> {};

}  // namespace Vexa::DataModel::Objects
