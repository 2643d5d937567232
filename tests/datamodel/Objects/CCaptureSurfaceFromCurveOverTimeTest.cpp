/*
 * Records a curve at regular ticks as a surface over time: X is the time in seconds, up to 0 for
 * the newest sample, Y is the curve's own X axis and Z its Y axis. The object starts on a
 * placeholder curve; Connect switches to another and takes over its description, Disconnect stops
 * the sampling. A tick reads the clock, so the clock is advanced first. Connecting, disconnecting,
 * a new duration and each sample fire the value event.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "foundation/System/CManualClock.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CLinearFunction;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using VexaTest::CManualClock;
using VexaTest::CManualTimerProvider;

namespace {

class CCaptureSurfaceFromCurveOverTimeTest : public ::testing::Test {
 protected:
  CCaptureSurfaceFromCurveOverTimeTest() {
    m_response.GetWritableInfo().GetWritableXInfo().SetName("frequency");
    m_response.GetWritableInfo().GetWritableYInfo().SetName("gain");
    m_response.GetWritableInfo().GetWritableYInfo().SetDefaultValue(2.f);
    m_response.SetValue(CLinearFunction(1.f));
    m_history.reset(new CCaptureSurfaceFromCurveOverTime(&m_placeholder, &m_timers, &m_clock));
    m_events.Listen(m_history->GetValueChangedEvent(), "v");
  }

  // The reference cast throws if the value is not the swept-curves function, which fails the test
  // instead of reading a wrong type.
  const Vexa::Math::CSweptCurvesFunction& History() const {
    return dynamic_cast<const Vexa::Math::CSweptCurvesFunction&>(m_history->GetValue());
  }

  CCaptureCurve m_placeholder;
  CCaptureCurve m_response;
  CManualClock m_clock;
  CManualTimerProvider m_timers;
  std::unique_ptr<CCaptureSurfaceFromCurveOverTime> m_history;
  CEventRecorder m_events;
};

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, DefaultsAndLimits) {
  EXPECT_EQ(100, m_history->GetRefreshTime());
  EXPECT_EQ(10000, m_history->GetDuration());
  // 10000 / 100 gives 100 samples, held in the next power of two, 128; a duration of 2000 gives 20
  // and thus 32.
  EXPECT_EQ(128, History().GetCapacity());

  // Each sample is a whole curve: the cap is lower than the curve object's.
  m_history->SetRefreshTime(1);
  m_history->SetDuration(86400000);
  EXPECT_EQ(CCaptureSurfaceFromCurveOverTime::kMaxSamples, History().GetCapacity());
  m_history->SetDuration(-1);
  EXPECT_EQ(1, m_history->GetDuration());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, ConnectTakesTheCurvesAxesAndDefaultAndFires) {
  m_history->Connect(&m_response);
  // Connect disconnects first, and that fires.
  EXPECT_EQ("v", m_events.Log());
  EXPECT_STREQ("frequency", m_history->GetInfo().GetYInfo().GetName());
  EXPECT_STREQ("gain", m_history->GetInfo().GetZInfo().GetName());
  // Nothing is sampled yet, so this point reads the default 2 taken from the curve.
  EXPECT_EQ(2.f, m_history->GetValue().GetValue(0.f, 7.f));
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, RecordsItsOwnCopiesOfTheCurve) {
  m_history->Connect(&m_response);
  m_clock.Advance(100);
  m_timers.Tick();
  // Replaced after the first sample, which must keep slope 1: at Y 2 the old sample reads 2 at
  // -0.1 s and the new one 6 at 0.
  m_response.SetValue(CLinearFunction(3.f));
  m_clock.Advance(100);
  m_timers.Tick();

  EXPECT_EQ(6.f, m_history->GetValue().GetValue(0.f, 2.f));
  EXPECT_FLOAT_EQ(2.f, m_history->GetValue().GetValue(-0.1f, 2.f));
  EXPECT_EQ("v v v", m_events.Log());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, DurationRebuildsTheTimeAxisAndFires) {
  m_history->SetDuration(2000);
  EXPECT_EQ("v", m_events.Log());
  EXPECT_FLOAT_EQ(-2.f, m_history->GetInfo().GetXInfo().GetMin());
  EXPECT_STREQ("time", m_history->GetInfo().GetXInfo().GetName());
  EXPECT_EQ(32, History().GetCapacity());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, DisconnectFallsBackToZeroFiresAndStopsSampling) {
  m_history->Connect(&m_response);
  m_events.Clear();
  m_history->Disconnect();
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(0.f, m_history->GetValue().GetValue(0.f, 1.f));
  m_clock.Advance(100);
  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
  // No tick ran while connected, so an empty history shows that the tick above recorded nothing.
  EXPECT_EQ(0, History().GetPointsCount());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, PausedSamplesNothing) {
  m_history->SetPaused(true);
  m_clock.Advance(100);
  m_timers.Tick();
  EXPECT_EQ("", m_events.Log());
  EXPECT_FALSE(m_history->IsCaptured());
}

}  // namespace
