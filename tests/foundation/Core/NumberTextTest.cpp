/*
 * Checks the conversion of numbers to text and back by comparing the produced strings with fixed
 * tables, with the C library's printf and strtod, and with the values they were made from. Random
 * values go through the formatter and then the parser, so an error in either half shows up as a
 * failed round trip. The strict parsers and the typed-number parser get separate tables because
 * they treat out-of-range and hexadecimal input differently. The locale tests repeat part of this
 * while a comma locale is active, where the texts must still use a point.
 */
#include "Core/NumberText.h"

#include "../Support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

using namespace Vexa::Core;

namespace {

// Returns a std::string rather than the raw pointer, because the text belongs to a local
// CCharString that dies on return. It also makes EXPECT_EQ compare contents instead of addresses.
std::string Float(float value) {
  CCharString text;
  FloatToString(value, text);
  return text.GetText();
}

std::string Double(double value) {
  CCharString text;
  DoubleToString(value, text);
  return text.GetText();
}

// The expected texts show the float's exact value cut to 11 significant digits with trailing zeros
// dropped. The float nearest 0.1 is 0.100000001490116..., which gives 0.10000000149.
TEST(NumberTextTest, FloatTexts) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0.0f, "0"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {0.1f, "0.10000000149"},
      {1e-5f, "9.9999997474e-06"},
      {0.0001f, "9.9999997474e-05"},          // float 1e-4 lies just below: exponent -5
      {0.00048828125f, "0.00048828125"},      // exact, exponent -4: still plain
      {12345678848.0f, "12345678848"},        // 11 digits, exponent 10: plain
      {1e11f, "99999997952"},                 // rounds to 11 digits below 1e11
      {137438953472.0f, "1.3743895347e+11"},  // exponent 11: exponent notation
      {123456.789f, "123456.78906"},
      {3.4028234663852886e38f, "3.4028234664e+38"},
      {-1e-30f, "-1.0000000032e-30"},
  };
  for (const auto& c : cases) EXPECT_EQ(Float(c.value), c.expected) << c.expected;
}

// Doubles get 17 significant digits, and plain notation reaches further than those digits do.
// 12345678901234567890 therefore keeps its first 17 digits and is filled up with three zeros.
TEST(NumberTextTest, DoubleTexts) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},
      {0.1, "0.10000000000000001"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.33333333333333331"},
      {-44100.0, "-44100"},
      {1e18, "1000000000000000000"},
      {1e19, "10000000000000000000"},                // exponent 19: still plain
      {1e20, "1e+20"},                               // exponent 20: exponent notation
      {123456789012345678.0, "123456789012345680"},  // 17 digits, then zeros
      {12345678901234567890.0, "12345678901234567000"},
      {0.0001, "0.0001"},
      {0.00001, "1.0000000000000001e-05"},
      {1e100, "1e+100"},
      {5e-324, "4.9406564584124654e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {-0.5, "-0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Double(c.value), c.expected) << c.expected;
}

// For exponents below 17 the double text is printf's %.17g, and the float text
// is always %.11g of the widened value: check many values against the C library.
TEST(NumberTextTest, MatchesPrintfGeneralNotation) {
  // A fixed seed repeats the same sequence on every run with the same C library, so a failing
  // value can be reproduced.
  std::srand(12345);
  for (int i = 0; i < 2000; ++i) {
    // The added 0.01 keeps the mantissa above zero. With exponents from -22 to 17 the values fall
    // on both sides of the switches between plain and exponent notation.
    const double mantissa = static_cast<double>(std::rand()) / RAND_MAX + 0.01;
    const int exponent = std::rand() % 40 - 22;
    const double value = (i % 2 ? -1.0 : 1.0) * mantissa * std::pow(10.0, exponent);
    char expected[64];
    std::snprintf(expected, sizeof(expected), "%.11g", static_cast<double>(static_cast<float>(value)));
    ASSERT_EQ(Float(static_cast<float>(value)), expected) << value;
    // The double comparison stops here because %.17g changes to exponent notation at exponent 17,
    // while the double text stays plain up to exponent 19. The float check above has no such
    // limit.
    if (std::fabs(value) < 1e16) {
      std::snprintf(expected, sizeof(expected), "%.17g", value);
      ASSERT_EQ(Double(value), expected) << value;
    }
  }
}

TEST(NumberTextTest, TextsReadBackToTheSameValue) {
  std::srand(777);
  for (int i = 0; i < 2000; ++i) {
    // Subtracting half of RAND_MAX gives both signs, and dividing by 7 produces values that rarely
    // have a short decimal form, so nearly all 17 digits matter.
    const double value = (std::rand() - RAND_MAX / 2) * std::pow(10.0, std::rand() % 60 - 30) / 7.0;
    double d = 0.0;
    ASSERT_TRUE(ParseDouble(Double(value).c_str(), d));
    ASSERT_EQ(d, value) << Double(value);
    const float f = static_cast<float>(value);
    float g = 0.0f;
    // Nine significant digits are enough to identify a float, so the 11 that are written must lead
    // back to exactly the same value.
    ASSERT_TRUE(ParseFloat(Float(f).c_str(), g));
    ASSERT_EQ(g, f) << Float(f);
  }
}

TEST(NumberTextTest, ParsersReadTheLeadingNumber) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } doubles[] = {
      {"1.5", true, 1.5},    {"  -2e3 dB", true, -2000.0},
      {"+7", true, 7.0},     {".25", true, 0.25},
      {"3.", true, 3.0},     {"1e", true, 1.0},
      {"12abc", true, 12.0}, {"\t\n 4", true, 4.0},
      {"abc", false, 0},     {"", false, 0},
      {"   ", false, 0},     {"-", false, 0},
      {"+-1", false, 0},     {"e5", false, 0},
      {"1e999", false, 0},   {"1,5", true, 1.0},  // the classic locale's decimal point only
  };
  for (const auto& c : doubles) {
    // The start value is one that no row expects, so a parser that writes to its output before
    // failing is caught by the second check below.
    double value = -123.0;
    EXPECT_EQ(ParseDouble(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -123.0) << c.text;
  }

  const struct {
    const char* text;
    bool ok;
    int value;
  } ints[] = {
      {"42", true, 42},
      {" -5", true, -5},
      {"+8", true, 8},
      {"3.7", true, 3},
      {"12abc", true, 12},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},  // out of range
      {"abc", false, 0},
      {"", false, 0},
      {"- 1", false, 0},
      {"0x10", true, 0},
  };
  for (const auto& c : ints) {
    // As for doubles, a rejected text must leave this value alone. Reading stops at the first
    // character that is not a digit, so "3.7" gives 3 and "0x10" gives 0.
    int value = -99;
    EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
  }

  float f = 9.0f;
  // 1e39 would fit a double but exceeds the largest float, about 3.4e38, so it counts as a failure
  // and f keeps its 9.
  EXPECT_FALSE(ParseFloat("1e39", f));  // beyond float range
  EXPECT_FALSE(ParseFloat(nullptr, f));
  EXPECT_EQ(f, 9.0f);
  EXPECT_TRUE(ParseFloat("0.10000000149", f));
  EXPECT_EQ(f, 0.1f);
}

TEST(NumberTextTest, TypedNumbersAreReadAsStrtodReadsDecimals) {
  const double inf = std::numeric_limits<double>::infinity();
  // Out-of-range input succeeds here, unlike in ParseDouble: 1e999 reads as infinity and 1e-999 as
  // zero, both keeping their sign. The range is judged on the whole number, not on the exponent
  // alone: 0.0001e310 is 1e306 and still finite.
  const struct {
    const char* text;
    double value;
  } read[] = {
      {"1.5", 1.5},          {"  -2e3 dB", -2000.0},
      {"+7", 7.0},           {".25", 0.25},
      {"3.", 3.0},           {"1e", 1.0},
      {"1e+", 1.0},          {"12abc", 12.0},
      {"1,5", 1.0},          {"0x", 0.0},
      {"0xg", 0.0},          {"-0", -0.0},
      {"1e999", inf},        {"-1e999", -inf},
      {"1e-999", 0.0},       {"-1e-999", -0.0},
      {"0.0001e310", 1e306}, {"123456e99999999999", inf},
      {"1000e-320", 1e-317},
  };
  for (const auto& c : read) {
    double value = -123.0;
    ASSERT_TRUE(ParseTypedNumber(c.text, value)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
    // Needed besides the equality check because -0.0 == 0.0 holds, so a lost sign on zero would go
    // unnoticed.
    EXPECT_EQ(std::signbit(c.value), std::signbit(value)) << c.text;
    // The same as the C library in the classic locale, out of range included.
    EXPECT_EQ(std::strtod(c.text, nullptr), value) << c.text;
  }
  // Hexadecimal and the words strtod takes read nothing.
  for (const char* text : {"0x10", "-0x1p3", "0X.8", "inf", "-Infinity", "nan", "NAN(1)", "abc", "", "-",
                           "+-1", "e5", ".", " . 5"}) {
    double value = -123.0;
    EXPECT_FALSE(ParseTypedNumber(text, value)) << text;
    EXPECT_EQ(-123.0, value) << text;
  }
  double value = -123.0;
  EXPECT_FALSE(ParseTypedNumber(nullptr, value));
  // Must come after the strtod comparisons above, since strtod follows the C library's locale and
  // would read "1.5" as 1 under a decimal comma.
  VexaTest::CCommaLocale comma;
  EXPECT_TRUE(ParseTypedNumber("2.5", value));
  EXPECT_EQ(2.5, value);
}

TEST(NumberTextTest, ClassicLocaleWhateverTheProcessLocale) {
  VexaTest::CCommaLocale comma;
  EXPECT_EQ(Double(1234.5), "1234.5");
  EXPECT_EQ(Float(0.1f), "0.10000000149");
  EXPECT_EQ(Double(1e18), "1000000000000000000");
  double d = 0.0;
  EXPECT_TRUE(ParseDouble("1234.5", d));
  EXPECT_EQ(d, 1234.5);
  float f = 0.0f;
  EXPECT_TRUE(ParseFloat("2.5", f));
  EXPECT_EQ(f, 2.5f);
  int i = 0;
  EXPECT_TRUE(ParseInt("1234567", i));
  EXPECT_EQ(i, 1234567);
  // A machine without a comma locale does not fail the test. The note only tells the reader that
  // the C library half was not exercised in that run.
  if (!comma.CLibrarySwitched())
    std::printf("note: no comma locale in the C library; only the C++ global locale was switched\n");
}

TEST(NumberTextTest, NonFiniteValuesDoNotCrash) {
  // Only a non-empty result is required, so the exact wording for infinity and NaN stays open.
  EXPECT_FALSE(Double(std::numeric_limits<double>::infinity()).empty());
  EXPECT_FALSE(Float(std::numeric_limits<float>::quiet_NaN()).empty());
}

}  // namespace
