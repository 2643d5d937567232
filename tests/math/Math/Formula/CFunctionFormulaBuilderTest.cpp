/*
 * Checks curves of one variable built from formula text. Tables pair a text with the same function
 * written against the standard library, and a helper compares both over fixed samples. Other tests
 * look at variable names, rejected texts and the composition a call turns into. The last part
 * stores built curves and reads them back, at the deepest nesting the builder accepts and wrapped
 * in further objects, so that formula limits and storage limits are checked against each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Math/CFunctionsComposition.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/SharedFunctions.h"
#include "Math/TNFunctionsCombination.h"
#include "math/Support/MathTestSupport.h"

using Vexa::Math::IFunction;

namespace {

const float kSamples[] = {-2.5f, -1.f, -0.5f, 0.f, 0.25f, 0.5f, 1.f, 2.f, 3.5f};

struct SCurveCase {
  const char* text;
  std::function<float(float)> expected;
};

// Computed here with the standard library, not with the function library.
float Truth(bool b) { return b ? 1.f : 0.f; }
// std::round takes halves away from zero, so -2.5 becomes -3 and 0.5 becomes 1.
float RoundHalfAway(float x) { return std::round(x); }
// Negative input gives 0, where std::sqrt alone would give NaN.
float SquareRootOrZero(float x) { return x < 0.f ? 0.f : std::sqrt(x); }

// Each row gets its own builder with the given variable name. A text that does not build ends the
// table, since the curve is used right after the check.
void ExpectCurves(const SCurveCase* cases, size_t count, const char* variable = "x") {
  for (size_t i = 0; i < count; ++i) {
    const SCurveCase& c = cases[i];
    CFunctionFormulaBuilder builder(variable);
    std::unique_ptr<IFunction> curve(builder.Build(c.text));
    ASSERT_NE(curve, nullptr) << c.text;
    for (float x : kSamples) {
      const float expected = c.expected(x);
      EXPECT_TRUE(MathTest::Matches(curve->GetValue(x), expected, 1e-6))
          << c.text << " at " << x << " gives " << curve->GetValue(x) << ", expected " << expected;
    }
  }
}

TEST(FunctionFormulaBuilder, EveryBuiltInNameFollowsItsDefinition) {
  // log is NaN for negative samples and minus infinity at 0, and the curve has to agree there too.
  // EXPECT_EQ would fail on NaN even when both sides have it.
  const SCurveCase cases[] = {
      {"x", [](float x) { return x; }},
      {"pi", [](float) { return 3.14159274f; }},
      {"exp(x)", [](float x) { return std::exp(x); }},
      {"log(x)", [](float x) { return std::log(x); }},
      {"cosh(x)", [](float x) { return std::cosh(x); }},
      {"sinh(x)", [](float x) { return std::sinh(x); }},
      {"tanh(x)", [](float x) { return std::tanh(x); }},
      {"sqrt(x)", SquareRootOrZero},
      {"cos(x)", [](float x) { return std::cos(x); }},
      {"sin(x)", [](float x) { return std::sin(x); }},
      {"tan(x)", [](float x) { return std::tan(x); }},
      {"floor(x)", [](float x) { return std::floor(x); }},
      {"ceil(x)", [](float x) { return std::ceil(x); }},
      {"round(x)", RoundHalfAway},
      {"abs(x)", [](float x) { return std::fabs(x); }},
      {"min(x, 1)", [](float x) { return x < 1.f ? x : 1.f; }},
      {"max(x, 0)", [](float x) { return x > 0.f ? x : 0.f; }},
      {"true + x", [](float x) { return 1.f + x; }},
      {"false * x", [](float x) { return 0.f * x; }},
  };
  ExpectCurves(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FunctionFormulaBuilder, OperatorsOnTheVariable) {
  // Several rows settle binding: "-x ^ 2" is (-x) ^ 2, so 2 gives 4, and "not x + 1" is (not x) +
  // 1, so 0 gives 2. "x - 1 - x" is -1 everywhere, whereas grouping from the right would give 2x -
  // 1. Powers are expected as computed in double and then narrowed.
  const SCurveCase cases[] = {
      {"-x", [](float x) { return -x; }},
      {"!x", [](float x) { return Truth(x == 0.f); }},
      {"not x + 1", [](float x) { return Truth(x == 0.f) + 1.f; }},
      {"x + 1", [](float x) { return x + 1.f; }},
      {"1 - x", [](float x) { return 1.f - x; }},
      {"x * x * x", [](float x) { return x * x * x; }},
      {"x / 4", [](float x) { return x / 4.f; }},
      {"x ^ 2", [](float x) { return static_cast<float>(std::pow(double(x), 2.0)); }},
      {"2 ^ x", [](float x) { return static_cast<float>(std::pow(2.0, double(x))); }},
      {"-x ^ 2", [](float x) { return x * x; }},
      {"x - 1 - x", [](float) { return -1.f; }},
      {"x > 0.5", [](float x) { return Truth(x > 0.5f); }},
      {"x >= .5", [](float x) { return Truth(x >= 0.5f); }},
      {"x < 0", [](float x) { return Truth(x < 0.f); }},
      {"x <= 0", [](float x) { return Truth(x <= 0.f); }},
      {"x = 1", [](float x) { return Truth(x == 1.f); }},
      {"x <> 1", [](float x) { return Truth(x != 1.f); }},
      {"x > 0 and x < 1", [](float x) { return Truth(x > 0.f && x < 1.f); }},
      {"x < 0 || x >= 2", [](float x) { return Truth(x < 0.f || x >= 2.f); }},
      {"x > 0.5 and not (x > 2)", [](float x) { return Truth(x > 0.5f && !(x > 2.f)); }},
  };
  ExpectCurves(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FunctionFormulaBuilder, NestedCallsComposeInsideOut) {
  // The first rows come in pairs that differ in order alone. At -0.5, abs(floor(x)) is 1 while
  // floor(abs(x)) is 0.
  const SCurveCase cases[] = {
      {"sqrt(x + 1)", [](float x) { return SquareRootOrZero(x + 1.f); }},
      {"sqrt(x) + 1", [](float x) { return SquareRootOrZero(x) + 1.f; }},
      {"abs(floor(x))", [](float x) { return std::fabs(std::floor(x)); }},
      {"floor(abs(x))", [](float x) { return std::floor(std::fabs(x)); }},
      {"sin(x) * 0.5 + 0.5", [](float x) { return std::sin(x) * 0.5f + 0.5f; }},
      {"max(min(x, 1), 0)", [](float x) { return std::fmax(std::fmin(x, 1.f), 0.f); }},
      {"-abs(x)", [](float x) { return -std::fabs(x); }},
      {"exp(-x * x)", [](float x) { return std::exp(-x * x); }},
  };
  ExpectCurves(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FunctionFormulaBuilder, TheVariableTakesTheGivenName) {
  const SCurveCase cases[] = {
      {"t * 2", [](float t) { return t * 2.f; }},
      {"sin(t) + t", [](float t) { return std::sin(t) + t; }},
  };
  ExpectCurves(cases, sizeof(cases) / sizeof(cases[0]), "t");

  struct SNameCase {
    const char* variable;
    const char* text;
    bool valid;
  };
  // A name must match exactly, and it may contain a dot because the lexer reads dsp.in as one
  // identifier.
  const SNameCase names[] = {
      {"t", "x * 2", false},
      {"x", "X", false},  // names are case-sensitive
      {"x", "level", false},
      {"dsp.in", "dsp.in + 1", true},
      // Null: no variable at all, so only formulas without one build.
      {nullptr, "x + 1", false},
      {nullptr, "x", false},
      {nullptr, "sin(pi / 2) * 3", true},
      // Empty: a variable no identifier matches.
      {"", "x", false},
      {"", "2 * pi", true},
  };
  for (const SNameCase& c : names) {
    CFunctionFormulaBuilder builder(c.variable);
    std::unique_ptr<IFunction> curve(builder.Build(c.text));
    EXPECT_EQ(curve != nullptr, c.valid) << c.text;
  }

  // "pi" is tried first: a variable named so is never reached.
  CFunctionFormulaBuilder piBuilder("pi");
  std::unique_ptr<IFunction> pi(piBuilder.Build("pi"));
  ASSERT_NE(pi, nullptr);
  // The input 7 differs from pi, so a curve that returned its variable would fail.
  EXPECT_EQ(pi->GetValue(7.f), 3.14159274f);
}

TEST(FunctionFormulaBuilder, InvalidFormulasGiveNull) {
  // "x(1)" shows that the variable's name is no function, and "foo(x)" that unknown functions fail
  // the build instead of being passed over.
  const char* const texts[] = {"sin()",   "sin(x, x)", "max(x)", "max(x, x, x)", "foo(x)", "x % 2", "x + 'a'",
                               "#1# + x", "x +",       "",       "x x",          "x + ?1", "y",     "f()",
                               "x(1)",    "-(x"};
  for (const char* text : texts) {
    CFunctionFormulaBuilder builder;
    std::unique_ptr<IFunction> curve(builder.Build(text));
    EXPECT_EQ(curve, nullptr) << text;
  }
}

TEST(FunctionFormulaBuilder, CallsBecomeCompositionsInnerFirst) {
  CFunctionFormulaBuilder builder;
  std::unique_ptr<IFunction> curve(builder.Build("sqrt(x)"));
  const auto* composition = dynamic_cast<const Vexa::Math::CFunctionsComposition*>(curve.get());
  ASSERT_NE(composition, nullptr);
  // The variable itself becomes an identity function, so even sqrt(x) has two parts: index 0 is
  // applied first and its result goes to index 1.
  ASSERT_EQ(composition->GetCount(), 2);
  EXPECT_EQ(composition->GetOwnsFunctions(), 1);
  EXPECT_STREQ(composition->GetFunction(0)->GetTypeID(), Vexa::Math::GetIdentityFunction().GetTypeID());
  EXPECT_STREQ(composition->GetFunction(1)->GetTypeID(), Vexa::Math::GetSquareRootFunction().GetTypeID());
  // Clones, not the shared instances.
  EXPECT_NE(composition->GetFunction(1), &Vexa::Math::GetSquareRootFunction());
}

TEST(FunctionFormulaBuilder, BuiltCurveOutlivesTheTextAndStoresAsPlainFunctions) {
  // Reading a stored curve back needs the factories, so they are registered before anything is
  // stored.
  MathTest::RegisterMathFactories();
  std::unique_ptr<IFunction> curve;
  {
    std::string text = "max(sin(x) * 2, -pi) + (x > 1)";
    curve.reset(CreateFunctionFromFormula(text.c_str(), "x"));
    // The text is overwritten and then destroyed, so a curve that still pointed into it would not
    // give the expected values below.
    text.assign(text.size(), '#');
  }
  ASSERT_NE(curve, nullptr);
  std::unique_ptr<IFunction> copy(curve->Clone());
  std::unique_ptr<IFunction> stored = MathTest::RoundTrip(*curve);
  ASSERT_NE(stored, nullptr);
  for (float x : kSamples) {
    const float expected = std::fmax(std::sin(x) * 2.f, -3.14159274f) + Truth(x > 1.f);
    EXPECT_TRUE(MathTest::Matches(curve->GetValue(x), expected, 1e-6)) << x;
    // The clone and the stored copy should run the same arithmetic, so they are held to exact
    // equality; the tolerance above is just for the comparison with the standard library.
    EXPECT_EQ(copy->GetValue(x), curve->GetValue(x)) << x;
    EXPECT_EQ(stored->GetValue(x), curve->GetValue(x)) << x;
  }
}

// Holds a record under "level" nested count objects deep, as a state holds
// a skin's stored curves.
struct SNested : Vexa::Serialization::ISerialize, Vexa::Serialization::IDeSerialize {
  // The levels still to come below this one; 0 marks the object that holds the function record
  // itself.
  int count;
  // Borrowed for writing, so the curve must outlive this object.
  const IFunction* source = nullptr;
  std::unique_ptr<IFunction> read;
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    // The innermost level writes the function; the others write a smaller SNested under "level"
    // and pass the same pointer down.
    if (count == 0) return Vexa::Serialization::WriteRuntimeObject(stream, "object", source);
    SNested inner{count - 1, source};
    return stream.WriteObject("level", inner);
  }
  // Mirrors Serialize, so count must equal the number of levels written, or the keys looked up
  // will not be those in the record.
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
    if (count == 0) {
      IFunction* object = nullptr;
      const bool ok = Vexa::Serialization::ReadRuntimeObject(stream, "object", object);
      // Ownership is taken before the result is returned, so an object handed out by a failed read
      // is still freed.
      read.reset(object);
      return ok;
    }
    SNested inner{count - 1};
    const bool ok = stream.ReadObject("level", inner);
    // The curve travels up one level per return until the outermost object owns it.
    read = std::move(inner.read);
    return ok;
  }
  SNested(int levels, const IFunction* function = nullptr) : count(levels), source(function) {}
};

// Wraps from the inside out: Repeat("sin(", "x", ")", 2) gives "sin(sin(x))". With an empty open
// it grows a chain, and Repeat("", "1", "+1", 2) gives "1+1+1".
std::string Repeat(const std::string& open, const std::string& middle, const std::string& close, int times) {
  std::string text = middle;
  for (int i = 0; i < times; ++i) text = open + text + close;
  return text;
}

TEST(FunctionFormulaBuilder, FormulasAtTheNestingLimitsStoreRecordsThatReadBackInsideAState) {
  MathTest::RegisterMathFactories();
  const int depth = Vexa::Math::kMaxFormulaTreeDepth;
  const int parens = Vexa::Math::kMaxFormulaParentheses;
  const std::string cases[] = {
      Repeat("", "1", "+1", depth - 1),
      Repeat("sin(", "x", ")", parens),
      Repeat("-(", "x", ")", parens),
      Repeat("(x+", "x", ")", parens),
  };
  std::vector<std::string> texts(std::begin(cases), std::end(cases));
  // The deepest formula the builder takes of each shape: chains just short
  // of and just long enough for a flat record, and a long one, each nesting
  // the next as its last operand.
  for (int links : {Vexa::Math::kFlatCombinationSpine - 1, Vexa::Math::kFlatCombinationSpine, 400}) {
    std::string chain;
    // The chain ends in an operator on purpose; the nested call appended below is its last
    // operand.
    for (int i = 0; i < links; ++i) chain += "x*";
    std::string deepest;
    // The loop has no bound of its own and ends when the builder refuses a text, so it relies on
    // the depth limits. The text grows from "x" to chain + "sin(x)" and nests once more per pass,
    // and deepest keeps the last one that was built.
    for (std::string text = "x";; text = chain + "sin(" + text + ")") {
      std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(text.c_str(), "x"));
      if (!curve) break;
      deepest = text;
    }
    // An empty result would mean that not even "x" was accepted, which would leave nothing to
    // store.
    ASSERT_FALSE(deepest.empty());
    texts.push_back(deepest);
  }
  for (const std::string& text : texts) {
    std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(text.c_str(), "x"));
    ASSERT_NE(curve, nullptr) << text;
    // Room for the state, the editor's part and the skin model around it.
    SNested stored(32, curve.get());
    const std::string document = MathTest::StoreObject(stored);
    // Must have the same number of levels as the object written above.
    SNested back(32);
    EXPECT_TRUE(MathTest::LoadObject(document, back)) << text;
    ASSERT_NE(back.read, nullptr) << text;
    // Tolerance 0 asks for identical values. Matches is used because long products of 3.5 overflow
    // to infinity, and the sine of infinity is NaN, which EXPECT_EQ would reject.
    for (float x : kSamples)
      EXPECT_TRUE(MathTest::Matches(back.read->GetValue(x), curve->GetValue(x), 0)) << text << " at " << x;
  }
}

}  // namespace
