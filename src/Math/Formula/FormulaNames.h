#pragma once

#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

// The built-in names of the formula language. Names are compared byte for
// byte, case-sensitively: "PI" and "Sin" are not built in.
namespace Vexa::Math::FormulaNames {

// The constant "pi": the float nearest to pi.
constexpr float kPi = 3.14159265358979323846f;
constexpr const char* kPiName = "pi";

// The one-argument functions: exp, log, cosh, sinh, tanh, sqrt, cos, sin,
// tan, floor, ceil, round, abs.
bool IsUnaryFunctionName(const char* name);
// A new clone of the shared library curve behind a one-argument name; null
// for any other name.
IFunction* CreateUnaryFunction(const char* name);

// The two-argument functions: min and max.
bool IsBinaryFunctionName(const char* name);
IBinaryFunction* CreateBinaryFunction(const char* name);

}  // namespace Vexa::Math::FormulaNames
