/*
 * Checks the single-precision functions of the library against tables of expected values, at
 * ordinary inputs and at edges such as signed zero, infinity, NaN and overflow. Each table row
 * holds a factory that wraps one library function in a function object, and the two table tests
 * create the object, evaluate it through its interface and compare with Matches under the row's
 * own tolerance. Two further tests call the library directly: one sends values through a function
 * and its inverse, the other checks the mapping between ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Math/FunctionsLibrary.h"
#include "Math/TFunction.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using MathTest::Matches;

namespace {

// NaN is unequal to itself, so rows that expect it depend on Matches and could not use ==.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const double kPi = 3.14159265358979323846;
const double kE = 2.71828182845904523536;
const double kFloat = 2e-6;  // relative: a few float roundings

// Expected values below are worked out by hand or from double-precision
// formulas that take another route than the single-precision library.
double NormLogOf(double k, double x) { return std::log1p(k * x) / std::log1p(k); }
// The inverse of NormLogOf for the same k, that is ((1 + k)^y - 1) / k: k = 1000 and y = 0.25 give
// about 0.00462. expm1 keeps the digits that subtracting 1 would lose for small y.
double NormExpOf(double k, double y) { return std::expm1(y * std::log1p(k)) / k; }

// F is a template argument, so each library function gets its own factory without parameters,
// whose address fits the make field of the case tables. The caller owns the new object.
template <float (*F)(float)>
IFunction* MakeUnary() {
  return new TFunction<F>();
}
template <float (*F)(float, float)>
IBinaryFunction* MakeBinary() {
  return new TBinaryFunction<F>();
}

struct SUnaryCase {
  const char* name;
  IFunction* (*make)();
  float x;
  // A double, so that the reference is not itself rounded to float before the comparison.
  double expected;
  double tolerance;  // 0: exact, sign of zero included
};

// clang-format off
#define U(F) #F, MakeUnary<FunctionsLibrary::F>
// clang-format on

const SUnaryCase kUnaryCases[] = {
    {U(Identity), 2.5f, 2.5, 0},
    {U(Identity), -0.f, -0.0, 0},
    {U(Negate), 3.f, -3.0, 0},
    {U(Negate), 0.f, -0.0, 0},
    {U(Square), -3.f, 9.0, 0},
    {U(Square), 1e20f, kInf, 0},
    {U(SquareRoot), 16.f, 4.0, 0},
    {U(SquareRoot), 2.f, 1.4142135623730951, kFloat},
    {U(SquareRoot), -4.f, 0.0, 0},
    {U(SquareRoot), kNaN, 0.0, 0},
    {U(Exp), 0.f, 1.0, 0},
    {U(Exp), 1.f, kE, kFloat},
    {U(Exp), -kInf, 0.0, 0},
    {U(Log), 1.f, 0.0, 0},
    {U(Log), 100.f, 2 * 2.302585092994046, kFloat},
    {U(Log), 0.f, -kInf, 0},
    {U(Log), -1.f, kNaN, 0},
    {U(NormLog), 0.f, 0.0, 0},
    {U(NormLog), 1.f, 1.0, 0},
    {U(NormLog), 0.5f, std::log(1.5) / std::log(2.0), kFloat},
    {U(NormExp), 0.f, 0.0, 0},
    {U(NormExp), 0.5f, std::sqrt(2.0) - 1.0, kFloat},
    {U(NormExp), 1.f, 1.0, kFloat},
    {U(NormLog1), 0.f, 0.0, 0},
    {U(NormLog1), 1.f, 1.0, 0},
    {U(NormLog1), 0.1f, std::log(2.0) / std::log(11.0), kFloat},
    {U(NormExp1), 0.f, 0.0, 0},
    {U(NormExp1), 0.5f, (std::sqrt(11.0) - 1.0) / 10.0, kFloat},
    {U(NormExp1), 1.f, 1.0, kFloat},
    {U(NormLog2), 0.f, 0.0, 0},
    {U(NormLog2), 1.f, 1.0, 0},
    {U(NormLog2), 0.25f, NormLogOf(100, 0.25), kFloat},
    {U(NormExp2), 0.f, 0.0, 0},
    {U(NormExp2), 0.5f, (std::sqrt(101.0) - 1.0) / 100.0, kFloat},
    {U(NormExp2), 1.f, 1.0, kFloat},
    {U(NormLog3), 0.f, 0.0, 0},
    {U(NormLog3), 1.f, 1.0, 0},
    {U(NormLog3), 0.001f, std::log(2.0) / std::log(1001.0), kFloat},
    {U(NormExp3), 0.f, 0.0, 0},
    {U(NormExp3), 0.25f, NormExpOf(1000, 0.25), 1e-5},
    {U(NormExp3), 1.f, 1.0, kFloat},
    {U(TodB), 10.f, 20.0, kFloat},
    {U(TodB), 0.5f, -6.020599913279624, kFloat},
    {U(TodB), 0.f, -kInf, 0},
    {U(TodB), -1.f, kNaN, 0},
    {U(FromdB), 0.f, 1.0, 0},
    {U(FromdB), 20.f, 10.0, kFloat},
    {U(FromdB), -6.f, 0.5011872336272722, kFloat},
    {U(Not), 0.f, 1.0, 0},
    {U(Not), -0.f, 1.0, 0},
    {U(Not), 0.001f, 0.0, 0},
    {U(Not), -2.f, 0.0, 0},
    {U(Not), kNaN, 0.0, 0},
    {U(Cos), 0.f, 1.0, 0},
    {U(Cos), static_cast<float>(kPi), -1.0, kFloat},
    {U(Sin), static_cast<float>(kPi / 2), 1.0, kFloat},
    {U(Sin), static_cast<float>(-kPi / 6), -0.5, kFloat},
    {U(Tan), static_cast<float>(kPi / 4), 1.0, kFloat},
    {U(Tan), 0.f, 0.0, 0},
    {U(Cosh), 0.f, 1.0, 0},
    {U(Cosh), 1.f, (kE + 1 / kE) / 2, kFloat},
    {U(Sinh), 1.f, (kE - 1 / kE) / 2, kFloat},
    {U(Sinh), -0.f, -0.0, 0},
    {U(Tanh), 0.5f, (kE - 1) / (kE + 1), kFloat},
    {U(Tanh), 20.f, 1.0, kFloat},
    {U(Floor), -1.5f, -2.0, 0},
    {U(Floor), 2.7f, 2.0, 0},
    {U(Floor), 1e30f, 1e30f, 0},
    {U(Ceil), -1.5f, -1.0, 0},
    {U(Ceil), 2.1f, 3.0, 0},
    {U(Round), 2.5f, 3.0, 0},
    {U(Round), -2.5f, -3.0, 0},
    {U(Round), 0.49f, 0.0, 0},
    {U(Round), -0.5f, -1.0, 0},
    {U(Round), 0.49999997f, 0.0, 0},  // just below a half: no rounding up through x + 0.5
    {U(Round), 8388607.5f, 8388608.0, 0},
    {U(Round), -8388607.5f, -8388608.0, 0},
    {U(Round), 3e9f, 3e9f, 0},  // beyond the int32 range
    {U(Round), -1e30f, -1e30f, 0},
    {U(Round), kInf, kInf, 0},
    {U(Round), kNaN, kNaN, 0},
    {U(Abs), -3.f, 3.0, 0},
    {U(Abs), -0.f, 0.0, 0},
    {U(Abs), -kInf, kInf, 0},
};

#undef U

TEST(FunctionsLibrary, UnaryFunctionsGiveTheirValuesAtOrdinaryAndEdgeInputs) {
  for (const SUnaryCase& c : kUnaryCases) {
    // Going through IFunction tests the TFunction wrapper together with the library function.
    std::unique_ptr<IFunction> f(c.make());
    const float actual = f->GetValue(c.x);
    EXPECT_TRUE(Matches(actual, c.expected, c.tolerance))
        << c.name << "(" << c.x << ") = " << actual << ", expected " << c.expected;
  }
}

struct SBinaryCase {
  const char* name;
  IBinaryFunction* (*make)();
  float x, y;
  double expected;
  double tolerance;
};

// clang-format off
#define B(F) #F, MakeBinary<FunctionsLibrary::F>
// clang-format on

const SBinaryCase kBinaryCases[] = {
    {B(X), 3.f, 4.f, 3.0, 0},
    {B(Y), 3.f, 4.f, 4.0, 0},
    {B(Or), 0.f, 0.f, 0.0, 0},
    {B(Or), 0.f, -1.f, 1.0, 0},
    {B(Or), 0.f, kNaN, 1.0, 0},
    {B(And), 2.f, -3.f, 1.0, 0},
    {B(And), 0.f, 5.f, 0.0, 0},
    {B(And), kNaN, 1.f, 1.0, 0},
    {B(Equality), 2.f, 2.f, 1.0, 0},
    {B(Equality), 2.f, 3.f, 0.0, 0},
    {B(Equality), 0.f, -0.f, 1.0, 0},
    {B(Equality), kNaN, kNaN, 0.0, 0},
    {B(NotEqual), 1.f, 1.f, 0.0, 0},
    {B(NotEqual), 1.f, 2.f, 1.0, 0},
    {B(NotEqual), kNaN, 1.f, 1.0, 0},
    {B(LowerThan), 1.f, 2.f, 1.0, 0},
    {B(LowerThan), 2.f, 2.f, 0.0, 0},
    {B(LowerThan), kNaN, 1.f, 0.0, 0},
    {B(LowerThanEqual), 2.f, 2.f, 1.0, 0},
    {B(LowerThanEqual), 3.f, 2.f, 0.0, 0},
    {B(LowerThanEqual), 1.f, kNaN, 0.0, 0},
    {B(GreaterThan), 3.f, 2.f, 1.0, 0},
    {B(GreaterThan), 2.f, 2.f, 0.0, 0},
    {B(GreaterThan), kNaN, 0.f, 0.0, 0},
    {B(GreaterThanEqual), 2.f, 2.f, 1.0, 0},
    {B(GreaterThanEqual), 1.f, 2.f, 0.0, 0},
    {B(GreaterThanEqual), 0.f, kNaN, 0.0, 0},
    {B(Sum), 1.5f, 2.25f, 3.75, 0},
    {B(Difference), 1.f, 3.f, -2.0, 0},
    {B(Product), -2.f, 3.5f, -7.0, 0},
    {B(Division), 7.f, 2.f, 3.5, 0},
    {B(Division), 1.f, 0.f, kInf, 0},
    {B(Division), -1.f, 0.f, -kInf, 0},
    {B(Division), 0.f, 0.f, kNaN, 0},
    {B(Power), 2.f, 10.f, 1024.0, 0},
    {B(Power), 9.f, 0.5f, 3.0, 0},
    {B(Power), 2.f, -1.f, 0.5, 0},
    {B(Power), 10.f, 0.3f, std::exp(0.3f * std::log(10.0)), kFloat},
    {B(Power), -8.f, 1.f / 3.f, kNaN, 0},
    {B(Min), 1.f, 2.f, 1.0, 0},
    {B(Min), 2.f, 1.f, 1.0, 0},
    {B(Min), kNaN, 1.f, kNaN, 0},  // the comparison fails, so x is kept
    {B(Min), 1.f, kNaN, 1.0, 0},
    {B(Max), 1.f, 2.f, 2.0, 0},
    {B(Max), 2.f, 1.f, 2.0, 0},
    {B(Max), kNaN, 1.f, kNaN, 0},
    {B(Max), 1.f, kNaN, 1.0, 0},
    {B(Average), 1.f, 2.f, 1.5, 0},
    {B(Average), -3.f, 3.f, 0.0, 0},
    {B(Distance), 3.f, 5.f, 2.0, 0},
    {B(Distance), -1.f, 1.f, 2.0, 0},
    {B(Module), 3.f, 4.f, 5.0, 0},
    {B(Module), 0.f, 0.f, 0.0, 0},
    {B(Module), 3e30f, -4e30f, 5e30, kFloat},  // the square does not overflow
};

#undef B

// A number counts as true when it differs from 0, so NaN is true for Or and And, while comparisons
// with NaN give 0, apart from NotEqual. With one NaN, Min and Max depend on the order: Min(NaN, 1)
// is NaN and Min(1, NaN) is 1. One Power row works out its reference from 0.3f and not 0.3, so
// that the float's own rounding is included. Module(3e30, -4e30) must give 5e30 although 9e60 does
// not fit a float.
TEST(FunctionsLibrary, BinaryFunctionsGiveTheirValuesAtOrdinaryAndEdgeInputs) {
  for (const SBinaryCase& c : kBinaryCases) {
    std::unique_ptr<IBinaryFunction> f(c.make());
    const float actual = f->GetValue(c.x, c.y);
    EXPECT_TRUE(Matches(actual, c.expected, c.tolerance))
        << c.name << "(" << c.x << ", " << c.y << ") = " << actual << ", expected " << c.expected;
  }
}

TEST(FunctionsLibrary, NormalisedPairsAndDecibelsInvertEachOther) {
  struct SPair {
    const char* name;
    float (*forward)(float);
    float (*inverse)(float);
    // The decibel range starts at 0.001 and not at 0, where TodB gives minus infinity.
    float from, to;
  } pairs[] = {
      {"NormLog", FunctionsLibrary::NormLog, FunctionsLibrary::NormExp, 0.f, 1.f},
      {"NormLog1", FunctionsLibrary::NormLog1, FunctionsLibrary::NormExp1, 0.f, 1.f},
      {"NormLog2", FunctionsLibrary::NormLog2, FunctionsLibrary::NormExp2, 0.f, 1.f},
      {"NormLog3", FunctionsLibrary::NormLog3, FunctionsLibrary::NormExp3, 0.f, 1.f},
      {"TodB", FunctionsLibrary::TodB, FunctionsLibrary::FromdB, 0.001f, 1000.f},
  };
  for (const SPair& p : pairs) {
    for (int i = 0; i <= 64; ++i) {
      // This gives 65 points with both ends included: in the range 0 to 1, i = 32 gives 0.5.
      const float x = p.from + (p.to - p.from) * static_cast<float>(i) / 64.f;
      // The limit is absolute up to 1 and grows with x beyond it, as float rounding does: 2e-5 at
      // x = 0.5, but 0.02 at x = 1000.
      EXPECT_NEAR(p.inverse(p.forward(x)), x, 2e-5 * std::max(1.f, std::fabs(x))) << p.name << " at " << x;
    }
  }
}

// Interpolate takes the end for weight 1 first: 10, 2 and 0.25 give 2 + 8 * 0.25 = 4. Normalize
// takes the value, then the low and the high end: -5 between -10 and 10 gives 5 / 20 = 0.25. For
// an empty range the distance from the low end comes back undivided, 5 - 3 = 2, and not infinity.
TEST(FunctionsLibrary, InterpolateAndNormalizeMapBetweenRanges) {
  struct SCase {
    float (*f)(float, float, float);
    float a, b, c;
    float expected;
  } cases[] = {
      {FunctionsLibrary::Interpolate, 10.f, 2.f, 0.25f, 4.f},
      {FunctionsLibrary::Interpolate, 10.f, 2.f, 0.f, 2.f},
      {FunctionsLibrary::Interpolate, 10.f, 2.f, 1.f, 10.f},
      {FunctionsLibrary::Normalize, 5.f, 0.f, 10.f, 0.5f},
      {FunctionsLibrary::Normalize, -5.f, -10.f, 10.f, 0.25f},
      {FunctionsLibrary::Normalize, 5.f, 3.f, 3.f, 2.f},  // empty range
  };
  // Inputs and results are exact in binary, so EXPECT_EQ needs no tolerance.
  for (const SCase& c : cases) EXPECT_EQ(c.f(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

}  // namespace
