#pragma once

#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// The process-wide instances of the library function objects, created on
// first use (thread-safe) and destroyed at module unload. Callers never delete
// them: they hold them by reference, or clone them when they need an owned
// object.
IFunction& GetIdentityFunction();
IFunction& GetNegateFunction();
IFunction& GetSquareFunction();
IFunction& GetSquareRootFunction();
IFunction& GetExpFunction();
IFunction& GetLogFunction();
IFunction& GetNormExpFunction();
IFunction& GetNormLogFunction();
IFunction& GetNormExp1Function();
IFunction& GetNormLog1Function();
IFunction& GetNormExp2Function();
IFunction& GetNormLog2Function();
IFunction& GetNormExp3Function();
IFunction& GetNormLog3Function();
IFunction& GetNotFunction();
IFunction& GetCosFunction();
IFunction& GetSinFunction();
IFunction& GetTanFunction();
IFunction& GetCoshFunction();
IFunction& GetSinhFunction();
IFunction& GetTanhFunction();
IFunction& GetFloorFunction();
IFunction& GetCeilFunction();
IFunction& GetRoundFunction();
IFunction& GetAbsFunction();

IBinaryFunction& GetXFunction();
IBinaryFunction& GetYFunction();
IBinaryFunction& GetOrFunction();
IBinaryFunction& GetAndFunction();
IBinaryFunction& GetEqualityFunction();
IBinaryFunction& GetNotEqualFunction();
IBinaryFunction& GetLowerThanFunction();
IBinaryFunction& GetLowerThanEqualFunction();
IBinaryFunction& GetGreaterThanFunction();
IBinaryFunction& GetGreaterThanEqualFunction();
IBinaryFunction& GetSumFunction();
IBinaryFunction& GetDifferenceFunction();
IBinaryFunction& GetProductFunction();
IBinaryFunction& GetDivisionFunction();
IBinaryFunction& GetPowerFunction();
IBinaryFunction& GetMinFunction();
IBinaryFunction& GetMaxFunction();
IBinaryFunction& GetAverageFunction();

}  // namespace Vexa::Math
