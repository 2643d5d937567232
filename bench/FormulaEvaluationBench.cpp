// Cost of one evaluation of curves built from formulas, in nanoseconds, beside
// the same formulas written as plain C++ and, where the native build found
// Debian's libmuparser-dev, evaluated by muparser (its bytecode, in double),
// with our time as a ratio to muparser's. Building happens once; only
// evaluation is timed. Natively, optimised and without sanitizers:
//   cmake --build build/bench --target formula_bench && build/bench/bench/formula_bench
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#if defined(VEXA_HAVE_MUPARSER)
#include <muParser.h>
#endif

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
  const char* muparser;  // the same in muparser's language
};

float Truth(bool b) { return b ? 1.f : 0.f; }

// The first five are the ones compared with muparser.
const SFormula kFormulas[] = {
    {"x * 2 + 1", [](float x) { return x * 2.f + 1.f; }, "x*2+1"},
    {"sqrt(x * x + 1)", [](float x) { return std::sqrt(x * x + 1.f); }, "sqrt(x*x+1)"},
    {"(x + 1) / (x - 1) + x ^ 2", [](float x) { return (x + 1.f) / (x - 1.f) + x * x; }, "(x+1)/(x-1)+x^2"},
    {"sin(x) * cos(x)", [](float x) { return std::sin(x) * std::cos(x); }, "sin(x)*cos(x)"},
    {"exp(-x) * 10", [](float x) { return std::exp(-x) * 10.f; }, "exp(-x)*10"},
    {"sin(x) * 0.5 + 0.5", [](float x) { return std::sin(x) * 0.5f + 0.5f; }, nullptr},
    {"x > 0.5 and x < 0.9", [](float x) { return Truth(x > 0.5f && x < 0.9f); }, nullptr},
    {"sqrt(abs(x)) * exp(-x * x)", [](float x) { return std::sqrt(std::fabs(x)) * std::exp(-x * x); },
     nullptr},
    {"max(min(x * 4 - 1, 1), -1) ^ 2",
     [](float x) {
       const float clamped = std::fmax(std::fmin(x * 4.f - 1.f, 1.f), -1.f);
       return clamped * clamped;
     },
     nullptr},
    {"x * (2 * pi / 360) + 10 ^ (-3)", [](float x) { return x * 0.0174532924f + 0.001f; }, nullptr},
    {"log(x + 2) + tanh(x)", [](float x) { return std::log(x + 2.f) + std::tanh(x); }, nullptr},
    {"(x + 2) ^ 1.5", [](float x) { return static_cast<float>(std::pow(static_cast<double>(x + 2.f), 1.5)); },
     nullptr},
};

#if defined(VEXA_HAVE_MUPARSER)
// Nanoseconds per muparser evaluation, or a negative value when it refuses the text.
double MuparserNanoseconds(const char* text) {
  try {
    mu::Parser parser;
    double variable = 0.0;
    parser.DefineVar("x", &variable);
    parser.SetExpr(text);
    parser.Eval();
    return NanosecondsPerCall([&](float x) {
      variable = x;
      return static_cast<float>(parser.Eval());
    });
  } catch (const mu::Parser::exception_type&) {
    return -1.0;
  }
}
#endif

}  // namespace

int main() {
  std::printf("%-34s %10s %10s %10s %8s\n", "formula", "built", "plain C++", "muparser", "ratio");
  for (const SFormula& formula : kFormulas) {
    std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(formula.ours, "x"));
    if (!curve) {
      std::printf("%-34s does not build\n", formula.ours);
      return 1;
    }
    const double built = NanosecondsPerCall([&](float x) { return curve->GetValue(x); });
    const double plain = NanosecondsPerCall(formula.plain);
    std::printf("%-34s %7.2f ns %7.2f ns", formula.ours, built, plain);
#if defined(VEXA_HAVE_MUPARSER)
    if (formula.muparser) {
      const double theirs = MuparserNanoseconds(formula.muparser);
      if (theirs > 0.0) std::printf(" %7.2f ns %7.2fx", theirs, built / theirs);
    }
#endif
    std::printf("\n");
  }
#if defined(VEXA_HAVE_MUPARSER)
  std::printf("Target: each of the first five at most 1.0x muparser (the ratio column).\n");
#else
  std::printf("muparser not found at configure time (Debian's libmuparser-dev): no comparison.\n");
#endif
  return 0;
}
