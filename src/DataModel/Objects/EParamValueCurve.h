#pragma once

#include "Math/ResponseCurves.h"

namespace Vexa::DataModel::Objects {

// The response curves that shape a normalised position in [0, 1] before it
// is mapped onto a range. Stored and shown by name; each code stands for a
// pair of shared functions (Math/ResponseCurves.h). Code 12 - c swaps the
// function and the inverse of code c.
enum EParamValueCurve {
  kParamValueCurveLog3 = 0,
  kParamValueCurveLog2 = 1,
  kParamValueCurveLog1 = 2,
  kParamValueCurveLog0 = 3,
  kParamValueCurveSquareRoot = 4,
  kParamValueCurveLog = 5,
  kParamValueCurveLinear = Math::kResponseCurveLinear,
  kParamValueCurveExp = 7,
  kParamValueCurveSquare = 8,
  kParamValueCurveExp0 = 9,
  kParamValueCurveExp1 = 10,
  kParamValueCurveExp2 = 11,
  kParamValueCurveExp3 = 12,
  kParamValueCurveCount = Math::kResponseCurveCount
};

}  // namespace Vexa::DataModel::Objects
