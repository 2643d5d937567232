/*
 * Checks an animation object that stands in front of a capture parameter and moves it gradually to
 * the value last written. The fixture joins the two, and time passes by hand: the clock is
 * advanced, the timers tick, and the parameter is read. The tests follow values in both
 * directions, since writes to the animation glide down to the parameter while direct writes to the
 * parameter are copied up. They also cover capture gestures, disabling, pausing, disconnecting and
 * destruction in the middle of a gesture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureParamAnimation.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "foundation/System/CManualClock.h"
#include "foundation/System/CManualTimerProvider.h"

using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureParamAnimation;
using VexaTest::CManualClock;
using VexaTest::CManualTimerProvider;

namespace {

// A gain over [0, 1] at 0.2 animated with the default 250 ms.
class CCaptureParamAnimationTest : public ::testing::Test {
 protected:
  // The range and value are set before Connect, because connecting copies the parameter's current
  // value and description.
  CCaptureParamAnimationTest() {
    Prepare(m_gain, 0.f, 1.f, 0.2f);
    m_gain.GetWritableInfo().SetName("Gain");
    m_animation.reset(new CCaptureParamAnimation(&m_timers, &m_clock));
    m_animation->Connect(&m_gain);
  }

  // The clock moves before the tick, so that whatever the tick runs already sees the new time. The
  // result is the parameter's own value, not the animation's.
  float TickAfter(int milliseconds) {
    m_clock.Advance(milliseconds);
    m_timers.Tick();
    return m_gain.GetValue();
  }

  CManualTimerProvider m_timers;
  CManualClock m_clock;
  CCaptureParam m_gain;
  // Declared last and so destroyed first, while the parameter, clock and timers it points to still
  // exist.
  std::unique_ptr<CCaptureParamAnimation> m_animation;
};

TEST_F(CCaptureParamAnimationTest, ConnectingMirrorsTheParameterWithoutAnimating) {
  EXPECT_FLOAT_EQ(0.2f, m_animation->GetValue());
  EXPECT_STREQ("Gain", m_animation->GetInfo().GetName());
  EXPECT_EQ(1.f, m_animation->GetInfo().GetMax());
  EXPECT_FALSE(m_animation->GetTimeLink().IsAnimating());
  EXPECT_FLOAT_EQ(0.2f, TickAfter(50));
}

// Halfway through the 250 ms the parameter has covered half the way from 0.2 to 0.8, which is 0.5.
// The second 125 ms completes it.
TEST_F(CCaptureParamAnimationTest, WrittenValueIsReadAtOnceWhileTheParameterGlides) {
  m_animation->SetValue(0.8f);
  EXPECT_FLOAT_EQ(0.8f, m_animation->GetValue());
  EXPECT_FLOAT_EQ(0.2f, m_gain.GetValue());
  EXPECT_FLOAT_EQ(0.5f, TickAfter(125));
  EXPECT_FLOAT_EQ(0.8f, m_animation->GetValue());  // the glide is not mirrored back
  EXPECT_FLOAT_EQ(0.8f, TickAfter(125));
}

// A direct write ends the running glide. The last tick brings the total to 250 ms, when the
// abandoned glide would have arrived at 0.8.
TEST_F(CCaptureParamAnimationTest, DirectChangesOfTheParameterAreMirroredWithoutAnimation) {
  m_animation->SetValue(0.8f);
  TickAfter(50);
  m_gain.SetValue(0.1f);
  EXPECT_FLOAT_EQ(0.1f, m_animation->GetValue());
  EXPECT_FALSE(m_animation->GetTimeLink().IsAnimating());
  EXPECT_FLOAT_EQ(0.1f, TickAfter(200));
}

TEST_F(CCaptureParamAnimationTest, ValuesAreLimitedToTheParametersRange) {
  const struct {
    float written;
    float stored;
  } cases[] = {{3.f, 1.f}, {-2.f, 0.f}, {0.4f, 0.4f}};
  for (const auto& test : cases) {
    m_animation->SetValue(test.written);
    EXPECT_FLOAT_EQ(test.stored, m_animation->GetValue()) << test.written;
    TickAfter(300);
    EXPECT_FLOAT_EQ(test.stored, m_gain.GetValue()) << test.written;
  }
}

TEST_F(CCaptureParamAnimationTest, DisabledAnimationJumpsAndNotifiesOnce) {
  int notifications = 0;
  CEventRecorder events;
  events.Listen(m_animation->GetEnableChangedEvent(), "e", [&] { ++notifications; });
  m_animation->Enable(false);
  m_animation->Enable(false);
  EXPECT_EQ(1, notifications);
  m_animation->SetValue(0.9f);
  EXPECT_FLOAT_EQ(0.9f, m_gain.GetValue());

  // A glide of 100 ms from 0.9 to 0.4 stands at 0.65 after 50 ms.
  m_animation->SetDuration(100);
  m_animation->Enable(true);
  m_animation->SetValue(0.4f);
  EXPECT_FLOAT_EQ(0.65f, TickAfter(50));
  EXPECT_FLOAT_EQ(0.4f, TickAfter(50));
}

TEST_F(CCaptureParamAnimationTest, DescriptionFollowsTheParameter) {
  m_gain.GetWritableInfo().SetMax(0.5f);
  m_gain.GetWritableInfo().SetUnit("dB");
  EXPECT_EQ(0.5f, m_animation->GetInfo().GetMax());
  EXPECT_STREQ("dB", m_animation->GetInfo().GetUnit());
  m_animation->SetValue(0.9f);
  EXPECT_EQ(0.5f, m_animation->GetValue());
}

TEST_F(CCaptureParamAnimationTest, GestureReachesTheParameterAndEndsWithTheGlide) {
  m_animation->StartCapture();
  EXPECT_TRUE(m_gain.IsCaptured());
  // The glide to 1 is still pending when StopCapture is called, so the parameter stays captured
  // until the glide ends. The second gesture below writes nothing and is released at once.
  m_animation->SetValue(1.f);
  m_animation->StopCapture();
  EXPECT_TRUE(m_gain.IsCaptured());
  TickAfter(300);
  EXPECT_FALSE(m_gain.IsCaptured());

  m_animation->StartCapture();
  m_animation->StopCapture();
  EXPECT_FALSE(m_gain.IsCaptured());
}

TEST_F(CCaptureParamAnimationTest, DisconnectedAnimationLeavesTheParameterAlone) {
  m_animation->Disconnect();
  EXPECT_EQ(nullptr, m_animation->GetConnectedParam());
  m_gain.SetValue(0.6f);
  EXPECT_FLOAT_EQ(0.2f, m_animation->GetValue());
  m_animation->SetValue(0.9f);
  TickAfter(300);
  EXPECT_FLOAT_EQ(0.6f, m_gain.GetValue());

  CCaptureParam other;
  Prepare(other, 0.f, 10.f, 7.f);
  m_animation->Connect(&other);
  EXPECT_EQ(7.f, m_animation->GetValue());
  // The local parameter goes out of scope before the fixture's animation, so the animation has to
  // let go of it here.
  m_animation->Disconnect();
}

TEST_F(CCaptureParamAnimationTest, RefreshTimeAndPauseReachTheTimeLink) {
  m_animation->SetRefreshTime(20);
  EXPECT_EQ(20, m_animation->GetRefreshTime());
  EXPECT_EQ(1, m_timers.GetTimerCount());
  m_animation->Pause(true);
  // The 300 ms spent paused exceed the whole duration, yet the parameter does not move. Another
  // 300 ms after resuming is enough to finish.
  m_animation->SetValue(0.9f);
  EXPECT_FLOAT_EQ(0.2f, TickAfter(300));
  m_animation->Pause(false);
  EXPECT_FLOAT_EQ(0.9f, TickAfter(300));
}

TEST(CCaptureParamAnimationLifeTest, DestroyedAnimationLeavesTheParameterAndTheTimers) {
  CManualTimerProvider timers;
  CManualClock clock;
  CCaptureParam gain;
  Prepare(gain, 0.f, 1.f, 0.f);
  {
    CCaptureParamAnimation animation(&timers, &clock);
    animation.Connect(&gain);
    // The gesture is left open on purpose, so that the destructor has to end it on the parameter.
    animation.StartCapture();
  }
  EXPECT_EQ(0, timers.GetTimerCount());
  EXPECT_FALSE(gain.IsCaptured());
  gain.SetValue(0.5f);
  gain.StartCapture();
}

}  // namespace
