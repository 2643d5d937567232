/*
 * Covers formulas with free names, which the builders turn into parameters that can be set after
 * building. The use of a name decides its table: bare it is a value, called with one argument a
 * curve, with two a surface, and each table has its own setter, which returns false for a name it
 * lacks. Unset names act as 0, the identity and the average. A curve or surface is cloned when
 * set, and a function already obtained from GetFunction shows the change. The last tests cover
 * invalid text, failing library calls and direct use of the builder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "Math/CConstant.h"
#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"
#include "Math/SharedFunctions.h"
#include "math/Support/MathTestSupport.h"

using Vexa::Math::CConstantBinaryFunction;
using Vexa::Math::CConstantFunction;
using Vexa::Math::IBinaryFunction;
using Vexa::Math::IConstant;
using Vexa::Math::IFunction;
using Vexa::Math::TIParametrizedFunction;

namespace {

using Names = std::set<std::string>;

// Takes over the iterator and deletes it through holder. The names are copied into strings, so the
// set outlives the iterator, and comparing sets leaves the order of the names out of the tests.
Names Collect(Vexa::Containers::TIConstValueIterator<const char*>* iterator) {
  std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> holder(iterator);
  Names names;
  for (holder->GoToFirst(); !holder->IsEnd(); holder->Next()) names.insert(holder->GetCurrent());
  return names;
}

template <class I>
void ExpectNames(const TIParametrizedFunction<I>& function, const Names& constants, const Names& curves,
                 const Names& surfaces, const char* text) {
  EXPECT_EQ(Collect(function.GetConstantParameterNames()), constants) << text;
  EXPECT_EQ(Collect(function.GetFunctionParameterNames()), curves) << text;
  EXPECT_EQ(Collect(function.GetBinaryFunctionParameterNames()), surfaces) << text;
}

using Curve = std::unique_ptr<TIParametrizedFunction<IFunction>>;
using Surface = std::unique_ptr<TIParametrizedFunction<IBinaryFunction>>;
using Constant = std::unique_ptr<TIParametrizedFunction<IConstant>>;

TEST(ParametrizedFormula, NamesLandInTheTableOfHowTheyAreUsed) {
  struct SCase {
    const char* text;
    Names constants, curves, surfaces;
  };
  // A library name counts just with the library's number of arguments and in its exact case:
  // sin(x) makes no parameter, but sin(x, x) and min(x) do, and so does PI while pi does not. The
  // variable x is not a parameter, yet y is one in a curve. Names inside call arguments are found
  // as well, such as b in g(a, h(b)).
  const SCase cases[] = {
      {"level * sin(x) + offset", {"level", "offset"}, {}, {}},
      {"env(x) * 2", {}, {"env"}, {}},
      {"blend(x, y)", {"y"}, {}, {"blend"}},
      {"sin(x)", {}, {}, {}},
      {"sin(x, x)", {}, {}, {"sin"}},
      {"min(x)", {}, {"min"}, {}},
      {"f + f(x)", {"f"}, {"f"}, {}},
      {"g(a, h(b))", {"a", "b"}, {"h"}, {"g"}},
      {"x + pi", {}, {}, {}},
      {"PI", {"PI"}, {}, {}},
      {"dsp.input1 > 0.5 and not muted", {"dsp.input1", "muted"}, {}, {}},
  };
  for (const SCase& c : cases) {
    Curve curve(CreateFormulaCurve(c.text, "x"));
    ASSERT_NE(curve, nullptr) << c.text;
    ExpectNames(*curve, c.constants, c.curves, c.surfaces, c.text);
  }
}

TEST(ParametrizedFormula, UnboundNamesHaveTheirInitialBehaviour) {
  struct SCase {
    const char* text;
    float x;
    float expected;
  };
  // Nested surfaces work from the inside: blend(x, blend(x, 2)) at x = 4 averages 4 and 2 to 3,
  // then 4 and 3 to 3.5.
  const SCase cases[] = {
      {"level", 5.f, 0.f},  // a value starts at 0
      {"level + x", 5.f, 5.f},
      {"env(x) * 2", 3.f, 6.f},  // a curve starts as the identity
      {"env(x * 3) + 1", 2.f, 7.f},
      {"blend(x, 1)", 3.f, 2.f},  // a surface starts as the average
      {"blend(x, blend(x, 2))", 4.f, 3.5f},
      {"sin(x)", 1.f, std::sin(1.f)},  // library names stay the library's
  };
  for (const SCase& c : cases) {
    Curve curve(CreateFormulaCurve(c.text, "x"));
    ASSERT_NE(curve, nullptr) << c.text;
    EXPECT_TRUE(MathTest::Matches(curve->GetFunction()->GetValue(c.x), c.expected, 1e-6)) << c.text;
  }
}

TEST(ParametrizedFormula, ScalarParametersAreSetByName) {
  Curve curve(CreateFormulaCurve("level * 2 + a + a", "x"));
  ASSERT_NE(curve, nullptr);
  // Fetched once and kept: the setters below change parameters inside this same function, so it
  // need not be fetched again.
  IFunction* function = curve->GetFunction();
  EXPECT_EQ(function->GetValue(1.f), 0.f);
  EXPECT_TRUE(curve->SetConstantParameter("level", 3.f));
  EXPECT_EQ(function->GetValue(1.f), 6.f);
  EXPECT_EQ(function->GetValue(-9.f), 6.f);
  // One call reaches both placeholders of "a".
  EXPECT_TRUE(curve->SetConstantParameter("a", 0.5f));
  EXPECT_EQ(function->GetValue(0.f), 7.f);
  // Names the formula does not use as values change nothing.
  EXPECT_FALSE(curve->SetConstantParameter("other", 100.f));
  // Names are case sensitive, the variable is not a parameter, and null is refused with false. The
  // name level is used just as a value, so the curve setter refuses it too.
  EXPECT_FALSE(curve->SetConstantParameter("Level", 100.f));
  EXPECT_FALSE(curve->SetConstantParameter("x", 100.f));
  EXPECT_FALSE(curve->SetConstantParameter(nullptr, 100.f));
  EXPECT_FALSE(curve->SetFunctionParameter("level", Vexa::Math::GetSquareFunction()));
  EXPECT_EQ(function->GetValue(0.f), 7.f);
}

TEST(ParametrizedFormula, CurveParametersForwardToAClonedCurve) {
  Curve curve(CreateFormulaCurve("env(x) + env(x + 1)", "x"));
  ASSERT_NE(curve, nullptr);
  const IFunction* function = curve->GetFunction();
  // Unset, env is the identity, so this is 2 + 3 = 5. With the constant 4 both calls give 4, and
  // with the square they give 4 and 9.
  EXPECT_EQ(function->GetValue(2.f), 5.f);
  CConstantFunction level(4.f);
  EXPECT_TRUE(curve->SetFunctionParameter("env", level));
  EXPECT_EQ(function->GetValue(2.f), 8.f);
  // The formula holds a clone: the caller's later change is not seen.
  level.SetValue(10.f);
  EXPECT_EQ(function->GetValue(2.f), 8.f);
  EXPECT_TRUE(curve->SetFunctionParameter("env", Vexa::Math::GetSquareFunction()));
  EXPECT_EQ(function->GetValue(2.f), 4.f + 9.f);
  EXPECT_FALSE(curve->SetFunctionParameter("other", level));
  EXPECT_FALSE(curve->SetFunctionParameter(nullptr, level));
  EXPECT_FALSE(curve->SetBinaryFunctionParameter("env", Vexa::Math::GetProductFunction()));
}

TEST(ParametrizedFormula, EveryUseOfACurveNameSharesOneCloneThatIsFreedOnce) {
  int destroyed = 0;
  {
    Curve curve(CreateFormulaCurve("env(x) * env(1) + env(2)", "x"));
    ASSERT_NE(curve, nullptr);
    // Each destruction adds one to destroyed, clones included, so the counts below show when a
    // clone is freed. Being declared after curve, tracked goes first when the block ends, and the
    // formula's current clone follows.
    const MathTest::CTrackedFunction tracked(3.f, &destroyed);
    EXPECT_TRUE(curve->SetFunctionParameter("env", tracked));
    EXPECT_EQ(curve->GetFunction()->GetValue(0.f), 12.f);
    EXPECT_EQ(destroyed, 0);
    // Replacing frees the previous clone, once, however many uses share it.
    EXPECT_TRUE(curve->SetFunctionParameter("env", tracked));
    EXPECT_EQ(destroyed, 1);
  }
  // The formula's clone and the caller's curve.
  EXPECT_EQ(destroyed, 3);
}

TEST(ParametrizedFormula, SurfaceParametersForwardToAClonedSurface) {
  Curve curve(CreateFormulaCurve("blend(x, 1) + blend(2, x)", "x"));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetFunction()->GetValue(3.f), 2.f + 2.5f);
  EXPECT_TRUE(curve->SetBinaryFunctionParameter("blend", Vexa::Math::GetDifferenceFunction()));
  // Argument order is kept: blend(x, 1) is 3 - 1 = 2 and blend(2, x) is 2 - 3 = -1. The average
  // above could not show this, as it is the same either way round.
  EXPECT_EQ(curve->GetFunction()->GetValue(3.f), 2.f + -1.f);
  EXPECT_FALSE(curve->SetBinaryFunctionParameter("mix", Vexa::Math::GetDifferenceFunction()));
  EXPECT_FALSE(curve->SetFunctionParameter("blend", Vexa::Math::GetSquareFunction()));
}

TEST(ParametrizedFormula, OneNameMayBeValueCurveAndSurfaceAtOnce) {
  Curve curve(CreateFormulaCurve("f + f(x) + f(x, x)", "x"));
  ASSERT_NE(curve, nullptr);
  ExpectNames(*curve, {"f"}, {"f"}, {"f"}, "f + f(x) + f(x, x)");
  EXPECT_TRUE(curve->SetConstantParameter("f", 1.f));
  // Temporaries will do here because the formula keeps its own clones. The values 1, 10 and 100
  // land in separate digits of 111, so a parameter that reached the wrong use would show.
  EXPECT_TRUE(curve->SetFunctionParameter("f", CConstantFunction(10.f)));
  EXPECT_TRUE(curve->SetBinaryFunctionParameter("f", CConstantBinaryFunction(100.f)));
  EXPECT_EQ(curve->GetFunction()->GetValue(0.f), 111.f);
}

TEST(ParametrizedFormula, SurfacesConstantsAndVariableNames) {
  // With the first variable named "t", "x" is a parameter and "y" still the second variable.
  Surface surface(CreateFormulaSurface("t * 10 + y + x", "t"));
  ASSERT_NE(surface, nullptr);
  ExpectNames(*surface, {"x"}, {}, {}, "t * 10 + y + x");
  EXPECT_EQ(surface->GetFunction()->GetValue(2.f, 3.f), 23.f);
  EXPECT_TRUE(surface->SetConstantParameter("x", 0.5f));
  EXPECT_EQ(surface->GetFunction()->GetValue(2.f, 3.f), 23.5f);

  Surface blended(CreateFormulaSurface("mix(x, y) * gain", "x"));
  ASSERT_NE(blended, nullptr);
  EXPECT_TRUE(blended->SetConstantParameter("gain", 2.f));
  EXPECT_EQ(blended->GetFunction()->GetValue(1.f, 3.f), 4.f);
  EXPECT_TRUE(blended->SetBinaryFunctionParameter("mix", Vexa::Math::GetMaxFunction()));
  EXPECT_EQ(blended->GetFunction()->GetValue(1.f, 3.f), 6.f);

  Constant constant(CreateFormulaConstant("gain * 2 + shape(offset)"));
  ASSERT_NE(constant, nullptr);
  ExpectNames(*constant, {"gain", "offset"}, {"shape"}, {}, "gain * 2 + shape(offset)");
  EXPECT_TRUE(constant->SetConstantParameter("gain", 3.f));
  EXPECT_TRUE(constant->SetConstantParameter("offset", -4.f));
  // 3 * 2 plus the identity of -4 is 2; with the absolute value bound to shape it becomes 6 + 4 =
  // 10.
  EXPECT_EQ(constant->GetFunction()->GetValue(), 2.f);
  EXPECT_TRUE(constant->SetFunctionParameter("shape", Vexa::Math::GetAbsFunction()));
  EXPECT_EQ(constant->GetFunction()->GetValue(), 10.f);
}

TEST(ParametrizedFormula, InvalidFormulasGiveNoFunction) {
  // A placeholder call takes one or two arguments, so foo with none or three fails. Each text is
  // tried as a curve, a surface and a constant, since the result must be null whichever is wanted.
  const char* const texts[] = {"foo()",      "foo(a, b, c)", "level +", "",
                               "level + ?1", "a % b",        "'s' + a", "f(x,)"};
  for (const char* text : texts) {
    Curve curve(CreateFormulaCurve(text, "x"));
    EXPECT_EQ(curve, nullptr) << text;
    Surface surface(CreateFormulaSurface(text, "x"));
    EXPECT_EQ(surface, nullptr) << text;
    Constant constant(CreateFormulaConstant(text));
    EXPECT_EQ(constant, nullptr) << text;
  }
  EXPECT_EQ(CreateFormulaCurve(nullptr, "x"), nullptr);
}

// Library calls with an argument that cannot be built must fail once, not
// be retried as placeholders at every level: that doubles the work per level.
TEST(ParametrizedFormula, FailingLibraryCallsFailWithoutRetrying) {
  // A string cannot be built into a function, so the failure starts at the innermost argument and
  // passes out through 60 calls. Two attempts per level would mean 2^60 builds, so a retry shows
  // up as a test that does not finish and not as a wrong result.
  std::string unary = "'s'";
  std::string binary = "'s'";
  for (int i = 0; i < 60; ++i) {
    unary = "sin(" + unary + ")";
    binary = "min(" + binary + ", 1)";
  }
  EXPECT_EQ(Curve(CreateFormulaCurve(unary.c_str(), "x")), nullptr);
  EXPECT_EQ(Curve(CreateFormulaCurve(binary.c_str(), "x")), nullptr);
}

TEST(ParametrizedFormula, BuilderUsedDirectlyFillsTheSameTables) {
  CParametrizedFunctionFormulaBuilder builder("t");
  Curve curve(builder.Build("gain * t"));
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->SetConstantParameter("gain", 4.f));
  EXPECT_EQ(curve->GetFunction()->GetValue(0.5f), 2.f);
  // The builder can be used again; the second result is independent.
  Curve second(builder.Build("gain + t"));
  ASSERT_NE(second, nullptr);
  // gain is 0 here although it was set to 4 in the first formula, because the two results share no
  // parameters.
  EXPECT_EQ(second->GetFunction()->GetValue(0.5f), 0.5f);
  EXPECT_EQ(curve->GetFunction()->GetValue(0.5f), 2.f);

  TParametrizedFunction<IFunction> manual;
  // An object without a function or names still answers: GetFunction gives null and the setter
  // gives false.
  EXPECT_EQ(manual.GetFunction(), nullptr);
  EXPECT_FALSE(manual.SetConstantParameter("a", 1.f));
  manual.SetFunction(new CConstantFunction(2.f));
  // The second call replaces the first function. Both are passed as new objects that the test does
  // not delete, so ownership goes to manual.
  manual.SetFunction(new CConstantFunction(3.f));
  EXPECT_EQ(manual.GetFunction()->GetValue(0.f), 3.f);
}

}  // namespace
