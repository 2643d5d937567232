/*
 * Evaluates a formula over named capture objects and follows them: a value change of a bound input
 * updates the result and notifies, and the inputs' gestures are merged by a counter into one
 * gesture of the formula object. Binding, re-binding and Disconnect decide which inputs are heard.
 * The scalar case carries the detailed checks; the curve and surface cases bind functions in the
 * same way, and the adapter presents a mathematical constant as a parameter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "DataModel/Objects/CConstantToCaptureParamAdapter.h"
#include "DataModel/Objects/TParametrizedCaptureObject.h"
#include "Math/CConstant.h"
#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CLinearFunction;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureSurface;
using Vexa::DataModel::Objects::CConstantToCaptureParamAdapter;
using Vexa::DataModel::Objects::CFormulaCaptureCurve;
using Vexa::DataModel::Objects::CFormulaCaptureParam;
using Vexa::DataModel::Objects::CFormulaCaptureSurface;

namespace {

// «a + b» over two parameters a = 1 and b = 2, with a recorder of the
// formula object's value "v", capture-started "s" and capture-ended "e".
class CFormulaCaptureParamTest : public ::testing::Test {
 protected:
  CFormulaCaptureParamTest() : m_sum(CreateFormulaConstant("a + b")) {
    DataModelTest::Prepare(m_a, -100.f, 100.f, 1.f);
    DataModelTest::Prepare(m_b, -100.f, 100.f, 2.f);
    DataModelTest::Prepare(m_other, -100.f, 100.f, 10.f);
    // Bound before the recorder listens, so the events of the first binding stay out of the log.
    m_sum.BindConstantParameter("a", &m_a);
    m_sum.BindConstantParameter("b", &m_b);
    m_events.Listen(m_sum.GetValueChangedEvent(), "v");
    m_events.Listen(m_sum.GetCaptureStartedEvent(), "s");
    m_events.Listen(m_sum.GetCaptureEndedEvent(), "e");
  }

  // Members are destroyed in reverse order: the recorder first, then the formula object, and the
  // inputs it is bound to last.
  CCaptureParam m_a;
  CCaptureParam m_b;
  CCaptureParam m_other;
  CFormulaCaptureParam m_sum;
  CEventRecorder m_events;
};

TEST_F(CFormulaCaptureParamTest, FollowsItsInputsWithOneNotificationPerChange) {
  EXPECT_EQ(3.f, m_sum.GetValue());
  m_a.SetValue(5.f);
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(7.f, m_sum.GetValue());
}

TEST_F(CFormulaCaptureParamTest, NameBoundAgainFollowsOnlyTheNewObject) {
  m_sum.BindConstantParameter("a", &m_other);
  // The new input gives 10 + 2 = 12, and the re-binding itself counts as one change of value.
  EXPECT_EQ(12.f, m_sum.GetValue());
  EXPECT_EQ("v", m_events.Log());

  m_a.SetValue(50.f);
  EXPECT_EQ(12.f, m_sum.GetValue());
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CFormulaCaptureParamTest, NameTheFormulaDoesNotUseIsBoundButChangesNothing) {
  m_sum.BindConstantParameter("c", &m_other);
  m_other.SetValue(20.f);
  EXPECT_EQ(3.f, m_sum.GetValue());
  EXPECT_EQ("", m_events.Log());
}

TEST_F(CFormulaCaptureParamTest, OverlappingGesturesOfTheInputsAreOneGesture) {
  m_a.StartCapture();
  m_b.StartCapture();
  // The gesture count goes 1, 2, 1, 0; the start is announced on leaving zero and the end on
  // returning to it.
  m_a.StopCapture();
  EXPECT_EQ("s", m_events.Log());
  m_b.StopCapture();
  EXPECT_EQ("s e", m_events.Log());
  EXPECT_FALSE(m_sum.IsCaptured());
}

TEST_F(CFormulaCaptureParamTest, DisconnectedObjectHearsNothingAndEndsNoGesture) {
  m_a.StartCapture();
  // Disconnect during a gesture sends no end of its own, so the log stays at "s"; a listener that
  // pairs the two events has to allow for this.
  m_sum.Disconnect();
  m_a.StopCapture();
  m_a.SetValue(9.f);
  m_b.SetValue(9.f);
  EXPECT_EQ("s", m_events.Log());
  // The formula keeps the last values it was given.
  EXPECT_EQ(3.f, m_sum.GetValue());
}

// Re-binding a name whose input is in the middle of a gesture must not leave
// the formula object captured for ever, nor end a gesture another input holds.
TEST(CFormulaCaptureParamGestureTest, RebindingKeepsTheGestureCountRight) {
  struct Case {
    const char* name;
    bool oldCaptured;
    bool newCaptured;
    bool otherInputCaptured;
    const char* untilRebound;  // events up to and including the re-binding
    const char* onRelease;     // events while every input is released
  };
  // Unbinding a captured input takes one from the count and binding a captured one adds one. In
  // the first case 1 drops to 0 and "e" comes at once. In the third the new input has to be
  // counted before the old one is let go, or an "e" and a second "s" would be sent. In the fourth
  // b keeps the count above zero.
  const Case cases[] = {
      {"captured input replaced by an idle one", true, false, false, "s e", ""},
      {"idle input replaced by a captured one", false, true, false, "s", "e"},
      {"captured input handed to a captured one", true, true, false, "s", "e"},
      {"captured input replaced while another holds the gesture", true, false, true, "s", "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCaptureParam first, second, b;
    CFormulaCaptureParam sum(CreateFormulaConstant("a + b"));
    sum.BindConstantParameter("a", &first);
    sum.BindConstantParameter("b", &b);
    CEventRecorder events;
    events.Listen(sum.GetCaptureStartedEvent(), "s");
    events.Listen(sum.GetCaptureEndedEvent(), "e");
    if (c.oldCaptured) first.StartCapture();
    if (c.otherInputCaptured) b.StartCapture();
    if (c.newCaptured) second.StartCapture();

    sum.BindConstantParameter("a", &second);
    EXPECT_EQ(c.untilRebound, events.Log());
    events.Clear();
    // All three are released in every case: a stop on an idle input, or on first once it is
    // unbound, must leave the count alone.
    first.StopCapture();
    second.StopCapture();
    b.StopCapture();
    EXPECT_EQ(c.onRelease, events.Log());
    EXPECT_EQ(0, sum.GetCaptureCount());
  }
}

TEST_F(CFormulaCaptureParamTest, InputCapturedBeforeBindingCountsAndItsEndEndsTheGesture) {
  m_other.StartCapture();
  m_sum.BindConstantParameter("a", &m_other);
  m_other.StopCapture();
  // The running gesture of the new input is taken over first, then the value goes from 3 to 12,
  // and the later stop ends the gesture.
  EXPECT_EQ("s v e", m_events.Log());

  // The count is back at zero, not below: the next gesture is announced.
  m_events.Clear();
  m_b.StartCapture();
  m_b.StopCapture();
  EXPECT_EQ("s e", m_events.Log());
}

TEST(CConstantToCaptureParamAdapterTest, ReadsItsConstantOrZero) {
  CConstantToCaptureParamAdapter empty;
  EXPECT_EQ(0.f, empty.GetValue());
  EXPECT_FALSE(empty.IsCaptured());
  EXPECT_EQ(0.f, empty.GetInfo().GetMax());

  Vexa::Math::CConstant constant(4.f);
  CConstantToCaptureParamAdapter adapter(&constant);
  EXPECT_EQ(4.f, adapter.GetValue());
  // The adapter reads the constant at the time of the call, so the constant has to outlive it.
  constant.SetValue(6.f);
  EXPECT_EQ(6.f, adapter.GetValue());
}

TEST(CFormulaCaptureCurveTest, CurveFormulaUsesANamedCurveAndAScalar) {
  CCaptureCurve env;
  env.SetValue(CLinearFunction(2.f));
  CCaptureParam level;
  DataModelTest::Prepare(level, 0.f, 10.f, 3.f);
  CFormulaCaptureCurve curve(CreateFormulaCurve("level * env(x)", "x"));
  curve.BindCurveParameter("env", &env);
  curve.BindConstantParameter("level", &level);
  // The slope 2 gives env(2) = 4, and level 3 makes it 12; with slope 5 below it is 3 * 10 = 30.
  EXPECT_EQ(12.f, curve.GetValue().GetValue(2.f));

  CEventRecorder events;
  events.Listen(curve.GetValueChangedEvent(), "v");
  env.SetValue(CLinearFunction(5.f));
  EXPECT_EQ("v", events.Log());
  EXPECT_EQ(30.f, curve.GetValue().GetValue(2.f));
}

TEST(CFormulaCaptureSurfaceTest, SurfaceFormulaUsesANamedSurface) {
  CCaptureSurface blend;
  blend.SetValue(Vexa::Math::CConstantBinaryFunction(4.f));
  CFormulaCaptureSurface surface(CreateFormulaSurface("blend(x, y) + 1", "x"));
  surface.BindSurfaceParameter("blend", &blend);
  // 4 + 1 = 5. After Disconnect the new 8 no longer arrives, or the result would be 9.
  EXPECT_EQ(5.f, surface.GetValue().GetValue(0.f, 0.f));
  surface.Disconnect();
  blend.SetValue(Vexa::Math::CConstantBinaryFunction(8.f));
  EXPECT_EQ(5.f, surface.GetValue().GetValue(0.f, 0.f));
}

}  // namespace
