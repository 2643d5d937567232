/*
 * Checks the values of formulas without variables, and that texts with no such value give null.
 * Table rows hold a text with its expected number, or with a marker for null, and one helper
 * builds and compares them. The tables cover precedence, grouping, operators, literals and library
 * functions; the tests after them call the free entry point, switch the process locale around a
 * build, and pass texts nested too deeply to be accepted.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Math/Formula/CConstantFormulaBuilder.h"
#include "math/Support/MathTestSupport.h"

using Vexa::Math::IConstant;

namespace {

// The marker is compared exactly, so a formula that really has this value cannot be listed as a
// valid row.
const float kInvalid = -12345.f;  // marks a formula that must not build
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SConstantCase {
  const char* text;
  float value;  // kInvalid: the builder gives null
};

// Runs the rows in order. A row marked kInvalid must give null and the loop goes on; a row that
// should build but does not ends the table, because ASSERT_NE returns from this helper.
void ExpectConstants(const SConstantCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const SConstantCase& c = cases[i];
    CConstantFormulaBuilder builder;
    std::unique_ptr<IConstant> constant(builder.Build(c.text));
    // A NaN expectation compares unequal to the marker, so the row for 0 / 0 falls through to the
    // value check below.
    if (c.value == kInvalid) {
      EXPECT_EQ(constant, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(constant, nullptr) << c.text;
    EXPECT_TRUE(MathTest::Matches(constant->GetValue(), c.value, 1e-6))
        << c.text << " gives " << constant->GetValue() << ", expected " << c.value;
  }
}

TEST(ConstantFormulaBuilder, OperatorsBindByPrecedence) {
  // The rows are chosen so that another precedence would show in the number: 2 * 3 ^ 2 is 18, but
  // 36 if the product came first. -3 ^ 3 is -27 under both readings, so it is -2 ^ 2 that pins
  // down the minus.
  const SConstantCase cases[] = {
      {"2 + 3 * 4", 14.f},   {"(2 + 3) * 4", 20.f}, {"2 * 3 ^ 2", 18.f},  // power above product
      {"10 - 6 / 2", 7.f},                                                // quotient above difference
      {"1 < 2 + 3", 1.f},     // sum above comparison: (1 < 2) + 3 would be 4
      {"2 == 2 < 3", 0.f},    // comparison above equality: 2 == 1
      {"1 and 2 = 2", 1.f},   // equality above and: (1 and 2) = 2 would be 0
      {"1 or 1 and 0", 1.f},  // and above or: (1 or 1) and 0 would be 0
      {"!1 + 1", 1.f},        // not binds its primary only
      {"-2 ^ 2", 4.f},        // the minus binds tighter than the power
      {"-3 ^ 3", -27.f},     {"-(2 + 3)", -5.f},    {"2 ^ -1", 0.5f},    {"1 - -1", 2.f}, {"3 * -2", -6.f},
  };
  ExpectConstants(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(ConstantFormulaBuilder, BinaryOperatorsGroupFromTheLeft) {
  const SConstantCase cases[] = {
      {"2 ^ 3 ^ 2", 64.f},   // (2 ^ 3) ^ 2, not 2 ^ 9
      {"10 - 4 - 3", 3.f},   // not 10 - 1
      {"64 / 4 / 2", 8.f},   // not 64 / 2
      {"8 / 4 * 2", 4.f},    // not 8 / 8
      {"3 < 2 < 1", 1.f},    // (3 < 2) < 1 = 0 < 1
      {"0 == 0 == 0", 0.f},  // (0 == 0) == 0 = 1 == 0
      {"1 != 1 != 1", 1.f},  // 0 != 1
  };
  ExpectConstants(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(ConstantFormulaBuilder, EveryOperatorGivesItsValue) {
  // Logical operators take a nonzero operand as true and give 1 or 0, not an operand: "2 and 3" is
  // 1. Division by zero is a value here, infinity or NaN, and not a failed build.
  const SConstantCase cases[] = {
      {"5 + 2", 7.f},  {"5 - 2", 3.f},  {"5 * 2", 10.f}, {"5 / 2", 2.5f}, {"2 ^ 0.5", std::sqrt(2.f)},
      {"1 / 0", kInf}, {"0 / 0", kNaN}, {"3 = 3", 1.f},  {"3 == 4", 0.f}, {"3 != 4", 1.f},
      {"3 <> 3", 0.f}, {"2 < 3", 1.f},  {"3 < 3", 0.f},  {"3 <= 3", 1.f}, {"4 <= 3", 0.f},
      {"3 > 2", 1.f},  {"3 > 3", 0.f},  {"3 >= 3", 1.f}, {"2 >= 3", 0.f}, {"2 and 3", 1.f},
      {"2 && 0", 0.f}, {"0 or 0", 0.f}, {"0 || 5", 1.f}, {"!0", 1.f},     {"not 7", 0.f},
      {"-4", -4.f},
  };
  ExpectConstants(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(ConstantFormulaBuilder, LiteralsAndBuiltInNames) {
  // These are 10^400 and 10^-401, outside the range of double as well as float, so the expected
  // results are infinity and zero. Both strings must outlive the table, which keeps pointers into
  // them.
  const std::string huge = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  // 16777217 is 2^24 + 1, which a float cannot hold. Built-in names are matched by case: pi
  // builds, while PI and Pi are unknown names.
  const SConstantCase cases[] = {
      {"007", 7.f},
      {".5", 0.5f},
      {"0.0", 0.f},
      {"3.14159", 3.14159f},
      {"16777217", 16777216.f},                           // narrowed to the nearest float
      {"340282356779733661637539395458142568448", kInf},  // beyond the float range
      {huge.c_str(), kInf},
      {tiny.c_str(), 0.f},
      {"true", 1.f},
      {"false", 0.f},
      {"1 + true", 2.f},
      {"true and false", 0.f},
      {"pi", 3.14159274f},
      {"pi * 2", 6.2831855f},
      {"PI", kInvalid},
      {"Pi", kInvalid},
      {"x", kInvalid},
      {"True", kInvalid},
  };
  ExpectConstants(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(ConstantFormulaBuilder, LibraryFunctionsApplyToTheirArgument) {
  // sqrt of a negative number is defined as 0 instead of NaN, and round takes halves away from
  // zero, so -2.5 gives -3. In the nested row, min(5, 3) is 3, max(1, 3) is 3, and doubling gives
  // 6.
  const SConstantCase cases[] = {
      {"sqrt(16)", 4.f},
      {"sqrt(-4)", 0.f},
      {"exp(1)", std::exp(1.f)},
      {"log(1)", 0.f},
      {"log(exp(2))", 2.f},
      {"cos(pi)", -1.f},
      {"sin(pi / 2)", 1.f},
      {"tan(0.5)", std::tan(0.5f)},
      {"cosh(1)", std::cosh(1.f)},
      {"sinh(1)", std::sinh(1.f)},
      {"tanh(1)", std::tanh(1.f)},
      {"floor(-1.5)", -2.f},
      {"ceil(-1.5)", -1.f},
      {"round(2.5)", 3.f},
      {"round(-2.5)", -3.f},
      {"round(0.49)", 0.f},
      {"abs(-3)", 3.f},
      {"min(2, 3)", 2.f},
      {"min(3, 2)", 2.f},
      {"max(2, 3)", 3.f},
      {"max(3, 2)", 3.f},
      {"max(1, min(5, 3)) * 2", 6.f},
      {"sqrt(9) + abs(-1)", 4.f},
  };
  ExpectConstants(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(ConstantFormulaBuilder, InvalidFormulasGiveNull) {
  const SConstantCase cases[] = {
      // Parsed, but without meaning.
      {"7 % 2", kInvalid},
      {"'a' = 'a'", kInvalid},
      {"#2009-01-01# > 0", kInvalid},
      {"1 + 'a'", kInvalid},
      // Unknown names and wrong argument counts.
      {"foo(1)", kInvalid},
      {"Sin(1)", kInvalid},
      {"sin()", kInvalid},
      {"sin(1, 2)", kInvalid},
      {"max(1)", kInvalid},
      {"max(1, 2, 3)", kInvalid},
      {"sqrt(x)", kInvalid},
      {"min(1, y)", kInvalid},
      {"-level", kInvalid},
      // Syntax errors.
      {"1 +", kInvalid},
      {"", kInvalid},
      {"1 2", kInvalid},
      {"(1", kInvalid},
      // Lexer errors: skipping the stray characters would build "1 + 1" and "2".
      {"1 + ?1", kInvalid},
      {"1.+2", kInvalid},
      {"3 ; 4", kInvalid},
  };
  ExpectConstants(cases, sizeof(cases) / sizeof(cases[0]));
  CConstantFormulaBuilder builder;
  // A null text is a valid call that gives null, the same answer as an empty one.
  EXPECT_EQ(builder.Build(nullptr), nullptr);
}

TEST(ConstantFormulaBuilder, EntryPointBuildsTheSameConstant) {
  std::unique_ptr<IConstant> constant(CreateConstantFromFormula("max(2, 5) - 1"));
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->GetValue(), 4.f);
  // The unknown name sits inside an argument, yet it makes the whole formula null.
  EXPECT_EQ(CreateConstantFromFormula("max(2, five)"), nullptr);
}

// Numbers read with the C library in a locale whose decimal point is a comma
// would turn "1.5" into 1.
TEST(ConstantFormulaBuilder, NumbersReadWithADotWhateverTheLocale) {
  const char* const commaLocales[] = {"de_DE.UTF-8",         "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                      "German_Germany.1252", "German",     "fr-FR"};
  // Calling setlocale with null only queries. The result is copied because later setlocale calls
  // may overwrite the buffer it points to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : commaLocales) {
    // The names cover several platforms' spellings, and setlocale returns null for one that is not
    // installed. The decimal point is checked too, since a locale without a comma would prove
    // nothing.
    if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
      chosen = name;
      break;
    }
  }
  if (!chosen) {
    // The loop may have switched to a locale that was then turned down, so the old one is put back
    // before skipping.
    std::setlocale(LC_ALL, previous.c_str());
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
  }
  std::unique_ptr<IConstant> constant(CreateConstantFromFormula("1.5 + .25"));
  // The locale belongs to the whole process. It is restored before the assertions, because a
  // failing ASSERT_NE leaves the test and later tests would run with the comma.
  std::setlocale(LC_ALL, previous.c_str());
  ASSERT_NE(constant, nullptr) << chosen;
  // 1.5, 0.25 and their sum are exact in binary, so plain equality works.
  EXPECT_EQ(constant->GetValue(), 1.75f) << chosen;
}

}  // namespace

namespace {

TEST(ConstantFormulaBuilder, FormulasTooDeepForTheStackAreInvalid) {
  // Three shapes of depth: nested parentheses, a long left-leaning sum without parentheses, and
  // calls within calls. Each must be turned down with null before recursion over it could exhaust
  // the stack.
  std::string parentheses = std::string(20000, '(') + "1" + std::string(20000, ')');
  std::string chain = "1";
  for (int i = 0; i < 20000; ++i) chain += " + 1";
  std::string calls = "1";
  // Each pass wraps the text so far, which ends as 2000 nested calls around 1.
  for (int i = 0; i < 2000; ++i) calls = "abs(" + calls + ")";
  for (const std::string* text : {&parentheses, &chain, &calls}) {
    std::unique_ptr<IConstant> constant(CreateConstantFromFormula(text->c_str()));
    EXPECT_EQ(constant, nullptr) << text->substr(0, 20);
  }
  // Deep but within the limits still builds.
  std::unique_ptr<IConstant> nested(CreateConstantFromFormula("((((((((((1 + 2))))))))))"));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetValue(), 3.f);
}

}  // namespace
