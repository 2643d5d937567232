/*
 * Checks that formula texts over two variables build surfaces whose values agree with the same
 * expressions written in C++. A table row pairs a text with a lambda; the shared helper builds the
 * surface and compares the two at a fixed set of points. Further tests cover how the variables get
 * their names, what structure a product is built into, and which texts must give null. Build
 * returns a raw pointer, which the tests take into a unique_ptr at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "Math/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Math/SharedFunctions.h"
#include "Math/TNFunctionsCombination.h"
#include "math/Support/MathTestSupport.h"

using Vexa::Math::IBinaryFunction;

namespace {

struct SPoint {
  float x, y;
};
// (1, 2) and (2, 1) mirror each other, so x - y gives -1 and 1 and swapped variables show up. The
// pairs with equal coordinates exercise x == y, and y stays away from -4, which keeps x / (y + 4)
// finite.
const SPoint kSamples[] = {{0.f, 0.f}, {1.f, 2.f}, {2.f, 1.f}, {-1.5f, 0.5f}, {3.f, 3.f}, {0.25f, -2.f}};

float Truth(bool b) { return b ? 1.f : 0.f; }

struct SSurfaceCase {
  const char* text;
  std::function<float(float, float)> expected;
};

// Builds a new surface for each row under the two given variable names. ASSERT_NE returns from
// this helper alone, so a row that does not build ends its table while the calling test goes on.
void ExpectSurfaces(const SSurfaceCase* cases, size_t count, const char* first = "x",
                    const char* second = "y") {
  for (size_t i = 0; i < count; ++i) {
    const SSurfaceCase& c = cases[i];
    CBinaryFunctionFormulaBuilder builder(first, second);
    std::unique_ptr<IBinaryFunction> surface(builder.Build(c.text));
    ASSERT_NE(surface, nullptr) << c.text;
    for (const SPoint& p : kSamples) {
      const float expected = c.expected(p.x, p.y);
      EXPECT_TRUE(MathTest::Matches(surface->GetValue(p.x, p.y), expected, 1e-6))
          << c.text << " at (" << p.x << ", " << p.y << ") gives " << surface->GetValue(p.x, p.y)
          << ", expected " << expected;
    }
  }
}

TEST(BinaryFunctionFormulaBuilder, FormulasOfBothVariables) {
  const SSurfaceCase cases[] = {
      {"x", [](float x, float) { return x; }},
      {"y", [](float, float y) { return y; }},
      {"pi", [](float, float) { return 3.14159274f; }},
      {"x * y", [](float x, float y) { return x * y; }},
      {"x - y", [](float x, float y) { return x - y; }},
      {"y - x - 1", [](float x, float y) { return y - x - 1.f; }},
      {"x / (y + 4)", [](float x, float y) { return x / (y + 4.f); }},
      {"x ^ 2 + y ^ 2", [](float x, float y) { return x * x + y * y; }},
      {"min(x, y)", [](float x, float y) { return std::fmin(x, y); }},
      {"max(x, y) * 2", [](float x, float y) { return std::fmax(x, y) * 2.f; }},
      {"x > y", [](float x, float y) { return Truth(x > y); }},
      {"x == y", [](float x, float y) { return Truth(x == y); }},
      {"x and y", [](float x, float y) { return Truth(x != 0.f && y != 0.f); }},
      {"x or !y", [](float x, float y) { return Truth(x != 0.f || y == 0.f); }},
      {"-y", [](float, float y) { return -y; }},
      {"sin(x) * cos(y)", [](float x, float y) { return std::sin(x) * std::cos(y); }},
      {"sqrt(abs(x * y))", [](float x, float y) { return std::sqrt(std::fabs(x * y)); }},
      {"round(x + y) + floor(y)", [](float x, float y) { return std::round(x + y) + std::floor(y); }},
  };
  ExpectSurfaces(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(BinaryFunctionFormulaBuilder, VariablesTakeTheGivenNames) {
  const SSurfaceCase named[] = {
      {"a - b", [](float a, float b) { return a - b; }},
      {"b ^ 2 + a", [](float a, float b) { return b * b + a; }},
  };
  ExpectSurfaces(named, sizeof(named) / sizeof(named[0]), "a", "b");

  // A first variable named like the second shadows it.
  const SSurfaceCase shadowed[] = {{"y * 2", [](float first, float) { return first * 2.f; }}};
  // At (1, 2) the expected value is 2, from the first coordinate; reading y as the second one
  // would give 4.
  ExpectSurfaces(shadowed, 1, "y", "y");

  CBinaryFunctionFormulaBuilder builder("a", "b");
  std::unique_ptr<IBinaryFunction> unknown(builder.Build("x + y"));
  EXPECT_EQ(unknown, nullptr);
  // Null names are accepted and leave x and y usable: 5 - 2 gives 3.
  CBinaryFunctionFormulaBuilder defaults(nullptr, nullptr);
  std::unique_ptr<IBinaryFunction> surface(defaults.Build("x - y"));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetValue(5.f, 2.f), 3.f);
}

TEST(BinaryFunctionFormulaBuilder, ProductIsACombinationOfTheTwoProjections) {
  CBinaryFunctionFormulaBuilder builder;
  std::unique_ptr<IBinaryFunction> surface(builder.Build("x * y"));
  const auto* combination = dynamic_cast<const Vexa::Math::CBinaryFunctionsCombination*>(surface.get());
  ASSERT_NE(combination, nullptr);
  EXPECT_EQ(combination->GetOwned(), 1);
  // The operands must keep their written order. Types are compared by id, so the parts need not be
  // the shared instances.
  EXPECT_STREQ(combination->GetFunc1().GetTypeID(), Vexa::Math::GetXFunction().GetTypeID());
  EXPECT_STREQ(combination->GetFunc2().GetTypeID(), Vexa::Math::GetYFunction().GetTypeID());
  EXPECT_STREQ(combination->GetCombineFunction().GetTypeID(), Vexa::Math::GetProductFunction().GetTypeID());
}

TEST(BinaryFunctionFormulaBuilder, InvalidFormulasGiveNull) {
  // Unknown names, wrong argument counts, operands without a numeric meaning and broken syntax
  // must all end in null. In "x + ?y", dropping the question mark would leave a valid sum, so a
  // stray character has to fail the whole text.
  const char* const texts[] = {"z",         "x + z", "blend(x, y)", "min(x)", "min(x, y, 1)",
                               "sin(x, y)", "x % y", "'x' + y",     "x y",    "x + ?y",
                               "",          "x * (y"};
  for (const char* text : texts) {
    CBinaryFunctionFormulaBuilder builder;
    std::unique_ptr<IBinaryFunction> surface(builder.Build(text));
    EXPECT_EQ(surface, nullptr) << text;
  }
}

}  // namespace
