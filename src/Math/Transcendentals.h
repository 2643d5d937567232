#pragma once

// Single-precision transcendental functions of our own, for the C runtimes
// whose float versions are slow (mingw-w64's take 4-10 times glibc's time).
// Each works in double (argument reduction and a Taylor polynomial) and rounds
// once to float, so a result is within one ulp of the exact value, and nearly
// always the correctly rounded one. Special values follow the C library: NaN
// in gives NaN, Log(0) is -inf, Log of a negative NaN, ±0 and ±inf as
// <cmath> gives them, overflow inf, underflow denormals then 0. Pure
// functions: any thread may call them.
namespace Vexa::Math::Transcendentals {

float Exp(float x);
float Exp10(float x);  // 10^x
float Log(float x);
float Log10(float x);
// x^y as std::pow(double, double) rounded to float defines it, its special
// cases included (Pow(x, 0) and Pow(1, y) are 1 even for NaN).
float Pow(float x, float y);
// Reduced here up to |x| = 2^20; beyond, and for inf and NaN, the C library's.
float Sin(float x);
float Cos(float x);
float Tan(float x);
float Sinh(float x);
float Cosh(float x);
float Tanh(float x);

}  // namespace Vexa::Math::Transcendentals
