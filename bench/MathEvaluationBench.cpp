// Cost of one evaluation of the math objects, in nanoseconds, so that later
// changes can be compared: a library curve, a three-level composition and
// swept histories read across their whole span, as a history view draws them;
// then the transcendental library curves one by one, and the float routines
// of Math/Transcendentals beside the C library's (the Windows builds' curves
// use the former, the others the latter).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/CSweptValues.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "Math/TNFunctionsCombination.h"
#include "Math/Transcendentals.h"

using namespace Vexa::Math;

namespace {

const int kCalls = 4000000;
volatile float g_sink;

// Best of five runs of kCalls evaluations at arguments cycling through
// [from, to).
template <class Evaluate>
double NanosecondsPerCall(Evaluate evaluate, float from, float to) {
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    const float step = (to - from) / 1024.f;
    float sum = 0.f;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) sum += evaluate(from + step * static_cast<float>(i & 1023));
    const auto stop = std::chrono::steady_clock::now();
    g_sink = sum;
    const double ns = std::chrono::duration<double, std::nano>(stop - start).count() / kCalls;
    if (ns < best) best = ns;
  }
  return best;
}

void Report(const char* what, double ns) { std::printf("%-48s %8.2f ns\n", what, ns); }

namespace L = FunctionsLibrary;
namespace T = Transcendentals;

struct SCurve {
  const char* name;
  const IFunction& curve;
  float from, to;
};

struct SRoutine {
  const char* name;
  float (*ours)(float);
  float (*library)(float);
  float from, to;
};

const TFunction<L::TodB> kTodB;
const TFunction<L::FromdB> kFromdB;

// Through volatile pointers, so that the compiler calls the routine and
// neither inlines nor folds it.
float (*volatile g_ours)(float);
float (*volatile g_library)(float);

}  // namespace

int main() {
  const IFunction& normLog = GetNormLog3Function();
  Report("library curve NormLog3",
         NanosecondsPerCall([&](float x) { return normLog.GetValue(x); }, 0.f, 1.f));

  // sqrt(|sin x|) squared by a combination: three levels of objects.
  CFunctionsComposition chain(2, 0);
  chain.SetFunction(0, &GetSinFunction());
  chain.SetFunction(1, &GetAbsFunction());
  CFunctionsComposition root(2, 0);
  root.SetFunction(0, &chain);
  CFunctionsCombination square(&GetSquareRootFunction(), &GetSquareRootFunction(), &GetProductFunction(), 0);
  root.SetFunction(1, &square);
  Report("three-level composition", NanosecondsPerCall([&](float x) { return root.GetValue(x); }, -3.f, 3.f));

  CSweptValues values;
  values.SetCapacity(1024);
  for (int i = 0; i < 1500; ++i) values.AddPoint(0.01f * static_cast<float>(i), static_cast<float>(i % 7));
  Report("swept values, 1024 points, across the span",
         NanosecondsPerCall([&](float x) { return values.GetValue(x); }, -10.f, 0.f));

  CSweptCurvesFunction curves;
  curves.SetCapacity(256);
  for (int i = 0; i < 300; ++i)
    curves.AddCurve(0.02f * static_cast<float>(i), CConstantFunction(static_cast<float>(i)));
  Report("swept curves, 256 curves, across the span",
         NanosecondsPerCall([&](float x) { return curves.GetValue(x, 0.5f); }, -5.f, 0.f));

  const SCurve kCurves[] = {
      {"library curve NormLog", GetNormLogFunction(), 0.f, 1.f},
      {"library curve NormExp", GetNormExpFunction(), 0.f, 1.f},
      {"library curve NormExp3", GetNormExp3Function(), 0.f, 1.f},
      {"library curve Exp", GetExpFunction(), -10.f, 10.f},
      {"library curve Log", GetLogFunction(), 0.001f, 1000.f},
      {"library curve TodB", kTodB, 0.001f, 2.f},
      {"library curve FromdB", kFromdB, -60.f, 20.f},
      {"library curve Sin", GetSinFunction(), -10.f, 10.f},
      {"library curve Cos", GetCosFunction(), -10.f, 10.f},
      {"library curve Tan", GetTanFunction(), -1.5f, 1.5f},
      {"library curve Tanh", GetTanhFunction(), -5.f, 5.f},
  };
  for (const SCurve& c : kCurves)
    Report(c.name, NanosecondsPerCall([&](float x) { return c.curve.GetValue(x); }, c.from, c.to));
  const IBinaryFunction& power = GetPowerFunction();
  Report("library Power, x^2.5",
         NanosecondsPerCall([&](float x) { return power.GetValue(x, 2.5f); }, 0.f, 10.f));
  Report("library Power, x^3",
         NanosecondsPerCall([&](float x) { return power.GetValue(x, 3.f); }, 0.f, 10.f));

  const SRoutine kRoutines[] = {
      {"exp", T::Exp, [](float x) { return std::exp(x); }, -10.f, 10.f},
      {"log", T::Log, [](float x) { return std::log(x); }, 0.001f, 1000.f},
      {"log10", T::Log10, [](float x) { return std::log10(x); }, 0.001f, 1000.f},
      {"10^x", T::Exp10, [](float x) { return std::pow(10.f, x); }, -3.f, 1.f},
      {"sin", T::Sin, [](float x) { return std::sin(x); }, -10.f, 10.f},
      {"cos", T::Cos, [](float x) { return std::cos(x); }, -10.f, 10.f},
      {"tan", T::Tan, [](float x) { return std::tan(x); }, -1.5f, 1.5f},
      {"sinh", T::Sinh, [](float x) { return std::sinh(x); }, -5.f, 5.f},
      {"cosh", T::Cosh, [](float x) { return std::cosh(x); }, -5.f, 5.f},
      {"tanh", T::Tanh, [](float x) { return std::tanh(x); }, -5.f, 5.f},
  };
  std::printf("%-48s %11s %11s\n", "routine", "ours", "C library");
  for (const SRoutine& r : kRoutines) {
    g_ours = r.ours;
    g_library = r.library;
    const double ours = NanosecondsPerCall([](float x) { return g_ours(x); }, r.from, r.to);
    const double library = NanosecondsPerCall([](float x) { return g_library(x); }, r.from, r.to);
    std::printf("%-48s %8.2f ns %8.2f ns\n", r.name, ours, library);
  }
  return 0;
}
