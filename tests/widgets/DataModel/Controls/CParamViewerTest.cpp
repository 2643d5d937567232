/*
 * Follows a CParamViewer as it turns its parameter's value into a clamped, normalized position and
 * raises an event when that position moves. Value writes, setting changes and description changes
 * all lead to a recomputed position, which is compared with the last one before listeners hear of
 * it. The parameter's capture is mirrored in a separate object, apart from the viewer's own
 * capture state. Connect moves all these links to another parameter, recomputes the position and
 * leaves the viewer's settings in place.
 */
#include <gtest/gtest.h>

#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "widgets/Support/ControlsTestSupport.h"

using ControlsTest::CEventRecorder;
using ControlsTest::CRecordingParam;
using Vexa::DataModel::Controls::CParamViewer;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

TEST(CParamViewerTest, NormalizedValueFollowsTheValueAndFiresOnlyWhenItMoves) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 2.5f);
  CParamViewer viewer(&param);
  EXPECT_FLOAT_EQ(0.25f, viewer.GetNormalizedValue());
  CEventRecorder events;
  events.Listen(viewer.GetNormalizedValueChangedEvent(), "n");

  struct Step {
    float value;
    float normalized;
    const char* events;
  };
  // The steps build on one another, so their order matters: 20 is silent because 15 had already
  // moved the position to 1, and -4 because -3 had moved it to 0.
  const Step steps[] = {
      {5.f, 0.5f, "n"}, {15.f, 1.f, "n"},  // beyond the maximum: clamped
      {20.f, 1.f, ""},                     // already at 1
      {-3.f, 0.f, "n"}, {-4.f, 0.f, ""},
  };
  for (const Step& step : steps) {
    events.Clear();
    param.SetValue(step.value);
    EXPECT_FLOAT_EQ(step.normalized, viewer.GetNormalizedValue()) << step.value;
    EXPECT_EQ(step.events, events.Log()) << step.value;
  }
}

// Integers 0..10 give 11 positions 0.1 apart. From 3, the value 3.2 still snaps to 0.3 and is
// silent, while 3.6 snaps to 0.4 and fires.
TEST(CParamViewerTest, QuantizedPositionsFireOnlyWhenThePositionChanges) {
  CRecordingParam param(kParamTypeInteger, 0.f, 10.f, 3.f);
  CParamViewer viewer(&param);
  CEventRecorder events;
  events.Listen(viewer.GetNormalizedValueChangedEvent(), "n");
  param.SetValue(3.2f);
  EXPECT_EQ("", events.Log());
  param.SetValue(3.6f);
  EXPECT_EQ("n", events.Log());
  EXPECT_FLOAT_EQ(0.4f, viewer.GetNormalizedValue());
}

TEST(CParamViewerTest, ConfigurationChangesRefreshThePositionOnce) {
  CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 2.5f);
  CParamViewer viewer(&param);
  CEventRecorder events;
  events.Listen(viewer.GetNormalizedValueChangedEvent(), "n");
  // 2.5 of 0..10 is 0.25, which reversed is 0.75; a second "n" would mean that one change had
  // refreshed the position twice.
  viewer.SetReverse(true);
  EXPECT_FLOAT_EQ(0.75f, viewer.GetNormalizedValue());
  EXPECT_EQ("n", events.Log());

  // The description changes; the value stays and the position follows.
  events.Clear();
  // 2.5 is now half of 0..5, and a reversed half is again 0.5.
  param.Info().SetMax(5.f);
  EXPECT_FLOAT_EQ(0.5f, viewer.GetNormalizedValue());
  EXPECT_EQ("n", events.Log());
}

TEST(CParamViewerTest, ParameterCaptureIsMirroredWhileTheViewerStaysUncaptured) {
  CCaptureParam param;
  CParamViewer viewer(&param);
  CEventRecorder events;
  events.Listen(viewer.GetParamCapture().GetCaptureStartedEvent(), "started");
  events.Listen(viewer.GetParamCapture().GetCaptureEndedEvent(), "ended");
  // Recorded in the same log to prove that a capture made elsewhere does not look like one made
  // through this viewer.
  events.Listen(viewer.GetCaptureStartedEvent(), "own-started");
  param.StartCapture();
  EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());
  EXPECT_FALSE(viewer.IsCaptured());
  param.StopCapture();
  EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());
  EXPECT_EQ("started ended", events.Log());
}

TEST(CParamViewerTest, RebindingMovesTheListenersAndKeepsTheSettings) {
  CRecordingParam first(kParamTypeFloat, 0.f, 10.f, 2.f);
  CRecordingParam second(kParamTypeFloat, 0.f, 100.f, 30.f);
  CParamViewer viewer(&first);
  viewer.SetReverse(true);
  CEventRecorder events;
  events.Listen(viewer.GetNormalizedValueChangedEvent(), "n");
  events.Listen(viewer.GetParamCapture().GetCaptureStartedEvent(), "started");
  // 30 of 0..100 is 0.3; the 0.7 expected below shows that the reverse setting survived the change
  // of parameter.
  viewer.Connect(&second);
  EXPECT_EQ(&second, &viewer.GetParam());
  EXPECT_EQ(&second.GetInfo(), &viewer.GetParamInfo());
  EXPECT_FLOAT_EQ(0.7f, viewer.GetNormalizedValue());
  EXPECT_EQ("n", events.Log());

  events.Clear();
  // Value, capture and description each have their own listener, so all three are tried on the old
  // parameter.
  first.SetValue(9.f);
  first.StartCapture();
  first.Info().SetMax(20.f);
  EXPECT_EQ("", events.Log());
  // The position moves from 0.7 to 0.6, and the capture then arrives through the mirror, so both
  // links to the new parameter work.
  second.SetValue(40.f);
  second.StartCapture();
  EXPECT_EQ("n started", events.Log());
}

TEST(CParamViewerTest, NullParameterBindsThePlaceholderAndNullConnectKeepsTheBinding) {
  CParamViewer unbound(nullptr);
  EXPECT_EQ(&Vexa::DataModel::Controls::GetPlaceholderParam(), &unbound.GetParam());
  EXPECT_FLOAT_EQ(0.f, unbound.GetNormalizedValue());

  CRecordingParam param(kParamTypeFloat, 0.f, 10.f, 5.f);
  CParamViewer viewer(&param);
  // Debug builds expect the call to die in a child process. Release builds carry on in this one,
  // where the old binding must remain.
  EXPECT_DEBUG_DEATH(viewer.Connect(nullptr), "never to null");
  EXPECT_EQ(&param, &viewer.GetParam());
  // The pointer alone would not show that the listeners are still attached, so a value is sent
  // through: 10 is the maximum and gives 1.
  param.SetValue(10.f);
  EXPECT_FLOAT_EQ(1.f, viewer.GetNormalizedValue());
}

}  // namespace
