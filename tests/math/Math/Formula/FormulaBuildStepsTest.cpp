/*
 * Checks that the steps formula builders take, such as folding literals into constants and turning
 * a power of two into a square, leave the results unchanged bit for bit. The reference is either
 * the same formula with its literals passed in as parameters, which stay unfolded, or a plain loop
 * that repeats the arithmetic from left to right. The second half builds chains up to the length
 * limit on a thread with a host's stack, where they are also copied, stored and read back, and
 * expects longer or too deeply nested formulas to give null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Math/CConstant.h"
#include "Math/CFunctionsComposition.h"
#include "Math/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Math/Formula/CConstantFormulaBuilder.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"
#include "Math/SharedFunctions.h"
#include "foundation/Support/HostStack.h"
#include "math/Support/MathTestSupport.h"

using Vexa::Math::IBinaryFunction;
using Vexa::Math::IConstant;
using Vexa::Math::IFunction;
using Vexa::Math::TIParametrizedFunction;

namespace {

// Both zeros are here because a wrong fold may change just the sign of a zero, and 1e30 because
// squaring it overflows.
const float kArguments[] = {-2.f, -1.f, -0.f, 0.f, 0.25f, 1.f, 3.f, 1e30f, -1e30f};

// Bits are compared because == would accept -0 for 0 and reject NaN against itself. The fold cases
// need both: 0 / 0 gives NaN, and x + -0 at x = -0 stays -0, while x + 0 would give 0.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A formula with literals, the same formula with the literals as parameters
// a, b, c... (which are never folded), and the literals' values: built
// either way, the two must give the same bits at every argument.
struct SFoldCase {
  const char* literal;
  const char* parametrized;
  // values[i] belongs to kNames[i], so the order follows the letters and not the places in the
  // literal text: sqrt(-1) + log(0) * x becomes sqrt(-b) + log(a) * x with the values 0, 1.
  std::vector<float> values;
};

// Each letter that has a value must occur in the parametrized text, or SetConstantParameter
// returns false and the test fails. Grouping matters as well: x + 0.1 + 0.2 adds 0.1 to x first,
// so joining its two literals could change the last bit, unlike in 0.1 + 0.2 + x.
const SFoldCase kFoldCases[] = {
    {"x + 1 / 0", "x + a / b", {1.f, 0.f}},
    {"x - 1 / 0", "x - a / b", {1.f, 0.f}},
    {"x * (0 / 0)", "x * (a / b)", {0.f, 0.f}},
    {"x + -0", "x + -a", {0.f}},
    {"x * -(0)", "x * -(a)", {0.f}},
    {"(0 / 0 == 0 / 0) + x", "(a / b == a / b) + x", {0.f, 0.f}},
    {"(0 / 0 != 0 / 0) * x", "(a / b != a / b) * x", {0.f, 0.f}},
    {"max(0 / 0, 1) + x", "max(a / b, c) + x", {0.f, 0.f, 1.f}},
    {"min(1, 0 / 0) + x", "min(c, a / b) + x", {0.f, 0.f, 1.f}},
    {"sqrt(-1) + log(0) * x", "sqrt(-b) + log(a) * x", {0.f, 1.f}},
    {"exp(100) * x + 2 ^ 0.5", "exp(a) * x + b ^ c", {100.f, 2.f, 0.5f}},
    {"(0 - 8) ^ (1 / 3) + x", "(a - b) ^ (c / d) + x", {0.f, 8.f, 1.f, 3.f}},
    {"tan(pi / 2) * x + round(2.5) + floor(0 - 0.5)",
     "tan(pi / a) * x + round(b) + floor(c - d)",
     {2.f, 2.5f, 0.f, 0.5f}},
    {"x * (10 ^ 30 * 10 ^ 30)", "x * (a ^ b * a ^ b)", {10.f, 30.f}},
    {"x + 0.1 + 0.2", "x + a + b", {0.1f, 0.2f}},
    {"0.1 + 0.2 + x", "a + b + x", {0.1f, 0.2f}},
    {"(1 > 0 and 0 or not 0) * x + (2 <= 2) - (3 >= 4) + (1 < 0)",
     "(a > b and b or not b) * x + (c <= c) - (d >= e) + (a < b)",
     {1.f, 0.f, 2.f, 3.f, 4.f}},
    {"cosh(1) + sinh(1) + tanh(1) + cos(1) + sin(1) + ceil(0.5) + abs(0 - 3) + x",
     "cosh(a) + sinh(a) + tanh(a) + cos(a) + sin(a) + ceil(b) + abs(c - d) + x",
     {1.f, 0.5f, 0.f, 3.f}},
};

// Five names, as many as the longest list of values needs; a case with a sixth value would read
// past the end of this array.
const char* const kNames[] = {"a", "b", "c", "d", "e"};

TEST(FormulaBuildSteps, FoldedConstantsGiveTheBitsOfTheUnfoldedTree) {
  for (const SFoldCase& c : kFoldCases) {
    SCOPED_TRACE(c.literal);
    std::unique_ptr<IFunction> folded(CreateFunctionFromFormula(c.literal, "x"));
    CParametrizedFunctionFormulaBuilder builder("x");
    std::unique_ptr<TIParametrizedFunction<IFunction>> unfolded(builder.Build(c.parametrized));
    ASSERT_NE(folded, nullptr);
    ASSERT_NE(unfolded, nullptr);
    // The values have to be set before the comparison, since a parameter starts at 0: the cases
    // meant to test 1 / 0 would otherwise work out 0 / 0.
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_TRUE(unfolded->SetConstantParameter(kNames[i], c.values[i]));
    for (float x : kArguments) {
      const float want = unfolded->GetFunction()->GetValue(x);
      const float got = folded->GetValue(x);
      EXPECT_TRUE(SameBits(want, got)) << x << ": " << got << " instead of " << want;
    }
    // The surface and constant builders fold the same way.
    std::unique_ptr<IBinaryFunction> surface(CBinaryFunctionFormulaBuilder("x", "y").Build(c.literal));
    ASSERT_NE(surface, nullptr);
    for (float x : kArguments) EXPECT_TRUE(SameBits(folded->GetValue(x), surface->GetValue(x, 7.f))) << x;
  }
}

// Formulas without a variable must collapse to a single constant object. An unfolded tree would
// give the right values too, so the type IDs are compared as well. Logical words count as numbers:
// true + not false is 1 + 1 = 2.
TEST(FormulaBuildSteps, ConstantFormulasFoldToTheirValue) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1 + 2 * 3", 7.f}, {"-(2 ^ 2)", -4.f}, {"max(1, 2) - min(3, 4)", -1.f}, {"true + not false", 2.f}};
  for (const auto& c : cases) {
    std::unique_ptr<IConstant> constant(CreateConstantFromFormula(c.text));
    ASSERT_NE(constant, nullptr) << c.text;
    EXPECT_EQ(c.value, constant->GetValue()) << c.text;
    EXPECT_STREQ(Vexa::Math::CConstant(0.f).GetTypeID(), constant->GetTypeID()) << c.text;
    std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(c.text, "x"));
    ASSERT_NE(curve, nullptr) << c.text;
    EXPECT_STREQ(Vexa::Math::CConstantFunction(0.f).GetTypeID(), curve->GetTypeID()) << c.text;
    EXPECT_EQ(c.value, curve->GetValue(123.f)) << c.text;
  }
}

TEST(FormulaBuildSteps, ParametersAndPlaceholdersAreNeverFolded) {
  // Each formula mixes literals with a name whose value or curve comes later:
  // setting it must still change the result.
  CParametrizedFunctionFormulaBuilder builder("x");
  // With level still 0 the formula gives 2 * 3 * 0 + 1 = 1, and after setting it 6 * 2 + 1 = 13. A
  // fold that swallowed the placeholder would leave 1 both times.
  std::unique_ptr<TIParametrizedFunction<IFunction>> level(builder.Build("2 * 3 * level + 1"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(1.f, level->GetFunction()->GetValue(0.f));
  EXPECT_TRUE(level->SetConstantParameter("level", 2.f));
  EXPECT_EQ(13.f, level->GetFunction()->GetValue(0.f));

  // With two arguments sin is a placeholder and not the library's sine, so sin(1, 2) must survive
  // although both arguments are literals. Once bound, the parts are 6 * 6 = 36 and max(1, 2) = 2.
  std::unique_ptr<TIParametrizedFunction<IFunction>> curve(builder.Build("env(2 * 3) + sin(1, 2)"));
  ASSERT_NE(curve, nullptr);
  // Unbound: env is the identity, a two-argument "sin" the average surface.
  EXPECT_EQ(6.f + 1.5f, curve->GetFunction()->GetValue(0.f));
  EXPECT_TRUE(curve->SetFunctionParameter("env", Vexa::Math::GetSquareFunction()));
  EXPECT_TRUE(curve->SetBinaryFunctionParameter("sin", Vexa::Math::GetMaxFunction()));
  EXPECT_EQ(36.f + 2.f, curve->GetFunction()->GetValue(0.f));

  CParametrizedBinaryFunctionFormulaBuilder surfaces("x");
  std::unique_ptr<TIParametrizedFunction<IBinaryFunction>> surface(surfaces.Build("(1 + 1) * gain + y"));
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(surface->SetConstantParameter("gain", 5.f));
  EXPECT_EQ(13.f, surface->GetFunction()->GetValue(0.f, 3.f));
}

TEST(FormulaBuildSteps, SquaresAreProductsWithThePowersBits) {
  // x ^ 2 is the library's square of x, and gives what the power gave.
  std::unique_ptr<IFunction> square(CreateFunctionFromFormula("(x + 1) ^ 2", "x"));
  ASSERT_NE(square, nullptr);
  const auto* composition = dynamic_cast<const Vexa::Math::CFunctionsComposition*>(square.get());
  ASSERT_NE(composition, nullptr);
  ASSERT_EQ(2, composition->GetCount());
  EXPECT_STREQ(Vexa::Math::GetSquareFunction().GetTypeID(), composition->GetFunction(1)->GetTypeID());
  const float nan = std::nanf("");
  // NaN has to come back with the same bits, and 1e20 overflows to infinity when squared.
  const float extremes[] = {nan, -0.f, 1e20f, -1e20f, 3e-23f, 1.00000012f, -7.5f, 1.f / 3.f};
  std::vector<float> arguments(std::begin(kArguments), std::end(kArguments));
  arguments.insert(arguments.end(), std::begin(extremes), std::end(extremes));
  for (int i = 0; i < 20000; ++i) arguments.push_back(static_cast<float>(i) * 0.7071f - 7000.f);
  CParametrizedFunctionFormulaBuilder builder("x");
  // The exponent is a parameter, unknown while building, so this formula cannot be turned into a
  // square and serves as the reference power.
  std::unique_ptr<TIParametrizedFunction<IFunction>> reference(builder.Build("(x + 1) ^ e"));
  ASSERT_NE(reference, nullptr);
  ASSERT_TRUE(reference->SetConstantParameter("e", 2.f));
  // Differences are counted rather than reported one by one, as there are more than 20000
  // arguments.
  int differing = 0;
  for (float x : arguments)
    differing += !SameBits(reference->GetFunction()->GetValue(x), square->GetValue(x));
  EXPECT_EQ(0, differing);
  // In a surface and a constant too; "2.0" is the same exponent.
  std::unique_ptr<IBinaryFunction> surface(CBinaryFunctionFormulaBuilder("x", "y").Build("y ^ 2.0"));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(9.f, surface->GetValue(1.f, -3.f));
  std::unique_ptr<IConstant> constant(CreateConstantFromFormula("3 ^ 2"));
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(9.f, constant->GetValue());
}

TEST(FormulaBuildSteps, FoldedFormulasStillStoreAndReadBack) {
  MathTest::RegisterMathFactories();
  std::unique_ptr<IFunction> curve(CreateFunctionFromFormula("x ^ 2 * (1 / 3) + sin(pi / 4)", "x"));
  ASSERT_NE(curve, nullptr);
  std::unique_ptr<IFunction> stored = MathTest::RoundTrip(*curve);
  ASSERT_NE(stored, nullptr);
  // The folded constants are floats by now and no longer text such as 1 / 3, so storing has to
  // keep them to the last bit.
  for (float x : kArguments) EXPECT_TRUE(SameBits(curve->GetValue(x), stored->GetValue(x))) << x;
}

TEST(FormulaBuildSteps, LongConstantChainsFoldWithinTheDepthLimit) {
  // One literal and kMaxFormulaTreeDepth - 1 additions: a limit of 4 would give 1+1+1+1 and the
  // sum 4. Whole sums are exact in float up to 2^24.
  std::string text = "1";
  for (int i = 1; i < Vexa::Math::kMaxFormulaTreeDepth; ++i) text += "+1";
  std::unique_ptr<IFunction> chain(CreateFunctionFromFormula(text.c_str(), "x"));
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(static_cast<float>(Vexa::Math::kMaxFormulaTreeDepth), chain->GetValue(0.f));
}

}  // namespace

namespace {

// An additive chain x + 0.5 - x + 0.5 - ... of terms terms and the value
// the same operations give folded left to right, as the formula reads.
struct SChain {
  std::string text;
  float (*value)(float x, int terms);
};

// The step index decides both operand and sign, in a pattern of four: + 0.5, - x, - 0.5, + x. For
// x = 3 and 5 terms the values run 3, 3.5, 0.5, 0, 3. The leading x counts as a term, which leaves
// terms - 1 operations.
float AdditiveValue(float x, int terms) {
  float acc = x;
  for (int i = 1; i < terms; ++i) {
    const float term = i % 2 ? 0.5f : x;
    acc = i % 4 < 2 ? acc + term : acc - term;
  }
  return acc;
}

// The same pattern with * and /: for x = 3 and 5 terms the values run 3, 3.75, 1.25, 1, 3. At x =
// 0 the second operation is 0 / 0, and the NaN carries on to the end.
float MultiplicativeValue(float x, int terms) {
  float acc = x;
  for (int i = 1; i < terms; ++i) {
    const float term = i % 2 ? 1.25f : x;
    acc = i % 4 < 2 ? acc * term : acc / term;
  }
  return acc;
}

// The conditions on i must match those in AdditiveValue and MultiplicativeValue, which hold the
// literals 0.5 and 1.25 as numbers. With x, 0.5, + and -, 5 terms give x+0.5-x-0.5+x. Both
// literals are exact in binary, so text and code mean the same float.
std::string ChainText(const char* variable, const char* literal, const char* up, const char* down,
                      int terms) {
  std::string text = variable;
  for (int i = 1; i < terms; ++i) {
    text += i % 4 < 2 ? up : down;
    text += i % 2 ? literal : variable;
  }
  return text;
}

// Built, evaluated, copied, stored and read back, then deleted, all on a
// thread with a host's stack: the chain is as long as the limits take.
template <class I, class TBuild, class TEvaluate>
void ExpectChainOnAHostStack(const std::string& text, TBuild build, TEvaluate evaluate,
                             const std::function<float(float)>& expected) {
  // The lambda just records flags and values in these variables; the checks on them follow once
  // RunOnHostStack has returned.
  std::vector<float> built, copied, stored;
  bool made = false, read = false;
  ASSERT_TRUE(VexaTest::RunOnHostStack([&] {
    std::unique_ptr<I> function(build(text.c_str()));
    made = function != nullptr;
    if (!made) return;
    std::unique_ptr<I> copy(function->Clone());
    bool readResult = false;
    std::unique_ptr<I> back = MathTest::RoundTripInMemory(*function, &readResult);
    std::unique_ptr<I> printed = MathTest::RoundTrip(*function);
    read = readResult && back && printed;
    for (float x : kArguments) {
      built.push_back(evaluate(*function, x));
      // A missing copy is recorded as NAN so that entry i still belongs to kArguments[i].
      copied.push_back(copy ? evaluate(*copy, x) : NAN);
      // Two entries per argument: index 2 * i is the in-memory round trip and 2 * i + 1 the
      // printed one, which is how the loop below reads them.
      stored.push_back(read ? evaluate(*back, x) : NAN);
      stored.push_back(read ? evaluate(*printed, x) : NAN);
    }
  }));
  ASSERT_TRUE(made) << text.substr(0, 40) << " (" << text.size() << " characters)";
  EXPECT_TRUE(read) << text.substr(0, 40);
  for (size_t i = 0; i < built.size(); ++i) {
    const float x = kArguments[i];
    EXPECT_TRUE(SameBits(built[i], expected(x))) << text.substr(0, 40) << " at " << x;
    EXPECT_TRUE(SameBits(copied[i], built[i])) << "copy at " << x;
    EXPECT_TRUE(SameBits(stored[2 * i], built[i])) << "read back at " << x;
    EXPECT_TRUE(SameBits(stored[2 * i + 1], built[i])) << "printed and read back at " << x;
  }
}

TEST(FormulaBuildSteps, ChainsAsLongAsTheLimitBuildEvaluateCopyAndStoreOnAHostStack) {
  MathTest::RegisterMathFactories();
  // Each variable is a PARAM over its name, one level below the chain.
  const int longest = Vexa::Math::kMaxFormulaChainDepth - 1;
  for (int terms : {1000, longest}) {
    const auto curve = [](const char* t) { return CFunctionFormulaBuilder("x").Build(t); };
    const auto atX = [](const IFunction& f, float x) { return f.GetValue(x); };
    ExpectChainOnAHostStack<IFunction>(ChainText("x", "0.5", "+", "-", terms), curve, atX,
                                       [terms](float x) { return AdditiveValue(x, terms); });
    ExpectChainOnAHostStack<IFunction>(ChainText("x", "1.25", "*", "/", terms), curve, atX,
                                       [terms](float x) { return MultiplicativeValue(x, terms); });

    const auto surface = [](const char* t) { return CBinaryFunctionFormulaBuilder("x", "y").Build(t); };
    // The chains contain no y, so the 1 - x passed there must not affect the result.
    const auto atXY = [](const IBinaryFunction& f, float x) { return f.GetValue(x, 1.f - x); };
    ExpectChainOnAHostStack<IBinaryFunction>(ChainText("x", "0.5", "+", "-", terms), surface, atXY,
                                             [terms](float x) { return AdditiveValue(x, terms); });

    // A parameter is never folded: the constant stays a chain of combinations.
    const auto parametrized = [](const char* t) -> IConstant* {
      TParametrizedFunctionFormulaBuilder<IConstant> builder;
      std::unique_ptr<TIParametrizedFunction<IConstant>> built(builder.Build(t));
      if (!built) return nullptr;
      built->SetConstantParameter("a", 3.f);
      // built owns the function and is destroyed on return, so the caller gets a clone, which
      // already carries a = 3.
      return built->GetFunction() ? built->GetFunction()->Clone() : nullptr;
    };
    const auto constant = [](const IConstant& c, float) { return c.GetValue(); };
    ExpectChainOnAHostStack<IConstant>(ChainText("a", "0.5", "+", "-", terms), parametrized, constant,
                                       [terms](float) { return AdditiveValue(3.f, terms); });
    // Literals alone fold into one constant, worked out by the same chain.
    const auto literal = [](const char* t) { return CConstantFormulaBuilder().Build(t); };
    ExpectChainOnAHostStack<IConstant>(ChainText("3", "0.5", "+", "-", terms), literal, constant,
                                       [terms](float) { return AdditiveValue(3.f, terms); });
  }
}

// An opening of sin( around x with a depth of 2 gives sin(sin(x)); a depth of 0 returns inner
// unchanged.
std::string Nested(const char* open, const std::string& inner, const char* close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(FormulaBuildSteps, ChainsBeyondTheLimitOrNestedTooDeepAreInvalid) {
  // The longest chain the test above builds, so the first case, one term longer, pins the limit
  // from its other side.
  const int longest = Vexa::Math::kMaxFormulaChainDepth - 1;
  const std::string cases[] = {
      ChainText("x", "0.5", "+", "-", longest + 1),
      ChainText("x", "1.25", "*", "/", 20000),
      // Nested deeper than the builders take: calls around powers, which nest.
      Nested("sin(", "x^3^3^3^3^3^3^3^3", ")", 64),
      Nested("sin(", "(" + ChainText("x", "1", "+", "-", 500) + ")^3^3^3^3^3^3^3", ")", 64),
  };
  for (const std::string& text : cases) {
    // A refused formula gives null, just as a syntax error does; these texts are well formed and
    // fail on their length or nesting alone.
    std::unique_ptr<IFunction> curve(CFunctionFormulaBuilder("x").Build(text.c_str()));
    EXPECT_EQ(curve, nullptr) << text.substr(0, 40) << " (" << text.size() << " characters)";
  }
}

}  // namespace
