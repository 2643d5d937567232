#pragma once

namespace Vexa {
namespace SkinEngine {

// The "type" keyword of a parameter element: "boolean" 0, "integer" and
// "enumeration" 1, anything else 2 (float). Exact, case-sensitive; never fails.
int ParseValueTypeName(const char* name);

// The "response_curve" keyword as an EParamValueCurve code: "exp" 7, "log" 5,
// "exp1" 10, "log1" 2, "exp2" 11, "log2" 1, "exp3" 12, "log3" 0, "square" 8,
// "square_root" 4, anything else (the empty text too) 6, linear.
int ParseResponseCurveName(const char* name);

}  // namespace SkinEngine
}  // namespace Vexa
