// Cost of one evaluation of curves built from formulas, in nanoseconds, beside
// the same formulas written as plain C++. Building happens once; only
// evaluation is timed.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/IFunction.h"

using Vexa::Math::IFunction;

namespace {

const int kCalls = 2000000;
volatile float g_sink;

// Best of five runs of kCalls evaluations at arguments cycling through [-1, 1).
template <class Evaluate>
double NanosecondsPerCall(Evaluate evaluate) {
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    float sum = 0.f;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) sum += evaluate(-1.f + static_cast<float>(i & 1023) / 512.f);
    const auto stop = std::chrono::steady_clock::now();
    g_sink = sum;
    const double ns = std::chrono::duration<double, std::nano>(stop - start).count() / kCalls;
    if (ns < best) best = ns;
  }
  return best;
}

struct SFormula {
  const char* ours;  // in the formula language
  float (*plain)(float);
};

float Truth(bool b) { return b ? 1.f : 0.f; }

const SFormula kFormulas[] = {
    {"x * 2 + 1", [](float x) { return x * 2.f + 1.f; }},
    {"sin(x) * 0.5 + 0.5", [](float x) { return std::sin(x) * 0.5f + 0.5f; }},
    {"x > 0.5 and x < 0.9", [](float x) { return Truth(x > 0.5f && x < 0.9f); }},
    {"sqrt(abs(x)) * exp(-x * x)", [](float x) { return std::sqrt(std::fabs(x)) * std::exp(-x * x); }},
    {"max(min(x * 4 - 1, 1), -1) ^ 2",
     [](float x) {
       const float clamped = std::fmax(std::fmin(x * 4.f - 1.f, 1.f), -1.f);
       return static_cast<float>(std::pow(static_cast<double>(clamped), 2.0));
     }},
};

}  // namespace

int main() {
  std::printf("%-34s %10s %10s\n", "formula", "built", "plain C++");
  for (const SFormula& formula : kFormulas) {
    std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(formula.ours, "x"));
    if (!curve) {
      std::printf("%-34s does not build\n", formula.ours);
      return 1;
    }
    const double built = NanosecondsPerCall([&](float x) { return curve->GetValue(x); });
    const double plain = NanosecondsPerCall(formula.plain);
    std::printf("%-34s %7.2f ns %7.2f ns\n", formula.ours, built, plain);
  }
  return 0;
}
