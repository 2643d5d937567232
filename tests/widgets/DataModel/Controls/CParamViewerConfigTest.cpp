/*
 * Pins down the arithmetic that maps a parameter value to a normalized position of a control and
 * back, together with the events that announce a changed mapping. A row's SSetup supplies the type
 * and range for a CParamInfo, a CParamViewerConfig is built on that description, and Apply then
 * sets scale, direction, positions count and zoom. Going from value to position, the steps are
 * scale or response curve, reverse, snapping to positions, zoom and optional clamping;
 * NormalizedToValue undoes them and finally rounds by type. The configuration listens to its
 * description, so a range or type change can alter the positions count and raises the changed
 * event. The description has to be built first, since the configuration refers to it and does not
 * own it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/Objects/CParamInfo.h"
#include "Math/ResponseCurves.h"
#include "widgets/Support/ControlsTestSupport.h"

using ControlsTest::CEventRecorder;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::EParamType;
using Vexa::DataModel::Objects::EParamValueCurve;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

// Stands in for bad numeric input; NaN fails every ordered comparison, so a plain min/max clamp or
// a "differs from the old value" test may not catch it.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const int kNatural = -1000;  // leave the positions count as construction made it

// One configuration set up from a row of a table.
struct SSetup {
  EParamType type;
  float minimum;
  float maximum;
  // These defaults equal the state of a new configuration, so a row names just what it changes.
  // The "same ..." rows of the setter test confirm them: setting these values again fires nothing.
  bool log = false;
  bool reverse = false;
  int count = kNatural;
  float zoom = 1.f;
  float offset = 0.f;
  bool zoomPositions = true;
};

// Type and range are not applied here, because they belong to the CParamInfo that the caller
// builds from the same setup. The count is skipped for kNatural, since setting it would replace
// the count chosen at construction.
void Apply(const SSetup& setup, CParamViewerConfig& config) {
  config.SetLogScale(setup.log);
  config.SetReverse(setup.reverse);
  if (setup.count != kNatural) config.SetPositionsCount(setup.count);
  config.SetZoom(setup.zoom);
  config.SetOffset(setup.offset);
  config.SetZoomPositions(setup.zoomPositions);
}

SSetup Float(float minimum, float maximum) { return {kParamTypeFloat, minimum, maximum}; }
SSetup Integer(float minimum, float maximum) { return {kParamTypeInteger, minimum, maximum}; }
SSetup Boolean() { return {kParamTypeBoolean, 0.f, 1.f}; }
SSetup Log(float minimum, float maximum) {
  SSetup setup = Float(minimum, maximum);
  setup.log = true;
  return setup;
}
// Takes the setup by value and returns the altered copy, as do Counted and Zoomed, so that the
// helpers can be nested and a shared setup is never modified.
SSetup Reversed(SSetup setup) {
  setup.reverse = true;
  return setup;
}
SSetup Counted(SSetup setup, int count) {
  setup.count = count;
  return setup;
}
SSetup Zoomed(SSetup setup, float zoom, float offset) {
  setup.zoom = zoom;
  setup.offset = offset;
  return setup;
}

TEST(CParamViewerConfigTest, ValueToNormalizedFollowsScaleReverseQuantizationZoomAndClamp) {
  struct Case {
    const char* what;
    SSetup setup;
    float value;
    // False lets the result leave 0..1, which is how a value outside the zoomed window or the
    // range is told from one at its edge.
    bool clamp;
    float expected;
    float tolerance;
  };
  // Snapping uses count - 1 steps: with 3 positions, 3 of 0..10 is 0.3, times 2 is 0.6, rounds to
  // 1 and gives 0.5. A log scale works on ratios: 632.456 / 20 is about 31.6, half of the three
  // decades up to 20000. Zoom z and offset o show a window 1/z wide that starts at o * (1 - 1/z),
  // so zoom 2 with offset 1 shows 0.5..1 and 0.25 lands at (0.25 - 0.5) * 2 = -0.5. Snapping
  // precedes zooming: 0.3 becomes 0.5, then 1.
  const Case cases[] = {
      {"integer 0..10, 11 positions", Integer(0, 10), 3.f, true, 0.3f, 1e-6f},
      {"integer snaps to the nearest position", Integer(0, 10), 3.4f, true, 0.3f, 1e-6f},
      {"integer with 3 positions", Counted(Integer(0, 10), 3), 3.f, true, 0.5f, 1e-6f},
      {"float continuous", Float(0, 10), 2.5f, true, 0.25f, 0.f},
      {"float below the range, unclamped", Float(0, 10), -5.f, false, -0.5f, 0.f},
      {"float below the range, clamped", Float(0, 10), -5.f, true, 0.f, 0.f},
      {"float above the range, clamped", Float(0, 10), 25.f, true, 1.f, 0.f},
      {"log 20..20000 middle", Log(20, 20000), 632.456f, true, 0.5f, 1e-6f},
      {"log 20..20000 top", Log(20, 20000), 20000.f, true, 1.f, 1e-6f},
      {"log with minimum 0: every value at 0", Log(0, 100), 50.f, false, 0.f, 0.f},
      {"log over a range through 0 is linear", Log(-10, 10), 5.f, false, 0.75f, 1e-6f},
      {"log value across 0 from a valid range", Log(20, 20000), -5.f, false, 0.f, 0.f},
      {"log value 0 in a valid range", Log(20, 20000), 0.f, false, 0.f, 0.f},
      {"log over a negative range", Log(-20, -20000), -632.456f, true, 0.5f, 1e-6f},
      {"reverse: minimum at 1", Reversed(Float(0, 10)), 0.f, true, 1.f, 0.f},
      {"reverse: maximum at 0", Reversed(Float(0, 10)), 10.f, true, 0.f, 0.f},
      {"zoom 2 offset 1: y 0.75", Zoomed(Float(0, 1), 2, 1), 0.75f, true, 0.5f, 1e-6f},
      {"zoom 2 offset 1: y 0.25 clamped", Zoomed(Float(0, 1), 2, 1), 0.25f, true, 0.f, 0.f},
      {"zoom 2 offset 1: y 0.25 unclamped", Zoomed(Float(0, 1), 2, 1), 0.25f, false, -0.5f, 1e-6f},
      {"zoom quantizes before zooming", Zoomed(Counted(Float(0, 1), 3), 2, 0), 0.3f, false, 1.f, 1e-6f},
      {"float with one position", Counted(Float(0, 10), 0), 7.f, false, 0.f, 0.f},
      {"float with one position, reversed", Reversed(Counted(Float(0, 10), 0)), 7.f, false, 0.f, 0.f},
      {"zero range", Float(5, 5), 5.f, false, 0.f, 0.f},
      {"NaN value, clamped", Float(0, 10), kNaN, true, 0.f, 0.f},
      {"NaN value on a log scale, clamped", Log(20, 20000), kNaN, true, 0.f, 0.f},
      {"NaN value with positions, clamped", Integer(0, 10), kNaN, true, 0.f, 0.f},
  };
  for (const Case& test : cases) {
    CParamInfo info(nullptr, test.setup.minimum, test.setup.type, test.setup.maximum);
    CParamViewerConfig config(info);
    Apply(test.setup, config);
    const float result = config.ValueToNormalized(test.value, test.clamp);
    // A zero range, a single position and a logarithm across 0 would each lead to a division by
    // zero or an undefined logarithm, so they need a defined finite answer.
    EXPECT_TRUE(std::isfinite(result)) << test.what;
    EXPECT_NEAR(test.expected, result, test.tolerance) << test.what;
  }
}

// The inverse has to leave the zoomed window before it snaps, or the positions would sit on
// different values at each zoom.
TEST(CParamViewerConfigTest, NormalizedToValueQuantizesUnzoomedAndRoundsByType) {
  struct Case {
    const char* what;
    SSetup setup;
    float normalized;
    float expected;
    float tolerance;
  };
  // With zoom 2 and offset 0, 0.33 is 0.165 of the full travel; of the 10 steps between 11
  // positions that is 1.65, which rounds to 2 and gives the value 2. Three positions on 0..3 put
  // the middle at 1.5, which an integer parameter rounds to 2, and on -3..0 it is -1.5 and becomes
  // -2. A single position always sits at the start of the travel, so reversing turns its value
  // from minimum to maximum. Nothing is clamped here: 1.5 on 0..10 yields 15.
  const Case cases[] = {
      {"integer 0.34", Integer(0, 10), 0.34f, 3.f, 0.f},
      {"integer 0.36", Integer(0, 10), 0.36f, 4.f, 0.f},
      {"boolean 0.49", Boolean(), 0.49f, 0.f, 0.f},
      {"boolean 0.51", Boolean(), 0.51f, 1.f, 0.f},
      {"reversed boolean 0.2", Reversed(Boolean()), 0.2f, 1.f, 0.f},
      {"integer rounds half away from zero", Counted(Integer(0, 3), 3), 0.5f, 2.f, 0.f},
      {"negative integer rounds half away from zero", Counted(Integer(-3, 0), 3), 0.5f, -2.f, 0.f},
      {"float continuous", Float(-60, 0), 0.9f, -6.f, 1e-5f},
      {"log 20..20000 middle", Log(20, 20000), 0.5f, 632.46f, 0.01f},
      {"log with minimum 0 gives the minimum", Log(0, 100), 0.7f, 0.f, 0.f},
      {"log over a range through 0 is linear", Log(-10, 10), 0.5f, 0.f, 1e-6f},
      {"zoom 2 offset 1", Zoomed(Float(0, 1), 2, 1), 0.5f, 0.75f, 1e-6f},
      {"zoom 2 offset 0.5", Zoomed(Float(0, 1), 2, 0.5f), 0.f, 0.25f, 1e-6f},
      {"zoomed positions stay on values", Zoomed(Counted(Float(0, 10), 11), 2, 0), 0.33f, 2.f, 1e-5f},
      {"one position gives the minimum", Counted(Float(0, 10), 0), 0.8f, 0.f, 0.f},
      {"one position reversed gives the maximum", Reversed(Counted(Float(0, 10), 0)), 0.8f, 10.f, 0.f},
      {"not clamped", Float(0, 10), 1.5f, 15.f, 1e-5f},
  };
  for (const Case& test : cases) {
    CParamInfo info(nullptr, test.setup.minimum, test.setup.type, test.setup.maximum);
    CParamViewerConfig config(info);
    Apply(test.setup, config);
    const float result = config.NormalizedToValue(test.normalized);
    EXPECT_TRUE(std::isfinite(result)) << test.what;
    EXPECT_NEAR(test.expected, result, test.tolerance) << test.what;
  }
}

// Rounding a small negative number, such as -0.3, yields negative zero, which would then be
// printed with a minus sign. The ranges approach zero from below, from above, through the middle
// and in reverse.
TEST(CParamViewerConfigTest, IntegerRoundingToZeroGivesPositiveZero) {
  struct Case {
    const char* what;
    SSetup setup;
    float normalized;
  };
  const Case cases[] = {
      {"0..10 at its low end", Integer(0, 10), 0.f},
      {"0..10 just above its low end", Integer(0, 10), 0.04f},
      {"-5..5 in the middle", Integer(-5, 5), 0.5f},
      {"-10..0 at its high end", Integer(-10, 0), 1.f},
      {"reversed 0..10 at the end of the travel", Reversed(Integer(0, 10)), 1.f},
  };
  for (const Case& test : cases) {
    CParamInfo info(nullptr, test.setup.minimum, test.setup.type, test.setup.maximum);
    CParamViewerConfig config(info);
    Apply(test.setup, config);
    const float result = config.NormalizedToValue(test.normalized);
    EXPECT_EQ(0.f, result) << test.what;
    // The comparison above accepts -0 as equal to 0, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(result)) << test.what;
  }
}

TEST(CParamViewerConfigTest, ResponseCurveMapsPositionsThroughItsFunctionAndValuesThroughItsInverse) {
  // On a range of 0..1 the value equals the curve's output, so results can be compared with the
  // function directly.
  CParamInfo info(nullptr, 0.f, kParamTypeFloat, 1.f);
  {
    CParamViewerConfig square(info);
    square.SetResponseCurve(Vexa::DataModel::Objects::kParamValueCurveSquare);
    EXPECT_NEAR(0.25f, square.NormalizedToValue(0.5f), 1e-6f);
    EXPECT_NEAR(0.5f, square.ValueToNormalized(0.25f, true), 1e-6f);
  }
  // Walks through all curve codes, so a newly added curve is covered without editing the test, as
  // long as it has a usable inverse on the sampled points.
  for (int code = 0; code < Vexa::DataModel::Objects::kParamValueCurveCount; ++code) {
    Vexa::Math::IFunction* function = nullptr;
    Vexa::Math::IFunction* inverse = nullptr;
    Vexa::Math::GetResponseCurveFunctions(code, function, inverse);
    CParamViewerConfig config(info);
    config.SetResponseCurve(static_cast<EParamValueCurve>(code));
    for (float q : {0.1f, 0.3f, 0.5f, 0.9f}) {
      EXPECT_FLOAT_EQ(function->GetValue(q), config.NormalizedToValue(q)) << "code " << code;
      // The round trip goes through a function and its inverse in float, so the tolerance is wider
      // than for a single mapping.
      EXPECT_NEAR(q, config.ValueToNormalized(config.NormalizedToValue(q), true), 1e-4f) << "code " << code;
    }
  }
  // The square curve is set first so that its removal is visible: if it were still in effect, 0.5
  // would give 0.25.
  CParamViewerConfig config(info);
  config.SetResponseCurve(Vexa::DataModel::Objects::kParamValueCurveSquare);
  // Null functions stand for the identity rather than a crash.
  config.SetResponseFunctions(nullptr, nullptr);
  EXPECT_FLOAT_EQ(0.5f, config.NormalizedToValue(0.5f));
}

TEST(CParamViewerConfigTest, EndsAndDefaultArePositionsOfTheTravel) {
  CParamInfo info(nullptr, 0.f, kParamTypeFloat, 10.f, 2.5f);
  CParamViewerConfig config(info);
  EXPECT_FLOAT_EQ(0.f, config.GetNormalizedLowEnd(true));
  EXPECT_FLOAT_EQ(1.f, config.GetNormalizedHighEnd(true));
  EXPECT_FLOAT_EQ(0.25f, config.GetNormalizedDefault(true));
  // The ends belong to the travel and not to minimum and maximum, so reversing leaves them at 0
  // and 1 while the default moves from 0.25 to 0.75.
  config.SetReverse(true);
  EXPECT_FLOAT_EQ(0.f, config.GetNormalizedLowEnd(true));
  EXPECT_FLOAT_EQ(1.f, config.GetNormalizedHighEnd(true));
  EXPECT_FLOAT_EQ(0.75f, config.GetNormalizedDefault(true));
  config.SetReverse(false);
  // The window now covers 0.5..1 of the travel, so the unclamped low end is (0 - 0.5) * 2 = -1 and
  // the high end stays at 1.
  config.SetZoom(2.f);
  config.SetOffset(1.f);
  EXPECT_FLOAT_EQ(-1.f, config.GetNormalizedLowEnd(false));
  EXPECT_FLOAT_EQ(1.f, config.GetNormalizedHighEnd(false));
}

TEST(CParamViewerConfigTest, PositionsCountsFollowTypeZoomAndZoomPositions) {
  struct Case {
    const char* what;
    SSetup setup;
    // Count over the whole travel; a negative number means continuous, without positions.
    int total;
    // Count within the zoomed window, a float because the window need not hold a whole number of
    // steps.
    float visible;
  };
  SSetup elevenZoomed = Zoomed(Counted(Float(0, 1), 11), 2, 0);
  // Copied from the setup above so that the two rows differ in this flag alone.
  SSetup elevenZoomedOff = elevenZoomed;
  elevenZoomedOff.zoomPositions = false;
  SSetup continuousZoomedOff = Zoomed(Float(0, 1), 2, 0);
  continuousZoomedOff.zoomPositions = false;
  SSetup hugeZoomOff = Zoomed(Counted(Float(0, 1), 11), 1e30f, 0);
  hugeZoomOff.zoomPositions = false;
  // Zoom works on the steps between positions, not on the positions. With zoom positions on, 11
  // positions at zoom 2 leave 10 / 2 + 1 = 6 visible; with it off, the total grows to 10 * 2 + 1 =
  // 21 and 11 stay visible. The same formula turns the continuous -1 into -2 * 2 + 1 = -3, so
  // callers must test for a negative total and not for -1. Totals too large for an int stop at its
  // maximum, which as a float is 2147483648.
  const Case cases[] = {
      {"float is continuous", Float(0, 1), -1, -1.f},
      {"integer 0..10 has 11", Integer(0, 10), 11, 11.f},
      {"boolean has 2", Boolean(), 2, 2.f},
      {"boolean refuses more", Counted(Boolean(), 5), 2, 2.f},
      {"boolean refuses continuous", Counted(Boolean(), -1), 2, 2.f},
      {"integer refuses more than natural", Counted(Integer(0, 10), 50), 11, 11.f},
      {"integer takes fewer", Counted(Integer(0, 10), 4), 4, 4.f},
      {"float 0 becomes 1", Counted(Float(0, 1), 0), 1, 1.f},
      {"float negative becomes -1", Counted(Float(0, 1), -7), -1, -1.f},
      {"float takes any count", Counted(Float(0, 1), 1000), 1000, 1000.f},
      {"zoom positions on", elevenZoomed, 11, 6.f},
      {"zoom positions off", elevenZoomedOff, 21, 11.f},
      {"continuous, zoom positions off", continuousZoomedOff, -3, -1.f},
      {"huge integer range saturates", Integer(0, 1e30f), std::numeric_limits<int>::max(), 2147483648.f},
      {"huge zoom saturates", hugeZoomOff, std::numeric_limits<int>::max(), 2147483648.f * 1e-30f + 1.f},
  };
  for (const Case& test : cases) {
    CParamInfo info(nullptr, test.setup.minimum, test.setup.type, test.setup.maximum);
    CParamViewerConfig config(info);
    Apply(test.setup, config);
    EXPECT_EQ(test.total, config.GetPositionsCount()) << test.what;
    EXPECT_FLOAT_EQ(test.visible, config.GetVisiblePositionsCount()) << test.what;
  }
}

TEST(CParamViewerConfigTest, DescriptionChangeKeepsAChosenCountUnlessItExceedsTheNaturalCount) {
  struct Case {
    int chosen;
    float newMaximum;
    int expected;
  };
  // The count is lowered to a smaller natural count but not raised to a larger one: 0..4 has 5
  // positions and cuts 11 to 5, while 0..20 would allow 21 and still keeps 11. This holds for a
  // count left as constructed as well.
  const Case cases[] = {{11, 4.f, 5}, {3, 4.f, 3}, {kNatural, 4.f, 5}, {kNatural, 20.f, 11}, {5, 20.f, 5}};
  for (const Case& test : cases) {
    CParamInfo info(nullptr, 0.f, kParamTypeInteger, 10.f);
    CParamViewerConfig config(info);
    if (test.chosen != kNatural) config.SetPositionsCount(test.chosen);
    CEventRecorder events;
    events.Listen(config.GetChangedEvent(), "c");
    info.SetMax(test.newMaximum);
    EXPECT_EQ(test.expected, config.GetPositionsCount()) << test.chosen << " to " << test.newMaximum;
    EXPECT_EQ("c", events.Log());
  }
  // The natural count of a changed type.
  CParamInfo info(nullptr, 0.f, kParamTypeFloat, 10.f);
  CParamViewerConfig config(info);
  info.SetType(kParamTypeBoolean);
  EXPECT_EQ(2, config.GetPositionsCount());
  // Going back to float does not bring back the continuous state, since 2 is a permitted count
  // there. ResetPositionsCount is needed to return to the natural -1.
  info.SetType(kParamTypeFloat);
  EXPECT_EQ(2, config.GetPositionsCount());
  config.ResetPositionsCount();
  EXPECT_EQ(-1, config.GetPositionsCount());
}

TEST(CParamViewerConfigTest, EachSetterFiresItsEventsInOrderAndOnlyOnChange) {
  struct Case {
    const char* what;
    std::function<void(CParamViewerConfig&, CParamInfo& other)> action;
    const char* events;
  };
  // Specific events come before the general "c", except for a new description, where "p" follows
  // it. NaN is ignored, and -4 is stored as the -1 already held, so neither fires. Three setters
  // do not compare the stored result: a zoom of 0.5 is raised to the current 1 and still fires,
  // and the two response setters fire on each call, as the doubled linear curve shows.
  const Case cases[] = {
      {"zoom below 1 stays 1 and still fires", [](CParamViewerConfig& c, CParamInfo&) { c.SetZoom(0.5f); },
       "z c"},
      {"zoom 2", [](CParamViewerConfig& c, CParamInfo&) { c.SetZoom(2.f); }, "z c"},
      {"same zoom", [](CParamViewerConfig& c, CParamInfo&) { c.SetZoom(1.f); }, ""},
      {"NaN zoom", [](CParamViewerConfig& c, CParamInfo&) { c.SetZoom(kNaN); }, ""},
      {"offset", [](CParamViewerConfig& c, CParamInfo&) { c.SetOffset(0.5f); }, "o c"},
      {"same offset", [](CParamViewerConfig& c, CParamInfo&) { c.SetOffset(0.f); }, ""},
      {"NaN offset", [](CParamViewerConfig& c, CParamInfo&) { c.SetOffset(kNaN); }, ""},
      {"reverse", [](CParamViewerConfig& c, CParamInfo&) { c.SetReverse(true); }, "r c"},
      {"same reverse", [](CParamViewerConfig& c, CParamInfo&) { c.SetReverse(false); }, ""},
      {"log scale", [](CParamViewerConfig& c, CParamInfo&) { c.SetLogScale(true); }, "c"},
      {"same log scale", [](CParamViewerConfig& c, CParamInfo&) { c.SetLogScale(false); }, ""},
      {"zoom positions", [](CParamViewerConfig& c, CParamInfo&) { c.SetZoomPositions(false); }, "c"},
      {"same zoom positions", [](CParamViewerConfig& c, CParamInfo&) { c.SetZoomPositions(true); }, ""},
      {"positions count", [](CParamViewerConfig& c, CParamInfo&) { c.SetPositionsCount(5); }, "c"},
      {"count that stores the same", [](CParamViewerConfig& c, CParamInfo&) { c.SetPositionsCount(-4); }, ""},
      {"reset at the natural count", [](CParamViewerConfig& c, CParamInfo&) { c.ResetPositionsCount(); }, ""},
      {"response curve, twice",
       [](CParamViewerConfig& c, CParamInfo&) {
         c.SetResponseCurve(Vexa::DataModel::Objects::kParamValueCurveLinear);
         c.SetResponseCurve(Vexa::DataModel::Objects::kParamValueCurveLinear);
       },
       "c c"},
      {"response functions",
       [](CParamViewerConfig& c, CParamInfo&) { c.SetResponseFunctions(nullptr, nullptr); }, "c"},
      {"another description", [](CParamViewerConfig& c, CParamInfo& other) { c.SetParamInfo(other); }, "c p"},
  };
  for (const Case& test : cases) {
    CParamInfo info(nullptr, 0.f, kParamTypeFloat, 1.f);
    CParamInfo other(nullptr, 0.f, kParamTypeFloat, 2.f);
    CParamViewerConfig config(info);
    // One recorder listens to all five events, so a single log also shows the order between them.
    CEventRecorder events;
    events.Listen(config.GetReverseChangedEvent(), "r");
    events.Listen(config.GetZoomChangedEvent(), "z");
    events.Listen(config.GetOffsetChangedEvent(), "o");
    events.Listen(config.GetChangedEvent(), "c");
    events.Listen(config.GetParamInfoChangedEvent(), "p");
    test.action(config, other);
    EXPECT_EQ(test.events, events.Log()) << test.what;
    // Checked after each action, because the zoom divides in the mapping and a NaN offset would
    // spread into all later positions.
    EXPECT_GE(config.GetZoom(), 1.f) << test.what;
    EXPECT_FALSE(std::isnan(config.GetOffset())) << test.what;
  }
}

TEST(CParamViewerConfigTest, RebindingMovesTheInfoListener) {
  CParamInfo first(nullptr, 0.f, kParamTypeFloat, 1.f);
  CParamInfo second(nullptr, 0.f, kParamTypeFloat, 4.f);
  CParamViewerConfig config(first);
  config.SetParamInfo(second);
  EXPECT_EQ(&second, &config.GetParamInfo());
  // 2 is half of the new range 0..4; on the old range 0..1 it would have been clamped to 1.
  EXPECT_FLOAT_EQ(0.5f, config.ValueToNormalized(2.f, true));
  CEventRecorder events;
  events.Listen(config.GetChangedEvent(), "c");
  // The old description must be silent, as a listener left on it would outlast the binding and
  // report ranges that no longer apply.
  first.SetMax(8.f);
  EXPECT_EQ("", events.Log());
  second.SetMax(8.f);
  EXPECT_EQ("c", events.Log());
  EXPECT_FLOAT_EQ(0.25f, config.ValueToNormalized(2.f, true));
}

}  // namespace
