#pragma once

#include "Math/IFunction.h"

namespace Vexa::Math {

// The thirteen response curves, codes 0 to 12 from Log3 to Exp3 (the data
// model names them DataModel::Objects::EParamValueCurve): a function and its
// inverse on [0, 1], their stored names and their skin keywords. The
// functions are the shared library instances: callers never delete them and
// clone them when they need their own. Any thread may call.

// How many codes there are, and the straight one ("Linear").
constexpr int kResponseCurveCount = 13;
constexpr int kResponseCurveLinear = 6;

// Stores the pair of code; a code outside 0..12 gives the identity pair.
void GetResponseCurveFunctions(int code, IFunction*& function, IFunction*& inverse);

// "Log3" ... "Exp3", or null for a code outside 0..12.
const char* GetResponseCurveName(int code);

// Exact, case-sensitive match against the names; on a match stores the code
// and returns true, otherwise leaves code untouched.
bool FindResponseCurveByName(const char* name, int& code);

// The skin keyword rule: "exp", "log", "exp1" ... "square_root" give their
// codes; any other text, or none, gives 6 ("Linear"). No keyword selects the
// straight codes 3 and 9.
int ParseResponseCurveName(const char* keyword);

}  // namespace Vexa::Math
