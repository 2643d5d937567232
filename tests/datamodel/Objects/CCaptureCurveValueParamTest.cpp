/*
 * Checks CCaptureCurveValueParam, a parameter whose value is a curve evaluated at another
 * parameter's value. Changes of the curve or of x are announced as changes of the value, and
 * gestures on either input merge into one gesture. SCurveValue wires up the inputs and records the
 * events, both as base of the fixture and as a fresh object for each row of the gesture table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureCurveValueParam.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CLinearFunction;
using DataModelTest::Prepare;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CCaptureCurveValueParam;
using Vexa::DataModel::Objects::CCaptureParam;

namespace {

// y = 2x with x at 3; the value parameter's events are recorded as "v"
// (value), "s" (capture started) and "e" (capture ended).
struct SCurveValue {
  SCurveValue() {
    m_curve.SetValue(CLinearFunction(2.f));
    // The maximum lies below the starting value of 6, so clamping would be noticed. The default of
    // -1 differs from the curve's values in these tests, so it marks the unconnected state.
    m_curve.GetWritableInfo().GetWritableYInfo().SetMax(5.f);
    m_curve.GetWritableInfo().GetWritableYInfo().SetDefaultValue(-1.f);
    Prepare(m_x, 0.f, 10.f, 3.f);
    Prepare(m_otherX, 0.f, 10.f, 1.f);
    m_value.reset(new CCaptureCurveValueParam(&m_curve, &m_x));
    // Listening starts after the inputs are set up, so the log holds only what a test causes.
    m_events.Listen(m_value->GetValueChangedEvent(), "v");
    m_events.Listen(m_value->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_value->GetCaptureEndedEvent(), "e");
  }

  CCaptureCurve m_curve;
  CCaptureCurve m_otherCurve;
  CCaptureParam m_x;
  CCaptureParam m_otherX;
  // Members are destroyed in reverse order: the recorder goes first, then the value parameter, and
  // only then the curves and parameters it is connected to.
  std::unique_ptr<CCaptureCurveValueParam> m_value;
  CEventRecorder m_events;
};

class CCaptureCurveValueParamTest : public ::testing::Test, protected SCurveValue {};

TEST_F(CCaptureCurveValueParamTest, ValueIsTheCurveAtXUnclamped) {
  EXPECT_EQ(6.f, m_value->GetValue());  // above the y axis's maximum 5
  m_x.SetValue(4.f);
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(8.f, m_value->GetValue());
  m_curve.SetValue(CLinearFunction(1.f, 1.f));
  EXPECT_EQ("v v", m_events.Log());
  // x is still 4 from the step above, so the new curve gives 1 * 4 + 1 = 5.
  EXPECT_EQ(5.f, m_value->GetValue());
}

TEST_F(CCaptureCurveValueParamTest, WithoutBothInputsTheValueIsTheDefaultAndNothingIsHeard) {
  m_value->Disconnect();
  EXPECT_EQ(-1.f, m_value->GetValue());
  m_x.SetValue(5.f);
  m_curve.SetValue(CLinearFunction(3.f));
  m_x.StartCapture();
  EXPECT_EQ("", m_events.Log());
  EXPECT_FALSE(m_value->IsCaptured());

  m_value->SetCurve(&m_curve);
  // A curve without x is not enough to compute a value, so the default still applies.
  EXPECT_EQ(-1.f, m_value->GetValue());
  m_value->SetXParam(&m_otherX);
  // The curve set while disconnected has slope 3 and the other x stands at 1, giving 3.
  EXPECT_EQ(3.f, m_value->GetValue());
  EXPECT_EQ("", m_events.Log());  // connecting notifies no value change
}

TEST_F(CCaptureCurveValueParamTest, DescriptionFollowsTheCurvesYAxis) {
  EXPECT_EQ(5.f, m_value->GetInfo().GetMax());
  m_curve.GetWritableInfo().GetWritableYInfo().SetUnit("dB");
  m_curve.GetWritableInfo().GetWritableYInfo().SetMin(-3.f);
  EXPECT_STREQ("dB", m_value->GetInfo().GetUnit());
  EXPECT_EQ(-3.f, m_value->GetInfo().GetMin());
  m_otherCurve.GetWritableInfo().GetWritableYInfo().SetMax(100.f);
  m_value->SetCurve(&m_otherCurve);
  EXPECT_EQ(100.f, m_value->GetInfo().GetMax());
  // The replaced curve must no longer reach the description, which stays at the other curve's 100.
  m_curve.GetWritableInfo().GetWritableYInfo().SetMax(7.f);
  EXPECT_EQ(100.f, m_value->GetInfo().GetMax());
}

// The value parameter's gesture spans its inputs' gestures, also when an
// input is replaced or disconnected in the middle of one.
TEST(CCaptureCurveValueParamCaptureTest, GestureSpansTheInputsGestures) {
  using Action = std::function<void(SCurveValue&)>;
  struct Case {
    const char* name;
    Action action;
    const char* events;
    bool captured;
  };
  const Case cases[] = {
      {"x, curve, x released, curve released",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         // The second capture adds no "s", and "e" comes only when the last captured input is
         // released.
         t.m_curve.StartCapture();
         t.m_x.StopCapture();
         t.m_curve.StopCapture();
       },
       "s e", false},
      {"x, curve, x released",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         t.m_curve.StartCapture();
         // The curve is still captured and keeps the gesture open.
         t.m_x.StopCapture();
       },
       "s", true},
      {"captured x replaced",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         // The new x is idle and the curve is not captured, so the swap itself ends the gesture.
         t.m_value->SetXParam(&t.m_otherX);
       },
       "s e", false},
      {"captured x replaced, then released",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         t.m_value->SetXParam(&t.m_otherX);
         // The old x is no longer connected, so its late release must not add a second "e".
         t.m_x.StopCapture();
       },
       "s e", false},
      {"captured curve replaced while x is captured",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         t.m_curve.StartCapture();
         // x still holds the gesture, so losing the captured curve does not end it.
         t.m_value->SetCurve(&t.m_otherCurve);
       },
       "s", true},
      {"captured inputs disconnected",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         t.m_curve.StartCapture();
         t.m_value->Disconnect();
       },
       "s e", false},
      {"a captured input arrives",
       [](SCurveValue& t) {
         t.m_otherX.StartCapture();
         // Connecting an input that is already captured starts the gesture, and its release then
         // ends it.
         t.m_value->SetXParam(&t.m_otherX);
         t.m_otherX.StopCapture();
       },
       "s e", false},
      {"captured x replaced by a captured x",
       [](SCurveValue& t) {
         t.m_x.StartCapture();
         t.m_otherX.StartCapture();
         // The gesture passes from one captured x to the other without an "e" and "s" in between.
         t.m_value->SetXParam(&t.m_otherX);
       },
       "s", true},
  };
  for (const Case& test : cases) {
    // A new object for each row keeps captures and log entries from carrying over.
    SCurveValue fixture;
    test.action(fixture);
    EXPECT_EQ(test.events, fixture.m_events.Log()) << test.name;
    EXPECT_EQ(test.captured, fixture.m_value->IsCaptured()) << test.name;
  }
}

}  // namespace
