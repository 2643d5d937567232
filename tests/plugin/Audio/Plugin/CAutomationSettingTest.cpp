/*
 * Tests the on/off switch of an automation setting: its two change events, copying, and its XML
 * form. Events are gathered in a log whose text shows which fired and in what order, and Take
 * empties it between steps.
 */
#include <gtest/gtest.h>

#include "Audio/Plugin/CAutomationSetting.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CEventLog;
using PluginTest::FromXml;
using PluginTest::ToXml;
using Vexa::Audio::Plugin::CAutomationSetting;

namespace {

TEST(CAutomationSettingTest, StartsEnabledAndNotifiesBothEventsOnlyOnAChange) {
  CAutomationSetting setting;
  EXPECT_TRUE(setting.IsEnabled());
  CEventLog log;
  log.Listen(setting.GetEnableChangedEvent(), "enable");
  log.Listen(setting.GetEventProvider(), "settings");
  setting.Enable(true);
  // Enabling what is already enabled is no change, so neither event fires.
  EXPECT_EQ("", log.Take());
  setting.Enable(false);
  EXPECT_FALSE(setting.IsEnabled());
  EXPECT_EQ("enable settings", log.Take());
}

TEST(CAutomationSettingTest, CopiesTakeTheSwitchWithEventsOfTheirOwn) {
  CAutomationSetting source;
  source.Enable(false);
  CAutomationSetting copy(source);
  EXPECT_FALSE(copy.IsEnabled());
  CAutomationSetting assigned;
  CEventLog log;
  log.Listen(assigned.GetEventProvider(), "assigned");
  log.Listen(source.GetEventProvider(), "source");
  // The switch goes from on to off here, yet the listener on assigned hears nothing: assignment is
  // silent. The later change to copy must not reach source's listeners either.
  assigned = source;
  EXPECT_FALSE(assigned.IsEnabled());
  copy.Enable(true);
  EXPECT_EQ("", log.Take());
}

TEST(CAutomationSettingTest, WritesVersionThenEnabled) {
  CAutomationSetting setting;
  setting.Enable(false);
  EXPECT_EQ("<Object><version>1</version><enabled>0</enabled></Object>", ToXml(setting));
}

TEST(CAutomationSettingTest, ReadingReportsMissingKeysAndNotifiesOnlyAChange) {
  struct Case {
    const char* name;
    const char* body;
    bool result;
    bool enabled;
    const char* events;
  };
  // The result and the effect are separate: without a version the read returns false, but enabled
  // is still taken over and announced. An unreadable enabled leaves the switch as it was, which is
  // on for a new setting.
  const Case cases[] = {
      {"both keys, changed", "<version>1</version><enabled>0</enabled>", true, false, "enable settings"},
      {"both keys, same", "<version>1</version><enabled>1</enabled>", true, true, ""},
      {"no enabled", "<version>1</version>", false, true, ""},
      {"no version", "<enabled>0</enabled>", false, false, "enable settings"},
      {"enabled not a bool", "<version>1</version><enabled>yes</enabled>", false, true, ""},
  };
  for (const Case& test : cases) {
    CAutomationSetting setting;
    CEventLog log;
    log.Listen(setting.GetEnableChangedEvent(), "enable");
    log.Listen(setting.GetEventProvider(), "settings");
    EXPECT_EQ(test.result, setting.DeSerialize(*FromXml(test.body))) << test.name;
    EXPECT_EQ(test.enabled, setting.IsEnabled()) << test.name;
    EXPECT_EQ(test.events, log.Take()) << test.name;
  }
}

}  // namespace
