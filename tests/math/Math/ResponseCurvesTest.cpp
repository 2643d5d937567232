/*
 * Checks the mapping from response curve codes 0 to 12 to a name, a keyword and a pair of shared
 * function objects, one the inverse of the other. A hand-written table gives the expected row for
 * each code, and the tests that walk it compare addresses as well as values. The remaining tests
 * cover the symmetry of the codes about 6 and what happens to codes, names and keywords outside
 * the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Math/ResponseCurves.h"
#include "Math/SharedFunctions.h"

using namespace Vexa::Math;

namespace {

// One expected row. The accessors are kept as function pointers, so the shared objects are fetched
// when a test runs.
struct SCurve {
  int code;
  const char* name;
  const char* keyword;  // null: none selects the code
  IFunction& (*function)();
  IFunction& (*inverse)();
  float atQuarter;  // function(0.25), worked out by hand
};

// Rows i and 12 - i hold the same two functions in opposite order, with the identity at 3, 6 and
// 9. The numbered log curves follow ln(1 + k*n) / ln(1 + k) with k = 10, 100 or 1000: for Log1 at
// 0.25 that is ln(1 + 2.5) / ln 11.
const SCurve kCurves[] = {
    {0, "Log3", "log3", GetNormLog3Function, GetNormExp3Function, 0.79977552f},  // ln 251 / ln 1001
    {1, "Log2", "log2", GetNormLog2Function, GetNormExp2Function, 0.70596131f},  // ln 26 / ln 101
    {2, "Log1", "log1", GetNormLog1Function, GetNormExp1Function, 0.52244274f},  // ln 3.5 / ln 11
    {3, "Log0", nullptr, GetIdentityFunction, GetIdentityFunction, 0.25f},
    {4, "Square Root", "square_root", GetSquareRootFunction, GetSquareFunction, 0.5f},
    {5, "Log", "log", GetNormLogFunction, GetNormExpFunction, 0.32192809f},  // log2 1.25
    {6, "Linear", nullptr, GetIdentityFunction, GetIdentityFunction, 0.25f},
    {7, "Exp", "exp", GetNormExpFunction, GetNormLogFunction, 0.18920712f},  // 2^0.25 - 1
    {8, "Square", "square", GetSquareFunction, GetSquareRootFunction, 0.0625f},
    {9, "Exp0", nullptr, GetIdentityFunction, GetIdentityFunction, 0.25f},
    {10, "Exp1", "exp1", GetNormExp1Function, GetNormLog1Function, 0.082116029f},   // (11^0.25 - 1) / 10
    {11, "Exp2", "exp2", GetNormExp2Function, GetNormLog2Function, 0.021701539f},   // (101^0.25 - 1) / 100
    {12, "Exp3", "exp3", GetNormExp3Function, GetNormLog3Function, 0.0046248186f},  // (1001^0.25 - 1) / 1000
};

TEST(ResponseCurves, EachCodeHasItsNameKeywordAndSharedPair) {
  for (const SCurve& c : kCurves) {
    EXPECT_STREQ(GetResponseCurveName(c.code), c.name);
    // No curve has code -7, so a lookup that returns true without writing the code is noticed.
    int code = -7;
    EXPECT_TRUE(FindResponseCurveByName(c.name, code)) << c.name;
    EXPECT_EQ(code, c.code);
    if (c.keyword) {
      EXPECT_EQ(ParseResponseCurveName(c.keyword), c.code) << c.keyword;
    }

    IFunction* function = nullptr;
    IFunction* inverse = nullptr;
    GetResponseCurveFunctions(c.code, function, inverse);
    // Addresses are compared, so an equal but separate object would not do.
    EXPECT_EQ(function, &c.function()) << c.name;
    EXPECT_EQ(inverse, &c.inverse()) << c.name;
    // The relative part suits large values and the fixed 1e-7 keeps small ones testable: Exp3
    // gives about 0.0046, whose relative share is just 9e-9.
    EXPECT_NEAR(function->GetValue(0.25f), c.atQuarter, 2e-6f * c.atQuarter + 1e-7f) << c.name;
  }
}

TEST(ResponseCurves, CodeMirroredAboutLinearSwapsFunctionAndInverse) {
  for (int code = 0; code <= 12; ++code) {
    IFunction *f = nullptr, *inv = nullptr, *mf = nullptr, *minv = nullptr;
    GetResponseCurveFunctions(code, f, inv);
    // Code 5 (Log) pairs with 7 (Exp). Code 6 is its own mirror, so its function and inverse must
    // be the same object.
    GetResponseCurveFunctions(12 - code, mf, minv);
    EXPECT_EQ(f, minv) << code;
    EXPECT_EQ(inv, mf) << code;
  }
}

TEST(ResponseCurves, InverseUndoesTheFunctionOverTheRangeAndEndpointsStay) {
  for (const SCurve& c : kCurves) {
    IFunction* function = nullptr;
    IFunction* inverse = nullptr;
    GetResponseCurveFunctions(c.code, function, inverse);
    EXPECT_NEAR(function->GetValue(0.f), 0.f, 1e-6f) << c.name;
    EXPECT_NEAR(function->GetValue(1.f), 1.f, 1e-6f) << c.name;
    // Starts below the value at 0, so the strict comparison also holds for the first sample.
    float previous = -1.f;
    for (int i = 0; i <= 100; ++i) {
      const float n = static_cast<float>(i) / 100.f;
      const float shaped = function->GetValue(n);
      EXPECT_GT(shaped, previous) << c.name << " rises at " << n;
      previous = shaped;
      EXPECT_NEAR(inverse->GetValue(shaped), n, 3e-6f) << c.name << " at " << n;
    }
  }
}

TEST(ResponseCurves, OutOfRangeCodesGiveTheIdentityPairAndNoName) {
  for (int code : {-1, 13, 1000}) {
    IFunction* function = nullptr;
    IFunction* inverse = nullptr;
    GetResponseCurveFunctions(code, function, inverse);
    EXPECT_EQ(function, &GetIdentityFunction()) << code;
    EXPECT_EQ(inverse, &GetIdentityFunction()) << code;
    EXPECT_EQ(GetResponseCurveName(code), nullptr) << code;
  }
}

TEST(ResponseCurves, NamesMatchExactlyAndFailuresKeepTheCallersCode) {
  const char* rejected[] = {"SquareRoot", "square root", "SQUARE ROOT", "linear", "Log ", "", nullptr};
  for (const char* name : rejected) {
    // Preset to a valid code that must survive each failed lookup.
    int code = 6;
    EXPECT_FALSE(FindResponseCurveByName(name, code)) << (name ? name : "(null)");
    EXPECT_EQ(code, 6);
  }
}

TEST(ResponseCurves, UnknownKeywordsGiveLinear) {
  // There is no failure signal here, so 6 covers unknown words too. Even "log0" gives 6, although
  // the curve named Log0 has code 3, and "LOG" shows that case matters.
  const char* keywords[] = {"Linear", "LOG", "Exp", "log0", "exp0", "square root", "", nullptr};
  for (const char* keyword : keywords)
    EXPECT_EQ(ParseResponseCurveName(keyword), 6) << (keyword ? keyword : "(null)");
}

}  // namespace
