/*
 * Runs small XML models through CModelHarness and checks how link elements tie parameters, curves
 * and strings together. Attributes are read in a pre-parse and a parse pass, and endpoints are
 * looked up only when the model is closed, so the texts can put links ahead of the objects they
 * name. Tests then write a source and read the target directly, or inspect the log and the control
 * parameters of a link. The combining functions and the text format reader are also called without
 * a model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Containers/CNamedAttributes.h"
#include "Containers/TStdIterator.h"
#include "Core/TValue.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "DataModel/Objects/CParamDataToText.h"
#include "SkinEngine/ModelElementHelpers.h"
#include "skin/Support/ModelHarness.h"

namespace {

using SkinTest::CModelHarness;
using namespace Vexa::DataModel::Objects;

std::string Shown(const IConstParamInfo& info, float value) {
  const IParamValueToText* converter = info.GetValueToText();
  if (!converter) return "<none>";
  // The converter allocates the text and this function frees it, after copying. Starting from null
  // covers a converter that sets nothing: the result is empty and delete[] does nothing.
  char* text = nullptr;
  converter->ValueToText(value, text);
  std::string shown = text ? text : "";
  delete[] text;
  return shown;
}

// Appended after the link elements. The shared range up to 10 is what the reversed results are
// computed from: 2 becomes 10 - 2 = 8.
const char kAB[] = R"(<PARAM id="a" max="10"/><PARAM id="b" max="10"/>)";

TEST(ParamLinkElementTest, TargetFollowsTheSource) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_LINK from="a" to="b"/>)") + kAB));
  h.Param("a")->SetValue(3.f);
  EXPECT_FLOAT_EQ(3.f, h.Param("b")->GetValue());
}

// An empty attribute counts as missing, and when both endpoints are missing only the second one is
// reported, as the bare PARAM_LINK shows.
TEST(LinkElementTest, MissingEndpointIsReportedInBothPassesAndNamesTheSecondFirst) {
  struct Case {
    const char* element;
    const char* message;
  } const cases[] = {
      {R"(<PARAM_LINK from="a"/>)", "PARAM_LINK: invalid link, missing to attribute."},
      {R"(<PARAM_LINK/>)", "PARAM_LINK: invalid link, missing to attribute."},
      {R"(<PARAM_LINK from="" to="b"/>)", "PARAM_LINK: invalid link, missing from attribute."},
      {R"(<PARAM_TO_STRING_LINK to="s"/>)", "PARAM_TO_STRING_LINK: invalid link, missing from attribute."},
      {R"(<PARAM_ANIMATED_LINK from="a" to=""/>)",
       "PARAM_ANIMATED_LINK: invalid link, missing to attribute."},
      {R"(<CURVE_LINK from="c"/>)", "CURVE_LINK: invalid link, missing to attribute."},
      {R"(<STRING_LINK to="s"/>)", "STRING_LINK: invalid link, missing from attribute."},
      {R"(<PARAM_MULTI_LINK from="a;b"/>)", "PARAM_MULTI_LINK: invalid link, missing to attribute."},
      {R"(<CURVE_MULTI_LINK to="c"/>)", "CURVE_MULTI_LINK: invalid link, missing from attribute."},
      {R"(<STRING_MULTI_LINK from="s"/>)", "STRING_MULTI_LINK: invalid link, missing to attribute."},
      {R"(<PARAM_CONNECTION id1="a"/>)", "PARAM_CONNECTION: invalid connection, missing id2 attribute."},
      {R"(<PARAM_CONNECTION id2="b"/>)", "PARAM_CONNECTION: invalid connection, missing id1 attribute."},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    EXPECT_FALSE(h.Parse(std::string(c.element) + kAB)) << c.element;
    // Two, because the pre-parse and the parse each read the element and complain.
    EXPECT_EQ(2, h.log.Count(c.message)) << c.element;
    EXPECT_EQ(0, h.log.KindOf(c.message));
    const int preParse = h.log.IndexOf(c.message);
    EXPECT_LT(preParse, h.log.IndexOf("Parsing the model...")) << c.element;
    // Searching on from just behind the first hit finds the second message, which must come after
    // the parse has started.
    EXPECT_GT(h.log.IndexOf(c.message, preParse + 1), h.log.IndexOf("Parsing the model...")) << c.element;
    // The endpoint that was given was not recorded as used.
    EXPECT_FALSE(h.Has("a")) << c.element;
  }
}

// An unknown id is noticed only while linking, so the parse fails late and the other link is still
// made.
TEST(LinkElementTest, UnknownEndpointFailsTheCloseWhileOtherLinksWork) {
  CModelHarness h;
  EXPECT_FALSE(
      h.Parse(std::string(R"(<PARAM_LINK from="nope" to="b"/><PARAM_LINK from="a" to="b"/>)") + kAB));
  const int linking = h.log.IndexOf("Linking objects...");
  const int unknown = h.log.IndexOf("nope: Unknown identifier (object does not exist).");
  // Makes sure that the linking message was found at all; otherwise the order checks below would
  // compare against a negative index.
  ASSERT_GE(linking, 0);
  EXPECT_GT(unknown, linking);
  EXPECT_EQ(0, h.log.KindOf("nope: Unknown identifier (object does not exist)."));
  EXPECT_GT(h.log.IndexOf("Fatal error: model parsing failed"), unknown);
  h.Param("a")->SetValue(4.f);
  EXPECT_FLOAT_EQ(4.f, h.Param("b")->GetValue());
}

// The curve exists but cannot act as a parameter, so the lookup reports a wrong type. The target
// keeps its default of 1 and takes nothing from the curve's 5.
TEST(LinkElementTest, EndpointOfAnotherKindIsAWrongTypeAndConnectsNothing) {
  CModelHarness h;
  EXPECT_FALSE(h.Parse(R"(<PARAM_LINK from="c" to="b"/><CURVE id="c" y_default="5" y_max="9"/>)"
                       R"(<PARAM id="b" max="10" default="1"/>)"));
  EXPECT_EQ(1, h.log.Count("c: Unknown read only parameter identifier (wrong object type)."));
  EXPECT_FLOAT_EQ(1.f, h.Param("b")->GetValue());
}

TEST(LinkElementTest, EndpointDeclaredAfterTheLinkIsFound) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<STRING_LINK from="s" to="t"/><STRING id="s" default="late"/><STRING id="t"/>)"));
  // Nothing is written after the parse, so the source's default must have been copied when the
  // link was connected.
  EXPECT_STREQ("late", h.String("t")->GetValue());
}

// The second link uses "L.reverse" as its source, and that use is what makes the control exist.
// The enabled and mode controls of the same link are used by nothing and so are not created.
TEST(ParamLinkElementTest, ReverseControlIsMadeOnlyWhenUsed) {
  CModelHarness h;
  ASSERT_TRUE(
      h.Parse(std::string(R"(<PARAM_LINK id="L" from="a" to="b"/><PARAM_LINK from="L.reverse" to="r"/>)") +
              kAB + R"(<PARAM id="r" max="1"/>)"));
  ICaptureParam* reverse = h.Param("L.reverse");
  ASSERT_NE(nullptr, reverse);
  EXPECT_FALSE(h.Has("L.enabled"));
  EXPECT_FALSE(h.Has("L.mode"));
  EXPECT_EQ(kParamTypeBoolean, reverse->GetInfo().GetType());
  EXPECT_FLOAT_EQ(0.f, reverse->GetInfo().GetMin());
  EXPECT_FLOAT_EQ(1.f, reverse->GetInfo().GetMax());
  EXPECT_EQ("normal", Shown(reverse->GetInfo(), 0.f));
  EXPECT_EQ("reverse", Shown(reverse->GetInfo(), 1.f));
  EXPECT_STREQ("L.reverse", reverse->GetInfo().GetName());
  h.Param("a")->SetValue(2.f);
  EXPECT_FLOAT_EQ(2.f, h.Param("b")->GetValue());
  // Any value other than 0 is true.
  reverse->SetValue(0.5f);
  EXPECT_FLOAT_EQ(1.f, h.Param("r")->GetValue());
  // The last value of "a" is mapped again as soon as the control changes, without a new write to
  // "a": 10 - 2 = 8.
  EXPECT_FLOAT_EQ(8.f, h.Param("b")->GetValue());
}

// Keywords are case-sensitive, and an unrecognised one leaves the default: "False" keeps the link
// enabled at 1, "TRUE" keeps reverse at 0 and "Diff" keeps mode at 0.
TEST(LinkElementTest, ControlsFollowTheAttributesAndKeywordsAreExact) {
  struct Case {
    const char* attributes;
    const char* control;
    float value;
  } const cases[] = {
      {R"(enabled="false")", "enabled", 0},
      {R"(enabled="False")", "enabled", 1},
      {"", "enabled", 1},
      {R"(reverse="true")", "reverse", 1},
      {R"(reverse="TRUE")", "reverse", 0},
      {R"(mode="diff")", "mode", 1},
      {R"(mode="Diff")", "mode", 0},
      {"", "mode", 0},
  };
  for (const Case& c : cases) {
    for (const char* element : {"PARAM_LINK", "PARAM_CONNECTION"}) {
      CModelHarness h;
      // Connections name their endpoints id1 and id2 where links use from and to; the control
      // attributes are shared.
      const bool connection = std::string(element) == "PARAM_CONNECTION";
      const std::string link = std::string("<") + element + R"( id="L" )" +
                               (connection ? R"(id1="a" id2="b" )" : R"(from="a" to="b" )") + c.attributes +
                               "/>";
      const std::string control = std::string("L.") + c.control;
      // Listing the control in EXPOSED_OBJECTS counts as a use, without which it would not be
      // created.
      ASSERT_TRUE(h.Parse(link + kAB + R"(<EXPOSED_OBJECTS object_ids=")" + control + R"("/>)")) << link;
      ICaptureParam* param = h.Param(control.c_str());
      ASSERT_NE(nullptr, param) << link;
      EXPECT_FLOAT_EQ(c.value, param->GetValue()) << link;
      // The attribute sets the control's default as well as its current value.
      EXPECT_FLOAT_EQ(c.value, param->GetInfo().GetDefaultValue()) << link;
    }
  }
}

// With no id the names would begin with a dot. Referring to such names neither creates controls
// nor makes the parse fail.
TEST(LinkElementTest, LinkWithoutIdHasNoControlsWhateverIsReferenced) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_LINK from="a" to="b"/>)") + kAB +
                      R"(<EXPOSED_OBJECTS object_ids=".enabled;.reverse;.mode"/>)"));
  EXPECT_FALSE(h.Has(".enabled"));
  EXPECT_FALSE(h.Has(".reverse"));
  EXPECT_FALSE(h.Has(".mode"));
}

// Both links would register "L.enabled". Only that control is referenced, so the clash is reported
// once, and it fails the parse.
TEST(LinkElementTest, SecondControlOfTheSameIdIsRefused) {
  CModelHarness h;
  EXPECT_FALSE(
      h.Parse(std::string(R"(<PARAM_LINK id="L" from="a" to="b"/><PARAM_LINK id="L" from="b" to="a"/>)") +
              kAB + R"(<EXPOSED_OBJECTS object_ids="L.enabled"/>)"));
  EXPECT_EQ(1, h.log.Count("'L.enabled' : this object identifier already exists, use another identifier."));
}

// Normalized mapping works on the position within the range: 5 of 10 is 0.5, squared 0.25, and
// scaled back 2.5. Without it a formula gets the raw value, so 3 gives 9. When the formula cannot
// be built the parse fails, yet the link still copies 3 as 3.
TEST(ParamLinkElementTest, MappingFromTheAttributes) {
  struct Case {
    const char* attributes;
    float a;
    float b;
    bool result;
  } const cases[] = {
      {R"(normalized="true" response_curve="square")", 5.f, 2.5f, true},
      {R"(normalized="true")", 5.f, 5.f, true},
      {R"(formula="v*v" variable="v")", 3.f, 9.f, true},
      {R"(formula="v*v" variable="v" response_curve="square" normalized="true")", 5.f, 2.5f, true},
      // Without "variable" only formulas without a variable build.
      {R"(formula="v*v")", 3.f, 3.f, false},
      {R"(formula="2")", 3.f, 2.f, true},
      {R"(formula="x*")", 3.f, 3.f, false},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    EXPECT_EQ(c.result, h.Parse(std::string(R"(<PARAM_LINK from="a" to="b" )") + c.attributes + "/>" + kAB))
        << c.attributes;
    // The message names the element, its line and the formula.
    const std::string attributes(c.attributes);
    // The 9 is the length of the searched text, so start is the first character of the formula.
    // Rows without a formula cut out some other piece of the attributes, which does not matter
    // because they expect the message zero times.
    const size_t start = attributes.find("formula=\"") + 9;
    const std::string formula = attributes.substr(start, attributes.find('"', start) - start);
    EXPECT_EQ(
        c.result ? 0 : 1,
        h.log.Count("Cannot create curve for link, invalid formula. (PARAM_LINK, line 1: '" + formula + "')"))
        << c.attributes << ::testing::PrintToString(h.log.Texts());
    h.Param("a")->SetValue(c.a);
    EXPECT_FLOAT_EQ(c.b, h.Param("b")->GetValue()) << c.attributes;
  }
}

// With "modify" the source's default of 4 is not copied when the link is made, so "b" stays at 1
// until "a" changes. The capitalised "Modify" is not recognised, and "c" gets the 4 at once.
TEST(ParamLinkElementTest, TriggerOnModificationWritesOnlyOnChange) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<PARAM_LINK from="a" to="b" trigger_condition="modify"/>)"
                      R"(<PARAM id="a" max="10" default="4"/><PARAM id="b" max="10" default="1"/>)"
                      R"(<PARAM_LINK from="a" to="c" trigger_condition="Modify"/><PARAM id="c" max="10"/>)"));
  EXPECT_FLOAT_EQ(1.f, h.Param("b")->GetValue());
  EXPECT_FLOAT_EQ(4.f, h.Param("c")->GetValue());
  h.Param("a")->SetValue(6.f);
  EXPECT_FLOAT_EQ(6.f, h.Param("b")->GetValue());
}

// The reversal applies in both directions: 3 gives 10 - 3 = 7, and 9 written to the other end
// gives 10 - 9 = 1.
TEST(ParamConnectionElementTest, BothEndsFollowEachOther) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_CONNECTION id1="a" id2="b" reverse="true"/>)") + kAB));
  h.Param("a")->SetValue(3.f);
  EXPECT_FLOAT_EQ(7.f, h.Param("b")->GetValue());
  h.Param("b")->SetValue(9.f);
  EXPECT_FLOAT_EQ(1.f, h.Param("a")->GetValue());
}

// The second parameter ends at 5, so a written 8 is clamped there. With the constraint on, the 5
// is pushed back into "a"; with it off, "a" keeps 8 and the two ends differ.
TEST(ParamConnectionElementTest, ConstraintPushesAClampedValueBackUnlessOff) {
  for (const char* constraint : {"", R"(constraint="false")"}) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_CONNECTION id1="a" id2="b" )") + constraint +
                        R"(/><PARAM id="a" max="10"/><PARAM id="b" max="5"/>)"));
    h.Param("a")->SetValue(8.f);
    EXPECT_FLOAT_EQ(5.f, h.Param("b")->GetValue()) << constraint;
    // A non-empty string means that the attribute which turns the constraint off is present.
    EXPECT_FLOAT_EQ(*constraint ? 8.f : 5.f, h.Param("a")->GetValue()) << constraint;
  }
}

using ValueIterator = CMultipleCaptureParamLink::ValueIterator;
using Values = std::vector<std::unique_ptr<Vexa::Core::TValue<float>>>;
// Lets the iterator walk a vector of owning pointers as plain constant values; the vector keeps
// the ownership.
struct SValueConverter {
  static const Vexa::Core::TIConstValue<float>* Convert(
      const std::unique_ptr<Vexa::Core::TValue<float>>& value) {
    return value.get();
  }
};

// Calls a combining function directly on the given numbers. The values are owned here and outlive
// the walk over them. An unknown keyword gives -99, which none of the expected results equals.
float Mux(const char* keyword, const std::vector<float>& numbers) {
  Values values;
  for (float number : numbers) values.emplace_back(new Vexa::Core::TValue<float>(number));
  Vexa::Containers::TStdConstIterator<Vexa::Core::TIConstValue<float>, Values, SValueConverter> walk(values);
  CMultipleCaptureParamLink::MuxFunction mux = CMultipleCaptureParamLink::FindMuxFunction(keyword);
  return mux ? mux(walk) : -99.f;
}

// Comparisons give 1 for fewer than two values, as for a single source; the
// aggregates give 0 when there is nothing to aggregate.
TEST(ParamMultiLinkElementTest, MuxFunctionsWithNoOrOneSource) {
  struct Case {
    const char* keyword;
    float none;
    float one;
  } const cases[] = {
      {"max", 0, 4}, {"min", 0, 4}, {"mean", 0, 4}, {"-max", 0, -4}, {"-min", 0, -4}, {"-mean", 0, -4},
      {"<", 1, 1},   {"<=", 1, 1},  {">", 1, 1},    {">=", 1, 1},    {"=", 1, 1},
  };
  // The empty list stands for a link without sources, the other one for a single source of 4.
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.none, Mux(c.keyword, {})) << c.keyword;
    EXPECT_FLOAT_EQ(c.one, Mux(c.keyword, {4.f})) << c.keyword;
  }
}

// The sources are 2 and 6, compared in the order listed: 2 < 6 gives 1. A missing, misspelt or
// upper-case keyword falls back to the mean, 4. The "-min" result of -2 is clamped to the target's
// minimum, 0. The target starts at 9, which no row expects, so a link that never writes is
// noticed.
TEST(ParamMultiLinkElementTest, MuxKeywordChoosesHowSourcesCombine) {
  struct Case {
    const char* attributes;
    float expected;
  } const cases[] = {
      {R"(mux_function="max")", 6},  {R"(mux_function="min")", 2},
      {R"(mux_function="mean")", 4}, {"", 4},
      {R"(mux_function="MAX")", 4},  {R"(mux_function="median")", 4},
      {R"(mux_function="-min")", 0}, {R"(mux_function="&lt;")", 1},
      {R"(mux_function="&gt;")", 0}, {R"(mux_function="=")", 0},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_MULTI_LINK from="p;q" to="t" )") + c.attributes +
                        R"(/><PARAM id="p" max="9" default="2"/><PARAM id="q" max="9" default="6"/>)"
                        R"(<PARAM id="t" min="0" max="9" default="9"/>)"))
        << c.attributes;
    h.Param("q")->SetValue(6.f);
    h.Param("p")->SetValue(2.f);
    EXPECT_FLOAT_EQ(c.expected, h.Param("t")->GetValue()) << c.attributes;
  }
}

// The parse fails for the missing target, but the element still goes on to create its controls and
// to apply the reverse attribute to them.
TEST(ParamMultiLinkElementTest, MissingEndpointStillMakesTheLinkWithItsControls) {
  CModelHarness h;
  EXPECT_FALSE(h.Parse(R"(<PARAM_MULTI_LINK id="M" from="p" reverse="true"/><PARAM id="p" exposed="true"/>)"
                       R"(<EXPOSED_OBJECTS object_ids="M.reverse"/>)"));
  ASSERT_NE(nullptr, h.Param("M.reverse"));
  EXPECT_FLOAT_EQ(1.f, h.Param("M.reverse")->GetValue());
}

// The window runs from 3 to 5. A source value of 4 is passed on, while 7 falls outside it and
// leaves the target at 4.
TEST(ParamMultiLinkElementTest, TriggerWindowGatesTheChangedSource) {
  CModelHarness h;
  ASSERT_TRUE(
      h.Parse(R"(<PARAM_MULTI_LINK from="p" to="t" trigger_min="3" trigger_max="5" mux_function="max"/>)"
              R"(<PARAM id="p" max="9"/><PARAM id="t" max="9"/>)"));
  h.Param("p")->SetValue(4.f);
  EXPECT_FLOAT_EQ(4.f, h.Param("t")->GetValue());
  h.Param("p")->SetValue(7.f);
  EXPECT_FLOAT_EQ(4.f, h.Param("t")->GetValue());
}

// The curves are combined point by point, so at x = 2 the results follow from 3 and 4: 3 - 4 = -1
// and 3 / 4 = 0.75. A missing or unknown keyword, here "max", adds them.
TEST(CurveMultiLinkElementTest, OperationKeywords) {
  struct Case {
    const char* attributes;
    float expected;  // at x = 2: f = x + 1 = 3, g = 2x = 4
  } const cases[] = {
      {R"(mux_function="+")", 7},
      {R"(mux_function="-")", -1},
      {R"(mux_function="*")", 12},
      {R"(mux_function="/")", 0.75f},
      {"", 7},
      {R"(mux_function="max")", 7},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(std::string(R"(<CURVE_MULTI_LINK from="f;g" to="out" )") + c.attributes +
                        R"(/><FORMULA_CURVE id="f" formula="x+1"/><FORMULA_CURVE id="g" formula="2*x"/>)"
                        R"(<CURVE id="out"/>)"))
        << c.attributes;
    EXPECT_FLOAT_EQ(c.expected, h.Curve("out")->GetValue().GetValue(2.f)) << c.attributes;
  }
}

// Defaults travel over the links during the parse, so the first checks need no write. Without a
// separator the texts are joined directly. A later change of one source rebuilds the whole joined
// text.
TEST(StringLinkElementTest, CurveStringAndMultiStringLinksCopy) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<STRING_MULTI_LINK from="s1;s2" to="joined" separator=" / "/>)"
                      R"(<STRING_MULTI_LINK from="s1;s2" to="plain"/><STRING_LINK from="s1" to="copy"/>)"
                      R"(<CURVE_LINK from="f" to="c"/><FORMULA_CURVE id="f" formula="x*3"/><CURVE id="c"/>)"
                      R"(<STRING id="s1" default="left"/><STRING id="s2" default="right"/>)"
                      R"(<STRING id="joined"/><STRING id="plain"/><STRING id="copy"/>)"));
  EXPECT_STREQ("left / right", h.String("joined")->GetValue());
  EXPECT_STREQ("leftright", h.String("plain")->GetValue());
  EXPECT_STREQ("left", h.String("copy")->GetValue());
  EXPECT_FLOAT_EQ(6.f, h.Curve("c")->GetValue().GetValue(2.f));
  h.String("s2")->SetValue("up");
  EXPECT_STREQ("left / up", h.String("joined")->GetValue());
}

// A leading space and width pad the text: " 6.1" gives three spaces and "3.1", six characters. A
// malformed or empty format brings a warning and the default format but does not fail the parse.
// With significant_digits the value is rounded first, 3.14159 to 3.1, and then printed with three
// decimals as "3.100".
TEST(ParamToStringLinkElementTest, TextFormatAttributesShapeTheText) {
  struct Case {
    const char* attributes;
    const char* text;
    bool warned;
  } const cases[] = {
      {R"(value_format=".2" content="{value}")", "3.14", false},
      {R"(value_format=" 6.1" content="{value}")", "   3.1", false},
      {R"(value_format="x2" content="{value}")", "3.1", true},
      {R"(value_format="" content="{value}")", "3.1", true},
      {R"(value_format=".0" content="{value} dB")", "3 dB", false},
      {R"(significant_digits="2" value_format=".3" content="{value}")", "3.100", false},
      // The default template shows the source's own text and unit.
      {R"(value_format=".4")", "3.14 ", false},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_TO_STRING_LINK from="a" to="s" )") + c.attributes +
                        R"(/><PARAM id="a" max="10" default="3.14159"/><STRING id="s"/>)"))
        << c.attributes;
    EXPECT_STREQ(c.text, h.String("s")->GetValue()) << c.attributes;
    int warnings = 0;
    // Entries of kind 1 are the warnings. Each must name the element and quote the rejected
    // format.
    for (const auto& entry : h.log.entries)
      if (entry.first == 1) {
        ++warnings;
        EXPECT_NE(std::string::npos, entry.second.find("PARAM_TO_STRING_LINK, '")) << entry.second;
        EXPECT_NE(std::string::npos, entry.second.find("' : Invalid value format. Using default."))
            << entry.second;
      }
    EXPECT_EQ(c.warned ? 1 : 0, warnings) << c.attributes;
  }
}

// Calls the reader twice on one object that starts with values of its own. Absent suffix and
// digits are reset, to false and -1, whereas an absent or invalid format leaves the one already
// set.
TEST(TextFormatReaderTest, ValueSuffixAndDigitsAreResetWhenAbsent) {
  CParamDataToText text;
  text.SetValueSuffix(true);
  text.SetSignificantDigits(4);
  text.SetFormat("%.1f");
  Vexa::Containers::CNamedAttributes attributes;
  SkinTest::CRecordingLog log;
  EXPECT_TRUE(Vexa::SkinEngine::ReadTextFormat(attributes, text, "KNOB", &log));
  EXPECT_FALSE(text.GetValueSuffix());
  EXPECT_EQ(-1, text.GetSignificantDigits());
  EXPECT_STREQ("%.1f", text.GetFormat());
  attributes.SetValue("value_format", "abc");
  attributes.SetValue("value_suffix", "true");
  attributes.SetValue("significant_digits", "3");
  EXPECT_TRUE(Vexa::SkinEngine::ReadTextFormat(attributes, text, "KNOB", &log));
  // This is the whole log, so the first call, without any attributes, wrote nothing.
  EXPECT_EQ(std::vector<std::string>{"KNOB, 'abc' : Invalid value format. Using default."}, log.Texts());
  // The rejected format does not stop the reader: the other two attributes still take effect.
  EXPECT_TRUE(text.GetValueSuffix());
  EXPECT_EQ(3, text.GetSignificantDigits());
  EXPECT_STREQ("%.1f", text.GetFormat());
}

// The attribute changes only the current period: the control reads 40 while its default remains
// 50. The link controls tested above differ, as there the attribute becomes the default too.
TEST(ParamAnimatedLinkElementTest, RefreshTimeControlKeepsThePeriodBeforeTheAttribute) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(std::string(R"(<PARAM_ANIMATED_LINK id="G" from="a" to="b" refresh_time_ms="40"/>)") +
                      kAB + R"(<EXPOSED_OBJECTS object_ids="G.refresh_time_ms;G.enabled"/>)"));
  ICaptureParam* refresh = h.Param("G.refresh_time_ms");
  ASSERT_NE(nullptr, refresh);
  EXPECT_FLOAT_EQ(40.f, refresh->GetValue());
  EXPECT_FLOAT_EQ(50.f, refresh->GetInfo().GetDefaultValue());
  EXPECT_EQ(kParamTypeInteger, refresh->GetInfo().GetType());
  EXPECT_FLOAT_EQ(1000000.f, refresh->GetInfo().GetMax());
  EXPECT_EQ(1, h.timers.GetTimerCount());
  const std::vector<std::string> periods = h.timers.TakeLog();
  ASSERT_FALSE(periods.empty());
  // Only the last entry counts, since it shows the period that the timer ended up with.
  EXPECT_EQ("add 40", periods.back());
  refresh->SetValue(12.8f);
  // The control is an integer, so 12.8 is cut to 12 and not rounded to 13, and the changed period
  // leads to a new timer entry.
  EXPECT_EQ("add 12", h.timers.TakeLog().back());
  ASSERT_NE(nullptr, h.Param("G.enabled"));
  EXPECT_EQ("enabled", Shown(h.Param("G.enabled")->GetInfo(), 1.f));
}

}  // namespace

namespace {

// Two commands for the same target and id both run: an add adds twice.
TEST(StringLinkElementTest, RepeatedSourceIdIsAddedTwice) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<STRING_MULTI_LINK from="s;s" to="t" separator=","/><STRING id="s" default="x"/>)"
                      R"(<STRING id="t"/>)"));
  // One source fills both places, so its text appears twice with a single separator between.
  EXPECT_STREQ("x,x", h.String("t")->GetValue());
}

}  // namespace
