/*
 * Mirrors a curve owned by a host-side factory, whose changes may come from another thread, and
 * hands them to listeners on timer ticks. A change in the factory is merely noted; the next tick
 * copies the current curve once and fires the events. The writable proxy also passes values and
 * gestures on to the factory and fires at once, so the echo that comes back must not fire a second
 * time at the tick. The copy count tells how often the factory's curve was really read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DataModel/Objects/CConstCaptureCurveTimerProxy.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "datamodel/Support/ProxyTestSupport.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CHostCurveFactory;
using DataModelTest::CLinearFunction;
using Vexa::DataModel::Objects::CCaptureCurveTimerProxy;
using Vexa::DataModel::Objects::CConstCaptureCurveTimerProxy;
using VexaTest::CManualTimerProvider;

namespace {

class CCurveTimerProxyTest : public ::testing::Test {
 protected:
  CCurveTimerProxyTest() : m_factory(&m_initial) {
    m_proxy.reset(new CConstCaptureCurveTimerProxy(&m_factory, &m_timers));
    m_events.Listen(m_proxy->GetValueChangedEvent(), "v");
    m_events.Listen(m_proxy->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_proxy->GetCaptureEndedEvent(), "e");
  }

  // Declared ahead of the factory, whose constructor takes its address.
  CLinearFunction m_initial{1.f};
  CHostCurveFactory m_factory;
  CManualTimerProvider m_timers;
  std::unique_ptr<CConstCaptureCurveTimerProxy> m_proxy;
  CEventRecorder m_events;
};

TEST_F(CCurveTimerProxyTest, StartsWithItsOwnCopyOfTheFactorysCurve) {
  EXPECT_EQ(3.f, m_proxy->GetValue().GetValue(3.f));
  EXPECT_EQ(1, m_factory.GetCopyCount());
  // Same address: the description is the factory's own object, whereas the curve is a copy.
  EXPECT_EQ(&m_factory.GetCurveInfo(), &m_proxy->GetInfo());
  EXPECT_EQ(50, m_proxy->GetRefreshTime());
}

TEST_F(CCurveTimerProxyTest, ChangesOnTheAudioThreadAreCopiedOnceAtTheNextTick) {
  std::thread audio([this] {
    for (int i = 1; i <= 1000; ++i) m_factory.SetCurve(CLinearFunction(static_cast<float>(i)));
  });
  audio.join();
  // The old slope 1 is still shown, 3 at 3, although the factory already holds slope 1000.
  EXPECT_EQ(3.f, m_proxy->GetValue().GetValue(3.f));

  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(1000.f, m_proxy->GetValue().GetValue(1.f));
  EXPECT_EQ(2, m_factory.GetCopyCount());

  // No change, no copy.
  m_timers.Tick();
  EXPECT_EQ(2, m_factory.GetCopyCount());
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CCurveTimerProxyTest, PausedProxyCopiesNothingUntilResumed) {
  m_proxy->SetPaused(true);
  m_factory.SetCurve(CLinearFunction(2.f));
  m_timers.Tick();
  EXPECT_EQ(1, m_factory.GetCopyCount());
  // The change made during the pause stays noted, so the first tick after resuming delivers it.
  m_proxy->SetPaused(false);
  m_timers.Tick();
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(2.f, m_proxy->GetValue().GetValue(1.f));
}

TEST_F(CCurveTimerProxyTest, GestureAcrossTicksWrapsTheCurveChanges) {
  m_factory.StartCapture();
  m_factory.SetCurve(CLinearFunction(2.f));
  // This tick sees the start and the new curve, the next one the end, so the value event lies
  // inside the gesture.
  m_timers.Tick();
  m_factory.StopCapture();
  m_timers.Tick();
  EXPECT_EQ("s v e", m_events.Log());
}

TEST(CCurveTimerProxyLifetimeTest, FactoryWithoutCurveGivesTheDescriptionsDefault) {
  CHostCurveFactory factory;
  factory.GetWritableInfo().GetWritableYInfo().SetDefaultValue(4.f);
  CManualTimerProvider timers;
  CConstCaptureCurveTimerProxy proxy(&factory, &timers);
  // With no curve to copy, the proxy falls back to the Y default, here 4 at X 10.
  EXPECT_EQ(4.f, proxy.GetValue().GetValue(10.f));
}

TEST(CCurveTimerProxyLifetimeTest, DestroyedProxyLeavesTimerAndFactory) {
  CLinearFunction initial(1.f);
  CHostCurveFactory factory(&initial);
  CManualTimerProvider timers;
  auto* proxy = new CConstCaptureCurveTimerProxy(&factory, &timers);
  proxy->SetRefreshTime(-1);
  EXPECT_EQ(1, proxy->GetRefreshTime());
  delete proxy;
  EXPECT_EQ(0, timers.GetTimerCount());
  // The factory lives on; neither call may reach the deleted proxy.
  factory.SetCurve(CLinearFunction(2.f));
  factory.StartCapture();
}

TEST(CCaptureCurveTimerProxyTest, WriteShowsItsCloneFiresOnceAndReachesTheFactory) {
  CLinearFunction initial(1.f);
  CHostCurveFactory factory(&initial);
  CManualTimerProvider timers;
  CCaptureCurveTimerProxy proxy(&factory, &timers);
  CEventRecorder events;
  events.Listen(proxy.GetValueChangedEvent(), "v");

  proxy.SetValue(CLinearFunction(6.f));
  EXPECT_EQ(6.f, proxy.GetValue().GetValue(1.f));
  EXPECT_EQ(6.f, factory.Evaluate(1.f));
  EXPECT_EQ("v", events.Log());
  timers.Tick();
  EXPECT_EQ("v", events.Log());

  // Its own curve handed back.
  proxy.SetValue(proxy.GetValue());
  EXPECT_EQ(6.f, factory.Evaluate(1.f));
}

TEST(CCaptureCurveTimerProxyTest, GestureRunsOnTheFactoryAndItsEchoAddsNothing) {
  CHostCurveFactory factory;
  CManualTimerProvider timers;
  CCaptureCurveTimerProxy proxy(&factory, &timers);
  CEventRecorder events;
  events.Listen(proxy.GetCaptureStartedEvent(), "s");
  events.Listen(proxy.GetCaptureEndedEvent(), "e");
  proxy.StartCapture();
  EXPECT_TRUE(factory.IsCaptured());
  // The factory reports the start back to the proxy, which has already fired it; this tick must
  // not fire it again.
  timers.Tick();
  proxy.StopCapture();
  timers.Tick();
  EXPECT_EQ("s e", events.Log());
}

}  // namespace
