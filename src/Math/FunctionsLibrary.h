#pragma once

// The scalar functions behind the library function objects (TFunction,
// TBinaryFunction) and the formula language's operators and built-in names.
// Single-precision in and out; truth values are 1 and 0, and any non-zero
// argument (NaN included) counts as true.
namespace Vexa::Math::FunctionsLibrary {

// One variable.
float Identity(float x);
float Negate(float x);
float Square(float x);
float SquareRoot(float x);  // 0 for negative arguments and NaN
float Exp(float x);
float Log(float x);  // unguarded: Log(0) is -inf, negatives give NaN

// Normalised logarithms ln(K x + 1) / ln(K + 1) for K = 1, 10, 100, 1000 and
// their inverses ((K + 1)^y - 1) / K: the response-curve shapes. NormLog maps
// 0 and 1 exactly onto themselves.
float NormExp(float x);
float NormLog(float x);
float NormExp1(float x);
float NormLog1(float x);
float NormExp2(float x);
float NormLog2(float x);
float NormExp3(float x);
float NormLog3(float x);

float TodB(float x);    // 20 log10(x), unguarded: TodB(0) is -inf
float FromdB(float x);  // 10^(0.05 x)
float Not(float x);     // 1 for 0 (and -0), else 0; NaN gives 0
float Cos(float x);
float Sin(float x);
float Tan(float x);
float Cosh(float x);
float Sinh(float x);
float Tanh(float x);
float Floor(float x);
float Ceil(float x);
// Halves away from zero. Defined for every float: magnitudes of 2^23 and
// above are already integers and come back unchanged, as do infinities and NaN.
float Round(float x);
float Abs(float x);  // clears the sign bit

// Two variables.
float X(float x, float y);  // the first variable of a surface formula
float Y(float x, float y);  // the second variable
float Or(float x, float y);
float And(float x, float y);
float Equality(float x, float y);
float NotEqual(float x, float y);   // a NaN operand gives 1
float LowerThan(float x, float y);  // the four orderings give 0 for NaN
float LowerThanEqual(float x, float y);
float GreaterThan(float x, float y);
float GreaterThanEqual(float x, float y);
float Sum(float x, float y);
float Difference(float x, float y);
float Product(float x, float y);
float Division(float x, float y);  // unguarded: IEEE infinity or NaN for y = 0
float Power(float x, float y);     // computed in double
float Min(float x, float y);       // y when x > y, else x
float Max(float x, float y);       // y when y > x, else x
float Average(float x, float y);
float Distance(float x, float y);  // |x - y|
float Module(float x, float y);    // the magnitude of (x, y), not a remainder

// (a - b) t + b: t = 0 gives b, t = 1 gives a.
float Interpolate(float a, float b, float t);
// (x - min) / (max - min), or x - min for an empty range.
float Normalize(float x, float min, float max);

}  // namespace Vexa::Math::FunctionsLibrary
