// Cost of one evaluation of the math objects, in nanoseconds, so that later
// changes can be compared: a library curve, a three-level composition and
// swept histories read across their whole span, as a history view draws them.
#include <chrono>
#include <cstdio>
#include <memory>

#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/CSweptValues.h"
#include "Math/SharedFunctions.h"
#include "Math/TNFunctionsCombination.h"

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
  return 0;
}
