#include "Math/Transcendentals.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Vexa::Math::Transcendentals {

namespace {

// The kernels are inlined into each function: a call of its own costs as
// much as a polynomial, and the 32-bit convention returns a double through
// the x87 stack and memory.
#define VEXA_KERNEL inline __attribute__((always_inline))

// Every kernel below works in double: its error (a few 1e-15 relative) is far
// below a float's half ulp (6e-8), so the one rounding to float decides.

// Adding and subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51
// to the nearest integer (SSE arithmetic, round to nearest).
const double kShifter = 0x1.8p52;

VEXA_KERNEL double Nearest(double x) { return (x + kShifter) - kShifter; }

// 2^k for -126 <= k <= 127, built from its bits. Floats, not doubles: a
// 64-bit integer in the 32-bit build goes through memory in two halves, and
// reading them back as one double stalls the store forwarding.
VEXA_KERNEL float FloatPowerOfTwo(int k) {
  const std::uint32_t bits = static_cast<std::uint32_t>(k + 127) << 23;
  float result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

// v 2^k for |k| <= 252, in two exact steps.
VEXA_KERNEL double Scale(double v, int k) {
  const int half = k / 2;
  return v * static_cast<double>(FloatPowerOfTwo(half)) * static_cast<double>(FloatPowerOfTwo(k - half));
}

// ln 2 in two parts: the high one has 32 significant bits, so k times it is
// exact for |k| < 2^21 and x - k ln2hi loses nothing (Cody and Waite).
const double kLn2High = 0x1.62e42fee00000p-1;
const double kLn2Low = 0x1.a39ef35793c76p-33;
const double kLn2 = 0x1.62e42fefa39efp-1;
const double kLog2E = 0x1.71547652b82fep+0;  // 1 / ln 2
const double kLn10 = 0x1.26bb1bbb55516p+1;
const double kInvLn10 = 0x1.bcb7b1526e50ep-2;
const float kSqrt2 = 1.41421354f;  // sqrt(2) rounded to float: any split near it will do

// e^r for |r| <= ln2 / 2 (a little beyond is fine): Taylor to degree 11,
// truncation below 7e-15 relative, evaluated by Estrin's scheme.
VEXA_KERNEL double ExpPolynomial(double r) {
  const double r2 = r * r;
  const double r4 = r2 * r2;
  const double r8 = r4 * r4;
  const double p01 = 1.0 + r;
  const double p23 = 1.0 / 2 + r * (1.0 / 6);
  const double p45 = 1.0 / 24 + r * (1.0 / 120);
  const double p67 = 1.0 / 720 + r * (1.0 / 5040);
  const double p89 = 1.0 / 40320 + r * (1.0 / 362880);
  const double p1011 = 1.0 / 3628800 + r * (1.0 / 39916800);
  const double q0 = p01 + r2 * p23;
  const double q1 = p45 + r2 * p67;
  const double q2 = p89 + r2 * p1011;
  return q0 + r4 * q1 + r8 * q2;
}

// e^x for |x| <= 170: x = k ln2 + r, e^x = 2^k e^r.
VEXA_KERNEL double ExpKernel(double x) {
  const double k = Nearest(x * kLog2E);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  return Scale(ExpPolynomial(r), static_cast<int>(k));
}

// 2^t for |t| <= 250: the fraction after the nearest integer is exact.
VEXA_KERNEL double Exp2Kernel(double t) {
  const double k = Nearest(t);
  return Scale(ExpPolynomial((t - k) * kLn2), static_cast<int>(k));
}

// ln m for m in [sqrt(1/2), sqrt(2)]: with s = (m - 1) / (m + 1),
// ln m = 2 atanh s = 2 (s + s^3/3 + s^5/5 + ...); |s| <= 0.172, so the
// series to s^15 leaves under 4e-14 relative.
VEXA_KERNEL double LogOfMantissa(double m) {
  const double f = m - 1.0;
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double p01 = 1.0 + z * (1.0 / 3);
  const double p23 = 1.0 / 5 + z * (1.0 / 7);
  const double p45 = 1.0 / 9 + z * (1.0 / 11);
  const double p67 = 1.0 / 13 + z * (1.0 / 15);
  const double series = (p01 + z2 * p23) + z4 * (p45 + z2 * p67);
  return 2.0 * s * series;
}

// x = 2^e m with m in [sqrt(1/2), sqrt(2)), for a positive finite float,
// denormals included; m is exact.
VEXA_KERNEL double SplitExponent(float x, int& e) {
  e = 0;
  if (x < FLT_MIN) {
    x *= 8388608.f;  // 2^23, exact
    e = -23;
  }
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  e += static_cast<int>(bits >> 23) - 127;
  bits = (bits & 0x007fffffu) | 0x3f800000u;
  float m;
  std::memcpy(&m, &bits, sizeof m);
  if (m > kSqrt2) {
    m *= 0.5f;
    ++e;
  }
  return m;
}

VEXA_KERNEL double LogKernel(float x) {
  int e;
  const double m = SplitExponent(x, e);
  const double k = e;
  return k * kLn2High + (k * kLn2Low + LogOfMantissa(m));
}

// log2 x: the exponent stays exact.
VEXA_KERNEL double Log2Kernel(float x) {
  int e;
  const double m = SplitExponent(x, e);
  return static_cast<double>(e) + LogOfMantissa(m) * kLog2E;
}

// The result for a positive finite x, or NaN, 0 (-inf), negative (NaN), inf.
bool IsLogArgument(float x) { return x > 0.f && x < INFINITY; }
float LogSpecial(float x) {
  if (x == 0.f) return -INFINITY;
  if (x < 0.f) return NAN;
  return x + x;  // inf or NaN
}

// pi/2 in three parts, the first two of 33 significant bits: for |k| < 2^20
// the products k C1 and k C2 are exact, so x - k pi/2 keeps double precision
// even where it cancels.
const double kHalfPi1 = 0x1.921fb54400000p+0;
const double kHalfPi2 = 0x1.0b4611a600000p-34;
const double kHalfPi3 = 0x1.3198a2e037073p-69;
const double kTwoOverPi = 0x1.45f306dc9c883p-1;
const float kReducedLimit = 1048576.f;  // 2^20

// x - q pi/2 with q the nearest integer to x 2/pi, |x| < 2^20.
VEXA_KERNEL double ReduceHalfPi(float x, int& q) {
  const double xd = x;
  const double k = Nearest(xd * kTwoOverPi);
  q = static_cast<int>(k);
  return ((xd - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// sin r and cos r for |r| <= pi/4: Taylor to r^15 and r^14, truncation
// below 3e-14 relative.
VEXA_KERNEL double SinPolynomial(double r) {
  const double z = r * r;
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double p01 = -1.0 / 6 + z * (1.0 / 120);
  const double p23 = -1.0 / 5040 + z * (1.0 / 362880);
  const double p45 = -1.0 / 39916800 + z * (1.0 / 6227020800);
  const double p6 = -1.0 / 1307674368000;
  const double tail = (p01 + z2 * p23) + z4 * (p45 + z2 * p6);
  return r + r * z * tail;
}

VEXA_KERNEL double CosPolynomial(double r) {
  const double z = r * r;
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double p01 = 1.0 - z * (1.0 / 2);
  const double p23 = 1.0 / 24 - z * (1.0 / 720);
  const double p45 = 1.0 / 40320 - z * (1.0 / 3628800);
  const double p67 = 1.0 / 479001600 - z * (1.0 / 87178291200);
  return (p01 + z2 * p23) + z4 * (p45 + z2 * p67);
}

bool IsReduced(float x) { return std::fabs(x) < kReducedLimit; }

// Below 2^-12, sin x and tan x differ from x by less than x^2/3 relative,
// under half an ulp: x itself is the rounded result (and keeps -0).
bool IsTiny(float x) { return std::fabs(x) < 0x1p-12f; }

// c[0] + c[1] z + ... + c[5] z^5, in pairs so the terms do not wait on each other.
VEXA_KERNEL double SixTerms(double z, const double (&c)[6]) {
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double p01 = c[0] + z * c[1];
  const double p23 = c[2] + z * c[3];
  const double p45 = c[4] + z * c[5];
  return (p01 + z2 * p23) + z4 * p45;
}

// sinh a = a (1 + a^2/3! + a^4/5! + ...) for |a| < 1/2: to a^13, under 5e-17.
VEXA_KERNEL double SinhSeries(double a) {
  static constexpr double kTerms[6] = {1.0 / 6,      1.0 / 120,      1.0 / 5040,
                                       1.0 / 362880, 1.0 / 39916800, 1.0 / 6227020800};
  const double z = a * a;
  return a + a * z * SixTerms(z, kTerms);
}

// cosh a = 1 + a^2/2! + a^4/4! + ... for |a| < 1/2: to a^12.
VEXA_KERNEL double CoshSeries(double a) {
  static constexpr double kTerms[6] = {1.0 / 2,     1.0 / 24,      1.0 / 720,
                                       1.0 / 40320, 1.0 / 3628800, 1.0 / 479001600};
  const double z = a * a;
  return 1.0 + z * SixTerms(z, kTerms);
}

// Beyond these magnitudes the float result is certainly inf, 0 or 1; below
// them the double kernels cannot overflow.
const float kExpOverflow = 89.f;     // e^89 > FLT_MAX
const float kExpUnderflow = -104.f;  // e^-104 < half the smallest denormal
const float kHyperbolicOverflow = 90.f;
const float kTanhSaturation = 10.f;  // 1 - tanh 10 < 2^-26

#undef VEXA_KERNEL

}  // namespace

float Exp(float x) {
  if (x > kExpOverflow) return x + INFINITY;  // inf (also for inf)
  if (x < kExpUnderflow) return 0.f;          // also -inf
  if (x != x) return x;
  return static_cast<float>(ExpKernel(x));
}

float Exp10(float x) {
  // 10^38.6 exceeds FLT_MAX and 10^-45.2 is below half the smallest denormal.
  if (x > 39.f) return x + INFINITY;
  if (x < -46.f) return 0.f;
  if (x != x) return x;
  return static_cast<float>(ExpKernel(static_cast<double>(x) * kLn10));
}

float Log(float x) {
  if (!IsLogArgument(x)) return LogSpecial(x);
  return static_cast<float>(LogKernel(x));
}

float Log10(float x) {
  if (!IsLogArgument(x)) return LogSpecial(x);
  return static_cast<float>(LogKernel(x) * kInvLn10);
}

float Pow(float x, float y) {
  // Integral y: repeated squaring in double, a handful of roundings of
  // 2^-53 each. Correct for every x, zeros, infinities and NaN included
  // (x^0 is 1 for NaN too).
  const float ay = std::fabs(y);
  if (ay <= 64.f) {
    const int n = static_cast<int>(y);
    if (static_cast<float>(n) == y) {
      unsigned bits = static_cast<unsigned>(n < 0 ? -n : n);
      double base = x, result = 1.0;
      while (bits) {
        if (bits & 1u) result *= base;
        base *= base;
        bits >>= 1;
      }
      return static_cast<float>(n < 0 ? 1.0 / result : result);
    }
  }
  if (x == 1.f) return 1.f;  // even for a NaN y
  if (x != x || y != y) return x + y;
  // From 2^24 on every float is an even integer; below, the conversion is exact.
  const bool large = ay >= 16777216.f;
  const std::int32_t whole = large ? 0 : static_cast<std::int32_t>(y);
  const bool integral = large || static_cast<float>(whole) == y;
  const bool odd = (whole & 1) != 0 && integral;
  const float ax = std::fabs(x);
  if (ay == INFINITY) {
    if (ax == 1.f) return 1.f;
    return (ax < 1.f) == (y < 0.f) ? INFINITY : 0.f;
  }
  const bool negative = x < 0.f || (x == 0.f && std::signbit(x));
  const float sign = negative && odd ? -1.f : 1.f;
  if (ax == 0.f) return sign * (y < 0.f ? INFINITY : 0.f);
  if (ax == INFINITY) return sign * (y < 0.f ? 0.f : INFINITY);
  if (x < 0.f && !integral) return NAN;
  const double t = static_cast<double>(y) * Log2Kernel(ax);
  if (t >= 128.0) return sign * INFINITY;
  if (t < -151.0) return sign * 0.f;
  return sign * static_cast<float>(Exp2Kernel(t));
}

float Sin(float x) {
  if (IsTiny(x)) return x;
  if (!IsReduced(x)) return std::sin(x);
  int q;
  const double r = ReduceHalfPi(x, q);
  const double v = (q & 1) ? CosPolynomial(r) : SinPolynomial(r);
  return static_cast<float>((q & 2) ? -v : v);
}

float Cos(float x) {
  if (!IsReduced(x)) return std::cos(x);
  int q;
  const double r = ReduceHalfPi(x, q);
  const double v = (q & 1) ? SinPolynomial(r) : CosPolynomial(r);
  return static_cast<float>(((q + 1) & 2) ? -v : v);
}

float Tan(float x) {
  if (IsTiny(x)) return x;
  if (!IsReduced(x)) return std::tan(x);
  int q;
  const double r = ReduceHalfPi(x, q);
  const double s = SinPolynomial(r), c = CosPolynomial(r);
  return static_cast<float>((q & 1) ? -c / s : s / c);
}

float Sinh(float x) {
  const float a = std::fabs(x);
  if (a < 0.5f) return static_cast<float>(SinhSeries(x));
  if (!(a <= kHyperbolicOverflow)) return a == a ? std::copysign(INFINITY, x) : x;
  const double e = ExpKernel(a);
  const double v = 0.5 * (e - 1.0 / e);
  return static_cast<float>(x < 0.f ? -v : v);
}

float Cosh(float x) {
  const float a = std::fabs(x);
  if (a < 0.5f) return static_cast<float>(CoshSeries(a));
  if (!(a <= kHyperbolicOverflow)) return a == a ? INFINITY : x;
  const double e = ExpKernel(a);
  return static_cast<float>(0.5 * (e + 1.0 / e));
}

float Tanh(float x) {
  const float a = std::fabs(x);
  if (a < 0.5f) return static_cast<float>(SinhSeries(x) / CoshSeries(x));
  if (a != a) return x;
  if (a > kTanhSaturation) return x < 0.f ? -1.f : 1.f;
  const double v = 1.0 - 2.0 / (ExpKernel(2.0 * static_cast<double>(a)) + 1.0);
  return static_cast<float>(x < 0.f ? -v : v);
}

}  // namespace Vexa::Math::Transcendentals
