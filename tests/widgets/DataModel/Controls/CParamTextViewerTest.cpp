/*
 * Checks how a parameter's value is turned into text for display and how typed text is turned back
 * into a value. CParamTextViewer is exercised for the reading direction: a change of value, unit
 * or template rebuilds the text and raises the value-changed event if the text differs.
 * CParamTextControl adds the writing direction, with SetValue parsing a number, limiting it to the
 * range and writing it to the bound parameter, and with captures forwarded to that same parameter.
 * The tests attach a CEventRecorder after construction, so its log holds just what the steps under
 * test caused. Connect is the operation to watch when changing either class, because listeners,
 * writes and an open capture all depend on which parameter is bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "foundation/Support/CommaLocale.h"
#include "widgets/Support/ControlsTestSupport.h"

using ControlsTest::CEventRecorder;
using ControlsTest::CRecordingParam;
using Vexa::DataModel::Controls::CParamTextControl;
using Vexa::DataModel::Controls::CParamTextViewer;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::EParamType;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

TEST(CParamTextViewerTest, BooleanAndIntegerParametersGetAWholeNumberFormat) {
  struct Case {
    EParamType type;
    const char* format;
  };
  // Two-state and integer parameters show no decimals, so 3 reads as "3", while a float keeps one
  // decimal and reads as "3.0".
  const Case cases[] = {{kParamTypeBoolean, "%.0f"}, {kParamTypeInteger, "%.0f"}, {kParamTypeFloat, "%.1f"}};
  for (const Case& test : cases) {
    CRecordingParam param(test.type, 0.f, 10.f, 3.f);
    CParamTextViewer viewer(&param);
    EXPECT_STREQ(test.format, viewer.GetConverter().GetFormat()) << test.type;
  }
}

// Three independent sources feed the text: the value, the unit in the parameter's description and
// the converter's template. Each of them must refresh it without the viewer being told.
TEST(CParamTextViewerTest, TextFollowsValueDescriptionAndConverterAndFiresOnlyOnChange) {
  CCaptureParam param;
  param.GetWritableInfo().SetMin(-60.f);
  param.GetWritableInfo().SetUnit("dB");
  param.SetValue(-6.f);
  CParamTextViewer viewer(&param);
  EXPECT_STREQ("-6.00 dB", viewer.GetValue());
  CEventRecorder events;
  events.Listen(viewer.GetValueChangedEvent(), "t");

  param.SetValue(-12.f);
  EXPECT_STREQ("-12.00 dB", viewer.GetValue());
  EXPECT_EQ("t", events.Log());
  // Writing -12 again leaves the text as it was, so the log still holds the single "t" from the
  // first write.
  param.SetValue(-12.f);
  EXPECT_EQ("t", events.Log());

  events.Clear();
  param.GetWritableInfo().SetUnit("decibel");
  EXPECT_STREQ("-12.00 decibel", viewer.GetValue());
  EXPECT_EQ("t", events.Log());

  events.Clear();
  // The template drops the unit and the two decimals seen so far: a bare {value} prints -12 as
  // "-12.0", with one decimal.
  viewer.GetConverter().SetTemplate("{value}");
  EXPECT_STREQ("-12.0", viewer.GetValue());
  EXPECT_EQ("t", events.Log());
}

TEST(CParamTextViewerTest, CaptureEventsRelayTheParameters) {
  CCaptureParam param;
  CParamTextViewer viewer(&param);
  CEventRecorder events;
  events.Listen(viewer.GetCaptureStartedEvent(), "started");
  events.Listen(viewer.GetCaptureEndedEvent(), "ended");
  // The capture is opened and closed on the parameter itself, so both events and the captured
  // state have to come through the viewer's listeners.
  param.StartCapture();
  EXPECT_TRUE(viewer.IsCaptured());
  param.StopCapture();
  EXPECT_FALSE(viewer.IsCaptured());
  EXPECT_EQ("started ended", events.Log());
}

TEST(CParamTextViewerTest, RebindingMovesEveryListener) {
  CCaptureParam first;
  CCaptureParam second;
  second.GetWritableInfo().SetMax(10.f);
  second.SetValue(4.f);
  CParamTextViewer viewer(&first);
  CEventRecorder events;
  events.Listen(viewer.GetValueChangedEvent(), "t");
  events.Listen(viewer.GetCaptureStartedEvent(), "started");
  // The text goes from the first parameter's "0.00 " to "4.00 ", so rebinding itself counts as one
  // text change. The trailing blank is the separator before an empty unit.
  viewer.Connect(&second);
  EXPECT_EQ(&second, &viewer.GetParam());
  EXPECT_STREQ("4.00 ", viewer.GetValue());
  EXPECT_EQ("t", events.Log());

  events.Clear();
  // Range, value, unit and capture of the old parameter are all touched, since a listener left
  // behind on any of them would show up in the log.
  first.GetWritableInfo().SetMax(10.f);
  first.SetValue(7.f);
  first.GetWritableInfo().SetUnit("Hz");
  first.StartCapture();
  EXPECT_EQ("", events.Log());

  // In a debug build the statement runs in a child process that must die with this message. In a
  // release build it runs here, and the next line then proves that a null leaves the binding
  // alone.
  EXPECT_DEBUG_DEATH(viewer.Connect(nullptr), "never to null");
  EXPECT_EQ(&second, &viewer.GetParam());
}

TEST(CParamTextViewerTest, NullParameterShowsThePlaceholder) {
  CParamTextViewer viewer(nullptr);
  EXPECT_EQ(&Vexa::DataModel::Controls::GetPlaceholderParam(), &viewer.GetParam());
  EXPECT_STREQ("0.00 ", viewer.GetValue());
}

// Typed text in both locales: the C library's comma locale must not change
// what a typed number means.
void CheckTypedText() {
  struct Case {
    const char* what;
    EParamType type;
    float minimum;
    float maximum;
    const char* typed;
    // Values expected to reach the parameter, in order; an empty list means the text was rejected
    // and nothing was written.
    std::vector<float> writes;
    // Two events are expected when the typed text differs from the formatted text that replaces
    // it, and one when both are the same.
    const char* events;
  };
  // Numbers are read up to the first character that does not belong to them, then limited: "1e3"
  // is 1000 and becomes 100, "-5" becomes 0. Overflow counts as beyond the range, so "-1e999"
  // gives the minimum -50, and underflow counts as 0. Words and hexadecimal are rejected as a
  // whole, although strtod would accept "nan", "inf" and "0x10". An integer parameter receives 2.6
  // as typed, so rounding is not the control's task.
  const Case cases[] = {
      {"number and unit", kParamTypeFloat, -60.f, 0.f, "-6 dB", {-6.f}, "t t"},
      {"exponent beyond the range", kParamTypeFloat, 0.f, 100.f, "1e3", {100.f}, "t t"},
      {"below the range", kParamTypeFloat, 0.f, 100.f, "-5", {0.f}, "t t"},
      {"leading blanks and decimals", kParamTypeFloat, 0.f, 100.f, "  2.5kHz", {2.5f}, "t t"},
      {"integer written unrounded", kParamTypeInteger, 0.f, 10.f, "2.6", {2.6f}, "t t"},
      {"letters only", kParamTypeFloat, 0.f, 100.f, "abc", {}, "t t"},
      {"empty text", kParamTypeFloat, 0.f, 100.f, "", {}, "t t"},
      {"null text", kParamTypeFloat, 0.f, 100.f, nullptr, {}, "t t"},
      {"the formatted text itself", kParamTypeFloat, 0.f, 100.f, "0.00 ", {0.f}, "t"},
      {"NaN", kParamTypeFloat, 0.f, 100.f, "nan", {}, "t t"},
      {"the word infinity", kParamTypeFloat, 0.f, 100.f, "inf", {}, "t t"},
      {"hexadecimal", kParamTypeFloat, 0.f, 100.f, "0x10", {}, "t t"},
      {"beyond double", kParamTypeFloat, 0.f, 100.f, "1e999", {100.f}, "t t"},
      {"beyond double below", kParamTypeFloat, -50.f, 100.f, "-1e999", {-50.f}, "t t"},
      {"below double's smallest", kParamTypeFloat, -50.f, 100.f, "1e-999 dB", {0.f}, "t t"},
  };
  for (const Case& test : cases) {
    CRecordingParam param(test.type, test.minimum, test.maximum, 0.f);
    CParamTextControl control(&param);
    // A copy is taken because the control's text changes while the typed text is handled, and the
    // comparison below needs the earlier content.
    const std::string before = control.GetValue();
    CEventRecorder events;
    std::vector<std::string> texts;
    // The text is sampled inside the event, because after SetValue returns just the final text can
    // be read and the intermediate one is gone.
    events.Listen(control.GetValueChangedEvent(), "t", [&] { texts.push_back(control.GetValue()); });
    control.SetValue(test.typed);
    EXPECT_EQ(test.writes, param.writes) << test.what;
    EXPECT_EQ(test.events, events.Log()) << test.what;
    if (test.writes.empty()) {
      EXPECT_EQ(before, control.GetValue()) << test.what;
    }
    // Rejected text leaves the parameter untouched, so the formatted text returns to what it was
    // before. The size is asserted rather than expected, which leaves the function before a
    // missing entry could be indexed; a null text is announced as an empty one.
    if (std::string(test.events) == "t t" && test.writes.empty()) {
      // The typed text is announced first, the formatted value after it.
      ASSERT_EQ(2u, texts.size()) << test.what;
      EXPECT_EQ(test.typed ? test.typed : "", texts[0]) << test.what;
      EXPECT_EQ(before, texts[1]) << test.what;
    }
  }
}

TEST(CParamTextControlTest, TypedTextIsReadAsANumberLimitedToTheRange) { CheckTypedText(); }

TEST(CParamTextControlTest, TypedTextIsReadTheSameUnderACommaLocale) {
  // The object must be a named local: a temporary would be destroyed before the call. Under a
  // decimal comma, strtod would stop at the point in "2.5kHz" and return 2 instead of 2.5.
  VexaTest::CCommaLocale comma;
  CheckTypedText();
}

// Negative zero compares equal to 0, so the sign bit is checked separately. If it slipped through,
// printf formatting would show "-0.0". Starting from 4 makes sure that the zero really comes from
// the typed text.
TEST(CParamTextControlTest, TypedMinusZeroIsWrittenAsPositiveZero) {
  CCaptureParam param;
  param.GetWritableInfo().SetMin(-10.f);
  param.GetWritableInfo().SetMax(10.f);
  param.SetValue(4.f);
  CParamTextControl control(&param);
  control.GetConverter().SetTemplate("{value}");
  control.SetValue("-0");
  EXPECT_EQ(0.f, param.GetValue());
  EXPECT_FALSE(std::signbit(param.GetValue()));
  EXPECT_STREQ("0.0", control.GetValue());
}

TEST(CParamTextControlTest, CapturesGoStraightToTheParameter) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
  CParamTextControl control(&param);
  CEventRecorder events;
  events.Listen(control.GetCaptureStartedEvent(), "started");
  control.StartCapture();
  // The second start is forwarded too, giving two starts on the parameter, but it was already
  // captured and no second event follows.
  control.StartCapture();
  EXPECT_TRUE(control.IsCaptured());
  control.StopCapture();
  EXPECT_EQ(2, param.starts);
  EXPECT_EQ(1, param.stops);
  EXPECT_EQ("started", events.Log());
}

TEST(CParamTextControlTest, CaptureEndsOnTheParameterItBeganOnOnceAndWithTheControl) {
  CRecordingParam first(kParamTypeFloat, 0.f, 10.f);
  // Both parameters are declared outside the inner block so that they outlive the control and
  // their counters can be read after its destruction.
  CRecordingParam second(kParamTypeFloat, 0.f, 10.f);
  {
    CParamTextControl control(&first);
    control.StopCapture();
    EXPECT_EQ(0, first.stops) << "no capture open";
    control.StartCapture();
    // Connect must close the open capture on the old parameter first; otherwise that parameter
    // would stay captured with nobody left to end it. The capture is not carried over, so the
    // StopCapture that follows reaches neither parameter.
    control.Connect(&second);
    EXPECT_EQ(1, first.stops);
    EXPECT_FALSE(first.IsCaptured());
    control.StopCapture();
    EXPECT_EQ(0, second.stops);
    EXPECT_EQ(1, first.stops);
    // Left open on purpose: the destructor at the end of the block has to end it.
    control.StartCapture();
    EXPECT_TRUE(second.IsCaptured());
  }
  EXPECT_EQ(1, second.stops) << "destroyed with a capture open";
  EXPECT_FALSE(second.IsCaptured());
}

TEST(CParamTextControlTest, ConnectMovesWritesToTheNewParameter) {
  CRecordingParam first(kParamTypeFloat, 0.f, 10.f);
  CRecordingParam second(kParamTypeFloat, 0.f, 10.f);
  CParamTextControl control(&first);
  control.Connect(&second);
  // A write going to the old binding would appear in first.writes; the text must also come from
  // the new parameter.
  control.SetValue("7");
  EXPECT_TRUE(first.writes.empty());
  EXPECT_EQ(std::vector<float>{7.f}, second.writes);
  EXPECT_STREQ("7.00 ", control.GetValue());
}

}  // namespace
