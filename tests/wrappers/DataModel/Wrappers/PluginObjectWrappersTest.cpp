/*
 * Checks the wrappers that present plug-in objects (a MIDI CC setting, timer proxies, the last
 * MIDI message, plain flags and parameters) as float parameters. Writes go through to the wrapped
 * object, which decides what it accepts, and reads return what it then holds. Events come in two
 * ways: from an event of the target, which also reports changes made elsewhere, or, where no such
 * event is given, from the wrapper's own writes alone. Timer proxies add a delay, since outside
 * changes reach their listeners at the next tick.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "Audio/Plugin/CAutomationSetting.h"
#include "Audio/Plugin/CMIDICCMessage.h"
#include "Audio/Plugin/CMIDICCSetting.h"
#include "DataModel/CBool.h"
#include "DataModel/Objects/CParamValueToText.h"
#include "DataModel/Wrappers/PluginObjectWrappers.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"
#include "datamodel/Support/ProxyTestSupport.h"
#include "foundation/System/CManualTimerProvider.h"

namespace {

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::Audio::Plugin::CMIDICCSetting;
using Vexa::Audio::Plugin::IMIDICCSetting;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CCaptureParamTimerProxy;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::IConstParamInfo;
using VexaTest::CManualTimerProvider;
namespace Wrappers = Vexa::DataModel;

// The "Gain" parameter (-24..24 dB) and its MIDI setting.
class MIDICCSettingWrappers : public ::testing::Test {
 protected:
  MIDICCSettingWrappers()
      : m_gainInfo("Gain", -24.f, Vexa::DataModel::Objects::kParamTypeFloat, 24.f, 0.f, "dB",
                   new Vexa::DataModel::Objects::CParamValueToText("%.1f", "{value} dB")) {}

  // Destroys the wrapper of the previous call, so a pointer or info reference obtained earlier is
  // invalid after the next Wrap. The fixture keeps ownership of the returned object.
  ICaptureParamWrapper* Wrap(Wrappers::EMIDICCSettingProperty property) {
    m_wrapper.reset(Wrappers::CreateMIDICCSettingWrapper(&m_setting, property, m_gainInfo));
    return m_wrapper.get();
  }

  CMIDICCSetting m_setting;
  CParamInfo m_gainInfo;
  // Declared last so that it is destroyed before the setting it points to.
  std::unique_ptr<ICaptureParamWrapper> m_wrapper;
};

TEST_F(MIDICCSettingWrappers, InfosCarryTheParameterNameAndTheirFixedRanges) {
  const struct {
    Wrappers::EMIDICCSettingProperty property;
    const char* name;
    int type;
    float minimum, maximum, defaultValue;
    const char* unit;
    float shown;
    const char* text;
  } cases[] = {
      {Wrappers::kMIDICCSettingChannel, "Gain Channel", 1, 0.f, 16.f, 0.f, nullptr, 3.f, "3"},
      {Wrappers::kMIDICCSettingCCNumber, "Gain CC", 1, 0.f, 127.f, 65.f, nullptr, 65.f, "65"},
      {Wrappers::kMIDICCSettingMin, "Gain min", 2, -24.f, 24.f, 0.f, "dB", 1.5f, "1.5 dB"},
      {Wrappers::kMIDICCSettingMax, "Gain max", 2, -24.f, 24.f, 0.f, "dB", -3.f, "-3.0 dB"},
      {Wrappers::kMIDICCSettingEnabled, "Gain Enabled", 0, 0.f, 1.f, 0.f, nullptr, 1.f, "On"},
  };
  for (const auto& c : cases) {
    const IConstParamInfo& info = Wrap(c.property)->GetInfo();
    EXPECT_STREQ(c.name, info.GetName());
    EXPECT_EQ(c.type, info.GetType()) << c.name;
    EXPECT_EQ(c.minimum, info.GetMin()) << c.name;
    EXPECT_EQ(c.maximum, info.GetMax()) << c.name;
    EXPECT_EQ(c.defaultValue, info.GetDefaultValue()) << c.name;
    if (c.unit) {
      EXPECT_STREQ(c.unit, info.GetUnit()) << c.name;
    }
    ASSERT_NE(nullptr, info.GetValueToText()) << c.name;
    EXPECT_EQ(c.text, ToText(*info.GetValueToText(), c.shown)) << c.name;
  }
}

TEST_F(MIDICCSettingWrappers, ChannelWritesTruncateAndTheSettingDecides) {
  // The rows run in order on one setting, so a refused write shows the value left by the row
  // before. 16.9 is cut to 16, the top of the range, and -0.5 to 0; 17 and NaN are refused and
  // leave the 3 that came from 3.7.
  const struct {
    float written;
    int channel;
  } cases[] = {{16.9f, 16}, {-0.5f, 0}, {3.7f, 3}, {17.f, 3}, {std::numeric_limits<float>::quiet_NaN(), 3}};
  ICaptureParamWrapper* channel = Wrap(Wrappers::kMIDICCSettingChannel);
  for (const auto& c : cases) {
    channel->SetValue(c.written);
    EXPECT_EQ(c.channel, m_setting.GetChannel()) << c.written;
    EXPECT_EQ(static_cast<float>(c.channel), channel->GetValue()) << c.written;
  }
}

TEST_F(MIDICCSettingWrappers, WriteThroughATimerProxyReachesTheSettingAndOutsideChangesComeAtTheTick) {
  CManualTimerProvider timers;
  ICaptureParamWrapper* cc = Wrap(Wrappers::kMIDICCSettingCCNumber);
  CCaptureParamTimerProxy proxy(cc, &timers);
  CEventRecorder events;
  events.Listen(proxy.GetValueChangedEvent(), "v");

  // A write through the proxy reaches the setting at once and raises one event at once. The tick
  // that follows must not report the same change again, which is why the log is checked after it.
  proxy.SetValue(64.f);
  EXPECT_EQ(64, m_setting.GetCCNumber());
  EXPECT_EQ("v", events.Log());
  timers.Tick();
  EXPECT_EQ("v", events.Log());

  m_setting.SetCCNumber(12);
  EXPECT_EQ("v", events.Log());
  timers.Tick();
  EXPECT_EQ("v v", events.Log());
  EXPECT_EQ(12.f, proxy.GetValue());
}

TEST_F(MIDICCSettingWrappers, ChangingTheMaximumAlsoNotifiesTheMinimumWrapper) {
  ICaptureParamWrapper* minimum = Wrap(Wrappers::kMIDICCSettingMin);
  CEventRecorder events;
  events.Listen(minimum->GetValueChangedEvent(), "min");

  // The two limits share one change event, so the first "min" comes from the new maximum and the
  // second from the write of -2. A listener cannot take the event as proof that its own value
  // moved.
  m_setting.SetMax(3.f);
  minimum->SetValue(-2.f);

  EXPECT_EQ("min min", events.Log());
  EXPECT_EQ(-2.f, m_setting.GetMin());
}

TEST_F(MIDICCSettingWrappers, EnabledWrapperFollowsTheEnableEventOnly) {
  ICaptureParamWrapper* enabled = Wrap(Wrappers::kMIDICCSettingEnabled);
  CEventRecorder events;
  events.Listen(enabled->GetValueChangedEvent(), "enabled");

  // 0.5 counts as on. The channel change in between must add nothing, so the two events in the log
  // belong to the two writes on this wrapper.
  enabled->SetValue(0.5f);
  EXPECT_TRUE(m_setting.IsEnabled());
  EXPECT_EQ(1.f, enabled->GetValue());
  m_setting.SetChannel(4);
  enabled->SetValue(0.f);

  EXPECT_FALSE(m_setting.IsEnabled());
  EXPECT_EQ("enabled enabled", events.Log());
}

TEST_F(MIDICCSettingWrappers, NullSettingGivesNoWrapper) {
  EXPECT_EQ(nullptr,
            Wrappers::CreateMIDICCSettingWrapper(nullptr, Wrappers::kMIDICCSettingChannel, m_gainInfo));
  EXPECT_EQ(nullptr,
            Wrappers::CreateTimerProxyPausedWrapper(static_cast<CCaptureParamTimerProxy*>(nullptr), "x"));
  EXPECT_EQ(nullptr, Wrappers::CreateLastMessageWrapper(nullptr, Wrappers::kLastMessageChannel));
}

// Pausing through the flag stops the proxy's refresh, resuming restarts it;
// the flag notifies its own writes only.
template <class Proxy, class Change>
void CheckPausedFlag(Proxy& proxy, CManualTimerProvider& timers, Change changeTarget) {
  // Expects a proxy that is running and a changeTarget that makes one real change to its target,
  // as the proxy log must end up with exactly one event. The proxy must outlive this call, since
  // the flag refers to it.
  std::unique_ptr<ICaptureParamWrapper> flag(
      Wrappers::CreateTimerProxyPausedWrapper(&proxy, "dsp.output0.paused"));
  ASSERT_NE(nullptr, flag);
  const IConstParamInfo& info = flag->GetInfo();
  EXPECT_STREQ("dsp.output0.paused", info.GetName());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeBoolean, info.GetType());
  EXPECT_EQ(0.f, info.GetMin());
  EXPECT_EQ(1.f, info.GetMax());
  EXPECT_EQ(0.f, info.GetDefaultValue());
  EXPECT_EQ("1.00", ToText(*info.GetValueToText(), 1.f));
  CEventRecorder flagEvents;
  flagEvents.Listen(flag->GetValueChangedEvent(), "flag");
  CEventRecorder proxyEvents;
  proxyEvents.Listen(proxy.GetValueChangedEvent(), "proxy");

  flag->SetValue(1.f);
  EXPECT_TRUE(proxy.IsPaused());
  EXPECT_EQ(1.f, flag->GetValue());
  changeTarget();
  timers.Tick();
  EXPECT_EQ("", proxyEvents.Log());

  flag->SetValue(0.f);
  EXPECT_FALSE(proxy.IsPaused());
  // The change made during the pause is not lost. It is reported once, at the first tick after
  // resuming.
  timers.Tick();
  EXPECT_EQ("proxy", proxyEvents.Log());

  // Pausing the proxy directly alters what the flag reads but raises no flag event; the two logged
  // ones come from the writes of 1 and 0.
  proxy.SetPaused(true);
  EXPECT_EQ(1.f, flag->GetValue());
  EXPECT_EQ("flag flag", flagEvents.Log());
}

TEST(TimerProxyPausedFlags, PauseAndResumeEachProxyKind) {
  CManualTimerProvider timers;
  {
    SCOPED_TRACE("input parameter proxy");
    DataModelTest::CHostParam target(0.f, 10.f, 1.f);
    CCaptureParamTimerProxy proxy(&target, &timers);
    CheckPausedFlag(proxy, timers, [&target] { target.SetValue(2.f); });
  }
  {
    SCOPED_TRACE("output parameter proxy");
    DataModelTest::CHostParam target(0.f, 10.f, 1.f);
    Vexa::DataModel::Objects::CConstCaptureParamTimerProxy proxy(&target, &timers);
    CheckPausedFlag(proxy, timers, [&target] { target.SetValue(2.f); });
  }
  {
    SCOPED_TRACE("output curve proxy");
    // The curve functions, the factory and the timers are declared before the proxy, so that they
    // are still alive when it is destroyed.
    DataModelTest::CLinearFunction first(1.f), second(2.f);
    DataModelTest::CHostCurveFactory factory(&first);
    Vexa::DataModel::Objects::CConstCaptureCurveTimerProxy proxy(&factory, &timers);
    CheckPausedFlag(proxy, timers, [&factory, &second] { factory.SetCurve(second); });
  }
}

TEST(LastMessageWrappers, ReadTheEditorSideCopyAndNotifyAtItsTick) {
  Vexa::Audio::Plugin::CMIDICCMessage message;
  // Set before the proxy is made, so its copy already holds 5 and 7 and the first reads need no
  // tick.
  message.SetChannel(5);
  message.SetCCNumber(7);
  CManualTimerProvider timers;
  Vexa::Audio::Plugin::CConstMIDICCMessageTimerProxy proxy(timers, message);
  std::unique_ptr<IConstCaptureParamWrapper> channel(
      Wrappers::CreateLastMessageWrapper(&proxy, Wrappers::kLastMessageChannel));
  std::unique_ptr<IConstCaptureParamWrapper> cc(
      Wrappers::CreateLastMessageWrapper(&proxy, Wrappers::kLastMessageCCNumber));
  CEventRecorder events;
  events.Listen(channel->GetValueChangedEvent(), "channel");
  events.Listen(cc->GetValueChangedEvent(), "cc");

  EXPECT_EQ(5.f, channel->GetValue());
  EXPECT_EQ(7.f, cc->GetValue());
  // Nothing is heard until the tick. Both wrappers are then notified although the CC number stayed
  // 7, because the message has one event for its two fields.
  message.SetChannel(16);
  EXPECT_EQ("", events.Log());
  timers.Tick();
  EXPECT_EQ("channel cc", events.Log());
  EXPECT_EQ(16.f, channel->GetValue());

  const struct {
    const IConstParamInfo& info;
    const char* name;
    float minimum, maximum, defaultValue;
  } infos[] = {{channel->GetInfo(), "Channel", 1.f, 16.f, 1.f}, {cc->GetInfo(), "CC", 0.f, 127.f, 0.f}};
  for (const auto& c : infos) {
    EXPECT_STREQ(c.name, c.info.GetName());
    EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeInteger, c.info.GetType()) << c.name;
    EXPECT_EQ(c.minimum, c.info.GetMin()) << c.name;
    EXPECT_EQ(c.maximum, c.info.GetMax()) << c.name;
    EXPECT_EQ(c.defaultValue, c.info.GetDefaultValue()) << c.name;
    EXPECT_EQ("5.00", ToText(*c.info.GetValueToText(), 5.f)) << c.name;
  }
}

TEST(PaneWrappers, UseGlobalFlagTakesAnyNonZeroAsTrueAndNotifiesEachWrite) {
  Vexa::DataModel::CBool flag;
  Vexa::DataModel::IBool* target = &flag;
  // No change event is passed, so the wrapper can notify for its own writes only, and it does so
  // even when the flag keeps its value.
  std::unique_ptr<ICaptureParamWrapper> wrapper(
      Wrappers::CreateCaptureValueWrapper(target, CParamInfo(), &Vexa::DataModel::IConstBool::GetValue,
                                          &Vexa::DataModel::IBool::SetValue, nullptr, nullptr));
  CEventRecorder events;
  events.Listen(wrapper->GetValueChangedEvent(), "v");

  // 0.25 must become true; converting it to an integer first would give 0. The write of 7 leaves
  // the flag true and still fires, hence two events.
  wrapper->SetValue(0.25f);
  wrapper->SetValue(7.f);

  EXPECT_TRUE(flag.GetValue());
  EXPECT_EQ(1.f, wrapper->GetValue());
  EXPECT_EQ("v v", events.Log());
}

TEST(PaneWrappers, ParameterWrapperMirrorsTheParametersGesturesBothWays) {
  CCaptureParam param;
  DataModelTest::Prepare(param, 0.f, 10.f, 5.f);
  // The three events passed at the end let the wrapper report what the parameter does, while the
  // start and stop functions carry captures made on the wrapper to the parameter.
  std::unique_ptr<ICaptureParamWrapper> wrapper(Wrappers::CreateCaptureValueWrapper(
      &param, param.GetInfo(), &CCaptureParam::GetValue, &CCaptureParam::SetValue,
      &Vexa::Core::ICapture::StartCapture, &Vexa::Core::ICapture::StopCapture, &param.GetValueChangedEvent(),
      &param.GetCaptureStartedEvent(), &param.GetCaptureEndedEvent()));
  CEventRecorder events;
  events.Listen(wrapper->GetCaptureStartedEvent(), "started");
  events.Listen(wrapper->GetValueChangedEvent(), "value");
  events.Listen(wrapper->GetCaptureEndedEvent(), "ended");

  wrapper->StartCapture();
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_TRUE(wrapper->IsCaptured());
  // The parameter clamps 30 to its maximum of 10, and the wrapper returns that result and not the
  // number written.
  wrapper->SetValue(30.f);
  EXPECT_EQ(10.f, wrapper->GetValue());
  // Ended on the parameter itself, to show that the wrapper's captured state and its ended event
  // also follow a gesture that did not pass through the wrapper.
  param.StopCapture();

  EXPECT_FALSE(wrapper->IsCaptured());
  EXPECT_EQ("started value ended", events.Log());
}

TEST(PaneWrappers, SettingWrappersWithoutSourceReadTheCurrentValueButHearOnlyTheirWrites) {
  CMIDICCSetting setting;
  IMIDICCSetting* target = &setting;
  std::unique_ptr<ICaptureParamWrapper> curve(Wrappers::CreateCaptureValueWrapper(
      target, CParamInfo(), &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, nullptr, nullptr));
  Vexa::Audio::Plugin::CAutomationSetting automation;
  Vexa::Core::IEnable* enable = &automation;
  std::unique_ptr<ICaptureParamWrapper> automated(
      Wrappers::CreateCaptureValueWrapper(enable, CParamInfo(), &Vexa::Core::IConstEnable::IsEnabled,
                                          &Vexa::Core::IEnable::Enable, nullptr, nullptr));
  CEventRecorder events;
  events.Listen(curve->GetValueChangedEvent(), "curve");
  events.Listen(automated->GetValueChangedEvent(), "automation");

  curve->SetValue(12.9f);
  EXPECT_EQ(12, setting.GetCurve());
  // Neither direct change is heard, since these wrappers were given no event, but both getters
  // read the targets and return 2 and 0.
  setting.SetCurve(2);
  automation.Enable(false);
  EXPECT_EQ(2.f, curve->GetValue());
  EXPECT_EQ(0.f, automated->GetValue());
  automated->SetValue(1.f);

  EXPECT_TRUE(automation.IsEnabled());
  EXPECT_EQ("curve automation", events.Log());
}

}  // namespace
