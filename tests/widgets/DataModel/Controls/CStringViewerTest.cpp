/*
 * Checks how a read-only view and a writable control follow a string parameter through a binding
 * that can be moved while listeners stay attached. Changes made to the bound string come back out
 * as the view's own value-changed event, and the control sends writes and capture calls the other
 * way, into the string. Where events matter, a recorder is attached before the action and its
 * space-separated log is compared, so both the number and the order of events are tested.
 */
#include <gtest/gtest.h>

#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Controls/CStringViewer.h"
#include "DataModel/Objects/CCaptureString.h"
#include "widgets/Support/ControlsTestSupport.h"

using ControlsTest::CEventRecorder;
using Vexa::DataModel::Controls::CStringControl;
using Vexa::DataModel::Controls::CStringViewer;
using Vexa::DataModel::Objects::CCaptureString;

namespace {

TEST(CStringViewerTest, RebindingFiresOnlyWhenTheTextDiffers) {
  struct Case {
    const char* from;
    const char* to;
    const char* events;
  };
  // An event depends on the two texts and not on the objects being different: "A" to "A" switches
  // objects silently, while "A" to "" fires once. "ab" to "abc" catches a comparison that stops at
  // the shorter text.
  const Case cases[] = {{"A", "A", ""}, {"A", "B", "v"}, {"", "", ""}, {"A", "", "v"}, {"ab", "abc", "v"}};
  for (const Case& test : cases) {
    CCaptureString first;
    CCaptureString second;
    first.SetValue(test.from);
    second.SetValue(test.to);
    CStringViewer viewer(&first);
    CEventRecorder events;
    events.Listen(viewer.GetValueChangedEvent(), "v");
    viewer.Connect(&second);
    EXPECT_EQ(test.events, events.Log()) << test.from << " to " << test.to;
    EXPECT_STREQ(test.to, viewer.GetValue());
    // The info is compared by address, since equal texts would hide a viewer that is still bound
    // to the first object.
    EXPECT_EQ(&second.GetInfo(), &viewer.GetInfo());

    // Only the new object is followed.
    events.Clear();
    first.SetValue("changed");
    EXPECT_EQ("", events.Log());
    second.SetValue("changed");
    EXPECT_EQ("v", events.Log());
  }
}

TEST(CStringViewerTest, ViewerStaysUncapturedWhileAnotherPartyEdits) {
  CCaptureString text;
  CStringViewer viewer(&text);
  CEventRecorder events;
  events.Listen(viewer.GetCaptureStartedEvent(), "started");
  text.StartCapture();
  EXPECT_FALSE(viewer.IsCaptured());
  EXPECT_EQ("", events.Log());
}

TEST(CStringControlTest, WritesPassToTheBoundObjectAndComeBackAsItsChanges) {
  CCaptureString text;
  CStringControl control(&text);
  CEventRecorder events;
  events.Listen(control.GetValueChangedEvent(), "v");
  control.SetValue("hello");
  control.SetValue("hello");
  EXPECT_STREQ("hello", text.GetValue());
  EXPECT_STREQ("hello", control.GetValue());
  EXPECT_EQ("v", events.Log());
}

TEST(CStringControlTest, EditsAreBracketedOnceAndReachTheControlFirst) {
  struct Case {
    const char* script;
    const char* events;
  };
  // In "sse" the second start adds nothing and a single stop ends the capture, so a capture is a
  // flag and not a counter. A stop without a start is silent.
  const Case cases[] = {
      {"sse", "control-started text-started control-ended text-ended"},
      {"e", ""},
      {"s", "control-started text-started"},
  };
  for (const Case& test : cases) {
    CCaptureString text;
    CStringControl control(&text);
    CEventRecorder events;
    events.Listen(control.GetCaptureStartedEvent(), "control-started");
    events.Listen(control.GetCaptureEndedEvent(), "control-ended");
    events.Listen(text.GetCaptureStartedEvent(), "text-started");
    events.Listen(text.GetCaptureEndedEvent(), "text-ended");
    for (const char* step = test.script; *step; ++step) {
      if (*step == 's')
        control.StartCapture();
      else
        control.StopCapture();
    }
    EXPECT_EQ(test.events, events.Log()) << test.script;
    EXPECT_EQ(control.IsCaptured(), text.IsCaptured()) << test.script;
  }
}

TEST(CStringControlTest, ConnectMovesWritesAndNullKeepsTheBinding) {
  CCaptureString first;
  CCaptureString second;
  CStringControl control(&first);
  control.Connect(&second);
  control.SetValue("x");
  EXPECT_STREQ("", first.GetValue());
  EXPECT_STREQ("x", second.GetValue());
  // Debug builds run this statement in a child process that must die with the message. Builds with
  // NDEBUG run it in place, so the write below then shows that the null left second bound.
  EXPECT_DEBUG_DEATH(control.Connect(nullptr), "never to null");
  control.SetValue("y");
  EXPECT_STREQ("y", second.GetValue());
}

TEST(CStringControlTest, NullObjectBindsAPlaceholderThatIgnoresWrites) {
  CStringControl control(nullptr);
  CStringViewer viewer(nullptr);
  control.StartCapture();
  control.SetValue("lost");
  control.StopCapture();
  EXPECT_STREQ("", control.GetValue());
  EXPECT_STREQ("", viewer.GetValue());
  EXPECT_FALSE(Vexa::DataModel::Controls::GetPlaceholderString().IsCaptured());
}

}  // namespace
