/*
 * Prints a number with a checked printf format and puts it into a template in place of {value}. On
 * the way the number may be rounded to significant digits and then scaled to a suffix such as k or
 * M, in that order. Tables of inputs and expected texts pin down these stages, and the last tests
 * cover change notifications and cloning.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CParamValueToText.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "foundation/Support/CommaLocale.h"

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::Objects::CParamValueToText;

namespace {

TEST(CParamValueToTextTest, TemplateCopiesLiteralsOnceAndReplacesOnlyValue) {
  struct Case {
    const char* templateText;
    const char* expected;
  };
  // "{{" writes one brace and what follows is plain text, so "{{value}" gives "{value}". Tokens
  // other than {value}, compared with case, are copied as they stand.
  const Case cases[] = {
      {"{value}", "3.14"},
      {"{value} dB", "3.14 dB"},
      {"Gain: {value}{value}", "Gain: 3.143.14"},
      {"", ""},
      {"a{{b", "a{b"},
      {"{{value}", "{value}"},
      {"{foo}", "{foo}"},
      {"{Value}", "{Value}"},
      {"a{b{c", "a{b{c"},
      {"}{value}{", "}3.14{"},
      // A brace inside an unknown token starts a token of its own, and the
      // text before it is not copied twice.
      {"{a{value}", "{a3.14"},
      {"{x{y}", "{x{y}"},
      {"{a{value}b}", "{a3.14b}"},
  };
  for (const Case& test : cases) {
    const CParamValueToText converter("%.2f", test.templateText);
    EXPECT_EQ(test.expected, ToText(converter, 3.14159f)) << test.templateText;
  }
}

TEST(CParamValueToTextTest, PrintsWithAcceptedFormats) {
  struct Case {
    const char* format;
    float value;
    const char* expected;
  };
  // An empty format is accepted and prints nothing. "%%" is a literal percent sign beside the one
  // conversion, so "%%%.1f" turns 2.5 into "%2.5".
  const Case cases[] = {
      {"%.2f", 3.14159f, "3.14"},
      {"%.0f", 3.14159f, "3"},
      {"%.0f", 3.6f, "4"},
      {"", 3.14159f, ""},
      {"%+.1f", 2.5f, "+2.5"},
      {"% .1f", 2.5f, " 2.5"},
      {"%6.1f", 2.5f, "   2.5"},
      {"%-6.1f|", 2.5f, "2.5   |"},
      {"%06.1f", -2.5f, "-002.5"},
      {"%#.0f", 3.f, "3."},
      {"Gain %.1f%%", 2.5f, "Gain 2.5%"},
      {"%%%.1f", 2.5f, "%2.5"},
      {"%.1e", 12600.f, "1.3e+04"},
      {"%.2E", 12600.f, "1.26E+04"},
      {"%g", 0.5f, "0.5"},
      {"%G", 1e-5f, "1E-05"},
      {"%F", 1.5f, "1.500000"},
  };
  for (const Case& test : cases) {
    const CParamValueToText converter(test.format, "{value}");
    EXPECT_EQ(test.expected, ToText(converter, test.value)) << test.format;
  }
}

// Skin formats are checked: anything but one floating-point conversion with
// flags, width and precision prints with "%.2f" instead of reaching printf.
TEST(CParamValueToTextTest, RejectedFormatsFallBackToTheDefaultFormat) {
  // Width and precision may have two digits at most, so "%100f" and "%.100f" are refused. So are
  // length modifiers, "*" and positional arguments, which could make printf read something other
  // than the one number passed. Texts without a conversion, such as "abc" or "%%", would not show
  // the value.
  const char* const formats[] = {
      "%d",   "%s",  "%n",  "%x",  "%p",       "%c",    "%.2f %.2f", "%f%f", "%*.2f",
      "%.*f", "%lf", "%Lf", "%hf", "%'.2f",    "%100f", "%.100f",    "%1$f", "abc",
      "%",    "%.2", "%5",  "% ",  "%-----+f", "a%%b",  "%%",
  };
  for (const char* format : formats) {
    EXPECT_FALSE(CParamValueToText::IsValidFormat(format)) << format;
    const CParamValueToText converter(format, "[{value}]");
    EXPECT_EQ("[3.14]", ToText(converter, 3.14159f)) << format;
  }
  EXPECT_FALSE(CParamValueToText::IsValidFormat(nullptr));
}

TEST(CParamValueToTextTest, WidestAcceptedFormatStaysWithinItsBound) {
  // A value close to the largest float has the most integer digits, and 99 is the highest
  // precision accepted, so this is about the longest number a buffer must hold.
  const CParamValueToText converter("%-99.99f|", "{value}");
  const std::string text = ToText(converter, 3.4e38f);
  // 39 integer digits, the point and 99 decimals; the width is exceeded.
  EXPECT_EQ(39u + 1u + 99u + 1u, text.size());
  EXPECT_EQ('|', text.back());
}

TEST(CParamValueToTextTest, NumbersUseThePointWhateverTheLocale) {
  VexaTest::CCommaLocale comma;
  // Where no such locale is installed printf writes a point anyway, and the checks would pass
  // without proving anything.
  if (!comma.CLibrarySwitched()) GTEST_SKIP() << "no C library locale with a decimal comma here";
  CParamValueToText converter("%.2f", "{value}");
  EXPECT_EQ("3.14", ToText(converter, 3.14159f));
  converter.SetValueSuffix(true);
  EXPECT_EQ("12.50k", ToText(converter, 12500.f));
}

TEST(CParamValueToTextTest, ValueSuffixScalesByTheMagnitude) {
  struct Case {
    float value;
    const char* expected;
  };
  // The power of ten is cut toward zero and then grouped by threes: log10(12500) is about 4.1, cut
  // to 4, which gives k; log10(0.0005) is about -3.3, cut to -3, which gives m. "\xB5" is the
  // micro sign as one Latin-1 byte, not UTF-8.
  const Case cases[] = {
      {12500.f, "12.5k"},
      {2500000.f, "2.5M"},
      {3e9f, "3.0G"},
      {4e12f, "4.0T"},
      {0.0005f, "0.5m"},
      {5e-7f, "0.5\xB5"},
      {5e-10f, "0.5n"},
      {999.f, "999.0"},
      {0.0025f, "0.0"},  // the truncated exponent -2 gives no group
      {0.f, "0.0"},
      {4503599627370496.f, "4503599627370496.0"},  // beyond T: no suffix
      // Negative values are shown like positive ones.
      {-12500.f, "-12.5k"},
      {-0.0005f, "-0.5m"},
      {-2500000.f, "-2.5M"},
  };
  CParamValueToText converter("%.1f", "{value}");
  converter.SetValueSuffix(true);
  for (const Case& test : cases) EXPECT_EQ(test.expected, ToText(converter, test.value)) << test.value;
}

TEST(CParamValueToTextTest, SignificantDigitsRoundSmallAndNegativeValuesAlike) {
  struct Case {
    int digits;
    const char* format;
    float value;
    const char* expected;
  };
  // With three digits 1234.5 is rounded in steps of 10 and gives 1230, while 999.6 carries over to
  // 1000. Zero has no leading digit to count from and must stay zero. Negative values are rounded
  // by magnitude and keep their sign.
  const Case cases[] = {
      {3, "%.0f", 1234.5f, "1230"},
      {3, "%.0f", -1234.5f, "-1230"},
      {3, "%.0f", 0.f, "0"},
      {3, "%.0f", 999.6f, "1000"},
      {1, "%.0f", 8.f, "8"},
      // Below 0.1 the value keeps its digits too.
      {2, "%.4f", 0.0512f, "0.0510"},
      {2, "%.4f", -0.0512f, "-0.0510"},
      {1, "%.4f", 0.00987f, "0.0100"},
      {3, "%.6f", 0.000123456f, "0.000123"},
      // Below 1 means no rounding.
      {0, "%.1f", 1234.5f, "1234.5"},
      {-1, "%.1f", 1234.5f, "1234.5"},
      {-7, "%.1f", 1234.5f, "1234.5"},
      // More digits than a double holds change nothing (and cost nothing).
      {1000000, "%.1f", 1234.5f, "1234.5"},
  };
  for (const Case& test : cases) {
    CParamValueToText converter(test.format, "{value}");
    converter.SetSignificantDigits(test.digits);
    EXPECT_EQ(test.expected, ToText(converter, test.value)) << test.digits << " " << test.value;
  }
}

TEST(CParamValueToTextTest, RoundsBeforeChoosingTheSuffix) {
  CParamValueToText converter("%.1f", "{value}");
  converter.SetSignificantDigits(2);
  converter.SetValueSuffix(true);
  EXPECT_EQ("12.0k", ToText(converter, 12345.f));
  // 999999 first becomes 1000000 and then 1.0M; choosing the suffix first would pick k and print
  // 1000.0k.
  EXPECT_EQ("1.0M", ToText(converter, 999999.f));
}

TEST(CParamValueToTextTest, SettersNotifyOnlyOnChange) {
  struct Case {
    const char* name;
    void (*change)(CParamValueToText&);
    int notifications;
  };
  const Case cases[] = {
      {"same template", [](CParamValueToText& c) { c.SetTemplate("{value}"); }, 0},
      {"other template", [](CParamValueToText& c) { c.SetTemplate("{value} Hz"); }, 1},
      {"same format", [](CParamValueToText& c) { c.SetFormat("%.2f"); }, 0},
      {"other format", [](CParamValueToText& c) { c.SetFormat("%.3f"); }, 1},
      {"null format", [](CParamValueToText& c) { c.SetFormat(nullptr); }, 1},
      {"same suffix", [](CParamValueToText& c) { c.SetValueSuffix(false); }, 0},
      {"other suffix", [](CParamValueToText& c) { c.SetValueSuffix(true); }, 1},
      {"same digits", [](CParamValueToText& c) { c.SetSignificantDigits(-1); }, 0},
      {"other digits", [](CParamValueToText& c) { c.SetSignificantDigits(3); }, 1},
  };
  for (const Case& test : cases) {
    // The "same" cases rely on these arguments and on the defaults, which are suffix off and
    // digits -1.
    CParamValueToText converter("%.2f", "{value}");
    int count = 0;
    VexaTest::CLambdaCommand listener([&] { ++count; });
    converter.GetChangedEvent().AddListener(&listener);
    test.change(converter);
    EXPECT_EQ(test.notifications, count) << test.name;
  }
}

TEST(CParamValueToTextTest, NullTemplateCountsAsEmpty) {
  CParamValueToText converter("%.2f", nullptr);
  int count = 0;
  VexaTest::CLambdaCommand listener([&] { ++count; });
  converter.GetChangedEvent().AddListener(&listener);
  // The null was stored as an empty text, so this sets nothing new.
  converter.SetTemplate("");
  EXPECT_EQ(0, count);
  EXPECT_EQ("", ToText(converter, 1.f));
}

TEST(CParamValueToTextTest, CloneCopiesTheSettingsButNotTheListeners) {
  CParamValueToText source("%.1f", "{value} Hz");
  source.SetValueSuffix(true);
  source.SetSignificantDigits(2);
  int count = 0;
  VexaTest::CLambdaCommand listener([&] { ++count; });
  source.GetChangedEvent().AddListener(&listener);

  std::unique_ptr<Vexa::DataModel::Objects::IParamValueToText> clone(source.Clone());
  EXPECT_EQ("12.0k Hz", ToText(*clone, 12345.f));
  auto& copy = dynamic_cast<CParamValueToText&>(*clone);
  // A changed clone must neither reach the source's listener nor alter the source's template;
  // 12345 still rounds to 12000 there and gives "12.0k Hz".
  copy.SetTemplate("{value}");
  EXPECT_EQ(0, count);
  EXPECT_EQ("12.0k Hz", ToText(source, 12345.f));
}

}  // namespace
