/*
 * Checks a one-way link that writes a target parameter from a source parameter. A source value
 * goes through optional normalisation, a response curve or formula function and optional reversal,
 * and the target clamps what it receives. In difference mode the link adds mapped source steps to
 * the target in place of absolute values. Changing the configuration normally rewrites the target
 * straight away, while the trigger-on-modification option restricts writing to real source
 * changes. The tests also settle who deletes a formula function.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureCurveValueParam.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamLink.h"
#include "DataModel/Objects/EParamValueCurve.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using namespace Vexa::DataModel::Objects;

namespace {

// A source and a target with the given ranges, linked and enabled.
struct SLinked {
  // The link receives its source at construction, while the target waits for Connect. Being the
  // last member, the link is destroyed before both parameters.
  SLinked(float sMin, float sMax, float sValue, float tMin, float tMax, float tValue) : link(&source) {
    Prepare(source, sMin, sMax, sValue);
    Prepare(target, tMin, tMax, tValue);
  }
  // Kept apart from the constructor so that a test can configure the link before its first write.
  void Connect() {
    link.SetTarget(&target);
    link.Enable(true);
  }

  CCaptureParam source;
  CCaptureParam target;
  CCaptureParamLink link;
};

TEST(CCaptureParamLinkMappingTest, SourceValueMapsThroughCurveRangesAndReversal) {
  struct Case {
    const char* name;
    bool normalized;
    bool reverse;
    int curve;            // response-curve code, used without a formula
    const char* formula;  // of the variable "t"
    float sMin, sMax, tMin, tMax;
    float source;
    float expected;
  };
  // Normalised, 0.5 over [20, 20000] is 20 + 0.5 * 19980 = 10010, and 12.5 in [10, 20] is a
  // quarter, so 25 of 100. Plain reversal over [2, 4] turns 3.5 into 2 + 4 - 3.5 = 2.5. The square
  // of 5/10 is 0.25 and gives 25, and reversal comes after the curve, which gives 75. The formula
  // "1 - t" turns 2/10 into 0.8, so 80, or 20 when reversed.
  const Case cases[] = {
      {"normalised linear", true, false, kParamValueCurveLinear, nullptr, 0.f, 1.f, 20.f, 20000.f, 0.5f,
       10010.f},
      {"normalised linear reversed, middle", true, true, kParamValueCurveLinear, nullptr, 0.f, 1.f, 20.f,
       20000.f, 0.5f, 10010.f},
      {"normalised linear reversed, bottom", true, true, kParamValueCurveLinear, nullptr, 0.f, 1.f, 20.f,
       20000.f, 0.f, 20000.f},
      {"normalised over an offset source range", true, false, kParamValueCurveLinear, nullptr, 10.f, 20.f,
       0.f, 100.f, 12.5f, 25.f},
      {"plain identity", false, false, kParamValueCurveLinear, nullptr, 0.f, 10.f, 0.f, 10.f, 3.f, 3.f},
      {"plain identity reversed", false, true, kParamValueCurveLinear, nullptr, 0.f, 10.f, 0.f, 10.f, 3.f,
       7.f},
      {"plain reversed mirrors within the target's bounds", false, true, kParamValueCurveLinear, nullptr, 0.f,
       10.f, 2.f, 4.f, 3.5f, 2.5f},
      {"plain result clamped by the target", false, false, kParamValueCurveLinear, nullptr, 0.f, 100.f, 0.f,
       10.f, 30.f, 10.f},
      // The code's function, not its inverse.
      {"normalised square", true, false, kParamValueCurveSquare, nullptr, 0.f, 10.f, 0.f, 100.f, 5.f, 25.f},
      {"normalised square root", true, false, kParamValueCurveSquareRoot, nullptr, 0.f, 10.f, 0.f, 100.f,
       2.5f, 50.f},
      {"normalised square reversed", true, true, kParamValueCurveSquare, nullptr, 0.f, 10.f, 0.f, 100.f, 5.f,
       75.f},
      {"plain formula", false, false, 0, "t * t + 1", 0.f, 10.f, 0.f, 100.f, 3.f, 10.f},
      {"normalised formula", true, false, 0, "1 - t", 0.f, 10.f, 0.f, 100.f, 2.f, 80.f},
      {"normalised formula reversed", true, true, 0, "1 - t", 0.f, 10.f, 0.f, 100.f, 2.f, 20.f},
      // An empty source range maps the plain difference, never dividing by zero.
      {"empty source range", true, false, kParamValueCurveLinear, nullptr, 2.f, 2.f, 10.f, 20.f, 2.f, 10.f},
  };
  for (const Case& test : cases) {
    // The target starts one above its minimum, so a result equal to the minimum proves that the
    // link wrote it. The source starts at its own minimum; where the case asks for that same
    // value, SetValue changes nothing and the result comes from Connect.
    SLinked linked(test.sMin, test.sMax, test.sMin, test.tMin, test.tMax, test.tMin + 1.f);
    linked.link.SetNormalized(test.normalized);
    linked.link.SetReverse(test.reverse);
    if (test.formula)
      linked.link.SetFormulaCurve(CreateFunctionFromFormula(test.formula, "t"));
    else
      linked.link.SetResponseCurve(test.curve);
    linked.Connect();
    linked.source.SetValue(test.source);
    EXPECT_FLOAT_EQ(test.expected, linked.target.GetValue()) << test.name;
  }
}

// Passed without a second argument, the function belongs to the link. It is deleted as soon as a
// response curve or null replaces it, and the target then returns to the source's 4.
TEST(CCaptureParamLinkMappingTest, FormulaCurveIsOwnedAndNullRestoresIdentity) {
  SLinked linked(0.f, 10.f, 4.f, 0.f, 100.f, 0.f);
  linked.Connect();
  int destroyed = 0;
  linked.link.SetFormulaCurve(new DataModelTest::CTrackedFunction(42.f, &destroyed));
  EXPECT_EQ(42.f, linked.target.GetValue());
  linked.link.SetResponseCurve(kParamValueCurveLinear);
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(4.f, linked.target.GetValue());
  linked.link.SetFormulaCurve(new DataModelTest::CTrackedFunction(7.f, &destroyed));
  linked.link.SetFormulaCurve(nullptr);
  EXPECT_EQ(2, destroyed);
  EXPECT_EQ(4.f, linked.target.GetValue());
}

TEST(CCaptureParamLinkMappingTest, FormulaCurveIsReleasedWithTheLink) {
  int destroyed = 0;
  {
    // A link with neither source nor target still owns its function and deletes it on destruction.
    CCaptureParamLink link;
    link.SetFormulaCurve(new DataModelTest::CTrackedFunction(1.f, &destroyed));
  }
  EXPECT_EQ(1, destroyed);
}

TEST(CCaptureParamLinkMappingTest, FormulaCurveNotOwnedStaysWithItsCaller) {
  int destroyed = 0;
  // Declared outside the inner block so that it outlives the link, which keeps using it by
  // pointer.
  DataModelTest::CTrackedFunction shared(9.f, &destroyed);
  {
    SLinked linked(0.f, 10.f, 4.f, 0.f, 100.f, 0.f);
    linked.Connect();
    linked.link.SetFormulaCurve(&shared, 0);
    EXPECT_EQ(9.f, linked.target.GetValue());
    shared.SetConstant(12.f);  // the link reads the caller's curve itself
    linked.source.SetValue(5.f);
    EXPECT_EQ(12.f, linked.target.GetValue());
    linked.link.SetResponseCurve(kParamValueCurveLinear);
    EXPECT_EQ(5.f, linked.target.GetValue());
    // Handed over once more so that the link is destroyed while still holding the function. The
    // count must stay at 0, as the caller's object is still alive at the check.
    linked.link.SetFormulaCurve(&shared, 0);
  }
  EXPECT_EQ(0, destroyed);
}

// Relative steps: the target moves by the mapped difference of the source.
TEST(CCaptureParamLinkDiffTest, TargetMovesByMappedSourceSteps) {
  SLinked linked(0.f, 10.f, 2.f, 0.f, 10.f, 5.f);
  linked.link.SetDiffMode(true);
  linked.Connect();
  EXPECT_EQ(5.f, linked.target.GetValue());  // enabling is a step of zero

  // From 2 to 3 is a step of +1, so the target goes from 5 to 6. The later move from 3 to 1 takes
  // it down by 2 to 4.
  linked.source.SetValue(3.f);
  EXPECT_EQ(6.f, linked.target.GetValue());
  // Another update with the source unchanged is a step of zero.
  linked.link.SetResponseCurve(kParamValueCurveLinear);
  EXPECT_EQ(6.f, linked.target.GetValue());

  linked.source.SetValue(1.f);
  EXPECT_EQ(4.f, linked.target.GetValue());
}

TEST(CCaptureParamLinkDiffTest, StepsAreCountedFromTheValueAtEnabling) {
  SLinked linked(0.f, 10.f, 2.f, 0.f, 10.f, 5.f);
  linked.link.SetDiffMode(true);
  linked.Connect();
  // The source moves from 2 to 8 while the link is off. Enabling again takes 8 as the new
  // reference, so that jump is not replayed and the move to 9 adds just 1.
  linked.link.Enable(false);
  linked.source.SetValue(8.f);
  linked.link.Enable(true);
  EXPECT_EQ(5.f, linked.target.GetValue());
  linked.source.SetValue(9.f);
  EXPECT_EQ(6.f, linked.target.GetValue());
}

TEST(CCaptureParamLinkDiffTest, NormalisedStepsUseBothRanges) {
  SLinked linked(0.f, 1.f, 0.2f, 0.f, 100.f, 50.f);
  linked.link.SetNormalized(true);
  linked.link.SetDiffMode(true);
  linked.Connect();
  // A step of 0.1 is a tenth of the source's range and therefore 10 of the target's 100, which
  // takes 50 to 60.
  linked.source.SetValue(0.3f);
  EXPECT_FLOAT_EQ(60.f, linked.target.GetValue());
}

TEST(CCaptureParamLinkDiffTest, LeavingDiffModeWritesTheAbsoluteValueEnteringWritesNothing) {
  SLinked linked(0.f, 10.f, 2.f, 0.f, 10.f, 5.f);
  linked.Connect();
  EXPECT_EQ(2.f, linked.target.GetValue());
  // The target is moved away by hand so that the two transitions can be told apart: entering keeps
  // the 9, leaving replaces it with the source's 2.
  linked.target.SetValue(9.f);
  linked.link.SetDiffMode(true);
  EXPECT_EQ(9.f, linked.target.GetValue());
  linked.link.SetDiffMode(false);
  EXPECT_EQ(2.f, linked.target.GetValue());
}

// With trigger on modification only source changes write, and only when the
// source value differs from the one last seen.
TEST(CCaptureParamLinkTriggerTest, ReconfiguringWritesNothingSourceChangesDo) {
  using Action = std::function<void(CCaptureParamLink&, CCaptureParam & target)>;
  struct Case {
    const char* name;
    Action action;
  };
  const Case cases[] = {
      {"normalised", [](CCaptureParamLink& link, CCaptureParam&) { link.SetNormalized(true); }},
      {"response curve", [](CCaptureParamLink& link, CCaptureParam&) { link.SetResponseCurve(8); }},
      {"formula", [](CCaptureParamLink& link,
                     CCaptureParam&) { link.SetFormulaCurve(new DataModelTest::CLinearFunction(2.f)); }},
      {"reverse", [](CCaptureParamLink& link, CCaptureParam&) { link.SetReverse(true); }},
      {"target", [](CCaptureParamLink& link, CCaptureParam& target) { link.SetTarget(&target); }},
      {"leaving diff mode",
       [](CCaptureParamLink& link, CCaptureParam&) {
         link.SetDiffMode(true);
         link.SetDiffMode(false);
       }},
      {"resume",
       [](CCaptureParamLink& link, CCaptureParam&) {
         link.Pause(true);
         link.Pause(false);
       }},
  };
  for (const Case& test : cases) {
    SLinked linked(0.f, 10.f, 2.f, 0.f, 10.f, 5.f);
    // Set before Connect, because otherwise enabling would already write the source's 2 over the
    // target's 5.
    linked.link.SetTriggerOnModification(true);
    linked.Connect();
    test.action(linked.link, linked.target);
    EXPECT_EQ(5.f, linked.target.GetValue()) << test.name;
    linked.source.SetValue(4.f);
    // Inequality is enough here, since the value written depends on the configuration: 4 when
    // normalised over these equal ranges, but 6 when reversed.
    EXPECT_NE(5.f, linked.target.GetValue()) << test.name;
  }
}

// A curve value parameter notifies when its curve is replaced, even when its
// value stays: such a notification writes nothing when triggered on modification.
TEST(CCaptureParamLinkTriggerTest, NotificationWithTheLastSeenSourceValueWritesNothing) {
  for (bool trigger : {false, true}) {
    CCaptureCurve curve;
    CCaptureParam x;
    Prepare(x, 0.f, 10.f, 1.f);
    curve.SetValue(DataModelTest::CLinearFunction(0.f, 4.f));
    // The source reads the curve at x, so replacing the curve changes the source without x moving.
    CCaptureCurveValueParam source(&curve, &x);
    CCaptureParam target;
    Prepare(target, 0.f, 10.f, 0.f);
    CCaptureParamLink link(&source);
    link.SetTriggerOnModification(trigger);
    link.SetTarget(&target);
    link.Enable(true);
    curve.SetValue(DataModelTest::CLinearFunction(0.f, 6.f));
    EXPECT_EQ(6.f, target.GetValue()) << trigger;
    target.SetValue(1.f);
    // An equal curve leaves the source at 6 but still notifies. The untriggered link writes 6 over
    // the 1 set by hand, while the triggered one has already seen 6 and leaves the 1 alone.
    curve.SetValue(DataModelTest::CLinearFunction(0.f, 6.f));
    EXPECT_EQ(trigger ? 1.f : 6.f, target.GetValue()) << trigger;
  }
}

TEST(CCaptureParamLinkReverseTest, ReverseChangeWritesThenNotifiesOnce) {
  SLinked linked(0.f, 10.f, 3.f, 0.f, 10.f, 0.f);
  linked.Connect();
  CEventRecorder events;
  float seen = -1.f;
  // Reading the target inside the listener shows the order: the mirrored value 10 - 3 = 7 is
  // already in place when the event arrives.
  events.Listen(linked.link.GetReverseChangedEvent(), "r", [&] { seen = linked.target.GetValue(); });
  linked.link.SetReverse(true);
  linked.link.SetReverse(true);
  EXPECT_EQ("r", events.Log());
  EXPECT_EQ(7.f, seen);
  EXPECT_TRUE(linked.link.IsReverse());
}

// Assigning the target to a disabled link writes nothing, but SetReverse and SetNormalized do. The
// source's move to 1 is ignored until SetNormalized maps it: 0.1 reversed is 0.9, so 9 of 10.
TEST(CCaptureParamLinkSettersTest, DisabledLinkWritesOnReconfigurationButNotOnSourceChange) {
  SLinked linked(0.f, 10.f, 3.f, 0.f, 10.f, 0.f);
  linked.link.SetTarget(&linked.target);  // the link is still disabled
  EXPECT_EQ(0.f, linked.target.GetValue());
  linked.link.SetReverse(true);
  EXPECT_EQ(7.f, linked.target.GetValue());
  linked.source.SetValue(1.f);
  EXPECT_EQ(7.f, linked.target.GetValue());
  linked.link.SetNormalized(true);
  EXPECT_EQ(9.f, linked.target.GetValue());
}

}  // namespace
