/*
 * Feeds short pieces of model markup to the skin's model parser and checks the parameters,
 * strings, curves and surfaces that come out, together with what was logged. Each test starts from
 * a fresh CModelHarness, loads the markup, then looks objects up by id. Parse runs a pre-parse
 * first, which records the names in use, and an object that is neither exposed nor used is not
 * built. ParseWithoutPreParse skips that pass, so tests that need objects built that way call
 * Expose themselves before loading. Log entries carry a kind: errors are expected as 0 and the
 * range warning as 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/CCapture.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CCaptureParamAnimation.h"
#include "DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "DataModel/Objects/CCurveFromParamOverTime.h"
#include "skin/Support/ModelHarness.h"

namespace {

using SkinTest::CModelHarness;
using namespace Vexa::DataModel::Objects;

std::string Shown(const IConstParamInfo& info, float value) {
  const IParamValueToText* converter = info.GetValueToText();
  if (!converter) return "<none>";
  // Starting from null covers a converter that leaves the pointer alone: the result is then "" and
  // the delete[] below does nothing.
  char* text = nullptr;
  converter->ValueToText(value, text);
  std::string shown = text ? text : "";
  // The buffer belongs to the caller once ValueToText returns. It is freed as an array, and not
  // before its characters have been copied into shown.
  delete[] text;
  return shown;
}

// --- PARAM ------------------------------------------------------------------

TEST(ParamElementTest, DescriptionAttributesSetTheRangeAndValue) {
  // The rows pin the fallbacks. Type names are case-sensitive, so "Boolean" ends up as float, as
  // does a missing type. A number that cannot be read counts as 0, as with min="x" and
  // default="one". An integer parameter does not round: a default of 2.5 stays 2.5 in both the
  // info and the value.
  struct Case {
    const char* attributes;
    // defaultValue is what the info reports, unclamped; value is the same number moved into
    // min..max. With min -3, max 3 and default 7, the info still says 7 while the parameter starts
    // at 3.
    float min, max, defaultValue, value;
    int type;
  } const cases[] = {
      {R"(type="boolean")", 0, 1, 0, 0, kParamTypeBoolean},
      {R"(type="boolean" max="5")", 0, 5, 0, 0, kParamTypeBoolean},
      {R"(type="integer" max="9" default="2.5")", 0, 9, 2.5f, 2.5f, kParamTypeInteger},
      {R"(min="-3" max="3" default="7")", -3, 3, 7, 3, kParamTypeFloat},
      {R"(type="float" min="x" max="4" default="one")", 0, 4, 0, 0, kParamTypeFloat},
      {R"(type="Boolean" max="2")", 0, 2, 0, 0, kParamTypeFloat},
      // A range without 0 moves the initial 0 (and a default 0) into it.
      {R"(min="1" max="5")", 1, 5, 0, 1, kParamTypeFloat},
      {R"(min="-5" max="-1")", -5, -1, 0, -1, kParamTypeFloat},
      {R"(min="-60" max="-6" default="0")", -60, -6, 0, -6, kParamTypeFloat},
      {R"(type="integer" min="2" max="4" default="-0")", 2, 4, 0, 2, kParamTypeInteger},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    // exposed="true" gets the parameter built although nothing else in the markup refers to it.
    ASSERT_TRUE(h.Parse(std::string(R"(<PARAM id="p" exposed="true" )") + c.attributes + "/>"))
        << c.attributes;
    ICaptureParam* p = h.Param("p");
    ASSERT_NE(nullptr, p) << c.attributes;
    const IConstParamInfo& info = p->GetInfo();
    EXPECT_EQ(c.type, info.GetType()) << c.attributes;
    EXPECT_FLOAT_EQ(c.min, info.GetMin()) << c.attributes;
    EXPECT_FLOAT_EQ(c.max, info.GetMax()) << c.attributes;
    EXPECT_FLOAT_EQ(c.defaultValue, info.GetDefaultValue()) << c.attributes;
    EXPECT_FLOAT_EQ(c.value, p->GetValue()) << c.attributes;
  }
}

TEST(ParamElementTest, UnitNameAndComment) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<PARAM id="p" exposed="true" unit="dB" name="Gain" comment="Output level"/>)"));
  const IConstParamInfo& info = h.Param("p")->GetInfo();
  EXPECT_STREQ("dB", info.GetUnit());
  EXPECT_STREQ("Gain", info.GetName());
  EXPECT_STREQ("Output level", info.GetComment());
}

// An enumeration derives its maximum from the number of texts and presents itself as an integer
// parameter. The list stays reachable as a string object whose id is the parameter's id plus
// ".enum_values".
TEST(ParamElementTest, EnumerationSetsTheMaximumTheTextsAndItsBuilderString) {
  CModelHarness h;
  ASSERT_TRUE(
      h.Parse(R"(<PARAM id="e" exposed="true" type="enumeration" min="1" enum_values="lo;mid;hi"/>)"));
  ICaptureParam* e = h.Param("e");
  ASSERT_NE(nullptr, e);
  // No max is given, so it comes from the list: min + count - 1 = 1 + 3 - 1 = 3.
  EXPECT_FLOAT_EQ(3.f, e->GetInfo().GetMax());
  EXPECT_EQ(kParamTypeInteger, e->GetInfo().GetType());
  EXPECT_FLOAT_EQ(1.f, e->GetValue()) << "the first value, not 0 outside the list";
  EXPECT_EQ("lo", Shown(e->GetInfo(), e->GetValue()));
  // Texts are indexed from the minimum, not from zero: value 1 is the first entry, value 3 the
  // last.
  EXPECT_EQ("lo", Shown(e->GetInfo(), 1.f));
  EXPECT_EQ("mid", Shown(e->GetInfo(), 2.f));
  EXPECT_EQ("hi", Shown(e->GetInfo(), 3.f));
  ICaptureString* values = h.String("e.enum_values");
  ASSERT_NE(nullptr, values);
  EXPECT_STREQ("lo;mid;hi", values->GetValue());
  EXPECT_STREQ("Enum Values", values->GetInfo().GetName());
  // Writing the builder string renames the values.
  values->SetValue("off;on;auto");
  // The converter follows the new list without a reload. Value 2 is the second entry, which was
  // "mid" and is now "on".
  EXPECT_EQ("on", Shown(e->GetInfo(), 2.f));
  // The markup states no max, so there is no range for the list to disagree with and the warning
  // must be absent.
  EXPECT_EQ(-1,
            h.log.IndexOf(
                "the number of values in the enumeration list is different from specified min/max range"));
}

// For type="enumeration" the list decides: a stated max of 10 with three texts from 1 is replaced
// by 3, with a warning. For the integer row and the row without a type, enum_values has no effect:
// max stays 10, nothing is logged and no builder string appears.
TEST(ParamElementTest, EnumerationCountDifferingFromTheRangeWarnsAndWins) {
  const std::string warning =
      "the number of values in the enumeration list is different from specified min/max range";
  struct Case {
    const char* attributes;
    float max;
    bool warned;
  } const cases[] = {
      {R"(type="enumeration" min="1" max="10" enum_values="lo;mid;hi")", 3, true},
      {R"(type="enumeration" min="1" max="3" enum_values="lo;mid;hi")", 3, false},
      {R"(type="integer" max="10" enum_values="lo;mid;hi")", 10, false},
      {R"(max="10" enum_values="lo;mid;hi")", 10, false},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(std::string(R"(<PARAM id="e" exposed="true" )") + c.attributes + "/>"))
        << c.attributes;
    EXPECT_FLOAT_EQ(c.max, h.Param("e")->GetInfo().GetMax()) << c.attributes;
    EXPECT_EQ(c.warned ? 1 : 0, h.log.Count(warning)) << c.attributes;
    if (c.warned) {
      // Kind 1 marks this as milder than the kind 0 errors checked elsewhere; the load still
      // succeeds.
      EXPECT_EQ(1, h.log.KindOf(warning));
    }
    // The builder string is expected exactly for the enumeration rows. Searching for the word
    // works because the attribute name enum_values does not contain "enumeration".
    EXPECT_EQ(c.warned || std::string(c.attributes).find("enumeration") != std::string::npos,
              h.Has("e.enum_values"))
        << c.attributes;
  }
}

// An absent id and an empty one are treated alike: the load fails with a single error.
TEST(ParamElementTest, MissingIdIsAnErrorAndCreatesNothing) {
  for (const char* element : {R"(<PARAM min="0"/>)", R"(<PARAM id="" exposed="true"/>)"}) {
    CModelHarness h;
    // With the pre-parse skipped nothing has been recorded as used, so the wildcard exposes all
    // ids. The failure then comes from the missing id and not from an element being passed over.
    h.model.GetExposure()->Expose("*");
    EXPECT_FALSE(h.ParseWithoutPreParse(element)) << element;
    EXPECT_EQ(1, h.log.Count("Cannot create parameter, id field is empty.")) << element;
    EXPECT_EQ(0, h.log.KindOf("Cannot create parameter, id field is empty."));
  }
}

// Loads the same element twice, so the first copy is added and the second is refused as a
// duplicate. What differs is whether the refusal fails the load and whether the second copy's
// persistent flag is still processed, which shows up as the "already persistent" warning.
TEST(ObjectElementTest, RefusedAddDiffersBetweenTheElements) {
  const std::string warning = "x: cannot make object persistent (already persistent or unknown object).";
  const std::string duplicate = "'x' : this object identifier already exists, use another identifier.";
  struct Case {
    const char* element;
    bool result;
    bool warned;
  } const cases[] = {
      // PARAM fails and records no persistence flag.
      {R"(<PARAM id="x" persistent="true"/>)", false, false},
      // CURVE fails but records its flag: the storing step then warns.
      {R"(<CURVE id="x" persistent="true"/>)", false, true},
      // STRING ignores the refusal, and so does its flag.
      {R"(<STRING id="x" persistent="true"/>)", true, true},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    const std::string twice = std::string(c.element) + c.element;
    EXPECT_EQ(c.result, h.Parse(twice)) << c.element;
    EXPECT_EQ(1, h.log.Count(duplicate)) << c.element;
    EXPECT_EQ(c.warned ? 1 : 0, h.log.Count(warning)) << c.element;
    // Whatever happens to the second copy, the first one stays registered as persistent.
    EXPECT_NE(nullptr, h.model.GetPersistentObjects()->Find("x")) << c.element;
  }
}

// --- STRING and CURVE -------------------------------------------------------

TEST(StringElementTest, DefaultNameAndComment) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<STRING id="s" exposed="true" default="hello" name="Title" comment="c"/>)"
                      R"(<STRING id="empty" exposed="true"/><STRING id="unused" default="x"/>)"));
  ASSERT_NE(nullptr, h.String("s"));
  EXPECT_STREQ("hello", h.String("s")->GetValue());
  EXPECT_STREQ("hello", h.String("s")->GetInfo().GetDefaultValue());
  EXPECT_STREQ("Title", h.String("s")->GetInfo().GetName());
  EXPECT_STREQ("c", h.String("s")->GetInfo().GetComment());
  ASSERT_NE(nullptr, h.String("empty"));
  // Without a default the value is an empty string, not null; EXPECT_STREQ tells the two apart.
  EXPECT_STREQ("", h.String("empty")->GetValue());
  // This element is neither exposed nor named by another one, so its default alone does not get it
  // built.
  EXPECT_FALSE(h.Has("unused"));
}

// Each axis takes the same description attributes as a PARAM, prefixed with x_ or y_. The curve
// itself starts out flat at the y default.
TEST(CurveElementTest, AxesReadTheirPrefixesAndTheValueIsTheYDefault) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<CURVE id="c" exposed="true" x_min="20" x_max="20000" x_unit="Hz" y_max="8")"
                      R"( y_default="4" y_name="Level" x_type="enumeration" x_enum_values="a;b"/>)"
                      R"(<CURVE id="plain" exposed="true"/>)"));
  ICaptureCurve* c = h.Curve("c");
  ASSERT_NE(nullptr, c);
  EXPECT_FLOAT_EQ(20.f, c->GetInfo().GetXInfo().GetMin());
  // The enumeration of the x axis moved its maximum to min + 1.
  EXPECT_FLOAT_EQ(21.f, c->GetInfo().GetXInfo().GetMax());
  EXPECT_STREQ("Hz", c->GetInfo().GetXInfo().GetUnit());
  EXPECT_FLOAT_EQ(8.f, c->GetInfo().GetYInfo().GetMax());
  EXPECT_STREQ("Level", c->GetInfo().GetYInfo().GetName());
  // The flat curve answers 4 at 0 and at 1000, although both lie outside the x range of 20 to 21.
  EXPECT_FLOAT_EQ(4.f, c->GetValue().GetValue(0.f));
  EXPECT_FLOAT_EQ(4.f, c->GetValue().GetValue(1000.f));
  // The id is put together from the curve id "c", the axis prefix "x_" and ".enum_values", with no
  // separator between the first two.
  EXPECT_TRUE(h.Has("cx_.enum_values"));
  ASSERT_NE(nullptr, h.Curve("plain"));
  // Without y_default the flat value is 0.
  EXPECT_FLOAT_EQ(0.f, h.Curve("plain")->GetValue().GetValue(3.f));
}

// --- Formula objects --------------------------------------------------------

class CEventCounter {
 public:
  // Subscribes to the capture start, capture end and value change events of one parameter. The
  // events are given the addresses of the member commands, so the counter has to stay in place for
  // as long as the parameter can fire.
  explicit CEventCounter(const IConstCaptureParam& object)
      : m_captures(this, &CEventCounter::OnCapture),
        m_releases(this, &CEventCounter::OnRelease),
        m_values(this, &CEventCounter::OnValue) {
    object.GetCaptureStartedEvent().AppendListener(&m_captures);
    object.GetCaptureEndedEvent().AppendListener(&m_releases);
    object.GetValueChangedEvent().AppendListener(&m_values);
  }
  int captures = 0, releases = 0, values = 0;

 private:
  void OnCapture() { ++captures; }
  void OnRelease() { ++releases; }
  void OnValue() { ++values; }
  Vexa::Core::TCommand<CEventCounter> m_captures, m_releases, m_values;
};

// The sum is captured when the first of its inputs is captured and released when the last one lets
// go, so overlapping gestures on a and b look like one. The formula also stands before the
// parameters it names, which shows that names may refer forward.
TEST(FormulaElementTest, FormulaParamFollowsItsNamedParamsAsOneGesture) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<FORMULA_PARAM id="sum" formula="a+b" exposed="true" max="100"/>)"
                      R"(<PARAM id="a" max="10" default="1"/><PARAM id="b" max="10" default="2"/>)"));
  IConstCaptureParam* sum = h.ConstParam("sum");
  ASSERT_NE(nullptr, sum);
  // A formula result cannot be written, so the object is found through the const lookup and not
  // through the writable one.
  EXPECT_EQ(nullptr, h.Param("sum"));
  EXPECT_FLOAT_EQ(3.f, sum->GetValue());
  EXPECT_FLOAT_EQ(100.f, sum->GetInfo().GetMax());
  CEventCounter events(*sum);
  auto* a = dynamic_cast<Vexa::Core::ICapture*>(h.Param("a"));
  auto* b = dynamic_cast<Vexa::Core::ICapture*>(h.Param("b"));
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, b);
  a->StartCapture();
  h.Param("a")->SetValue(4.f);
  b->StartCapture();
  h.Param("b")->SetValue(5.f);
  // Here b is still captured, so the sum must not be released yet. Its one release comes with b's
  // StopCapture.
  a->StopCapture();
  h.Param("b")->SetValue(6.f);
  b->StopCapture();
  // The sum moves from 3 to 6, 9 and 10 as a becomes 4 and b becomes 5 and then 6. That makes
  // three value events, one for each SetValue.
  EXPECT_FLOAT_EQ(10.f, sum->GetValue());
  EXPECT_EQ(1, events.captures);
  EXPECT_EQ(1, events.releases);
  EXPECT_EQ(3, events.values);
}

// Inside a formula a plain name binds to a parameter, and a name with an argument list binds to a
// curve, here bend(t) and shape(x). Bindings are live, so a change to k shows in the curve without
// a reload.
TEST(FormulaElementTest, CurveAndSurfaceBindConstantsCurvesAndSurfaces) {
  CModelHarness h;
  // The m delimiter is needed because bend(t)" and shape(x)" contain the )" sequence that would
  // end a plain raw string.
  ASSERT_TRUE(
      h.Parse(R"m(<FORMULA_CURVE id="shape" formula="k*t + bend(t)" variable="t" exposed="true"/>)m"
              R"m(<FORMULA_CURVE id="bend" formula="x*x"/><PARAM id="k" max="10" default="3"/>)m"
              R"m(<FORMULA_SURFACE id="plane" formula="x + y*k + shape(x)" exposed="true" z_max="9"/>)m"
              R"m(<PARAM id="t" default="1" max="1"/>)m"));
  IConstCaptureCurve* shape = h.ConstCurve("shape");
  ASSERT_NE(nullptr, shape);
  // With k = 3, the curve at 2 is 3*2 + bend(2) = 6 + 4 = 10.
  EXPECT_FLOAT_EQ(2.f * 3.f + 4.f, shape->GetValue().GetValue(2.f));
  // The pre-parse built the curve with "x", so "t" counted as used.
  EXPECT_TRUE(h.Has("t"));
  IConstCaptureSurface* plane = h.ConstSurface("plane");
  ASSERT_NE(nullptr, plane);
  EXPECT_FLOAT_EQ(9.f, plane->GetInfo().GetZInfo().GetMax());
  // At x = 1, y = 2 this is 1 + 2*3 + shape(1) = 1 + 6 + 4 = 11. That lies above the z_max of 9,
  // so the surface value is not clamped to its axis range.
  EXPECT_FLOAT_EQ(1.f + 2.f * 3.f + (3.f + 1.f), plane->GetValue().GetValue(1.f, 2.f));
  h.Param("k")->SetValue(1.f);
  EXPECT_FLOAT_EQ(2.f + 4.f, shape->GetValue().GetValue(2.f));
}

// A formula is checked even if the object is not needed: no id is exposed here, yet the error
// appears and the load fails. The message names the element, its id, the line and the formula
// text; without an id, the complaint is about the id instead.
TEST(FormulaElementTest, InvalidFormulaIsReportedEvenWhenUnused) {
  struct Case {
    const char* element;
    const char* message;
  } const cases[] = {
      {R"(<FORMULA_PARAM id="f" formula="1+"/>)",
       "Cannot create param, invalid formula. (FORMULA_PARAM 'f', line 1: '1+')"},
      {R"(<FORMULA_CURVE id="f" formula="x*"/>)",
       "Cannot create curve, invalid formula. (FORMULA_CURVE 'f', line 1: 'x*')"},
      {R"(<FORMULA_SURFACE id="f" formula="(x"/>)",
       "Cannot create surface, invalid formula. (FORMULA_SURFACE 'f', line 1: '(x')"},
      {R"(<FORMULA_PARAM formula="1"/>)", "Cannot create param, id field is empty."},
      {R"(<FORMULA_CURVE id="" formula="x"/>)", "Cannot create curve, id field is empty."},
      {R"(<FORMULA_SURFACE formula="x"/>)", "Cannot create surface, id field is empty."},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    EXPECT_FALSE(h.ParseWithoutPreParse(c.element)) << c.element;
    EXPECT_EQ(1, h.log.Count(c.message)) << c.element;
    EXPECT_FALSE(h.Has("f"));
  }
}

// With the pre-parse in play, the bad formula is caught there under a shorter message, and the
// load stops before anything is built. That is why even the valid, exposed parameter a is absent.
TEST(FormulaElementTest, InvalidFormulaFailsThePreParse) {
  CModelHarness h;
  EXPECT_FALSE(h.Parse(R"(<PARAM id="a" exposed="true"/><FORMULA_PARAM id="f" formula="a+"/>)"));
  EXPECT_EQ(1, h.log.Count("Invalid formula. (FORMULA_PARAM 'f', line 1: 'a+')"));
  EXPECT_EQ(1, h.log.Count("Fatal error: model parsing failed"));
  EXPECT_FALSE(h.Has("a"));
}

// Unlike a formula that cannot be read, an unknown name does not prevent the object from being
// built. The load returns false, but f exists and ghost counts as 0, giving 0 + 2 = 2.
TEST(FormulaElementTest, MissingNamedObjectKeepsTheFormulaDefaultAndFailsTheClose) {
  CModelHarness h;
  EXPECT_FALSE(h.Parse(R"(<FORMULA_PARAM id="f" formula="ghost + 2" exposed="true"/>)"));
  EXPECT_EQ(1, h.log.Count("ghost: Unknown identifier (object does not exist)."));
  ASSERT_NE(nullptr, h.ConstParam("f"));
  EXPECT_FLOAT_EQ(2.f, h.ConstParam("f")->GetValue());
}

TEST(FormulaElementTest, ThePreParseRecordsTheNamesOfABuildWithX) {
  // The pre-parse builds each formula once, with the element's own variable,
  // yet records what a build with "x" in its place would name: another
  // variable is a used name and "x" is not, unless it is called.
  struct Case {
    const char* element;
    // Names the exposure must contain after the pre-parse. In "x(t) + pi" with variable t, x is
    // listed because it is called like a curve and t because it is not "x"; pi is a constant and
    // names no object. FORMULA_PARAM has no variable of its own, so both x and v are names there
    // despite the attribute.
    std::vector<const char*> used;
    std::vector<const char*> unused;
  } const cases[] = {
      {R"(<FORMULA_CURVE id="c" formula="t * k + x" variable="t"/>)", {"t", "k"}, {"x"}},
      {R"(<FORMULA_CURVE id="c" formula="x(t) + pi" variable="t"/>)", {"x", "t"}, {"pi"}},
      {R"(<FORMULA_CURVE id="c" formula="x + u"/>)", {"u"}, {"x"}},
      {R"(<FORMULA_CURVE id="c" formula="x + r" variable=""/>)", {"r"}, {"x"}},
      {R"(<FORMULA_CURVE id="c" formula="pi + x + w" variable="pi"/>)", {"w"}, {"x", "pi"}},
      {R"(<FORMULA_CURVE id="c" formula="k * 2" variable="t"/>)", {"k"}, {"t", "x"}},
      {R"(<FORMULA_SURFACE id="s" formula="t + x + y + m" variable="t"/>)", {"t", "m"}, {"x", "y"}},
      {R"(<FORMULA_SURFACE id="s" formula="x + y + n" variable="y"/>)", {"n"}, {"x", "y"}},
      {R"m(<FORMULA_SURFACE id="s" formula="x + y + y(x)"/>)m", {"y"}, {"x"}},
      {R"(<FORMULA_PARAM id="p" formula="x + v" variable="v"/>)", {"x", "v"}, {}},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    // PreParseModel takes a path, so the markup goes through a file. The second pass is left out
    // on purpose: the exposure then holds just what the pre-parse recorded.
    SkinTest::CModelFile file("names", CModelHarness::Wrap(c.element));
    ASSERT_TRUE(h.factory.PreParseModel(file.Path().c_str())) << c.element;
    for (const char* name : c.used)
      EXPECT_TRUE(h.model.GetExposure()->Contains(name)) << c.element << ' ' << name;
    for (const char* name : c.unused)
      EXPECT_FALSE(h.model.GetExposure()->Contains(name)) << c.element << ' ' << name;
  }
}

// Guards against mixing up formulas that have the same text. Two parameters with equal formulas
// must both follow g, and curves or surfaces with equal text but a different variable must each
// read t in their own way.
TEST(FormulaElementTest, EqualTextsGetAFormulaEachOfTheirOwnVariable) {
  CModelHarness h;
  // The pre-parse also builds what a collection's body holds, which the parse
  // does not: the curve there must not end up as c2.
  ASSERT_TRUE(h.Parse(R"(<COLLECTION id="col" count="0">)"
                      R"(<FORMULA_CURVE id="inner" formula="t * 2" variable="t"/></COLLECTION>)"
                      R"(<PARAM id="g" max="10" default="2"/><PARAM id="t" max="10" default="5"/>)"
                      R"(<FORMULA_PARAM id="p1" formula="g * 3" exposed="true"/>)"
                      R"(<FORMULA_PARAM id="p2" formula="g * 3" exposed="true"/>)"
                      R"(<FORMULA_CURVE id="c1" formula="t * 2" variable="t" exposed="true"/>)"
                      R"(<FORMULA_CURVE id="c2" formula="t * 2" exposed="true"/>)"
                      R"(<FORMULA_SURFACE id="s1" formula="t - y" variable="t" exposed="true"/>)"
                      R"(<FORMULA_SURFACE id="s2" formula="t - y" exposed="true"/>)"));
  IConstCaptureParam* p1 = h.ConstParam("p1");
  IConstCaptureParam* p2 = h.ConstParam("p2");
  ASSERT_NE(nullptr, p1);
  ASSERT_NE(nullptr, p2);
  // Changed after loading, so both results must move from 2*3 = 6 to 4*3 = 12. A formula that had
  // lost its binding to g would stay at 6.
  h.Param("g")->SetValue(4.f);
  EXPECT_FLOAT_EQ(12.f, p1->GetValue());
  EXPECT_FLOAT_EQ(12.f, p2->GetValue());
  // The same text with another variable is another formula.
  ASSERT_NE(nullptr, h.ConstCurve("c1"));
  ASSERT_NE(nullptr, h.ConstCurve("c2"));
  // In c1, t is the curve variable: 3*2 = 6. In c2 the variable is x, so t is the parameter with
  // value 5, and the result is 5*2 = 10 at any position.
  EXPECT_FLOAT_EQ(6.f, h.ConstCurve("c1")->GetValue().GetValue(3.f));
  EXPECT_FLOAT_EQ(10.f, h.ConstCurve("c2")->GetValue().GetValue(3.f));
  ASSERT_NE(nullptr, h.ConstSurface("s1"));
  ASSERT_NE(nullptr, h.ConstSurface("s2"));
  // At (3, 2), s1 takes t from the first coordinate, 3 - 2 = 1, while s2 takes it from the
  // parameter, 5 - 2 = 3.
  EXPECT_FLOAT_EQ(1.f, h.ConstSurface("s1")->GetValue().GetValue(3.f, 2.f));
  EXPECT_FLOAT_EQ(3.f, h.ConstSurface("s2")->GetValue().GetValue(3.f, 2.f));
}

// Three broken formulas sit between four good ones. Each must be reported once, in document order,
// and the good ones after them must still be built and bound to a correctly.
TEST(FormulaElementTest, InvalidFormulasBetweenGoodOnesChangeNoneOfThem) {
  // One load parses them all in one context, in this order.
  const char* const body = R"(<PARAM id="a" max="10" default="3"/>)"
                           R"(<FORMULA_PARAM id="f1" formula="a * 2" exposed="true"/>)"
                           R"(<FORMULA_PARAM id="bad1" formula="a * (2"/>)"
                           R"(<FORMULA_CURVE id="f2" formula="x + a" exposed="true"/>)"
                           R"(<FORMULA_CURVE id="bad2" formula="x ? a"/>)"
                           R"(<FORMULA_SURFACE id="f3" formula="x * y - a" exposed="true"/>)"
                           R"(<FORMULA_PARAM id="bad3" formula="a +"/>)"
                           R"(<FORMULA_PARAM id="f4" formula="-a" exposed="true"/>)";
  CModelHarness h;
  // The load has to skip the pre-parse, which would stop at a bad formula and build nothing.
  // Exposing everything takes its place, also for a, which is not marked as exposed.
  h.model.GetExposure()->Expose("*");
  EXPECT_FALSE(h.ParseWithoutPreParse(body));
  const std::vector<std::string> errors = {
      "Cannot create param, invalid formula. (FORMULA_PARAM 'bad1', line 1: 'a * (2')",
      "Cannot create curve, invalid formula. (FORMULA_CURVE 'bad2', line 1: 'x ? a')",
      "Cannot create param, invalid formula. (FORMULA_PARAM 'bad3', line 1: 'a +')"};
  std::vector<std::string> logged;
  // Collects the errors (kind 0) and compares the whole list, so an extra, missing or reordered
  // error fails the test.
  for (const auto& entry : h.log.entries)
    if (entry.first == 0) logged.push_back(entry.second);
  EXPECT_EQ(errors, logged);
  ASSERT_NE(nullptr, h.ConstParam("f1"));
  ASSERT_NE(nullptr, h.ConstCurve("f2"));
  ASSERT_NE(nullptr, h.ConstSurface("f3"));
  ASSERT_NE(nullptr, h.ConstParam("f4"));
  // With a = 3: f1 = 3*2 = 6, f2 at 1 = 1 + 3 = 4, f3 at (2, 3) = 2*3 - 3 = 3, and f4 = -3.
  EXPECT_FLOAT_EQ(6.f, h.ConstParam("f1")->GetValue());
  EXPECT_FLOAT_EQ(4.f, h.ConstCurve("f2")->GetValue().GetValue(1.f));
  EXPECT_FLOAT_EQ(3.f, h.ConstSurface("f3")->GetValue().GetValue(2.f, 3.f));
  EXPECT_FLOAT_EQ(-3.f, h.ConstParam("f4")->GetValue());
}

// --- Value and time objects -------------------------------------------------

TEST(ValueObjectElementTest, CurveValueParamReadsTheCurveAtTheParameter) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(R"(<CURVE_VALUE_PARAM id="v" curve_id="c" x_param_id="x" exposed="true"/>)"
                      R"(<FORMULA_CURVE id="c" formula="x*10"/><PARAM id="x" max="1" default="0.5"/>)"));
  ASSERT_NE(nullptr, h.ConstParam("v"));
  EXPECT_EQ(nullptr, h.Param("v"));
  // The curve x*10 read at the parameter's 0.5 gives 5. Moving the parameter to 0.25 below gives
  // 2.5, so the result follows x after loading.
  EXPECT_FLOAT_EQ(5.f, h.ConstParam("v")->GetValue());
  h.Param("x")->SetValue(0.25f);
  EXPECT_FLOAT_EQ(2.5f, h.ConstParam("v")->GetValue());
}

// A missing x_param_id is an error and fails the load, yet the object is still created and reads
// the curve at position 0: 0 + 7 = 7.
TEST(ValueObjectElementTest, CurveValueParamWithoutXKeepsThePlaceholderPosition) {
  CModelHarness h;
  EXPECT_FALSE(h.Parse(
      R"(<CURVE_VALUE_PARAM id="v" curve_id="c" exposed="true"/><FORMULA_CURVE id="c" formula="x+7"/>)"));
  EXPECT_EQ(1, h.log.Count("Cannot create curve, an id field is missing."));
  ASSERT_NE(nullptr, h.ConstParam("v"));
  EXPECT_FLOAT_EQ(7.f, h.ConstParam("v")->GetValue());
}

// One complete element gives 2*3 = 6; the rows after it each leave out one id. A missing reference
// and a missing id of the element itself have different messages, and the last row checks the
// latter for the curve variant.
TEST(ValueObjectElementTest, SurfaceValueParamNeedsAllThreeIds) {
  CModelHarness h;
  ASSERT_TRUE(
      h.Parse(R"(<SURFACE_VALUE_PARAM id="v" surface_id="s" x_param_id="x" y_param_id="y" exposed="true"/>)"
              R"(<FORMULA_SURFACE id="s" formula="x*y"/><PARAM id="x" max="9" default="2"/>)"
              R"(<PARAM id="y" max="9" default="3"/>)"));
  EXPECT_FLOAT_EQ(6.f, h.ConstParam("v")->GetValue());

  struct Case {
    const char* element;
    const char* message;
  } const cases[] = {
      {R"(<SURFACE_VALUE_PARAM id="v" surface_id="s" x_param_id="x"/>)",
       "Cannot create surface, an id field is missing."},
      {R"(<SURFACE_VALUE_PARAM id="v" x_param_id="x" y_param_id="y"/>)",
       "Cannot create surface, an id field is missing."},
      {R"(<SURFACE_VALUE_PARAM surface_id="s" x_param_id="x" y_param_id="y"/>)",
       "Cannot create surface, id field is empty."},
      {R"(<CURVE_VALUE_PARAM x_param_id="x" curve_id="c"/>)", "Cannot create curve, id field is empty."},
  };
  for (const Case& c : cases) {
    CModelHarness bad;
    // Exposes v by hand because there is no pre-parse. The objects these rows refer to are not
    // defined at all; the expected messages concern just the missing attributes.
    bad.model.GetExposure()->Expose("v");
    EXPECT_FALSE(bad.ParseWithoutPreParse(c.element)) << c.element;
    EXPECT_EQ(1, bad.log.Count(c.message)) << c.element;
  }
}

// A missing or unreadable duration falls back to 5000 ms rather than 0, and paused needs the exact
// lower-case "true".
TEST(TimeObjectElementTest, CurveOverTimeReadsDurationRefreshTimePausedAndTexts) {
  struct Case {
    const char* attributes;
    int duration;
    bool paused;
  } const cases[] = {
      {"", 5000, false},
      {R"(duration_ms="soon")", 5000, false},
      {R"(duration_ms="800" paused="true")", 800, true},
      {R"(paused="TRUE")", 5000, false},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    ASSERT_TRUE(
        h.Parse(std::string(R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" exposed="true" name="History")"
                            R"( comment="of p" )") +
                c.attributes + R"(/><PARAM id="p" max="1"/>)"))
        << c.attributes;
    // Duration and pause state are read from the concrete class, so the const curve found by id is
    // cast down to it.
    auto* history = dynamic_cast<CCurveFromParamOverTime*>(h.ConstCurve("h"));
    ASSERT_NE(nullptr, history) << c.attributes;
    EXPECT_EQ(c.duration, history->GetDuration()) << c.attributes;
    EXPECT_EQ(c.paused, history->IsPaused()) << c.attributes;
    EXPECT_STREQ("History", history->GetInfo().GetName());
    EXPECT_STREQ("of p", history->GetInfo().GetComment());
  }
}

// An over-time object offers its refresh time and pause state as writable parameters under its own
// id, here h.refresh_time_ms and h.paused. The links in the markup address them by the same names.
TEST(TimeObjectElementTest, RefreshTimeAndPausedControlsOfAnOverTimeObject) {
  CModelHarness h;
  ASSERT_TRUE(
      h.Parse(R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="p" refresh_time_ms="40" exposed="true"/>)"
              R"(<PARAM id="p" max="1"/><PARAM_LINK from="h.refresh_time_ms" to="r"/>)"
              R"(<PARAM_LINK from="h.paused" to="q"/><PARAM id="q" max="1"/><PARAM id="r" max="1000"/>)"));
  auto* history = dynamic_cast<CCurveFromParamOverTime*>(h.ConstCurve("h"));
  ASSERT_NE(nullptr, history);
  EXPECT_EQ(40, history->GetRefreshTime());
  ICaptureParam* refresh = h.Param("h.refresh_time_ms");
  ASSERT_NE(nullptr, refresh);
  EXPECT_FLOAT_EQ(40.f, refresh->GetValue());
  // The attribute sets the control's value, not its default: 40 is in effect while the info still
  // reports 50.
  EXPECT_FLOAT_EQ(50.f, refresh->GetInfo().GetDefaultValue());
  EXPECT_STREQ("ms", refresh->GetInfo().GetUnit());
  ICaptureParam* paused = h.Param("h.paused");
  ASSERT_NE(nullptr, paused);
  // Writing the control acts on the object itself, which reports being paused straight away.
  paused->SetValue(1.f);
  EXPECT_TRUE(history->IsPaused());
  EXPECT_EQ(kParamTypeBoolean, paused->GetInfo().GetType());
  EXPECT_EQ("paused", Shown(paused->GetInfo(), 1.f));
}

TEST(TimeObjectElementTest, SurfaceOverTimeWithoutIdFailsSilently) {
  CModelHarness h;
  h.model.GetExposure()->Expose("*");
  EXPECT_FALSE(h.ParseWithoutPreParse(R"(<SURFACE_FROM_CURVE_OVER_TIME curve_id="c"/>)"));
  // The failure leaves no error or warning: whatever was logged must be of kind 2. The other
  // elements tested here without an id do log an error.
  for (const auto& entry : h.log.entries) EXPECT_EQ(2, entry.first) << entry.second;
}

TEST(TimeObjectElementTest, SurfaceOverTimeRecordsTheNamedCurve) {
  CModelHarness h;
  ASSERT_TRUE(
      h.Parse(R"(<SURFACE_FROM_CURVE_OVER_TIME id="w" curve_id="c" duration_ms="300" exposed="true"/>)"
              R"(<FORMULA_CURVE id="c" formula="x"/>)"));
  auto* waterfall = dynamic_cast<CCaptureSurfaceFromCurveOverTime*>(h.ConstSurface("w"));
  ASSERT_NE(nullptr, waterfall);
  EXPECT_FALSE(waterfall->IsPaused());
  // The recording surface registers a single timer with the model.
  EXPECT_EQ(1, h.timers.GetTimerCount());
}

// The animator is a writable parameter tied to p: it holds the very object the model returns for p
// and starts at p's value, not at 0.
TEST(TimeObjectElementTest, ParamAnimatorFollowsItsParameterOnTheModelTimers) {
  CModelHarness h;
  ASSERT_TRUE(h.Parse(
      R"(<PARAM_ANIMATOR id="anim" param_id="p" duration_ms="120" refresh_time_ms="25" exposed="true"/>)"
      R"(<PARAM id="p" max="10" default="2"/>)"));
  auto* animator = dynamic_cast<CCaptureParamAnimation*>(h.Param("anim"));
  ASSERT_NE(nullptr, animator);
  EXPECT_EQ(h.Param("p"), animator->GetConnectedParam());
  EXPECT_EQ(120, animator->GetDuration());
  EXPECT_EQ(25, animator->GetRefreshTime());
  EXPECT_TRUE(animator->IsEnabled());
  EXPECT_FLOAT_EQ(2.f, animator->GetValue());
  // No tick is pumped before the next check, so a change made to p reaches the animator at once
  // instead of being spread over the 120 ms.
  h.Param("p")->SetValue(6.f);
  EXPECT_FLOAT_EQ(6.f, animator->GetValue());
}

// An empty param_id and a missing id are refused with the same message. Animators are enabled
// unless the attribute is exactly "false", so "FALSE" leaves one enabled.
TEST(TimeObjectElementTest, ParamAnimatorAttributes) {
  struct Case {
    const char* element;
    bool result;
    bool created;
    bool enabled;
  } const cases[] = {
      {R"(<PARAM_ANIMATOR id="anim" param_id=""/>)", false, false, false},
      {R"(<PARAM_ANIMATOR param_id="p"/>)", false, false, false},
      {R"(<PARAM_ANIMATOR id="anim" param_id="p" enabled="false"/>)", true, true, false},
      {R"(<PARAM_ANIMATOR id="anim" param_id="p" enabled="FALSE"/>)", true, true, true},
  };
  for (const Case& c : cases) {
    CModelHarness h;
    h.model.GetExposure()->Expose("anim");
    h.model.GetExposure()->Expose("p");
    EXPECT_EQ(c.result, h.ParseWithoutPreParse(std::string(c.element) + R"(<PARAM id="p" max="1"/>)"))
        << c.element;
    EXPECT_EQ(c.result ? 0 : 1, h.log.Count("Cannot create parameter animator, id field is empty."))
        << c.element;
    // Casting a null pointer gives null again, so a parameter that was not created simply shows up
    // as created == false.
    auto* animator = dynamic_cast<CCaptureParamAnimation*>(h.Param("anim"));
    EXPECT_EQ(c.created, animator != nullptr) << c.element;
    if (animator) {
      EXPECT_EQ(c.enabled, animator->IsEnabled()) << c.element;
    }
  }
}

}  // namespace

namespace {

// The timed objects run on the model's timers: a hand-pumped tick samples,
// a paused recording does not.
TEST(TimeObjectElementTest, HistoryRecordsOnTheModelTimersUnlessPaused) {
  for (const char* paused : {"false", "true"}) {
    CModelHarness h;
    ASSERT_TRUE(h.Parse(
        std::string(R"(<CURVE_FROM_PARAM_OVER_TIME id="h" param_id="level" exposed="true" paused=")") +
        paused + R"("/><PARAM id="level" max="8" default="1"/>)"));
    auto* history = dynamic_cast<CCurveFromParamOverTime*>(h.ConstCurve("h"));
    ASSERT_NE(nullptr, history);
    // The timer is registered in both rounds; being paused does not remove it, it stops the
    // samples.
    EXPECT_EQ(1, h.timers.GetTimerCount());
    const float before = history->GetValue().GetValue(0.f);
    h.Param("level")->SetValue(6.f);
    // Setting the level alone must not show in the curve. Recording depends on the tick, which the
    // test triggers itself and so needs no waiting.
    EXPECT_FLOAT_EQ(before, history->GetValue().GetValue(0.f)) << "nothing is sampled between ticks";
    h.timers.Tick();
    // Position 0 shows the newest sample: 6 after the tick when running, the earlier reading when
    // paused.
    EXPECT_FLOAT_EQ(std::string(paused) == "true" ? before : 6.f, history->GetValue().GetValue(0.f))
        << paused;
  }
}

}  // namespace
