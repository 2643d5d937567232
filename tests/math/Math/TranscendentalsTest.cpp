#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "Math/Transcendentals.h"

namespace T = Vexa::Math::Transcendentals;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kDenormal = 1e-40f;
const float kTwo20 = 1048576.f;  // the end of the reduced range of Sin, Cos, Tan

// The reference: the C library's long double functions, 11 bits beyond
// double, so their own error is far below a float's ulp.
long double RefExp(long double x) { return std::exp(x); }
long double RefExp10(long double x) { return std::pow(10.0L, x); }
long double RefLog(long double x) { return std::log(x); }
long double RefLog10(long double x) { return std::log10(x); }
long double RefSin(long double x) { return std::sin(x); }
long double RefCos(long double x) { return std::cos(x); }
long double RefTan(long double x) { return std::tan(x); }
long double RefSinh(long double x) { return std::sinh(x); }
long double RefCosh(long double x) { return std::cosh(x); }
long double RefTanh(long double x) { return std::tanh(x); }

// The C library's float results for the special values.
float LibExp10(float x) { return std::pow(10.f, x); }
float LibPow(float x, float y) {
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

// |actual - reference| in units of the float ulp at the reference (2^-149
// below the normal range); infinite when actual is not finite.
double UlpError(float actual, long double reference) {
  if (!std::isfinite(actual)) return HUGE_VAL;
  const long double magnitude = std::fabs(reference);
  int exponent = 0;
  std::frexp(magnitude, &exponent);  // magnitude in [2^(exponent-1), 2^exponent)
  const long double ulp = magnitude < FLT_MIN ? std::ldexp(1.0L, -149) : std::ldexp(1.0L, exponent - 24);
  return static_cast<double>(std::fabs(static_cast<long double>(actual) - reference) / ulp);
}

// Floats in order: consecutive floats get consecutive keys, -0 and +0 both 0.
std::int32_t Key(float x) {
  std::int32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits < 0 ? -(bits & 0x7fffffff) : bits;
}
float FromKey(std::int32_t key) {
  const std::int32_t bits = key < 0 ? ((-key) | static_cast<std::int32_t>(0x80000000u)) : key;
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

struct SRange {
  float from, to;
};

// Calls visit(x) at kSamples floats spread evenly through the floats of the
// range (so every binade is visited) and at kSamples spread evenly in value.
const int kSamples = 20000;
template <class Visit>
void ForEachSample(const SRange& range, Visit visit) {
  const std::int64_t first = Key(range.from), last = Key(range.to);
  for (int i = 0; i <= kSamples; ++i)
    visit(FromKey(static_cast<std::int32_t>(first + (last - first) * i / kSamples)));
  const double width = static_cast<double>(range.to) - range.from;
  for (int i = 0; i <= kSamples; ++i) visit(static_cast<float>(range.from + width * i / kSamples));
}

struct SWorst {
  double ulp = 0;
  float x = 0, y = 0;
  void Take(double error, float atX, float atY = 0) {
    if (error > ulp) {
      ulp = error;
      x = atX;
      y = atY;
    }
  }
};

struct SUnaryFunction {
  const char* name;
  float (*ours)(float);
  long double (*reference)(long double);
  float (*library)(float);
  SRange ranges[3];
  int rangeCount;
  float specials[16];  // compared with the C library's results
  int specialCount;
};

// Every range keeps the results finite and away from overflow; the specials
// hold the edges: NaN, infinities, zeros, overflow, underflow, huge
// arguments. Only the ranges' ends need be floats.
const SUnaryFunction kUnary[] = {
    {"Exp",
     T::Exp,
     RefExp,
     [](float x) { return std::exp(x); },
     {{-103.9f, 88.72f}, {-1.f, 1.f}, {-1e-6f, 1e-6f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, 88.8f, 89.f, 89.5f, 1000.f, -104.f, -150.f, -1e30f, kDenormal, 1e-30f},
     14},
    {"Exp10",
     T::Exp10,
     RefExp10,
     LibExp10,
     {{-45.1f, 38.52f}, {-1.f, 1.f}, {-1e-6f, 1e-6f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, 38.6f, 39.f, 39.5f, 400.f, -46.f, -46.5f, -1e30f, kDenormal},
     13},
    {"Log",
     T::Log,
     RefLog,
     [](float x) { return std::log(x); },
     {{kDenormal / 1e5f, FLT_MAX}, {0.5f, 2.f}, {0.999f, 1.001f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, 1.f, -1.f, -kDenormal, -1e30f, FLT_MAX, FLT_MIN, 1e-45f},
     12},
    {"Log10",
     T::Log10,
     RefLog10,
     [](float x) { return std::log10(x); },
     {{kDenormal / 1e5f, FLT_MAX}, {0.5f, 20.f}, {0.999f, 1.001f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, 1.f, 10.f, 100.f, -1.f, -kDenormal, FLT_MAX, 1e-45f},
     12},
    {"Sin",
     T::Sin,
     RefSin,
     [](float x) { return std::sin(x); },
     {{-kTwo20, kTwo20}, {-10.f, 10.f}, {-1e-3f, 1e-3f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, kDenormal, -kDenormal, kTwo20, -kTwo20, 3e6f, 1e10f, -1e20f, FLT_MAX},
     13},
    {"Cos",
     T::Cos,
     RefCos,
     [](float x) { return std::cos(x); },
     {{-kTwo20, kTwo20}, {-10.f, 10.f}, {-1e-3f, 1e-3f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, kDenormal, kTwo20, -kTwo20, 3e6f, 1e10f, -1e20f, FLT_MAX},
     12},
    {"Tan",
     T::Tan,
     RefTan,
     [](float x) { return std::tan(x); },
     {{-kTwo20, kTwo20}, {-2.f, 2.f}, {-1e-3f, 1e-3f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, kDenormal, -kDenormal, kTwo20, -kTwo20, 3e6f, 1e10f, -1e20f, FLT_MAX},
     13},
    {"Sinh",
     T::Sinh,
     RefSinh,
     [](float x) { return std::sinh(x); },
     {{-89.4f, 89.4f}, {-1.f, 1.f}, {-1e-3f, 1e-3f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, kDenormal, -kDenormal, 89.5f, -89.5f, 90.f, -95.f, 1e30f, -1e30f},
     13},
    {"Cosh",
     T::Cosh,
     RefCosh,
     [](float x) { return std::cosh(x); },
     {{-89.4f, 89.4f}, {-1.f, 1.f}, {-1e-3f, 1e-3f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, kDenormal, 89.5f, -89.5f, 90.f, -95.f, 1e30f, -1e30f},
     12},
    {"Tanh",
     T::Tanh,
     RefTanh,
     [](float x) { return std::tanh(x); },
     {{-20.f, 20.f}, {-1.f, 1.f}, {-1e-3f, 1e-3f}},
     3,
     {kNaN, kInf, -kInf, 0.f, -0.f, kDenormal, -kDenormal, 9.5f, 10.f, 10.5f, -11.f, 1e30f, -1e30f},
     13},
};

std::string Describe(const char* name, float x) {
  char text[96];
  std::snprintf(text, sizeof text, "%s(%.9g)", name, static_cast<double>(x));
  return text;
}
std::string Describe(const char* name, float x, float y) {
  char text[128];
  std::snprintf(text, sizeof text, "%s(%.9g, %.9g)", name, static_cast<double>(x), static_cast<double>(y));
  return text;
}

// A special result (NaN, an infinity or a zero, with its sign) must be the C
// library's exactly; any other within one ulp of it.
void ExpectLikeLibrary(float ours, float library, const std::string& call) {
  if (std::isnan(library)) {
    EXPECT_TRUE(std::isnan(ours)) << call << " = " << ours << ", the C library gives NaN";
  } else if (std::isinf(library) || library == 0.f) {
    EXPECT_TRUE(ours == library && std::signbit(ours) == std::signbit(library))
        << call << " = " << ours << ", the C library gives " << library;
  } else {
    EXPECT_LE(UlpError(ours, library), 1.0) << call << " = " << ours << ", the C library gives " << library;
  }
}

TEST(Transcendentals, EachFunctionIsWithinOneUlpAcrossItsDomain) {
  for (const SUnaryFunction& f : kUnary) {
    SWorst worst;
    for (int r = 0; r < f.rangeCount; ++r) {
      ForEachSample(f.ranges[r], [&](float x) {
        worst.Take(UlpError(f.ours(x), f.reference(static_cast<long double>(x))), x);
      });
    }
    std::printf("%-6s max error %.4f ulp at %.9g\n", f.name, worst.ulp, static_cast<double>(worst.x));
    EXPECT_LE(worst.ulp, 1.0) << Describe(f.name, worst.x) << " = " << f.ours(worst.x);
  }
}

TEST(Transcendentals, SpecialValuesGiveTheCLibrarysResults) {
  for (const SUnaryFunction& f : kUnary) {
    for (int i = 0; i < f.specialCount; ++i) {
      const float x = f.specials[i];
      ExpectLikeLibrary(f.ours(x), f.library(x), Describe(f.name, x));
    }
  }
}

TEST(Transcendentals, ExactResultsStayExact) {
  EXPECT_EQ(T::Exp(0.f), 1.f);
  EXPECT_EQ(T::Exp10(0.f), 1.f);
  EXPECT_EQ(T::Exp10(2.f), 100.f);
  EXPECT_EQ(T::Log(1.f), 0.f);
  EXPECT_FALSE(std::signbit(T::Log(1.f)));
  EXPECT_EQ(T::Log10(1000.f), 3.f);
  EXPECT_EQ(T::Cos(0.f), 1.f);
  EXPECT_EQ(T::Cosh(0.f), 1.f);
  EXPECT_EQ(T::Pow(2.f, 10.f), 1024.f);
  EXPECT_EQ(T::Pow(2.f, -3.f), 0.125f);
  EXPECT_EQ(T::Pow(16.f, 0.5f), 4.f);
  EXPECT_EQ(T::Pow(8.f, 1.f / 3.f), 2.f);
  EXPECT_EQ(T::Pow(-3.f, 3.f), -27.f);
  // Tiny arguments come back unchanged, their sign included.
  for (float (*f)(float) : {T::Sin, T::Tan, T::Sinh, T::Tanh}) {
    EXPECT_EQ(f(1e-20f), 1e-20f);
    EXPECT_EQ(f(-kDenormal), -kDenormal);
    EXPECT_TRUE(std::signbit(f(-0.f)));
  }
}

// Values where x^y has its special cases (signs of zeros and infinities, odd
// and even integers, beyond the repeated-squaring range of 64, from 2^24 on
// where every float is even, NaN).
const float kPowBases[] = {kNaN, kInf, -kInf, 0.f,  -0.f,  1.f,    -1.f,      0.5f,      -0.5f,
                           2.f,  -2.f, -3.f,  10.f, 1e30f, -1e30f, kDenormal, -kDenormal};
const float kPowExponents[] = {kNaN,  kInf,   -kInf,      0.f,         -0.f,       1.f,        -1.f,
                               2.f,   -2.f,   3.f,        -3.f,        0.5f,       -0.5f,      1.5f,
                               64.f,  -64.f,  65.f,       -65.f,       101.f,      -101.f,     127.5f,
                               1e30f, -1e30f, 16777216.f, -16777216.f, 16777215.f, -16777215.f};

TEST(Transcendentals, PowSpecialCasesGiveTheCLibrarysResults) {
  for (float x : kPowBases)
    for (float y : kPowExponents) ExpectLikeLibrary(T::Pow(x, y), LibPow(x, y), Describe("Pow", x, y));
}

TEST(Transcendentals, PowIsWithinOneUlpAcrossItsDomain) {
  SWorst worst;
  const auto check = [&](float x, float y) {
    const long double reference = std::pow(static_cast<long double>(x), static_cast<long double>(y));
    const long double magnitude = std::fabs(reference);
    // Only finite results not below the denormals: the rest is the special cases' test.
    if (!(magnitude <= FLT_MAX) || magnitude < std::ldexp(1.0L, -149)) return;
    worst.Take(UlpError(T::Pow(x, y), reference), x, y);
  };
  const int kSteps = 300;
  // Bases across the floats, exponents through [-40, 40] (integral ones included).
  for (int i = 0; i <= kSteps; ++i) {
    const float x = FromKey(static_cast<std::int32_t>(
        Key(1e-30f) + (Key(1e30f) - Key(1e-30f)) * static_cast<std::int64_t>(i) / kSteps));
    for (int j = 0; j <= kSteps; ++j) check(x, -40.f + 80.f * static_cast<float>(j) / kSteps);
    for (int n = -70; n <= 70; ++n) check(x, static_cast<float>(n));
  }
  // Bases near 1 with large exponents, and negative bases with integral ones.
  for (int i = 0; i <= kSteps; ++i) {
    const float x = 0.99f + 0.02f * static_cast<float>(i) / kSteps;
    for (int j = 0; j <= kSteps; ++j) check(x, -9000.f + 18000.f * static_cast<float>(j) / kSteps);
    check(-x, 1001.f);
    check(-x, -4000.f);
    check(-x * 7.f, static_cast<float>(i % 90 - 45));
  }
  std::printf("Pow    max error %.4f ulp at (%.9g, %.9g)\n", worst.ulp, static_cast<double>(worst.x),
              static_cast<double>(worst.y));
  EXPECT_LE(worst.ulp, 1.0) << Describe("Pow", worst.x, worst.y) << " = " << T::Pow(worst.x, worst.y);
}

}  // namespace
