/*
 * Checks the two helpers that copy setting lists of different lengths: they go index by index up
 * to the end of the shorter list and return whether anything changed. Each test repeats a copy,
 * and the repetition has to report no change.
 */
#include <gtest/gtest.h>

#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/SettingsHelpers.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CEventLog;
using Vexa::Audio::Plugin::CAutomationSettings;
using Vexa::Audio::Plugin::CMIDICCSettings;
using Vexa::Audio::Plugin::CopyAutomationSettings;
using Vexa::Audio::Plugin::CopyMIDICCSettings;

namespace {

TEST(SettingsHelpersTest, MIDICopyCoversTheShorterListThroughTheSettersAndSaysWhetherAnythingChanged) {
  CMIDICCSettings source(3);
  for (int i = 0; i < 3; ++i) {
    auto& item = *source.GetAt(i);
    item.SetChannel(i + 1);
    item.SetCCNumber(20 + i);
    item.SetCurve(i);
    item.Enable(true);
    // Item 0 gets -0, which compares equal to the 0 already in the destination, so its minimum
    // raises no event; items 1 and 2 get -1 and -2.
    item.SetMin(-1.f * static_cast<float>(i));
    item.SetMax(10.f);
  }
  CMIDICCSettings destination(2);
  CEventLog log;
  log.Listen(destination.GetAt(0)->GetEventProvider(), "item0");
  log.Listen(destination.GetAt(0)->GetEnableChangedEvent(), "enable0");

  EXPECT_TRUE(CopyMIDICCSettings(source, destination));
  // Channel, enabled, number, curve, max; min stays 0 for item 0.
  EXPECT_EQ("item0 enable0 item0 item0 item0 item0", log.Take());
  for (int i = 0; i < 2; ++i) {
    const auto& item = *destination.GetAt(i);
    EXPECT_EQ(i + 1, item.GetChannel());
    EXPECT_EQ(20 + i, item.GetCCNumber());
    EXPECT_EQ(i, item.GetCurve());
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(-1.f * static_cast<float>(i), item.GetMin());
    EXPECT_EQ(10.f, item.GetMax());
  }
  EXPECT_FALSE(CopyMIDICCSettings(source, destination));
  EXPECT_EQ("", log.Take());

  // Now the source is the shorter one: two of five items are covered, and item 2 keeps its initial
  // channel 0.
  CMIDICCSettings longer(5);
  EXPECT_TRUE(CopyMIDICCSettings(destination, longer));
  EXPECT_EQ(0, longer.GetAt(2)->GetChannel());
}

TEST(SettingsHelpersTest, AutomationCopyCoversTheShorterListAndSaysWhetherAnythingChanged) {
  CAutomationSettings source(1);
  source.GetAt(0)->Enable(false);
  CAutomationSettings destination(2);
  EXPECT_TRUE(CopyAutomationSettings(source, destination));
  EXPECT_FALSE(destination.GetAt(0)->IsEnabled());
  // Index 1 has no counterpart in the source and keeps the enabled state it was built with.
  EXPECT_TRUE(destination.GetAt(1)->IsEnabled());
  EXPECT_FALSE(CopyAutomationSettings(source, destination));
}

}  // namespace
