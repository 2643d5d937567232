/*
 * Checks when a MIDI control change message notifies its listeners. Each setter fires one event if
 * its value changes, while Set takes channel, number and value together with at most one event, or
 * exactly one when forced.
 */
#include <gtest/gtest.h>

#include "Audio/Plugin/CMIDICCMessage.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CEventLog;
using Vexa::Audio::Plugin::CMIDICCMessage;

namespace {

TEST(CMIDICCMessageTest, SingleSettersNotifyOnlyOnChange) {
  CMIDICCMessage message;
  CEventLog log;
  log.Listen(message.GetEventProvider(), "changed");
  // A new message already holds zeros, so these three calls change nothing and stay silent.
  message.SetChannel(0);
  message.SetCCNumber(0);
  message.SetValue(0);
  EXPECT_EQ("", log.Take());
  message.SetChannel(3);
  message.SetCCNumber(7);
  message.SetValue(99);
  // Three separate changes give three events; only Set joins them into one.
  EXPECT_EQ("changed changed changed", log.Take());
  EXPECT_EQ(3, message.GetChannel());
  EXPECT_EQ(7, message.GetCCNumber());
  EXPECT_EQ(99, message.GetValue());
}

TEST(CMIDICCMessageTest, SetTakesAllThreeWithOneNotificationAndForceNotifiesEvenWithoutChange) {
  struct Case {
    const char* name;
    int channel, number, value;
    bool force;
    const char* events;
  };
  const Case cases[] = {
      {"same, not forced", 2, 10, 64, false, ""},
      {"same, forced", 2, 10, 64, true, "changed"},
      {"all differ", 3, 11, 65, false, "changed"},
      {"only the value", 2, 10, 0, false, "changed"},
  };
  for (const Case& test : cases) {
    CMIDICCMessage message;
    // Each row starts from 2, 10, 64, set before the log listens so that these changes do not
    // appear in it.
    message.SetChannel(2);
    message.SetCCNumber(10);
    message.SetValue(64);
    CMIDICCMessage source;
    source.SetChannel(test.channel);
    source.SetCCNumber(test.number);
    source.SetValue(test.value);
    CEventLog log;
    log.Listen(message.GetEventProvider(), "changed");
    message.Set(source, test.force);
    // In the row with all three values different, one "changed" is expected, not three.
    EXPECT_EQ(test.events, log.Take()) << test.name;
    EXPECT_EQ(test.channel, message.GetChannel()) << test.name;
    EXPECT_EQ(test.number, message.GetCCNumber()) << test.name;
    EXPECT_EQ(test.value, message.GetValue()) << test.name;
  }
}

}  // namespace
