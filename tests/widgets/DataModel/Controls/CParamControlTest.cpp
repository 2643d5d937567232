/*
 * Drives a parameter through its control and checks what arrives: the values written, the captures
 * started and stopped, and the order of the events. Most tests use a recording parameter that
 * keeps its writes and counts its captures. A control turns a normalized position into a parameter
 * value, possibly reversed, zoomed or held to a number of positions. Fine mode multiplies those
 * positions for a while. A gesture is a StartCapture and StopCapture pair, and it has to stay
 * balanced on the parameter it began on, even through re-binding and destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "widgets/Support/ControlsTestSupport.h"

using ControlsTest::CEventRecorder;
using ControlsTest::CRecordingParam;
using Vexa::DataModel::Controls::CParamControl;
using Vexa::DataModel::Controls::CParamTextViewer;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

// A capture is on or off, not a depth: in "sse" the second start does nothing and the single stop
// ends it. A stop with no capture open, as in "e", reaches nobody. On both edges the control's
// listeners hear it before the parameter's.
TEST(CParamControlTest, CapturesAreNotCountedAndReachTheControlBeforeTheParameter) {
  struct Case {
    const char* script;  // s: StartCapture, e: StopCapture
    int starts;
    int stops;
    const char* events;
    bool captured;
  };
  const Case cases[] = {
      {"sse", 1, 1, "control-started param-started control-ended param-ended", false},
      {"e", 0, 0, "", false},
      {"see", 1, 1, "control-started param-started control-ended param-ended", false},
      {"s", 1, 0, "control-started param-started", true},
      {"sese", 2, 2,
       "control-started param-started control-ended param-ended control-started param-started control-ended "
       "param-ended",
       false},
  };
  for (const Case& test : cases) {
    CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
    CParamControl control(&param);
    CEventRecorder events;
    events.Listen(control.GetCaptureStartedEvent(), "control-started");
    events.Listen(control.GetCaptureEndedEvent(), "control-ended");
    events.Listen(param.GetCaptureStartedEvent(), "param-started");
    events.Listen(param.GetCaptureEndedEvent(), "param-ended");
    for (const char* step = test.script; *step; ++step) {
      if (*step == 's')
        control.StartCapture();
      else
        control.StopCapture();
    }
    EXPECT_EQ(test.starts, param.starts) << test.script;
    EXPECT_EQ(test.stops, param.stops) << test.script;
    EXPECT_EQ(test.events, events.Log()) << test.script;
    EXPECT_EQ(test.captured, control.IsCaptured()) << test.script;
    // The parameter's capture reaches the control's own mirror.
    EXPECT_EQ(test.captured, control.GetParamCapture().IsCaptured()) << test.script;
  }
}

// The position is held to 0..1 before it is mapped, and reversing comes after: 1.7 becomes 1,
// which is 10 normally and 0 when reversed.
TEST(CParamControlTest, WritesAreClampedToTheTravelAndNaNWritesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    bool reverse;
    float normalized;
    // An empty list means that no write may reach the parameter.
    std::vector<float> writes;
  };
  const Case cases[] = {
      {false, 0.25f, {2.5f}}, {false, 1.7f, {10.f}}, {false, -0.2f, {0.f}},
      {true, 1.7f, {0.f}},    {true, -0.2f, {10.f}}, {false, nan, {}},
  };
  for (const Case& test : cases) {
    CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 5.f);
    CParamControl control(&param);
    control.SetReverse(test.reverse);
    control.SetNormalizedValue(test.normalized);
    EXPECT_EQ(test.writes, param.writes) << test.normalized << (test.reverse ? " reversed" : "");
    // Writing a value does not open a capture by itself.
    EXPECT_EQ(0, param.starts);
  }
}

// The position 0.5 is valid here, but the NaN maximum makes the mapped value NaN. The result
// therefore has to be checked as well as the input.
TEST(CParamControlTest, NaNFromTheMappingIsNotWritten) {
  CRecordingParam param(kParamTypeFloat, 0.f, std::numeric_limits<float>::quiet_NaN(), 0.f);
  CParamControl control(&param);
  control.SetNormalizedValue(0.5f);
  EXPECT_TRUE(param.writes.empty());
}

// Captures still pass while disabled, so the parameter sees a matching start and stop; only values
// are held back.
TEST(CParamControlTest, DisabledControlWritesNothingButForwardsCaptures) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 5.f, 2.f);
  CParamControl control(&param);
  CEventRecorder events;
  events.Listen(control.GetEnableChangedEvent(), "enable");
  control.Enable(false);
  EXPECT_FALSE(control.IsEnabled());
  control.StartCapture();
  control.SetNormalizedValue(0.9f);
  control.ResetToDefault();
  control.StopCapture();
  EXPECT_TRUE(param.writes.empty());
  EXPECT_EQ(1, param.starts);
  EXPECT_EQ(1, param.stops);
  EXPECT_EQ("enable", events.Log());

  control.Enable(true);
  control.ResetToDefault();
  // Exactly one write shows that those made while disabled were dropped, not kept for later.
  EXPECT_EQ(std::vector<float>{2.f}, param.writes);
}

TEST(CParamControlTest, ZeroIsWrittenAsPositiveZeroAndShownWithoutASign) {
  // An integer parameter moved to 0 from elsewhere, and a default written as -0.
  CCaptureParam param;
  param.GetWritableInfo().SetType(kParamTypeInteger);
  param.GetWritableInfo().SetMin(-5.f);
  param.GetWritableInfo().SetMax(5.f);
  // The default is a negative zero, which the reset below must not pass on.
  param.GetWritableInfo().SetDefaultValue(-0.f);
  param.SetValue(3.f);
  CParamControl control(&param);
  CParamTextViewer text(&param);
  text.GetConverter().SetTemplate("{value}");
  // The middle of -5..5 is 0.
  control.SetNormalizedValue(0.5f);
  EXPECT_EQ(0.f, param.GetValue());
  // 0 and -0 compare equal, so only the sign bit can tell which one was stored.
  EXPECT_FALSE(std::signbit(param.GetValue()));
  EXPECT_STREQ("0", text.GetValue());

  // Moved away from 0 again, so that the reset has a visible change to make.
  param.SetValue(3.f);
  control.ResetToDefault();
  EXPECT_EQ(0.f, param.GetValue());
  EXPECT_FALSE(std::signbit(param.GetValue()));
  EXPECT_STREQ("0", text.GetValue());
}

// Three positions over 0..10 are 0, 5 and 10, so a quantized reset would write 5 instead of 3.3.
TEST(CParamControlTest, ResetToDefaultWritesTheDefaultUnquantized) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 5.f, 3.3f);
  CParamControl control(&param);
  control.SetPositionsCount(3);
  control.ResetToDefault();
  EXPECT_EQ(std::vector<float>{3.3f}, param.writes);
}

// Fine mode multiplies the steps between positions, not the positions: 11 positions are 10 steps,
// times the ratio 10 is 100 steps, or 101 positions. Integer and boolean parameters keep their
// natural count and refuse the mode. A continuous control, whose count is -1, enters it with the
// count unchanged.
TEST(CParamControlTest, FineModeMultipliesPositionsWhereTheConfigurationAllows) {
  struct Case {
    const char* what;
    Vexa::DataModel::Objects::EParamType type;
    int count;  // 0: the natural count
    bool zoomPositions;
    int fineCount;
    bool fineMode;
    int countAfter;
  };
  const Case cases[] = {
      {"float with 11 positions", kParamTypeFloat, 11, true, 101, true, 11},
      {"integer 0..10 refuses", kParamTypeInteger, 0, true, 11, false, 11},
      {"boolean refuses", kParamTypeBoolean, 0, true, 2, false, 2},
      {"continuous stays continuous", kParamTypeFloat, 0, true, -1, true, -1},
      // Zoom 2 with zoom positions off: the stored 11 shows 21 in all.
      {"zoom positions off", kParamTypeFloat, 11, false, 201, true, 21},
  };
  for (const Case& test : cases) {
    CRecordingParam param(test.type, 0.f, test.type == kParamTypeBoolean ? 1.f : 10.f);
    CParamControl control(&param);
    // Zero leaves the call out, so the count follows from the parameter's type and range.
    if (test.count) control.SetPositionsCount(test.count);
    control.SetZoom(2.f);
    control.SetZoomPositions(test.zoomPositions);
    control.SetFineMode(true);
    EXPECT_EQ(test.fineCount, control.GetPositionsCount()) << test.what;
    EXPECT_EQ(test.fineMode, control.IsFineMode()) << test.what;

    // Attached only now, because just leaving fine mode has to be silent.
    CEventRecorder events;
    events.Listen(control.GetChangedEvent(), "c");
    control.SetFineMode(false);
    EXPECT_FALSE(control.IsFineMode()) << test.what;
    EXPECT_EQ(test.countAfter, control.GetPositionsCount()) << test.what;
    EXPECT_EQ("", events.Log()) << test.what;
  }
}

// The value 3.3 sits at 0.33. Eleven positions snap it to 0.3, and the 101 of fine mode can show
// 0.33. Leaving the mode does not snap it back, so the shown position does not jump; Update does.
TEST(CParamControlTest, FineModeKeepsItsFinePositionUntilTheNextRefresh) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 3.3f);
  CParamControl control(&param);
  control.SetPositionsCount(11);
  EXPECT_FLOAT_EQ(0.3f, control.GetNormalizedValue());
  control.SetFineMode(true);
  EXPECT_FLOAT_EQ(0.33f, control.GetNormalizedValue());
  control.SetFineMode(false);
  EXPECT_FLOAT_EQ(0.33f, control.GetNormalizedValue());
  control.Update();
  EXPECT_FLOAT_EQ(0.3f, control.GetNormalizedValue());
}

TEST(CParamControlTest, FineRatioIsAtLeastOneAndReappliesFineMode) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f);
  CParamControl control(&param);
  // The starting ratio is 10, and anything below 1 is stored as 1.
  EXPECT_EQ(10, control.GetFineRatio());
  EXPECT_FLOAT_EQ(5.f, control.GetPageSteps());
  EXPECT_FALSE(control.IsFineMode());
  control.SetFineRatio(0);
  EXPECT_EQ(1, control.GetFineRatio());
  control.SetFineRatio(-5);
  EXPECT_EQ(1, control.GetFineRatio());

  control.SetFineRatio(10);
  control.SetPositionsCount(11);
  control.SetFineMode(true);
  EXPECT_EQ(101, control.GetPositionsCount());
  // Changing the ratio while the mode is on takes effect at once: 10 steps x 4 + 1 = 41. The count
  // is worked out from the stored 11, not from the 101 shown before, so leaving the mode gives 11
  // again.
  control.SetFineRatio(4);
  EXPECT_EQ(41, control.GetPositionsCount());
  EXPECT_TRUE(control.IsFineMode());
  control.SetFineMode(false);
  EXPECT_EQ(11, control.GetPositionsCount());

  // A ratio that would overflow the count saturates instead.
  control.SetFineRatio(2000000000);
  control.SetFineMode(true);
  EXPECT_EQ(std::numeric_limits<int>::max(), control.GetPositionsCount());
}

// The mirror can be marked on its own. It fires its own events, while neither the parameter nor
// the control counts as captured.
TEST(CParamControlTest, ParamCaptureMarksTheMirrorWithoutCapturingTheParameter) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f);
  CParamControl control(&param);
  CEventRecorder events;
  events.Listen(control.GetParamCapture().GetCaptureStartedEvent(), "started");
  events.Listen(control.GetParamCapture().GetCaptureEndedEvent(), "ended");
  control.StartParamCapture();
  EXPECT_TRUE(control.GetParamCapture().IsCaptured());
  control.StopParamCapture();
  EXPECT_EQ("started ended", events.Log());
  EXPECT_EQ(0, param.starts);
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_FALSE(control.IsCaptured());
}

// The second range is ten times wider, so a write of 50 for position 0.5 proves that the mapping
// moved along with the target.
TEST(CParamControlTest, ConnectMovesWritesAndCapturesToTheNewParameter) {
  CRecordingParam first(kParamTypeFloat, 0.f, 10.f);
  CRecordingParam second(kParamTypeFloat, 0.f, 100.f);
  CParamControl control(&first);
  control.Connect(&second);
  EXPECT_EQ(&second, &control.GetParam());
  control.StartCapture();
  control.SetNormalizedValue(0.5f);
  control.StopCapture();
  EXPECT_TRUE(first.writes.empty());
  EXPECT_EQ(0, first.starts);
  EXPECT_EQ(std::vector<float>{50.f}, second.writes);
  EXPECT_EQ(1, second.starts);
  EXPECT_FLOAT_EQ(0.5f, control.GetNormalizedValue());

  EXPECT_DEBUG_DEATH(control.Connect(nullptr), "never to null");
  // Still written to the second parameter, so a refused null has not disturbed the binding.
  control.SetNormalizedValue(1.f);
  EXPECT_EQ(100.f, second.writes.back());
}

// Connecting to another parameter closes the open gesture first, control before parameter as in a
// normal stop. Otherwise the old parameter would stay captured with nobody left to release it.
TEST(CParamControlTest, ReBindingDuringAGestureEndsItOnTheParameterItBeganOn) {
  CRecordingParam first(kParamTypeFloat, 0.f, 10.f);
  CRecordingParam second(kParamTypeFloat, 0.f, 10.f);
  CParamControl control(&first);
  CEventRecorder events;
  events.Listen(control.GetCaptureEndedEvent(), "control-ended");
  events.Listen(first.GetCaptureEndedEvent(), "first-ended");
  control.StartCapture();
  // Connecting to the parameter already bound must not end the gesture.
  control.Connect(&first);
  EXPECT_TRUE(first.IsCaptured()) << "the same parameter again keeps the gesture";
  control.Connect(&second);
  EXPECT_EQ("control-ended first-ended", events.Log());
  EXPECT_FALSE(first.IsCaptured());
  EXPECT_FALSE(control.IsCaptured());
  // The widget's release that follows reaches neither parameter.
  control.StopCapture();
  EXPECT_EQ(1, first.stops);
  EXPECT_EQ(0, second.starts);
  EXPECT_EQ(0, second.stops);
  // A new gesture runs on the new parameter.
  control.StartCapture();
  control.StopCapture();
  EXPECT_EQ(1, second.starts);
  EXPECT_EQ(1, second.stops);
}

// The destructor ends an open gesture, so the parameter, which outlives the control, is not left
// captured. The stop count staying at 1 after the idle control shows that it sends no stop of its
// own.
TEST(CParamControlTest, DestroyedDuringAGestureEndsItOnItsParameter) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f);
  {
    CParamControl control(&param);
    control.StartCapture();
  }
  EXPECT_EQ(1, param.stops);
  EXPECT_FALSE(param.IsCaptured());
  { CParamControl idle(&param); }
  EXPECT_EQ(1, param.stops) << "no gesture, nothing to end";
}

// Gestures and writes run without any null check by the caller. The placeholder stays at 0 and
// uncaptured, so controls without a parameter cannot affect each other through it.
TEST(CParamControlTest, NullParameterBindsAPlaceholderThatIgnoresWrites) {
  CParamControl control(nullptr);
  EXPECT_EQ(&Vexa::DataModel::Controls::GetPlaceholderParam(), &control.GetParam());
  control.StartCapture();
  control.SetNormalizedValue(0.7f);
  control.StopCapture();
  EXPECT_EQ(0.f, control.GetParam().GetValue());
  EXPECT_FALSE(control.GetParam().IsCaptured());
  EXPECT_FLOAT_EQ(0.f, control.GetNormalizedValue());
}

}  // namespace
