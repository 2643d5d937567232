/*
 * Exercises the proxies through which a GUI thread reads and writes a parameter or a string that
 * lives on the model side. A change of the target is posted to the GUI invoker, and the proxy
 * takes the value over and fires its own event when that queue is pumped. A write through the
 * proxy goes the other way: it shows in the proxy and reaches the target through the model invoker
 * within the same call. The fixtures join a target, two invokers, a proxy and a recorder whose log
 * holds one letter per event. The lifetime tests build these parts by hand, since they need a
 * special starting state, delete the proxy midway or use a model invoker that refuses calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "DataModel/TCaptureValueMTProxy.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "datamodel/Support/ProxyTestSupport.h"
#include "foundation/System/CPumpedInvoker.h"

using DataModelTest::CCountingCaptureParam;
using DataModelTest::CCountingCaptureString;
using DataModelTest::CEventRecorder;
using DataModelTest::CRefusingInvoker;
using Vexa::DataModel::CCaptureParamMTProxy;
using Vexa::DataModel::CCaptureStringMTProxy;
using VexaTest::CLambdaCommand;
using VexaTest::CPumpedInvoker;

namespace {

// One thread plays both sides: the model invoker, made on this thread, runs
// its calls at once, and the GUI invoker runs posted commands only at Pump.
// That makes the publication protocol visible step by step.
class CParamMTProxyTest : public ::testing::Test {
 protected:
  CParamMTProxyTest() {
    // Range 0 to 100 and value 1 are set before the proxy exists, so the proxy starts at 1 and the
    // recorder sees nothing of the set-up.
    DataModelTest::Prepare(m_target, 0.f, 100.f, 1.f);
    m_proxy.reset(new CCaptureParamMTProxy(&m_target, &m_gui, &m_model));
    m_events.Listen(m_proxy->GetValueChangedEvent(), "v");
    m_events.Listen(m_proxy->GetCaptureStartedEvent(), "s");
    m_events.Listen(m_proxy->GetCaptureEndedEvent(), "e");
  }

  // Members are destroyed in reverse order, so the proxy goes while the target and both invokers
  // it points to still exist.
  CCountingCaptureParam m_target;
  CPumpedInvoker m_gui;
  CPumpedInvoker m_model;
  std::unique_ptr<CCaptureParamMTProxy> m_proxy;
  CEventRecorder m_events;
};

TEST_F(CParamMTProxyTest, TargetChangeIsSeenOnlyWhenTheGuiQueueRuns) {
  EXPECT_EQ(1.f, m_proxy->GetValue());
  // The addresses are compared: the proxy hands out the target's own info object, not a copy.
  EXPECT_EQ(&m_target.GetInfo(), &m_proxy->GetInfo());

  m_target.SetValue(5.f);
  EXPECT_EQ(1.f, m_proxy->GetValue());
  EXPECT_EQ("", m_events.Log());

  m_gui.Pump();
  EXPECT_EQ(5.f, m_proxy->GetValue());
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CParamMTProxyTest, BurstOfChangesQueuesOneUpdateAndPublishesTheLast) {
  // The first of these 49 writes posts a command and the others find it waiting. What it publishes
  // is the latest value, 50, not the 2 that caused the post.
  for (int i = 2; i <= 50; ++i) m_target.SetValue(static_cast<float>(i));
  EXPECT_EQ(1, m_gui.GetQueuedCount());

  m_gui.Pump();
  EXPECT_EQ(50.f, m_proxy->GetValue());
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(0, m_gui.Pump());
}

// The visible value is what counts at publication: 1, 2, 1 ends where the GUI already is, so there
// is nothing to announce.
TEST_F(CParamMTProxyTest, ValueThatReturnsBeforePublicationFiresNothing) {
  m_target.SetValue(2.f);
  m_target.SetValue(1.f);
  m_gui.Pump();
  EXPECT_EQ(1.f, m_proxy->GetValue());
  EXPECT_EQ("", m_events.Log());
}

TEST_F(CParamMTProxyTest, ClampedWriteShowsAtOnceThenTheStoredValue) {
  // The proxy shows 150 and fires before the clamping is known. The target stores 100, which
  // differs from the visible value, so a correction is queued and listeners hear a second event
  // for the one write.
  m_proxy->SetValue(150.f);
  EXPECT_EQ(150.f, m_proxy->GetValue());
  EXPECT_EQ(100.f, m_target.GetValue());
  EXPECT_EQ("v", m_events.Log());

  m_gui.Pump();
  EXPECT_EQ(100.f, m_proxy->GetValue());
  EXPECT_EQ("v v", m_events.Log());
}

TEST_F(CParamMTProxyTest, WriteWithinRangeEchoesNothing) {
  m_proxy->SetValue(40.f);
  EXPECT_EQ(40.f, m_target.GetValue());
  EXPECT_EQ("v", m_events.Log());
  // The target's change notification comes back to the proxy during the write, but 40 is already
  // visible, so no command is posted.
  EXPECT_EQ(0, m_gui.GetQueuedCount());
}

// Equality suppresses the event, not the write: the target is written even though it already holds
// 1.
TEST_F(CParamMTProxyTest, VisibleValueWrittenAgainReachesTheTargetWithoutEvent) {
  const int writes = m_target.GetWriteCount();
  m_proxy->SetValue(1.f);
  EXPECT_EQ(writes + 1, m_target.GetWriteCount());
  EXPECT_EQ("", m_events.Log());
}

TEST_F(CParamMTProxyTest, TargetGestureIsReplayedAndAPairWithinOneRunCancels) {
  m_target.StartCapture();
  EXPECT_FALSE(m_proxy->IsCaptured());
  m_gui.Pump();
  EXPECT_TRUE(m_proxy->IsCaptured());
  m_target.StopCapture();
  m_gui.Pump();
  EXPECT_FALSE(m_proxy->IsCaptured());
  EXPECT_EQ("s e", m_events.Log());

  m_events.Clear();
  // Both calls come before the queue runs, so the proxy finds the same uncaptured state it last
  // showed and replays neither. A gesture has to span a pump to be seen.
  m_target.StartCapture();
  m_target.StopCapture();
  m_gui.Pump();
  EXPECT_FALSE(m_proxy->IsCaptured());
  EXPECT_EQ("", m_events.Log());
}

TEST_F(CParamMTProxyTest, ProxyGestureRunsOnTheTargetAndItsEchoPostsNothing) {
  m_proxy->StartCapture();
  // The model invoker runs at once, so the target is captured before StartCapture returns. On a
  // real model thread the two sides would not have to change together.
  EXPECT_TRUE(m_target.IsCaptured());
  EXPECT_TRUE(m_proxy->IsCaptured());
  m_proxy->StopCapture();
  EXPECT_FALSE(m_target.IsCaptured());
  EXPECT_EQ("s e", m_events.Log());
  EXPECT_EQ(0, m_gui.GetQueuedCount());
}

TEST_F(CParamMTProxyTest, DirectUpdatePublishesAndTheQueuedRunFindsNothing) {
  m_target.SetValue(4.f);
  // Publishes without waiting for the queue. The command posted by the change stays queued and
  // later finds 4 already visible, so the log keeps its single entry.
  m_proxy->UpdateValue();
  EXPECT_EQ(4.f, m_proxy->GetValue());
  m_gui.Pump();
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CParamMTProxyTest, RefusedPostIsTriedAgainAtTheNextChange) {
  // This change cannot be posted. The proxy must not remember it as pending, or the next change
  // would rely on a command that was never queued and the GUI would stay at 1.
  m_gui.SetAvailable(false);
  m_target.SetValue(5.f);
  m_gui.SetAvailable(true);
  m_target.SetValue(6.f);
  EXPECT_EQ(1, m_gui.GetQueuedCount());
  m_gui.Pump();
  EXPECT_EQ(6.f, m_proxy->GetValue());
}

TEST(CParamMTProxyLifetimeTest, CapturedTargetGivesACapturedProxy) {
  CCountingCaptureParam target;
  // The start event fires before the proxy can listen, so the proxy has to read the capture state
  // when it is built.
  target.StartCapture();
  CPumpedInvoker gui, model;
  CCaptureParamMTProxy proxy(&target, &gui, &model);
  EXPECT_TRUE(proxy.IsCaptured());
}

// The skin model deletes its proxies while their publications may still wait
// in the GUI queue: those must run nothing, and the target must forget them.
TEST(CParamMTProxyLifetimeTest, DestroyedProxyRunsNoQueuedCommandAndLeavesTheTarget) {
  CCountingCaptureParam target;
  DataModelTest::Prepare(target, 0.f, 10.f, 1.f);
  CPumpedInvoker gui, model;
  int notified = 0;
  CLambdaCommand listener([&notified] { ++notified; });
  auto* proxy = new CCaptureParamMTProxy(&target, &gui, &model);
  proxy->GetValueChangedEvent().AppendListener(&listener);
  proxy->GetCaptureStartedEvent().AppendListener(&listener);

  target.SetValue(7.f);
  target.StartCapture();
  // The value and the capture state are published by separate commands, hence two.
  EXPECT_EQ(2, gui.GetQueuedCount());
  delete proxy;

  // The commands stay in the queue and are counted when they run, but they no longer reach a
  // proxy.
  EXPECT_EQ(2, gui.Pump());
  EXPECT_EQ(0, notified);
  target.SetValue(8.f);
  target.StopCapture();
  EXPECT_EQ(0, gui.GetQueuedCount());
}

// A model thread that is gone refuses every call: the proxy still connects
// and, above all, disconnects, so the target never calls a deleted proxy.
TEST(CParamMTProxyLifetimeTest, WithoutAModelThreadTheConnectionIsMadeAndUndoneHere) {
  CCountingCaptureParam target;
  DataModelTest::Prepare(target, 0.f, 10.f, 3.f);
  CPumpedInvoker gui;
  CRefusingInvoker model;
  auto* proxy = new CCaptureParamMTProxy(&target, &gui, &model);
  EXPECT_EQ(3.f, proxy->GetValue());

  target.SetValue(4.f);
  gui.Pump();
  EXPECT_EQ(4.f, proxy->GetValue());

  // Writes are dropped: there is no thread to run them on.
  const int writes = target.GetWriteCount();
  proxy->SetValue(6.f);
  EXPECT_EQ(writes, target.GetWriteCount());

  delete proxy;
  // Shows that the proxy did ask the model invoker and was refused, rather than bypassing it from
  // the start.
  EXPECT_LT(0, model.GetRefusedCount());
  target.SetValue(5.f);
  EXPECT_EQ(0, gui.GetQueuedCount());
}

class CStringMTProxyTest : public ::testing::Test {
 protected:
  CStringMTProxyTest() {
    m_proxy.reset(new CCaptureStringMTProxy(&m_target, &m_gui, &m_model));
    m_events.Listen(m_proxy->GetValueChangedEvent(), "v");
  }

  CCountingCaptureString m_target;
  CPumpedInvoker m_gui;
  CPumpedInvoker m_model;
  std::unique_ptr<CCaptureStringMTProxy> m_proxy;
  CEventRecorder m_events;
};

TEST_F(CStringMTProxyTest, EmptyTargetReadsEmptyAndEqualsEmptyAndNullTexts) {
  EXPECT_STREQ("", m_proxy->GetValue());
  // An empty text and a null pointer both match the visible empty text, so no event fires, yet
  // both writes reach the target.
  m_proxy->SetValue("");
  m_proxy->SetValue(nullptr);
  EXPECT_EQ(2, m_target.GetWriteCount());
  EXPECT_EQ("", m_events.Log());
}

TEST_F(CStringMTProxyTest, TargetTextIsPublishedUnlessItReturnsFirst) {
  m_target.SetValue("abc");
  EXPECT_STREQ("", m_proxy->GetValue());
  m_gui.Pump();
  EXPECT_STREQ("abc", m_proxy->GetValue());
  EXPECT_EQ("v", m_events.Log());

  // The text is back at "abc", which the GUI already shows, when the queue runs. The log therefore
  // keeps only the entry from the first publication.
  m_target.SetValue("x");
  m_target.SetValue("abc");
  m_gui.Pump();
  EXPECT_EQ("v", m_events.Log());
}

TEST_F(CStringMTProxyTest, WrittenTextIsCopiedShownAtOnceAndEchoesNothing) {
  char text[] = "one";
  m_proxy->SetValue(text);
  // Overwrites the caller's buffer after the write: had either side kept the pointer, it would now
  // read "two".
  std::strcpy(text, "two");
  EXPECT_STREQ("one", m_proxy->GetValue());
  EXPECT_STREQ("one", m_target.GetValue());
  EXPECT_EQ("v", m_events.Log());
  EXPECT_EQ(0, m_gui.GetQueuedCount());

  // The proxy's own text handed back is the visible value: no event.
  m_proxy->SetValue(m_proxy->GetValue());
  EXPECT_EQ("v", m_events.Log());
}

}  // namespace
