/*
 * Tests a proxy that turns changes of a MIDI CC message, made on any thread, into at most one
 * event per timer tick. The hand-driven timer provider lets a test decide when a tick happens and
 * logs the timers added and removed. Values are not held back: the getters read the source
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Audio/Plugin/CMIDICCMessage.h"
#include "foundation/System/CManualTimerProvider.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CEventLog;
using Vexa::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Vexa::Audio::Plugin::CMIDICCMessage;
using VexaTest::CManualTimerProvider;

namespace {

TEST(CConstMIDICCMessageTimerProxyTest, NotifiesOncePerTickThatFollowsAnyNumberOfChanges) {
  CManualTimerProvider timers;
  CMIDICCMessage source;
  CConstMIDICCMessageTimerProxy proxy(timers, source);
  CEventLog log;
  log.Listen(proxy.GetEventProvider(), "proxy");

  timers.Tick();
  EXPECT_EQ("", log.Take());
  source.SetValue(10);
  source.SetValue(11);
  EXPECT_EQ("", log.Take());  // not on the writer's thread
  // Two changes came before this tick, but they give one event; the tick after it finds nothing
  // new and stays silent.
  timers.Tick();
  EXPECT_EQ("proxy", log.Take());
  timers.Tick();
  EXPECT_EQ("", log.Take());
}

TEST(CConstMIDICCMessageTimerProxyTest, GettersReadTheSourceAsItIsNow) {
  CManualTimerProvider timers;
  CMIDICCMessage source;
  CConstMIDICCMessageTimerProxy proxy(timers, source);
  source.SetChannel(16);
  source.SetCCNumber(74);
  source.SetValue(127);
  EXPECT_EQ(16, proxy.GetChannel());
  EXPECT_EQ(74, proxy.GetCCNumber());
  EXPECT_EQ(127, proxy.GetValue());
}

TEST(CConstMIDICCMessageTimerProxyTest, RefreshTimeRestartsTheTimerAndTheProxyCleansUpBehindItself) {
  CManualTimerProvider timers;
  CMIDICCMessage source;
  {
    CConstMIDICCMessageTimerProxy proxy(timers, source);
    EXPECT_EQ(50, proxy.GetRefreshTime());
    EXPECT_EQ((std::vector<std::string>{"add 50"}), timers.TakeLog());
    proxy.SetRefreshTime(20);
    EXPECT_EQ(20, proxy.GetRefreshTime());
    EXPECT_EQ((std::vector<std::string>{"remove", "add 20"}), timers.TakeLog());
    // A refresh time of 0 is refused: the 20 stays and the running timer is not touched, whereas a
    // valid new time removes the timer and adds it again.
    proxy.SetRefreshTime(0);
    EXPECT_EQ(20, proxy.GetRefreshTime());
    EXPECT_TRUE(timers.TakeLog().empty());
    EXPECT_EQ(1, timers.GetTimerCount());
  }
  EXPECT_EQ(0, timers.GetTimerCount());
  // The source no longer reaches the destroyed proxy.
  source.SetValue(5);
}

TEST(CConstMIDICCMessageTimerProxyTest, ChangesFromAnotherThreadReachTheTimerThread) {
  CManualTimerProvider timers;
  CMIDICCMessage source;
  CConstMIDICCMessageTimerProxy proxy(timers, source);
  CEventLog log;
  log.Listen(proxy.GetEventProvider(), "proxy");
  std::thread writer([&source] {
    // 128 writes from the other thread merge into a single event, and the getter then returns the
    // last value, 127.
    for (int value = 0; value < 128; ++value) source.SetValue(value);
  });
  writer.join();
  timers.Tick();
  EXPECT_EQ("proxy", log.Take());
  EXPECT_EQ(127, proxy.GetValue());
}

}  // namespace
