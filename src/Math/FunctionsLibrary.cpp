#include "Math/FunctionsLibrary.h"

#include <atomic>
#include <cmath>

#include "Math/Transcendentals.h"

namespace Vexa::Math::FunctionsLibrary {

namespace {

// mingw-w64's C runtime takes 4-10 times glibc's time for these, so the
// Windows builds use our own (within an ulp); elsewhere the C library's.
#if defined(_WIN32)
namespace M = Transcendentals;
#else
namespace CLibrary {
float Exp(float x) { return std::exp(x); }
float Exp10(float x) { return std::pow(10.f, x); }
float Log(float x) { return std::log(x); }
float Log10(float x) { return std::log10(x); }
float Pow(float x, float y) {
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}
float Sin(float x) { return std::sin(x); }
float Cos(float x) { return std::cos(x); }
float Tan(float x) { return std::tan(x); }
float Sinh(float x) { return std::sinh(x); }
float Cosh(float x) { return std::cosh(x); }
float Tanh(float x) { return std::tanh(x); }
}  // namespace CLibrary
namespace M = CLibrary;
#endif

float Truth(bool value) { return value ? 1.f : 0.f; }

// ln(K + 1) rounded to float, worked out on first use. A NaN marks it not
// yet known; threads that race store the same value. No guarded static: its
// check is a call the curve would pay on every value.
template <int K>
float LogOfKPlusOne() {
  static std::atomic<float> known{NAN};
  float value = known.load(std::memory_order_relaxed);
  if (value != value) {
    value = M::Log(static_cast<float>(K) + 1.f);
    known.store(value, std::memory_order_relaxed);
  }
  return value;
}

// ln(K x + 1) / ln(K + 1), each logarithm rounded to float so that the
// endpoints come out exact.
template <int K>
float NormLogOf(float x) {
  const float numerator = M::Log(static_cast<float>(K) * x + 1.f);
  return numerator / LogOfKPlusOne<K>();
}

// e^(ln(K + 1) y) - 1, with the logarithm rounded to float.
template <int K>
float NormExpOf(float y) {
  return M::Exp(LogOfKPlusOne<K>() * y) - 1.f;
}

}  // namespace

float Identity(float x) { return x; }
float Negate(float x) { return -x; }
float Square(float x) { return x * x; }
float SquareRoot(float x) { return x > 0.f ? std::sqrt(x) : 0.f; }
float Exp(float x) { return M::Exp(x); }
float Log(float x) { return M::Log(x); }

float NormExp(float x) { return NormExpOf<1>(x); }
float NormLog(float x) { return NormLogOf<1>(x); }
float NormExp1(float x) { return NormExpOf<10>(x) * 0.1f; }
float NormLog1(float x) { return NormLogOf<10>(x); }
float NormExp2(float x) { return NormExpOf<100>(x) * 0.01f; }
float NormLog2(float x) { return NormLogOf<100>(x); }
float NormExp3(float x) { return NormExpOf<1000>(x) * 0.001f; }
float NormLog3(float x) { return NormLogOf<1000>(x); }

float TodB(float x) { return 20.f * M::Log10(x); }
float FromdB(float x) { return M::Exp10(0.05f * x); }
float Not(float x) { return Truth(x == 0.f); }
float Cos(float x) { return M::Cos(x); }
float Sin(float x) { return M::Sin(x); }
float Tan(float x) { return M::Tan(x); }
float Cosh(float x) { return M::Cosh(x); }
float Sinh(float x) { return M::Sinh(x); }
float Tanh(float x) { return M::Tanh(x); }
float Floor(float x) { return std::floor(x); }
float Ceil(float x) { return std::ceil(x); }

float Round(float x) {
  // From 2^23 on every float is an integer; converting such magnitudes (or
  // NaN) through a 32-bit integer would overflow.
  if (!(std::fabs(x) < 8388608.f)) return x;
  // In double, x +- 0.5 is exact, so 0.49999997 does not round up to 1.
  const double shifted = x > 0.f ? static_cast<double>(x) + 0.5 : static_cast<double>(x) - 0.5;
  return static_cast<float>(static_cast<int>(shifted));
}

float Abs(float x) { return std::fabs(x); }

float X(float x, float) { return x; }
float Y(float, float y) { return y; }
float Or(float x, float y) { return Truth(x != 0.f || y != 0.f); }
float And(float x, float y) { return Truth(x != 0.f && y != 0.f); }
float Equality(float x, float y) { return Truth(x == y); }
float NotEqual(float x, float y) { return Truth(x != y); }
float LowerThan(float x, float y) { return Truth(x < y); }
float LowerThanEqual(float x, float y) { return Truth(x <= y); }
float GreaterThan(float x, float y) { return Truth(x > y); }
float GreaterThanEqual(float x, float y) { return Truth(x >= y); }
float Sum(float x, float y) { return x + y; }
float Difference(float x, float y) { return x - y; }
float Product(float x, float y) { return x * y; }
float Division(float x, float y) { return x / y; }
float Power(float x, float y) { return M::Pow(x, y); }
float Min(float x, float y) { return x > y ? y : x; }
float Max(float x, float y) { return y > x ? y : x; }
float Average(float x, float y) { return (x + y) * 0.5f; }
float Distance(float x, float y) { return std::fabs(x - y); }

float Module(float x, float y) {
  // In double, so that large components do not overflow the square.
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float Interpolate(float a, float b, float t) { return (a - b) * t + b; }

float Normalize(float x, float min, float max) {
  if (max == min) return x - min;
  return (x - min) / (max - min);
}

}  // namespace Vexa::Math::FunctionsLibrary
