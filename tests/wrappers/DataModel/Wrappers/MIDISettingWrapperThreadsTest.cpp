#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "DataModel/Wrappers/PluginObjectWrappers.h"
#include "foundation/Support/TestHelpers.h"
#include "foundation/System/CManualTimerProvider.h"
#include "wrappers/Support/WrapperTestSupport.h"

namespace {

using Vexa::DataModel::CreateMIDICCSettingWrapper;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::Objects::CCaptureParamTimerProxy;
using Vexa::DataModel::Objects::CParamInfo;

// A MIDI setting that another thread (MIDI learn) keeps changing, seen as
// the skin sees it: a wrapper with the timer proxy over it as its only
// listener, ticked and written on this thread. Also meant for a native
// ThreadSanitizer build.
class MIDISettingWrapperThreads : public ::testing::Test {
 protected:
  MIDISettingWrapperThreads() : m_gain("Gain", -24.f) {
    m_wrapper.reset(CreateMIDICCSettingWrapper(&m_setting, Vexa::DataModel::kMIDICCSettingChannel, m_gain));
    m_proxy.reset(new CCaptureParamTimerProxy(m_wrapper.get(), &m_timers));
  }

  // Changes the channel until told to stop (or `changes` times when positive).
  void StartLearning(int changes = 0) {
    m_learn = std::thread([this, changes] {
      for (int i = 1; !m_stop.load() && (changes <= 0 || i <= changes); ++i) {
        m_setting.SetChannel(i % 17);
        m_changes.store(i);
      }
      m_learnt.store(true);
    });
  }
  void WaitForChanges(int count) {
    while (m_changes.load() < count) std::this_thread::yield();
  }

  WrapperTest::CThreadedMIDICCSetting m_setting;
  CParamInfo m_gain;
  VexaTest::CManualTimerProvider m_timers;
  std::unique_ptr<ICaptureParamWrapper> m_wrapper;
  std::unique_ptr<CCaptureParamTimerProxy> m_proxy;
  std::thread m_learn;
  std::atomic<bool> m_learnt{false};
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_changes{0};
};

TEST_F(MIDISettingWrapperThreads, LearnThreadChangesReachTheProxyOnlyAtItsTicksOnThisThread) {
  const std::thread::id thisThread = std::this_thread::get_id();
  int proxyEvents = 0;
  int foreignEvents = 0;
  VexaTest::CLambdaCommand onProxyChanged([&] {
    ++proxyEvents;
    if (std::this_thread::get_id() != thisThread) ++foreignEvents;
  });
  m_proxy->GetValueChangedEvent().AppendListener(&onProxyChanged);

  StartLearning(20000);
  for (int n = 0; !m_learnt.load(); ++n) {
    m_timers.Tick();
    if (n % 8 == 0) m_proxy->SetValue(static_cast<float>(n % 17));
    EXPECT_LE(m_proxy->GetValue(), 16.f);
  }
  m_learn.join();
  // A write of this thread may still race the learner's last change; let it
  // land, then one more change from another thread must reach the proxy.
  m_timers.Tick();
  std::thread([this] { m_setting.SetChannel(5); }).join();
  m_timers.Tick();
  const int eventsBeforeQuietTick = proxyEvents;
  m_timers.Tick();

  EXPECT_EQ(0, foreignEvents);
  EXPECT_GT(proxyEvents, 0);
  EXPECT_EQ(eventsBeforeQuietTick, proxyEvents);
  EXPECT_EQ(5, m_setting.GetChannel());
  EXPECT_EQ(5.f, m_proxy->GetValue());
  m_proxy->GetValueChangedEvent().RemoveListener(&onProxyChanged);
}

TEST_F(MIDISettingWrapperThreads, DisconnectingFirstLetsProxyAndWrapperGoWhileTheSettingStillChanges) {
  EXPECT_EQ(1, m_setting.GetListenerCount());
  StartLearning();
  WaitForChanges(100);

  m_wrapper->Disconnect();
  m_proxy.reset();
  m_wrapper.reset();
  WaitForChanges(m_changes.load() + 1000);
  m_stop.store(true);
  m_learn.join();

  EXPECT_EQ(0, m_setting.GetListenerCount());
}

}  // namespace
