/*
 * Pins down how a link carries the value and the capture state of a source parameter over to a
 * target. The fixture and two table-driven tests use the plain copying link; the tables run short
 * call sequences on fresh objects and compare the end state. Together they show which calls write
 * the target, how pausing differs from disabling, and when a gesture on the target is closed. The
 * last test destroys three kinds of link in the middle of a gesture through their common base.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamLink.h"
#include "DataModel/Objects/CCaptureParamTimeLink.h"
#include "DataModel/TBaseCaptureObjectLink.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "foundation/System/CManualClock.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CaptureStates;
using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using Vexa::DataModel::TBaseCaptureObjectLink;
using Vexa::DataModel::TCaptureObjectLink;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureParamLink;
using Vexa::DataModel::Objects::CCaptureParamTimeLink;
using Vexa::DataModel::Objects::ICaptureParam;
using Vexa::DataModel::Objects::IConstCaptureParam;

namespace {

using CParamCopyLink = TCaptureObjectLink<IConstCaptureParam, ICaptureParam>;

// Source at 3 and target at 0, both over [0, 10]; the link is built on the
// source, disabled and without target.
class TBaseCaptureObjectLinkTest : public ::testing::Test {
 protected:
  TBaseCaptureObjectLinkTest() {
    Prepare(m_source, 0.f, 10.f, 3.f);
    Prepare(m_target, 0.f, 10.f, 0.f);
    m_link.reset(new CParamCopyLink(&m_source));
  }

  // Leaves the target at 3, because enabling a link that has both ends copies the source's value
  // at once.
  void Connect() {
    m_link->SetTarget(&m_target);
    m_link->Enable(true);
  }

  CCaptureParam m_source;
  CCaptureParam m_target;
  CCaptureParam m_next;
  // Declared last and so destroyed first, while the parameters it points to still exist.
  std::unique_ptr<CParamCopyLink> m_link;
};

TEST_F(TBaseCaptureObjectLinkTest, NewLinkIsDisabledAndWritesNothingUntilEnabled) {
  EXPECT_FALSE(m_link->IsEnabled());
  m_link->SetTarget(&m_target);
  // The link has a target but is still disabled, so this change stays at the source. Enabling then
  // copies the current 4, not the 3 the source held when the link was built.
  m_source.SetValue(4.f);
  EXPECT_EQ(0.f, m_target.GetValue());
  m_link->Enable(true);
  EXPECT_EQ(4.f, m_target.GetValue());
}

TEST_F(TBaseCaptureObjectLinkTest, TargetIsWrittenBeforeSourceSetValueReturns) {
  Connect();
  // A value outside the range, so a listener that did not run cannot be mistaken for a copied
  // value.
  float seenBySourceListener = -1.f;
  CEventRecorder events;
  // Reading the target inside the source's own notification proves that the copy is made within
  // SetValue, not later from a queue or timer.
  events.Listen(m_source.GetValueChangedEvent(), "v", [&] { seenBySourceListener = m_target.GetValue(); });
  m_source.SetValue(7.f);
  EXPECT_EQ(7.f, seenBySourceListener);
}

// Which operations write the target, with and without trigger on modification.
TEST(TBaseCaptureObjectLinkTriggerTest, OnlySourceChangesWriteWhenTriggeredOnModification) {
  using Action = std::function<void(CParamCopyLink&, CCaptureParam & source, CCaptureParam & target)>;
  struct Case {
    const char* name;
    bool trigger;
    Action action;
    float expectedTarget;
  };
  // Here the link is enabled without a target, so a write can come only from SetTarget.
  const Action enableThenTarget = [](CParamCopyLink& link, CCaptureParam&, CCaptureParam& target) {
    link.Enable(true);
    link.SetTarget(&target);
  };
  const Action targetThenEnable = [](CParamCopyLink& link, CCaptureParam&, CCaptureParam& target) {
    link.SetTarget(&target);
    link.Enable(true);
  };
  const Action resume = [](CParamCopyLink& link, CCaptureParam&, CCaptureParam& target) {
    link.SetTarget(&target);
    link.Enable(true);
    // Moves the target away from the source's 3. Afterwards 3 means that resuming wrote the
    // target, and 1 means that it did not.
    target.SetValue(1.f);
    link.Pause(true);
    link.Pause(false);
  };
  const Action replaceSource = [](CParamCopyLink& link, CCaptureParam& source, CCaptureParam& target) {
    link.SetTarget(&target);
    link.Enable(true);
    target.SetValue(1.f);
    // This is the source the link already has, yet setting it again counts as a new connection and
    // writes the target when the trigger is off.
    link.SetSource(&source);
  };
  const Action changeSource = [](CParamCopyLink& link, CCaptureParam& source, CCaptureParam& target) {
    link.SetTarget(&target);
    link.Enable(true);
    source.SetValue(6.f);
  };
  // The sequence ends while still paused, so the 6 must be held back and the target keeps its 1
  // under both settings.
  const Action changeWhilePaused = [](CParamCopyLink& link, CCaptureParam& source, CCaptureParam& target) {
    link.SetTarget(&target);
    link.Enable(true);
    target.SetValue(1.f);
    link.Pause(true);
    source.SetValue(6.f);
  };
  // Unlike the paused case the link is switched off here, but the result is the same: the source's
  // 6 does not arrive.
  const Action changeWhileDisabled = [](CParamCopyLink& link, CCaptureParam& source, CCaptureParam& target) {
    link.SetTarget(&target);
    link.Enable(true);
    target.SetValue(1.f);
    link.Enable(false);
    source.SetValue(6.f);
  };
  // The rows come in pairs that differ in the trigger. For "resume" the target is set to 1 by
  // hand; without the trigger, resuming writes 3 again, and with it the 1 stays. Where both rows
  // agree, the trigger makes no difference.
  const Case cases[] = {
      {"enable then target", false, enableThenTarget, 3.f},
      {"enable then target", true, enableThenTarget, 0.f},
      {"target then enable", false, targetThenEnable, 3.f},
      {"target then enable", true, targetThenEnable, 0.f},
      {"resume", false, resume, 3.f},
      {"resume", true, resume, 1.f},
      {"replace source", false, replaceSource, 3.f},
      {"replace source", true, replaceSource, 1.f},
      {"change source", false, changeSource, 6.f},
      {"change source", true, changeSource, 6.f},
      {"change while paused", false, changeWhilePaused, 1.f},
      {"change while paused", true, changeWhilePaused, 1.f},
      {"change while disabled", false, changeWhileDisabled, 1.f},
      {"change while disabled", true, changeWhileDisabled, 1.f},
  };
  for (const Case& test : cases) {
    CCaptureParam source;
    CCaptureParam target;
    Prepare(source, 0.f, 10.f, 3.f);
    Prepare(target, 0.f, 10.f, 0.f);
    CParamCopyLink link(&source);
    // Set before the action, so that it also governs the writes that connecting and enabling would
    // make.
    link.SetTriggerOnModification(test.trigger);
    test.action(link, source, target);
    EXPECT_EQ(test.expectedTarget, target.GetValue()) << test.name << ", trigger " << test.trigger;
  }
}

// The target's gesture follows the source's through every state change of
// the link, and a gesture the link started is never left open.
TEST(TBaseCaptureObjectLinkCaptureTest, TargetGestureFollowsSourceAndIsNeverLeftOpen) {
  using Action = std::function<void(std::unique_ptr<CParamCopyLink>&, CCaptureParam & source,
                                    CCaptureParam & target, CCaptureParam & other)>;
  struct Case {
    const char* name;
    Action action;
    const char* expected;  // source, target, other
  };
  // Each action starts with an enabled link, both ends attached and nothing captured. The other
  // parameter stays unattached unless an action makes it the target.
  const Case cases[] = {
      {"source captured", [](auto&, auto& source, auto&, auto&) { source.StartCapture(); }, "cc-"},
      {"source released",
       [](auto&, auto& source, auto&, auto&) {
         source.StartCapture();
         source.StopCapture();
       },
       "---"},
      {"disabled during gesture",
       [](auto& link, auto& source, auto&, auto&) {
         source.StartCapture();
         // The link opened the target's gesture, so disabling closes it. The source's own gesture
         // is not touched, which gives "c--".
         link->Enable(false);
       },
       "c--"},
      {"enabled during gesture",
       [](auto& link, auto& source, auto&, auto&) {
         link->Enable(false);
         // The source is captured while the link is off, so enabling has to look at the present
         // state; no further start event will come.
         source.StartCapture();
         link->Enable(true);
       },
       "cc-"},
      {"captured while paused",
       [](auto& link, auto& source, auto&, auto&) {
         link->Pause(true);
         source.StartCapture();
       },
       "c--"},
      {"resumed during gesture",
       [](auto& link, auto& source, auto&, auto&) {
         link->Pause(true);
         source.StartCapture();
         link->Pause(false);
       },
       "cc-"},
      {"released while paused keeps the target",
       [](auto& link, auto& source, auto&, auto&) {
         source.StartCapture();
         // A pause freezes the target's gesture as it is: the release that follows is not passed
         // on and the target stays captured.
         link->Pause(true);
         source.StopCapture();
       },
       "-c-"},
      {"released while paused, then resumed",
       [](auto& link, auto& source, auto&, auto&) {
         source.StartCapture();
         link->Pause(true);
         source.StopCapture();
         // Resuming brings the target in line with the source, which closes the gesture whose
         // release was held back.
         link->Pause(false);
       },
       "---"},
      {"disabled while paused during gesture",
       [](auto& link, auto& source, auto&, auto&) {
         source.StartCapture();
         link->Pause(true);
         // Disabling closes the gesture even from the paused state, where a release by the source
         // alone would leave it open.
         link->Enable(false);
       },
       "c--"},
      {"disconnected during gesture",
       [](auto& link, auto& source, auto&, auto&) {
         source.StartCapture();
         link->Disconnect();
       },
       "c--"},
      {"destroyed during gesture",
       [](auto& link, auto& source, auto&, auto&) {
         source.StartCapture();
         link.reset();
       },
       "c--"},
      {"re-targeted during gesture",
       [](auto& link, auto& source, auto&, auto& other) {
         source.StartCapture();
         // The old target is released and the new one is captured, because the source's gesture is
         // still running.
         link->SetTarget(&other);
       },
       "c-c"},
      {"disabling keeps a gesture the link did not start",
       [](auto& link, auto&, auto& target, auto&) {
         // This gesture was started on the target itself and not by the link, so disabling leaves
         // it open.
         target.StartCapture();
         link->Enable(false);
       },
       "-c-"},
      {"source release ends the target's gesture whoever started it",
       [](auto&, auto& source, auto& target, auto&) {
         // The target is captured before the source is. The source's release still ends that
         // gesture, whereas disabling the link in the row above does not.
         target.StartCapture();
         source.StartCapture();
         source.StopCapture();
       },
       "---"},
  };
  for (const Case& test : cases) {
    CCaptureParam source;
    CCaptureParam target;
    CCaptureParam other;
    std::unique_ptr<CParamCopyLink> link(new CParamCopyLink(&source));
    link->SetTarget(&target);
    link->Enable(true);
    test.action(link, source, target, other);
    // expected is a plain char pointer, but the other side is a std::string, so the texts are
    // compared and not the addresses.
    EXPECT_EQ(test.expected, CaptureStates(source, target, other)) << test.name;
  }
}

TEST_F(TBaseCaptureObjectLinkTest, OneSourceGestureIsOneTargetGesture) {
  Connect();
  CEventRecorder events;
  events.Listen(m_target.GetCaptureStartedEvent(), "target-started");
  events.Listen(m_target.GetCaptureEndedEvent(), "target-ended");
  m_source.StartCapture();
  // A value change inside the gesture must reach the target without closing or reopening its
  // capture, so the log holds exactly one start and one end.
  m_source.SetValue(5.f);
  m_source.StopCapture();
  EXPECT_EQ("target-started target-ended", events.Log());
  EXPECT_EQ(5.f, m_target.GetValue());
}

TEST_F(TBaseCaptureObjectLinkTest, ReplacingTheSourceTogglesEnableAndFollowsTheNewSource) {
  Connect();
  Prepare(m_next, 0.f, 10.f, 8.f);
  // The new source is captured before the link knows it, so the target can become captured only if
  // the link reads the state on connecting.
  m_next.StartCapture();
  int notifications = 0;
  CEventRecorder counter;
  counter.Listen(m_link->GetEnableChangedEvent(), "n", [&] { ++notifications; });
  // Replacing the source switches the link off and on again, hence two notifications and an
  // enabled link at the end. The target then takes over the 8 and the open gesture.
  m_link->SetSource(&m_next);
  EXPECT_EQ(2, notifications);
  EXPECT_TRUE(m_link->IsEnabled());
  EXPECT_EQ(8.f, m_target.GetValue());
  EXPECT_TRUE(m_target.IsCaptured());
  // The old source must no longer be heard: its 1 leaves the target at 8.
  m_source.SetValue(1.f);
  EXPECT_EQ(8.f, m_target.GetValue());
}

TEST_F(TBaseCaptureObjectLinkTest, DisconnectedLinkHearsNothingAndCanBeConnectedAgain) {
  Connect();
  m_link->Disconnect();
  EXPECT_EQ(nullptr, m_link->GetSource());
  EXPECT_EQ(nullptr, m_link->GetTarget());
  // Disconnecting drops both ends but keeps the enabled state, so attaching them again below is
  // enough and needs no call to Enable.
  EXPECT_TRUE(m_link->IsEnabled());
  m_source.SetValue(9.f);
  m_source.StartCapture();
  // The 3 was copied by Connect; the later 9 and the capture found no link listening.
  EXPECT_EQ(3.f, m_target.GetValue());
  EXPECT_FALSE(m_target.IsCaptured());

  m_link->SetSource(&m_source);
  // With both ends back, the link catches up on what it missed: the value 9 and the gesture still
  // open at the source.
  m_link->SetTarget(&m_target);
  EXPECT_EQ(9.f, m_target.GetValue());
  EXPECT_TRUE(m_target.IsCaptured());
}

TEST_F(TBaseCaptureObjectLinkTest, EnableNotifiesOnlyOnChange) {
  int notifications = 0;
  CEventRecorder events;
  events.Listen(m_link->GetEnableChangedEvent(), "e", [&] { ++notifications; });
  // A new link is already disabled, so this changes nothing. The repeated Enable(true) is silent
  // as well, and pausing does not count as a change of the enabled state, which leaves one
  // notification.
  m_link->Enable(false);
  m_link->Enable(true);
  m_link->Enable(true);
  m_link->Pause(true);
  m_link->Pause(false);
  EXPECT_EQ(1, notifications);
}

// A listener of the target's capture end writes the source while the link is
// being destroyed: the dying link must hear nothing of it.
TEST(TBaseCaptureObjectLinkLifetimeTest, DestroyingDuringAGestureEndsItWithoutHearingTheSource) {
  using CParamLinkBase = TBaseCaptureObjectLink<IConstCaptureParam, ICaptureParam>;
  // The time link gets pointers to both, so they are declared ahead of the links and outlive them.
  VexaTest::CManualTimerProvider timers;
  VexaTest::CManualClock clock;
  struct Case {
    const char* name;
    std::function<CParamLinkBase*()> make;
  };
  const Case cases[] = {
      {"copying link", [] { return new CParamCopyLink; }},
      {"parameter link", [] { return new CCaptureParamLink; }},
      {"time link",
       [&] {
         CCaptureParamTimeLink* link = new CCaptureParamTimeLink(&timers, &clock);
         link->SetDuration(0);  // jumps, so the target holds the source's value
         return link;
       }},
  };
  for (const Case& test : cases) {
    CCaptureParam source;
    CCaptureParam target;
    Prepare(source, 0.f, 10.f, 3.f);
    Prepare(target, 0.f, 10.f, 0.f);
    std::unique_ptr<CParamLinkBase> link(test.make());
    link->SetSource(&source);
    link->SetTarget(&target);
    link->Enable(true);
    source.StartCapture();
    // The steps below prove something only if the gesture and the value 3 have already reached the
    // target, so a failure stops the test here.
    ASSERT_EQ("cc", CaptureStates(source, target)) << test.name;
    ASSERT_EQ(3.f, target.GetValue()) << test.name;

    CEventRecorder events;
    // Runs in the middle of the link's destruction, when the link closes the target's gesture. A
    // link still listening to the source would copy the 7, but the target must keep its 3.
    events.Listen(target.GetCaptureEndedEvent(), "ended", [&] { source.SetValue(7.f); });
    link.reset();
    EXPECT_EQ("ended", events.Log()) << test.name;
    // The link closes only the target's gesture; the one on the source belongs to whoever started
    // it and stays open.
    EXPECT_EQ("c-", CaptureStates(source, target)) << test.name;
    EXPECT_EQ(7.f, source.GetValue()) << test.name;
    EXPECT_EQ(3.f, target.GetValue()) << test.name;
    // Matters for the time link, which must leave no timer behind; the other two were not given
    // the provider.
    EXPECT_EQ(0, timers.GetTimerCount()) << test.name;
  }
}

}  // namespace
