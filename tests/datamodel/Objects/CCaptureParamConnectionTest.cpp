/*
 * Checks a two-way connection that keeps two capture parameters aligned. When enabled or resumed,
 * it takes the first parameter as the reference and writes the second; afterwards a change on
 * either side is mapped to the other. The mapping combines normalisation over both ranges, a
 * response curve and reversal, or passes on steps in difference mode. With the constraint set, a
 * value the second had to clamp is carried back to the first. Gestures are relayed separately from
 * values, which is why pausing stops one and not the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamConnection.h"
#include "DataModel/Objects/EParamValueCurve.h"
#include "Math/ResponseCurves.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CaptureStates;
using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using namespace Vexa::DataModel::Objects;

namespace {

// Two parameters and a connection between them, not yet enabled.
struct SConnected {
  // Both parameters get their ranges and values before the connection sees them. The connection is
  // held by pointer so that a test can destroy it while the parameters live on.
  SConnected(float min1, float max1, float value1, float min2, float max2, float value2) {
    Prepare(first, min1, max1, value1);
    Prepare(second, min2, max2, value2);
    connection.reset(new CCaptureParamConnection);
    connection->SetFirstParam(&first);
    connection->SetSecondParam(&second);
  }

  CCaptureParam first;
  CCaptureParam second;
  // Declared after the parameters, so it is destroyed before them.
  std::unique_ptr<CCaptureParamConnection> connection;
};

TEST(CCaptureParamConnectionTest, EnablingMakesTheSecondFollowTheFirst) {
  SConnected c(0.f, 10.f, 3.f, 0.f, 10.f, 7.f);
  c.first.SetValue(4.f);
  EXPECT_EQ(7.f, c.second.GetValue());  // not enabled yet
  // Enabling aligns at once: the second gives up its 7 for the first's 4.
  c.connection->Enable(true);
  EXPECT_EQ(4.f, c.second.GetValue());
  c.second.SetValue(6.f);
  EXPECT_EQ(6.f, c.first.GetValue());
}

TEST(CCaptureParamConnectionTest, ValuePropagationScenarios) {
  struct Case {
    const char* name;
    bool constraint;
    bool difference;
    bool normalized;
    bool reverse;
    float min1, max1, start1, min2, max2, start2;
    bool setFirst;  // which parameter the user moves
    float moved;
    float expectedFirst;
    float expectedSecond;
  };
  // With the constraint, 8 is clamped to 5 by the second and 5 is written back to the first;
  // without it the first keeps 8. Normalised and reversed, 0.25 of [0, 1] becomes 0.75 and so 75
  // of [0, 100], and backwards 40 becomes 0.4 and then 0.6. Plain reversal mirrors within the
  // second's range: over [0, 4] a second value of 1 gives 0 + 4 - 1 = 3, where the first's range
  // would have given 9.
  const Case cases[] = {
      {"constraint pushes a clamped value back", true, false, false, false, 0.f, 10.f, 0.f, 0.f, 5.f, 0.f,
       true, 8.f, 5.f, 5.f},
      {"without constraint the first keeps its value", false, false, false, false, 0.f, 10.f, 0.f, 0.f, 5.f,
       0.f, true, 8.f, 8.f, 5.f},
      {"difference mode, first moves", false, true, false, false, 0.f, 10.f, 2.f, 0.f, 10.f, 2.f, true, 4.f,
       4.f, 4.f},
      {"difference mode, second moves", false, true, false, false, 0.f, 10.f, 4.f, 0.f, 10.f, 4.f, false, 1.f,
       1.f, 1.f},
      {"difference mode keeps the offset", true, true, false, false, 0.f, 10.f, 2.f, 0.f, 10.f, 2.f, true,
       5.f, 5.f, 5.f},
      {"normalised reversed", false, false, true, true, 0.f, 1.f, 0.f, 0.f, 100.f, 0.f, true, 0.25f, 0.25f,
       75.f},
      {"normalised reversed, second moves", false, false, true, true, 0.f, 1.f, 0.f, 0.f, 100.f, 0.f, false,
       40.f, 0.6f, 40.f},
      {"plain reversed, second moves", false, false, false, true, 0.f, 10.f, 0.f, 0.f, 10.f, 0.f, false, 3.f,
       7.f, 3.f},
      {"plain reversed over another range, second moves", true, false, false, true, 0.f, 10.f, 0.f, 0.f, 4.f,
       0.f, false, 1.f, 3.f, 1.f},
  };
  for (const Case& test : cases) {
    SConnected c(test.min1, test.max1, test.start1, test.min2, test.max2, test.start2);
    // The options are set while the connection is disabled, so that enabling and the move that
    // follows both use the complete configuration.
    c.connection->SetConstraint(test.constraint);
    c.connection->SetMode(test.difference);
    c.connection->SetNormalized(test.normalized);
    c.connection->SetReverse(test.reverse);
    c.connection->Enable(true);
    (test.setFirst ? c.first : c.second).SetValue(test.moved);
    EXPECT_FLOAT_EQ(test.expectedFirst, c.first.GetValue()) << test.name;
    EXPECT_FLOAT_EQ(test.expectedSecond, c.second.GetValue()) << test.name;
  }
}

// The backward direction undoes the forward mapping: a value carried to the
// second and back by the constraint comes back to itself, for every curve.
TEST(CCaptureParamConnectionRoundTripTest, ConstrainedValueReturnsToItselfForEveryResponseCurve) {
  for (int code = 0; code < kParamValueCurveCount; ++code) {
    for (bool normalized : {false, true}) {
      for (bool reverse : {false, true}) {
        // Without normalisation the curve receives the raw value, so both ranges are [0, 1]. With
        // it the ranges are [0, 10] and [-50, 50], which gives the mapping a different width and
        // an offset to undo.
        SConnected c(0.f, normalized ? 10.f : 1.f, 0.f, normalized ? -50.f : 0.f, normalized ? 50.f : 1.f,
                     0.f);
        c.connection->SetConstraint(true);
        c.connection->SetNormalized(normalized);
        c.connection->SetReverse(reverse);
        c.connection->SetResponseCurve(code);
        c.connection->Enable(true);
        // Both choices feed the curve the same input when not reversed, since 3 over [0, 10] is
        // 0.3.
        const float moved = normalized ? 3.f : 0.3f;
        c.first.SetValue(moved);
        const std::string name = std::string(Vexa::Math::GetResponseCurveName(code)) +
                                 (normalized ? " normalised" : " plain") + (reverse ? " reversed" : "");
        // The tolerance grows with the first's range: 1e-5 over [0, 1] and 1e-4 over [0, 10].
        EXPECT_NEAR(moved, c.first.GetValue(), 1e-5f * (normalized ? 10.f : 1.f)) << name;
        EXPECT_NEAR(c.connection->MapFirstToSecond(c.first.GetValue()), c.second.GetValue(), 1e-3f) << name;

        // Moving the second puts the first where it maps to the second's value.
        const float target = normalized ? 20.f : 0.6f;
        // The new value lies inside the second's range, as 20 is 0.7 of the way through [-50, 50].
        // The check below maps the first forward again instead of expecting a particular first
        // value, so one assertion serves all curves.
        c.second.SetValue(target);
        EXPECT_NEAR(target, c.connection->MapFirstToSecond(c.first.GetValue()), 1e-3f) << name;
        EXPECT_NEAR(target, c.second.GetValue(), 1e-3f) << name;
      }
    }
  }
}

// Forward, 0.5 squared is 0.25. Backward, the square root of 0.81 is 0.9, where applying the
// function itself again would give about 0.656.
TEST(CCaptureParamConnectionRoundTripTest, SquareCurveMapsForwardWithTheFunctionAndBackWithItsInverse) {
  SConnected c(0.f, 1.f, 0.f, 0.f, 1.f, 0.f);
  c.connection->SetResponseCurve(kParamValueCurveSquare);
  c.connection->Enable(true);
  c.first.SetValue(0.5f);
  EXPECT_FLOAT_EQ(0.25f, c.second.GetValue());
  c.second.SetValue(0.81f);
  EXPECT_FLOAT_EQ(0.9f, c.first.GetValue());
}

// A gesture on one side is a gesture on the other; the connection ends only
// the gestures it started.
TEST(CCaptureParamConnectionCaptureTest, GesturesCrossOverAndAreNeverLeftOpen) {
  using Action = std::function<void(SConnected&)>;
  struct Case {
    const char* name;
    Action action;
    // One character for each parameter: "c" while it is captured, "-" when it is not.
    const char* expected;  // first, second
  };
  const Case cases[] = {
      {"first captured", [](SConnected& c) { c.first.StartCapture(); }, "cc"},
      {"second captured", [](SConnected& c) { c.second.StartCapture(); }, "cc"},
      {"first released",
       [](SConnected& c) {
         c.first.StartCapture();
         c.first.StopCapture();
       },
       "--"},
      {"second released",
       [](SConnected& c) {
         c.second.StartCapture();
         c.second.StopCapture();
       },
       "--"},
      {"disabled during a gesture on the first",
       [](SConnected& c) {
         c.first.StartCapture();
         // Disabling closes the gesture the connection opened on the second. The one started
         // directly on the first stays open until its own caller stops it.
         c.connection->Enable(false);
       },
       "c-"},
      {"disabled during a gesture on the second",
       [](SConnected& c) {
         c.second.StartCapture();
         c.connection->Enable(false);
       },
       "-c"},
      {"enabled during a gesture",
       [](SConnected& c) {
         // The loop has already enabled the connection, so it is switched off first to let the
         // gesture begin unrelayed. Enabling must then pick up the gesture already in progress.
         c.connection->Enable(false);
         c.first.StartCapture();
         c.connection->Enable(true);
       },
       "cc"},
      {"paused connections still relay gestures",
       [](SConnected& c) {
         c.connection->Pause(true);
         c.second.StartCapture();
       },
       "cc"},
      {"disconnected during a gesture",
       [](SConnected& c) {
         c.first.StartCapture();
         c.connection->Disconnect();
       },
       "c-"},
      {"destroyed during a gesture",
       [](SConnected& c) {
         c.second.StartCapture();
         // Destruction has the same duty as disabling: the gesture relayed to the first is closed,
         // the one on the second is left.
         c.connection.reset();
       },
       "-c"},
  };
  for (const Case& test : cases) {
    SConnected c(0.f, 1.f, 0.f, 0.f, 1.f, 0.f);
    c.connection->Enable(true);
    test.action(c);
    EXPECT_EQ(test.expected, CaptureStates(c.first, c.second)) << test.name;
  }
}

// While paused, both sides move freely to 4 and 6. Resuming settles the difference in favour of
// the first, so the second's 6 is overwritten with 4.
TEST(CCaptureParamConnectionStateTest, PausedConnectionHoldsValuesAndResumingRealigns) {
  SConnected c(0.f, 10.f, 1.f, 0.f, 10.f, 1.f);
  c.connection->Enable(true);
  c.connection->Pause(true);
  c.first.SetValue(4.f);
  c.second.SetValue(6.f);
  EXPECT_EQ(4.f, c.first.GetValue());
  EXPECT_EQ(6.f, c.second.GetValue());
  c.connection->Pause(false);
  EXPECT_EQ(4.f, c.second.GetValue());
  c.first.SetValue(2.f);
  EXPECT_EQ(2.f, c.second.GetValue());
}

// Disconnect drops both parameters but keeps the enabled state. Setting them again is therefore
// enough to realign, and the second takes the 5 written meanwhile without another call to Enable.
TEST(CCaptureParamConnectionStateTest, DisconnectLeavesBothAndReconnectingReattaches) {
  SConnected c(0.f, 10.f, 1.f, 0.f, 10.f, 1.f);
  c.connection->Enable(true);
  c.connection->Disconnect();
  EXPECT_EQ(nullptr, c.connection->GetFirstParam());
  EXPECT_EQ(nullptr, c.connection->GetSecondParam());
  EXPECT_TRUE(c.connection->IsEnabled());
  c.first.SetValue(5.f);
  EXPECT_EQ(1.f, c.second.GetValue());
  c.connection->SetFirstParam(&c.first);
  c.connection->SetSecondParam(&c.second);
  EXPECT_EQ(5.f, c.second.GetValue());
  c.second.SetValue(8.f);
  EXPECT_EQ(8.f, c.first.GetValue());
}

TEST(CCaptureParamConnectionStateTest, SettersRealignAnEnabledConnection) {
  using Action = std::function<void(SConnected&)>;
  struct Case {
    const char* name;
    float max1, start1, max2;
    Action action;
    float expectedSecond;
  };
  // Each change is applied at once, without a new value from either parameter: 0.5 squared is
  // 0.25, 0.2 reversed over [0, 1] is 0.8, and 2 of 10 is 20 of 100. In the last case the steps
  // are +7, from 2 to a clamped 5, and then -3, down to 2. Leaving difference mode drops that
  // offset and writes the first's absolute 6, clamped to 5.
  const Case cases[] = {
      {"response curve", 1.f, 0.5f, 1.f,
       [](SConnected& c) { c.connection->SetResponseCurve(kParamValueCurveSquare); }, 0.25f},
      {"reverse", 1.f, 0.2f, 1.f, [](SConnected& c) { c.connection->SetReverse(true); }, 0.8f},
      {"normalised", 10.f, 2.f, 100.f, [](SConnected& c) { c.connection->SetNormalized(true); }, 20.f},
      {"leaving difference mode", 10.f, 2.f, 5.f,
       [](SConnected& c) {
         c.connection->SetMode(true);
         c.first.SetValue(9.f);  // the second clamps at 5
         c.first.SetValue(6.f);  // and steps back to 2
         EXPECT_EQ(2.f, c.second.GetValue());
         c.connection->SetMode(false);
       },
       5.f},
  };
  for (const Case& test : cases) {
    SConnected c(0.f, test.max1, test.start1, 0.f, test.max2, 0.f);
    c.connection->Enable(true);
    test.action(c);
    EXPECT_FLOAT_EQ(test.expectedSecond, c.second.GetValue()) << test.name;
  }
}

TEST(CCaptureParamConnectionStateTest, ReverseNotifiesOnlyOnChange) {
  SConnected c(0.f, 10.f, 1.f, 0.f, 10.f, 1.f);
  c.connection->Enable(true);
  CEventRecorder events;
  float seen = -1.f;
  // The listener reads the second parameter during the notification, so the recorded 9, which is 0
  // + 10 - 1, shows that the values were realigned before the event was raised.
  events.Listen(c.connection->GetReverseChangedEvent(), "r", [&] { seen = c.second.GetValue(); });
  c.connection->SetReverse(true);
  c.connection->SetReverse(true);
  EXPECT_EQ("r", events.Log());
  EXPECT_EQ(9.f, seen);
}

}  // namespace
