/*
 * Maps response curve codes to a name, an optional keyword and a pair of shared functions that
 * undo each other on the range 0 to 1. A code is simply an index into one table, which the lookups
 * by code, name and keyword all read.
 */
#include "Math/ResponseCurves.h"

#include <cstring>

#include "Math/SharedFunctions.h"

namespace Vexa::Math {

namespace {

struct SResponseCurve {
  const char* name;
  const char* keyword;  // null: no keyword selects the code
  IFunction& (*function)();
  IFunction& (*inverse)();
};

// The order fixes the codes and is mirrored: entries i and 12 - i swap function and inverse, as
// Log3 (0) and Exp3 (12) do. A missing entry would leave a null name for strcmp.
const SResponseCurve kCurves[kResponseCurveCount] = {
    {"Log3", "log3", GetNormLog3Function, GetNormExp3Function},
    {"Log2", "log2", GetNormLog2Function, GetNormExp2Function},
    {"Log1", "log1", GetNormLog1Function, GetNormExp1Function},
    {"Log0", nullptr, GetIdentityFunction, GetIdentityFunction},
    {"Square Root", "square_root", GetSquareRootFunction, GetSquareFunction},
    {"Log", "log", GetNormLogFunction, GetNormExpFunction},
    {"Linear", nullptr, GetIdentityFunction, GetIdentityFunction},
    {"Exp", "exp", GetNormExpFunction, GetNormLogFunction},
    {"Square", "square", GetSquareFunction, GetSquareRootFunction},
    {"Exp0", nullptr, GetIdentityFunction, GetIdentityFunction},
    {"Exp1", "exp1", GetNormExp1Function, GetNormLog1Function},
    {"Exp2", "exp2", GetNormExp2Function, GetNormLog2Function},
    {"Exp3", "exp3", GetNormExp3Function, GetNormLog3Function},
};

bool IsCode(int code) { return code >= 0 && code < kResponseCurveCount; }

}  // namespace

void GetResponseCurveFunctions(int code, IFunction*& function, IFunction*& inverse) {
  // A code out of range falls back to the linear entry, so both outputs are set.
  const SResponseCurve& curve = kCurves[IsCode(code) ? code : kResponseCurveLinear];
  function = &curve.function();
  inverse = &curve.inverse();
}

const char* GetResponseCurveName(int code) { return IsCode(code) ? kCurves[code].name : nullptr; }

// On failure code keeps its old value.
bool FindResponseCurveByName(const char* name, int& code) {
  if (!name) return false;
  for (int i = 0; i < kResponseCurveCount; ++i) {
    if (std::strcmp(name, kCurves[i].name) == 0) {
      code = i;
      return true;
    }
  }
  return false;
}

// Entries without a keyword cannot be selected here: "log0" matches nothing and gives
// kResponseCurveLinear, not 3.
int ParseResponseCurveName(const char* keyword) {
  if (keyword) {
    for (int i = 0; i < kResponseCurveCount; ++i) {
      if (kCurves[i].keyword && std::strcmp(keyword, kCurves[i].keyword) == 0) return i;
    }
  }
  return kResponseCurveLinear;
}

}  // namespace Vexa::Math
