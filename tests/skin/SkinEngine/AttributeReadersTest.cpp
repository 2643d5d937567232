/*
 * Checks the helpers that turn skin attribute text into values: replacing $name$ references,
 * matching wildcards, and reading numbers, colours and positions. Substitution and wildcard rules
 * are tables of cases run through one parameterised test each, so a new rule usually needs only a
 * new row. The remaining tests call the readers directly and pin down what they return when
 * nothing is found, since those results differ from one helper to the next. The last test covers
 * the attribute container on which the other helpers work.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/CXMLNamedAttributes.h"
#include "skin/Support/CaseNames.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::Core::CCharString;
using namespace Vexa::SkinEngine;

// The value of "dollar" itself looks like a reference, which lets a case show that inserted text
// is not scanned again. The key with a space shows that a name may be more than one word.
CNamedAttributes Variables() {
  CNamedAttributes variables;
  variables.SetValue("a", "A");
  variables.SetValue("b", "B");
  variables.SetValue("w", "10");
  variables.SetValue("dollar", "$a$");
  variables.SetValue("two words", "spaced");
  variables.SetValue("", "empty-name");
  return variables;
}

struct SubstitutionCase {
  const char* text;
  const char* expected;
  bool changed;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as the case type.
void PrintTo(const SubstitutionCase& c, std::ostream* os) { SkinTest::PrintCaseText(c.text, os); }

class SubstitutionTest : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(SubstitutionTest, ReplacesKnownReferencesInOnePass) {
  const SubstitutionCase& c = GetParam();
  CCharString text(c.text);
  EXPECT_EQ(c.changed, SubstituteVariables(Variables(), text)) << c.text;
  EXPECT_STREQ(c.expected, text.GetText()) << c.text;
}

// A reference runs from one $ to the next. If the name between them is unknown, the closing $ may
// still open the next reference: in "$x$a$" the lookup of x fails, then "$a$" matches and the
// result is "$xA". After a match both signs are used up, so "$a$b$" gives "Ab$". Names are
// case-sensitive, which is why "$A$" stays.
INSTANTIATE_TEST_SUITE_P(
    References, SubstitutionTest,
    ::testing::Values(SubstitutionCase{"$w$", "10", true}, SubstitutionCase{"$unknown$", "$unknown$", false},
                      SubstitutionCase{"$a$b$", "Ab$", true}, SubstitutionCase{"$a$$b$", "AB", true},
                      SubstitutionCase{"$x$a$", "$xA", true},
                      SubstitutionCase{"5$ and $w$", "5$ and 10", true}, SubstitutionCase{"$", "$", false},
                      SubstitutionCase{"$$", "empty-name", true},
                      SubstitutionCase{"no reference", "no reference", false},
                      SubstitutionCase{"$dollar$", "$a$", true},
                      SubstitutionCase{"[$two words$]", "[spaced]", true},
                      SubstitutionCase{"$A$", "$A$", false}, SubstitutionCase{"$w$px", "10px", true}));

// Two values of 40 characters expand to 80. A limit of 79 refuses that and leaves the text as it
// was, while 80 accepts it, so the limit itself is still an allowed length.
TEST(SubstitutionLimitTest, RefusesResultsPastTheLimitAndKeepsTheText) {
  CNamedAttributes variables;
  variables.SetValue("v", std::string(40, 'x').c_str());
  CCharString text("$v$$v$");
  EXPECT_EQ(ESubstitution::kTooLong, SubstituteVariables(variables, text, 79));
  EXPECT_STREQ("$v$$v$", text.GetText());
  EXPECT_EQ(ESubstitution::kChanged, SubstituteVariables(variables, text, 80));
  EXPECT_EQ(80, text.GetLength());
}

// "huge" would grow to 2 * 50 = 100 characters, past the limit of 60, so it keeps its references
// and its name is handed back in tooLong. The refusal does not stop "width" from being replaced,
// and the result is still true.
TEST(SubstituteAttributeVariablesTest, WritesBackChangedValuesAndNamesTooLongOnes) {
  CNamedAttributes variables;
  variables.SetValue("w", "10");
  variables.SetValue("big", std::string(50, 'b').c_str());
  CNamedAttributes attributes;
  attributes.SetValue("width", "$w$");
  attributes.SetValue("plain", "p");
  attributes.SetValue("huge", "$big$$big$");
  CCharString tooLong;
  EXPECT_TRUE(SubstituteAttributeVariables(variables, attributes, 60, &tooLong));
  EXPECT_STREQ("10", attributes.GetValue("width"));
  EXPECT_STREQ("p", attributes.GetValue("plain"));
  EXPECT_STREQ("$big$$big$", attributes.GetValue("huge"));
  EXPECT_STREQ("huge", tooLong.GetText());
}

struct WildcardCase {
  const char* text;
  const char* pattern;
  bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* os) {
  SkinTest::PrintCaseText((std::string(c.text) + " " + c.pattern).c_str(), os);
}

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, StarMatchesAnyRunAndTheWholeTextMustMatch) {
  const WildcardCase& c = GetParam();
  EXPECT_EQ(c.matches, MatchWildcard(c.text, c.pattern)) << c.text << " ~ " << c.pattern;
}

// Several rows need a star to try more than one place. For "abab" against "*ab", settling for the
// first "ab" would leave text over, so the star has to grow to cover it. "dsp.input12" fails
// against "dsp.*1" because the 2 after the last 1 stays unmatched. Two stars in a row act as one.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardTest,
    ::testing::Values(WildcardCase{"knob", "knob*", true}, WildcardCase{"knob12", "knob*", true},
                      WildcardCase{"a.b.x", "*.x", true}, WildcardCase{"ab", "a*c", false},
                      WildcardCase{"abc", "a*c", true}, WildcardCase{"", "*", true},
                      WildcardCase{"", "", true}, WildcardCase{"a", "", false}, WildcardCase{"", "a", false},
                      WildcardCase{"Knob", "knob*", false}, WildcardCase{"dsp.input1", "dsp.*1", true},
                      WildcardCase{"dsp.input12", "dsp.*1", false}, WildcardCase{"aaab", "*ab", true},
                      WildcardCase{"abab", "*ab", true}, WildcardCase{"abcbd", "a*b*d", true},
                      WildcardCase{"a*b", "a*b", true}, WildcardCase{"xyz", "x**z", true},
                      WildcardCase{"mississippi", "m*iss*pi", true},
                      WildcardCase{"mississippi", "m*iss*x", false}));

TEST(WildcardTest, NullTextsNeverMatchOrCarryStars) {
  EXPECT_FALSE(MatchWildcard(nullptr, "*"));
  EXPECT_FALSE(MatchWildcard("a", nullptr));
  EXPECT_FALSE(HasWildcard(nullptr));
  EXPECT_FALSE(HasWildcard("knob"));
  EXPECT_TRUE(HasWildcard("knob*"));
}

TEST(NumberReadersTest, ReadLeadingNumbersInTheClassicLocale) {
  // A host locale with ',' as decimal point must not change what skins mean.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because the next setlocale call may overwrite the string that the returned pointer
  // refers to.
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

  double d = 0;
  // The result is the number of characters read, 4 for "2.75", and 0 means that no number was
  // found. Leading blanks count too, so " -1" gives 3.
  EXPECT_EQ(4, ParseDoublePrefix("2.75px", d));
  EXPECT_DOUBLE_EQ(2.75, d);
  EXPECT_EQ(0, ParseDoublePrefix("px", d));
  EXPECT_EQ(0, ParseDoublePrefix(nullptr, d));
  EXPECT_EQ(3, ParseDoublePrefix(" -1", d));
  EXPECT_DOUBLE_EQ(-1.0, d);
  int i = 0;
  EXPECT_EQ(2, ParseIntPrefix("12px", i));
  EXPECT_EQ(12, i);
  EXPECT_EQ(0, ParseIntPrefix(nullptr, i));
  EXPECT_FLOAT_EQ(0.5f, ParseFloatOrDefault("0.5", 3.0f));
  EXPECT_FLOAT_EQ(3.0f, ParseFloatOrDefault("abc", 3.0f));
  EXPECT_FLOAT_EQ(3.0f, ParseFloatOrDefault(nullptr, 3.0f));

  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberReadersTest, ReadIntAttributeFallsBackToTheDefault) {
  CNamedAttributes attributes;
  attributes.SetValue("none", "px");
  attributes.SetValue("real", "7.9");
  attributes.SetValue("unit", "12px");
  attributes.SetValue("empty", "");
  EXPECT_EQ(5, ReadIntAttribute(attributes, "none", 5));
  // The fraction is cut off, not rounded: 7.9 reads as 7.
  EXPECT_EQ(7, ReadIntAttribute(attributes, "real", 5));
  EXPECT_EQ(12, ReadIntAttribute(attributes, "unit", 5));
  EXPECT_EQ(5, ReadIntAttribute(attributes, "empty", 5));
  EXPECT_EQ(5, ReadIntAttribute(attributes, "missing", 5));
}

TEST(TextReadersTest, FindIndexesAsTheirCallersExpect) {
  EXPECT_EQ(3, FindLastPercentSign("1%2%"));
  EXPECT_EQ(-1, FindLastPercentSign("12"));
  EXPECT_EQ(-1, FindLastPercentSign(nullptr));
  // A minus sign counts as the start of a number, hence index 2. Without any number the result is
  // the text length, 3 for "abc", and not -1 as in the other finders.
  EXPECT_EQ(2, FindNumberStart("ab-3"));
  EXPECT_EQ(3, FindNumberStart("abc"));
  EXPECT_EQ(-1, FindNumberStart(""));
  EXPECT_EQ(1, FindCharIndex("a;b", ';'));
  // Searching for the terminator finds it at the index equal to the length.
  EXPECT_EQ(3, FindCharIndex("a;b", '\0'));
  EXPECT_EQ(-1, FindCharIndex("ab", ';'));
}

TEST(TextReadersTest, AttributeEqualsIsExactAndNeedsThePresence) {
  CNamedAttributes attributes;
  attributes.SetValue("flag", "true");
  EXPECT_TRUE(AttributeEquals(attributes, "flag", "true"));
  EXPECT_FALSE(AttributeEquals(attributes, "flag", "True"));
  EXPECT_FALSE(AttributeEquals(attributes, "other", "true"));
}

// Text without a hash leaves the array alone, so the first byte is still 1. The hash may follow
// other text, and digits may be in either case: 80 in hex gives 128.
TEST(TextReadersTest, HexColourNeedsTheHashAndIsReadInRgbOrder) {
  unsigned char rgb[3] = {1, 2, 3};
  ParseHexColor("FF8000", rgb);
  EXPECT_EQ(1, rgb[0]);
  ParseHexColor("#FF8000", rgb);
  EXPECT_EQ(255, rgb[0]);
  EXPECT_EQ(128, rgb[1]);
  EXPECT_EQ(0, rgb[2]);
  ParseHexColor("color: #0a0B0c", rgb);
  EXPECT_EQ(10, rgb[0]);
  EXPECT_EQ(11, rgb[1]);
  EXPECT_EQ(12, rgb[2]);
}

TEST(TextReadersTest, JoinStringsSkipsNullParts) {
  const char* parts[] = {"image", nullptr, "_over", "_mask"};
  CCharString joined;
  // The count covers the null slot as well; passing 3 would lose "_mask".
  JoinStrings(parts, 4, joined);
  EXPECT_STREQ("image_over_mask", joined.GetText());
}

TEST(NamedAttributesTest, EmptyValueReadsEmptyAbsentReadsNullAndIteratorsAgree) {
  CNamedAttributes attributes;
  attributes.SetValue("empty", "");
  attributes.SetValue("null", nullptr);
  for (int i = 0; i < 20; ++i)
    attributes.SetValue(("n" + std::to_string(i)).c_str(), std::to_string(i).c_str());
  ASSERT_NE(nullptr, attributes.GetValue("empty"));
  EXPECT_STREQ("", attributes.GetValue("empty"));
  EXPECT_STREQ("", attributes.GetValue("null"));
  EXPECT_EQ(nullptr, attributes.GetValue("absent"));
  std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> names(
      attributes.CreateNamesIterator());
  std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> values(
      attributes.CreateValuesIterator());
  int count = 0;
  // Both iterators move in step. Looking up each name and comparing it with the current value
  // proves that they share one order, without fixing what that order is.
  for (names->GoToFirst(), values->GoToFirst(); !names->IsEnd(); names->Next(), values->Next(), ++count) {
    ASSERT_FALSE(values->IsEnd());
    EXPECT_STREQ(attributes.GetValue(names->GetCurrent()), values->GetCurrent());
  }
  EXPECT_TRUE(values->IsEnd());
  // The 20 numbered entries plus "empty" and "null": setting a null value still creates an entry.
  EXPECT_EQ(22, count);
}

}  // namespace
