#pragma once

#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/TBaseCaptureObjectLink.h"

namespace Vexa::DataModel::Objects {

// Copies a curve into another: the target stores its own clone of the
// source's function at every change (the skin's CURVE_LINK).
class CCaptureCurveLink : public TCaptureObjectLink<IConstCaptureCurve, ICaptureCurve> {
 public:
  CCaptureCurveLink() = default;
};

}  // namespace Vexa::DataModel::Objects
