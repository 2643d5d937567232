/*
 * Tests the proxies that keep a GUI-side copy of a curve or surface owned by the model. A change
 * of the target leaves a pending copy and one command in the GUI queue; pumping makes the latest
 * copy visible and fires the event. Publication fires even when the new curve equals the old one,
 * and a write through the proxy is announced only when the target's change comes back through the
 * queue.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "DataModel/TObjectMTProxy.h"
#include "Math/CConstant.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "foundation/System/CPumpedInvoker.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CLinearFunction;
using DataModelTest::CTrackedFunction;
using Vexa::DataModel::CCaptureCurveMTProxy;
using Vexa::DataModel::CCaptureSurfaceMTProxy;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CCaptureSurface;
using VexaTest::CLambdaCommand;
using VexaTest::CPumpedInvoker;

namespace {

// As for the value proxies: the model invoker runs at once, the GUI invoker
// at Pump.
class CCurveMTProxyTest : public ::testing::Test {
 protected:
  CCurveMTProxyTest() {
    // The tests read curves at 2, where a linear function of slope 1 gives 2, slope 4 gives 8 and
    // slope 5 gives 10, so the result tells which curve is held.
    m_target.SetValue(CLinearFunction(1.f));
    m_proxy.reset(new CCaptureCurveMTProxy(&m_target, &m_gui, &m_model));
    m_events.Listen(m_proxy->GetValueChangedEvent(), "v");
    m_events.Listen(m_proxy->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_proxy->GetCaptureEndedEvent(), "e");
  }

  CCaptureCurve m_target;
  CPumpedInvoker m_gui;
  CPumpedInvoker m_model;
  std::unique_ptr<CCaptureCurveMTProxy> m_proxy;
  CEventRecorder m_events;
};

TEST_F(CCurveMTProxyTest, AnswersItsOwnCopyOfTheTargetsCurve) {
  // Different addresses mean that a GUI reader holds no reference into the curve that the model
  // may replace.
  EXPECT_NE(&m_target.GetValue(), &m_proxy->GetValue());
  EXPECT_EQ(2.f, m_proxy->GetValue().GetValue(2.f));
  EXPECT_EQ(&m_target.GetInfo(), &m_proxy->GetInfo());
}

TEST_F(CCurveMTProxyTest, ThreeChangesBeforeTheQueueRunsArePublishedOnceWithTheLast) {
  m_target.SetValue(CLinearFunction(2.f));
  m_target.SetValue(CLinearFunction(3.f));
  m_target.SetValue(CLinearFunction(4.f));
  EXPECT_EQ(1, m_gui.GetQueuedCount());
  // Until the queue runs, the visible curve is still the one of slope 1.
  EXPECT_EQ(2.f, m_proxy->GetValue().GetValue(2.f));

  m_gui.Pump();
  EXPECT_EQ(8.f, m_proxy->GetValue().GetValue(2.f));
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CCurveMTProxyTest, IdenticalCurveStillFiresAtPublication) {
  m_target.SetValue(CLinearFunction(1.f));
  m_gui.Pump();
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CCurveMTProxyTest, WriteShowsAtOnceAndFiresWhenTheTargetsChangeIsPublished) {
  // Both sides read 10 before any event. A listener that must react to the write hears of it at
  // the next pump, not inside this call.
  m_proxy->SetValue(CLinearFunction(5.f));
  EXPECT_EQ(10.f, m_proxy->GetValue().GetValue(2.f));
  EXPECT_EQ(10.f, m_target.GetValue().GetValue(2.f));
  EXPECT_EQ("", m_events.Log());

  m_gui.Pump();
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(10.f, m_proxy->GetValue().GetValue(2.f));
}

TEST_F(CCurveMTProxyTest, ProxysOwnCurveWrittenBackIsSafe) {
  // The argument refers to the very copy that this call replaces, so its content must be taken
  // before the old copy is released. Both sides must still read 2 afterwards.
  m_proxy->SetValue(m_proxy->GetValue());
  EXPECT_EQ(2.f, m_target.GetValue().GetValue(2.f));
  EXPECT_EQ(2.f, m_proxy->GetValue().GetValue(2.f));
}

TEST_F(CCurveMTProxyTest, GestureBetweenTwoRunsCancelsAndOneAcrossThemIsReplayed) {
  m_target.StartCapture();
  m_target.StopCapture();
  m_gui.Pump();
  EXPECT_EQ("", m_events.Log());

  // Here a pump separates start from stop, so each change of state is seen and replayed.
  m_target.StartCapture();
  m_gui.Pump();
  m_target.StopCapture();
  m_gui.Pump();
  EXPECT_EQ("s e", m_events.Log());
}

TEST(CCurveMTProxyLifetimeTest, PendingAndVisibleCopiesGoWithTheProxyAndQueuedRunsDoNothing) {
  int destroyed = 0;
  CCaptureCurve target;
  target.SetValue(CTrackedFunction(1.f, &destroyed));
  CPumpedInvoker gui, model;
  int notified = 0;
  CLambdaCommand listener([&notified] { ++notified; });
  auto* proxy = new CCaptureCurveMTProxy(&target, &gui, &model);
  proxy->GetValueChangedEvent().AppendListener(&listener);
  // Not pumped, so the proxy now holds two copies: the visible one of slope 1 and the pending one
  // of slope 2.
  target.SetValue(CTrackedFunction(2.f, &destroyed));
  // Temporaries and replaced values have been counted too, so only the difference from here on
  // belongs to the proxy.
  const int beforeDelete = destroyed;

  delete proxy;
  // The visible copy and the pending one.
  EXPECT_EQ(beforeDelete + 2, destroyed);
  gui.Pump();
  EXPECT_EQ(0, notified);
}

TEST(CSurfaceMTProxyTest, SurfaceChangesArePublishedLikeCurves) {
  CCaptureSurface target;
  target.SetValue(Vexa::Math::CConstantBinaryFunction(1.f));
  CPumpedInvoker gui, model;
  CCaptureSurfaceMTProxy proxy(&target, &gui, &model);
  CEventRecorder events;
  events.Listen(proxy.GetValueChangedEvent(), "v");

  target.SetValue(Vexa::Math::CConstantBinaryFunction(2.f));
  // The 2 is replaced while still pending and is never shown: the proxy goes from 1 to 3 with one
  // event.
  target.SetValue(Vexa::Math::CConstantBinaryFunction(3.f));
  EXPECT_EQ(1.f, proxy.GetValue().GetValue(0.f, 0.f));
  gui.Pump();
  EXPECT_EQ(3.f, proxy.GetValue().GetValue(0.f, 0.f));
  EXPECT_EQ("v", events.Log());
}

}  // namespace
