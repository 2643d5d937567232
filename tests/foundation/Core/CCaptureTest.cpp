/*
 * Checks the capture flag and its two events. Starting and stopping act as a switch, not a
 * counter, and an event fires only when the flag really changes. The tests attach listeners that
 * append to a string, so both the number and the order of events can be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "../Support/TestHelpers.h"
#include "Core/CCapture.h"

using Vexa::Core::CCapture;

namespace {

TEST(CCaptureTest, CapturesDoNotNestAndFireOnlyOnTransitions) {
  struct Case {
    const char* calls;   // S = StartCapture, E = StopCapture
    const char* events;  // s = started fired, e = ended fired
    bool captured;
  };
  // In SSES the second S is ignored, the single E ends the capture despite two starts, and the
  // last S begins a new one, giving "ses" and a captured state.
  const Case cases[] = {
      {"E", "", false},     {"S", "s", true},        {"SSE", "se", false},
      {"SEE", "se", false}, {"SESE", "sese", false}, {"SSES", "ses", true},
  };
  for (const Case& test : cases) {
    CCapture capture;
    std::string events;
    VexaTest::CLambdaCommand started([&] { events += "s"; });
    VexaTest::CLambdaCommand ended([&] { events += "e"; });
    capture.GetCaptureStartedEvent().AddListener(&started);
    capture.GetCaptureEndedEvent().AddListener(&ended);
    for (const char* call = test.calls; *call; ++call) {
      if (*call == 'S')
        capture.StartCapture();
      else
        capture.StopCapture();
    }
    EXPECT_EQ(test.events, events) << test.calls;
    EXPECT_EQ(test.captured, capture.IsCaptured()) << test.calls;
  }
}

TEST(CCaptureTest, FlagChangesBeforeTheEventFires) {
  CCapture capture;
  std::string seen;
  // The listener reads the flag while the event is firing. It must see 1 in the started event and
  // 0 in the ended event, hence "10".
  VexaTest::CLambdaCommand reader([&] { seen += capture.IsCaptured() ? "1" : "0"; });
  capture.GetCaptureStartedEvent().AddListener(&reader);
  capture.GetCaptureEndedEvent().AddListener(&reader);
  capture.StartCapture();
  capture.StopCapture();
  EXPECT_EQ("10", seen);
}

}  // namespace
