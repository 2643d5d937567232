/*
 * Puts a proxy between a host parameter, which other threads may change, and listeners that get
 * their events on the timer's tick. Host changes set flags, and a tick turns them into at most one
 * value event plus the start or end of a gesture. Writes and gestures made through the writable
 * proxy go to the target and fire immediately; their echo is swallowed, while a real host change
 * in the meantime is not. Pausing keeps the flags for later.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/ProxyTestSupport.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CHostParam;
using Vexa::DataModel::Objects::CCaptureParamTimerProxy;
using Vexa::DataModel::Objects::CConstCaptureParamTimerProxy;
using VexaTest::CManualTimerProvider;

namespace {

// A writable proxy over a host-side parameter, ticked by hand.
class CParamTimerProxyTest : public ::testing::Test {
 protected:
  CParamTimerProxyTest() : m_target(0.f, 100.f, 1.f) {
    m_proxy.reset(new CCaptureParamTimerProxy(&m_target, &m_timers));
    m_events.Listen(m_proxy->GetValueChangedEvent(), "v");
    m_events.Listen(m_proxy->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_proxy->GetCaptureEndedEvent(), "e");
  }

  CHostParam m_target;
  CManualTimerProvider m_timers;
  std::unique_ptr<CCaptureParamTimerProxy> m_proxy;
  CEventRecorder m_events;
};

TEST_F(CParamTimerProxyTest, ThousandChangesOnAHostThreadGiveOneEventAtTheNextTick) {
  std::thread host([this] {
    for (int i = 1; i <= 1000; ++i) m_target.SetValue(static_cast<float>(i % 100));
  });
  host.join();
  EXPECT_EQ("", m_events.Log());

  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(0.f, m_proxy->GetValue());  // 1000 % 100
  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CParamTimerProxyTest, PausedProxyKeepsTheFlagsForTheFirstTickAfterResumption) {
  m_proxy->SetPaused(true);
  EXPECT_TRUE(m_proxy->IsPaused());
  m_target.SetValue(5.f);
  m_target.SetValue(6.f);
  m_timers.Tick();
  m_timers.Tick();
  EXPECT_EQ("", m_events.Log());

  m_proxy->SetPaused(false);
  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CParamTimerProxyTest, GestureWithinOneTickIsAnnouncedAroundItsValues) {
  m_target.StartCapture();
  m_target.SetValue(2.f);
  m_target.SetValue(3.f);
  m_target.StopCapture();
  m_timers.Tick();
  // Start and end fell into the same tick and cancel out, leaving just the value. Spread over two
  // ticks, the gesture gives "s v", then "v e".
  EXPECT_EQ("v", m_events.Log());

  m_events.Clear();
  m_target.StartCapture();
  m_target.SetValue(4.f);
  m_timers.Tick();
  m_target.SetValue(5.f);
  m_target.StopCapture();
  m_timers.Tick();
  EXPECT_EQ("s v v e", m_events.Log());
}

TEST_F(CParamTimerProxyTest, StartAndEndBetweenTwoTicksFireNothing) {
  m_target.StartCapture();
  m_target.StopCapture();
  m_timers.Tick();
  EXPECT_EQ("", m_events.Log());
  EXPECT_FALSE(m_proxy->IsCaptured());
}

TEST_F(CParamTimerProxyTest, WriteFiresAtOnceAndTheNextTickAddsNothing) {
  struct Case {
    const char* name;
    bool flagged;  // a host change not yet published
    float value;
    const char* events;
  };
  // The flagged change goes to 9 and back to 1: the value is the same again but its event is still
  // owed, so the write of 1 fires it and leaves nothing for the tick. NaN differs from the current
  // 1 and fires like a new value.
  const Case cases[] = {
      {"new value", false, 40.f, "v"},
      {"current value", false, 1.f, ""},
      {"current value over a flagged change", true, 1.f, "v"},
      {"NaN", false, std::numeric_limits<float>::quiet_NaN(), "v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts at 1 with no change outstanding: the tick publishes the reset and Clear
    // drops that event.
    m_target.SetValue(1.f);
    m_timers.Tick();
    if (c.flagged) {
      m_target.SetValue(9.f);
      m_target.SetValue(1.f);
    }
    m_events.Clear();
    m_proxy->SetValue(c.value);
    EXPECT_EQ(c.events, m_events.Log());
    m_timers.Tick();
    EXPECT_EQ(c.events, m_events.Log());
  }
}

TEST_F(CParamTimerProxyTest, ClampedWriteReadsTheTargetsValue) {
  m_proxy->SetValue(150.f);
  // 150 is limited by the target's maximum; the proxy shows what the target took, not what was
  // asked.
  EXPECT_EQ(100.f, m_proxy->GetValue());
  EXPECT_EQ("v", m_events.Log());
}

// The echo of the proxy's own write is the only change it ignores: another
// thread's change that lands while the write is under way is delivered.
TEST_F(CParamTimerProxyTest, HostChangeDuringTheWriteIsDeliveredAtTheNextTick) {
  bool once = true;
  // The flag confines the hook to the first write, since the host's own SetValue is a write to the
  // same target. Joining inside the hook places 77 in the middle of the proxy's write.
  m_target.SetOnWrite([this, &once] {
    if (!once) return;
    once = false;
    std::thread host([this] { m_target.SetValue(77.f); });
    host.join();
  });
  m_proxy->SetValue(40.f);
  EXPECT_EQ("v", m_events.Log());
  m_timers.Tick();
  EXPECT_EQ("v v", m_events.Log());
  // The hook refers to a local of this test, while the target outlives it in the fixture.
  m_target.SetOnWrite(nullptr);
}

TEST_F(CParamTimerProxyTest, ProxyGestureIsShownAtOnceAndItsEchoAddsNothing) {
  m_proxy->StartCapture();
  EXPECT_TRUE(m_target.IsCaptured());
  EXPECT_TRUE(m_proxy->IsCaptured());
  m_timers.Tick();
  m_proxy->StopCapture();
  m_timers.Tick();
  EXPECT_EQ("s e", m_events.Log());
}

TEST_F(CParamTimerProxyTest, RefreshTimeReRegistersTheTickAtTheClampedPeriod) {
  struct Case {
    int requested;
    int stored;
  };
  // The second 100 is registered again although the period is unchanged; 0 and -20 rise to 1, and
  // 2000000000 falls to 1000000.
  const Case cases[] = {{100, 100}, {100, 100}, {0, 1}, {-20, 1}, {2000000000, 1000000}};
  m_timers.TakeLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    m_proxy->SetRefreshTime(c.requested);
    EXPECT_EQ(c.stored, m_proxy->GetRefreshTime());
    EXPECT_EQ((std::vector<std::string>{"remove", "add " + std::to_string(c.stored)}), m_timers.TakeLog());
    EXPECT_EQ(1, m_timers.GetTimerCount());
  }
  m_target.SetValue(3.f);
  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
}

TEST(CParamTimerProxyLifetimeTest, StartsAtFiftyMillisecondsAndLeavesTimerAndTargetWhenDestroyed) {
  CHostParam target(0.f, 10.f, 2.f);
  // The gesture begins before the proxy exists, so the proxy has to pick up the captured state on
  // construction.
  target.StartCapture();
  CManualTimerProvider timers;
  auto* proxy = new CConstCaptureParamTimerProxy(&target, &timers);
  EXPECT_EQ(50, proxy->GetRefreshTime());
  EXPECT_EQ((std::vector<std::string>{"add 50"}), timers.TakeLog());
  EXPECT_TRUE(proxy->IsCaptured());
  EXPECT_EQ(2.f, proxy->GetValue());
  EXPECT_EQ(&target.GetInfo(), &proxy->GetInfo());

  delete proxy;
  EXPECT_EQ(0, timers.GetTimerCount());
  // A change after the proxy is gone reaches no listener of it.
  target.SetValue(3.f);
  target.StopCapture();
}

}  // namespace
