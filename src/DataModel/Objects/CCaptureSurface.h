#pragma once

#include "DataModel/Objects/CSurfaceInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/TConstCaptureFunction.h"
#include "Math/SharedFunctions.h"

namespace Vexa::DataModel::Objects {

// A read-only surface object: a function of two variables with its
// description, the shared average function when given none. See TConstCaptureFunction.
class CConstCaptureSurface
    : public TConstCaptureFunction<IConstCaptureSurface, Math::IBinaryFunction, CSurfaceInfo,
                                   IConstSurfaceInfo, &Math::GetAverageFunction> {
 public:
  // owned 1: the object deletes the surface when replaced or destroyed.
  explicit CConstCaptureSurface(Math::IBinaryFunction* surface = nullptr, int owned = 1)
      : TConstCaptureFunction(surface, owned) {}
};

// The writable surface object, starting on the average function. See TCaptureFunction.
class CCaptureSurface
    : public TCaptureFunction<CConstCaptureSurface, ICaptureSurface, Math::IBinaryFunction> {};

}  // namespace Vexa::DataModel::Objects
