/*
 * Turns a parameter's value over time into a curve: each tick takes one sample, stamped by the
 * clock, and the curve runs from minus the duration up to 0, the newest sample. Duration and
 * refresh time together size the sample store; the refresh time also sets the timer's period. The
 * object samples the placeholder given at construction until Connect names another parameter, and
 * stops after Disconnect. Samples fire the value event, whereas connecting, disconnecting and
 * resizing stay silent. Clock and timers are moved by hand, so a tick without an advance is a
 * second sample at the same instant.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCurveFromParamOverTime.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "foundation/System/CManualClock.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCurveFromParamOverTime;
using VexaTest::CManualClock;
using VexaTest::CManualTimerProvider;

namespace {

class CCurveFromParamOverTimeTest : public ::testing::Test {
 protected:
  CCurveFromParamOverTimeTest() {
    DataModelTest::Prepare(m_placeholder, -1.f, 1.f, 0.f);
    DataModelTest::Prepare(m_gain, -24.f, 24.f, 3.f);
    m_gain.GetWritableInfo().SetName("gain");
    m_gain.GetWritableInfo().SetDefaultValue(-6.f);
    m_history.reset(new CCurveFromParamOverTime(&m_placeholder, &m_timers, &m_clock));
    m_events.Listen(m_history->GetValueChangedEvent(), "v");
    m_events.Listen(m_history->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_history->GetCaptureEndedEvent(), "e");
  }

  // Moves the clock on and lets the timer take one sample.
  void SampleAfter(int milliseconds) {
    m_clock.Advance(milliseconds);
    m_timers.Tick();
  }

  const Vexa::Math::CSweptValues& History() const {
    // Throws std::bad_cast if the curve is not the expected swept-values type.
    return dynamic_cast<const Vexa::Math::CSweptValues&>(m_history->GetValue());
  }

  CCaptureParam m_placeholder;
  CCaptureParam m_gain;
  CManualClock m_clock;
  CManualTimerProvider m_timers;
  std::unique_ptr<CCurveFromParamOverTime> m_history;
  CEventRecorder m_events;
};

TEST_F(CCurveFromParamOverTimeTest, PeriodAndDurationSizeTheHistoryWithinTheirLimits) {
  EXPECT_EQ(50, m_history->GetRefreshTime());
  EXPECT_EQ(10000, m_history->GetDuration());
  EXPECT_EQ(256, History().GetCapacity());

  struct Case {
    const char* name;
    bool duration;  // which setter, false: the refresh time
    int requested;
    int refresh;
    int durationMs;
    int capacity;
  };
  // Capacity is duration / period rounded up to a power of two: 5000 / 50 = 100 gives 128, 5000 /
  // 20 = 250 gives 256, 5000 / 1 gives 8192. A period longer than the duration still leaves one
  // place, and 86400000 / 50 stops at the cap of 65536. Rows build on each other: the setter not
  // called keeps its earlier value.
  const Case cases[] = {
      {"5 s at 50 ms", true, 5000, 50, 5000, 128},
      {"5 s at 20 ms", false, 20, 20, 5000, 256},
      {"zero period", false, 0, 1, 5000, 8192},
      {"negative period", false, -7, 1, 5000, 8192},
      {"huge period", false, 2000000000, 1000000, 5000, 1},
      {"back to 50 ms", false, 50, 50, 5000, 128},
      {"negative duration", true, -5000, 50, 1, 1},
      {"huge duration is capped", true, 2000000000, 50, 86400000, 65536},
  };
  m_timers.TakeLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.duration)
      m_history->SetDuration(c.requested);
    else
      m_history->SetRefreshTime(c.requested);
    EXPECT_EQ(c.refresh, m_history->GetRefreshTime());
    EXPECT_EQ(c.durationMs, m_history->GetDuration());
    EXPECT_EQ(c.capacity, History().GetCapacity());
    // A new duration does not touch the timer; a call that sets the refresh time removes it and
    // adds it again.
    const std::vector<std::string> registration =
        c.duration ? std::vector<std::string>{}
                   : std::vector<std::string>{"remove", "add " + std::to_string(c.refresh)};
    EXPECT_EQ(registration, m_timers.TakeLog());
    EXPECT_EQ(1, m_timers.GetTimerCount());
  }
  EXPECT_EQ("", m_events.Log());
}

TEST_F(CCurveFromParamOverTimeTest, TimeAxisRunsFromMinusTheDurationToZero) {
  m_history->SetDuration(5000);
  const auto& time = m_history->GetInfo().GetXInfo();
  EXPECT_STREQ("time", time.GetName());
  EXPECT_STREQ("s", time.GetUnit());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeFloat, time.GetType());
  // Milliseconds become seconds on the axis.
  EXPECT_FLOAT_EQ(-5.f, time.GetMin());
  EXPECT_EQ(0.f, time.GetMax());
  EXPECT_EQ(0.f, time.GetDefaultValue());
}

TEST_F(CCurveFromParamOverTimeTest, SamplesThePlaceholderUntilConnected) {
  m_placeholder.SetValue(0.5f);
  SampleAfter(100);
  EXPECT_EQ(0.5f, m_history->GetValue().GetValue(0.f));

  m_history->Connect(&m_gain);
  EXPECT_STREQ("gain", m_history->GetInfo().GetYInfo().GetName());
  // Connecting takes over the gain's default, -6, along with its name, yet fires no event: the two
  // in the log are the two samples.
  EXPECT_EQ(-6.f, History().GetDefaultValue());
  SampleAfter(100);
  EXPECT_EQ(3.f, m_history->GetValue().GetValue(0.f));
  // The placeholder's sample stays in the history.
  EXPECT_FLOAT_EQ(0.5f, m_history->GetValue().GetValue(-0.1f));
  EXPECT_EQ("v v", m_events.Log());
}

TEST_F(CCurveFromParamOverTimeTest, PausedObjectSamplesNothingAndTheClockRunsOn) {
  m_history->Connect(&m_gain);
  SampleAfter(100);
  m_history->SetPaused(true);
  EXPECT_TRUE(m_history->IsPaused());
  SampleAfter(100);
  SampleAfter(100);
  EXPECT_EQ("v", m_events.Log());

  m_history->SetPaused(false);
  m_gain.SetValue(5.f);
  SampleAfter(100);
  EXPECT_EQ("v v", m_events.Log());
  // 0.3 s between the two samples: the paused time is a gap, bridged by
  // interpolation (without the gap -0.15 s would lie before the first sample).
  EXPECT_EQ(5.f, m_history->GetValue().GetValue(0.f));
  // Halfway between 3 at -0.3 s and 5 at 0: 3 + 2 * 0.5 = 4.
  EXPECT_FLOAT_EQ(4.f, m_history->GetValue().GetValue(-0.15f));
}

TEST_F(CCurveFromParamOverTimeTest, SecondSampleAtTheSameInstantIsIgnoredButStillFires) {
  m_history->Connect(&m_gain);
  SampleAfter(100);
  m_gain.SetValue(9.f);
  // No advance before this tick: the 9 meets the time of the first sample and is dropped, so 3
  // stays the one point.
  m_timers.Tick();
  EXPECT_EQ(3.f, m_history->GetValue().GetValue(0.f));
  EXPECT_EQ(1, History().GetPointsCount());
  EXPECT_EQ("v v", m_events.Log());
}

TEST_F(CCurveFromParamOverTimeTest, DisconnectedObjectStopsSamplingAndFallsBackToZero) {
  m_history->Connect(&m_gain);
  SampleAfter(100);
  m_history->Disconnect();
  SampleAfter(100);
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(0.f, History().GetDefaultValue());
  // The sample taken before the disconnect stays; the later tick added none.
  EXPECT_EQ(1, History().GetPointsCount());
}

TEST_F(CCurveFromParamOverTimeTest, NeverCaptured) {
  m_gain.StartCapture();
  // Connected in mid-gesture, the history still passes on no capture.
  m_history->Connect(&m_gain);
  SampleAfter(100);
  EXPECT_FALSE(m_history->IsCaptured());
  EXPECT_EQ("v", m_events.Log());
}

TEST(CCurveFromParamOverTimeLifetimeTest, DestructionRemovesTheTimer) {
  CManualTimerProvider timers;
  CManualClock clock;
  {
    CCurveFromParamOverTime history(nullptr, &timers, &clock);
    EXPECT_EQ(1, timers.GetTimerCount());
    // There is no placeholder here, so the tick finds no parameter to read and must cope with
    // that.
    timers.Tick();
  }
  EXPECT_EQ(0, timers.GetTimerCount());
}

}  // namespace
