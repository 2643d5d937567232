/*
 * Holds a name, a comment and a default as texts that read as "" when unset, and copies them from
 * one record to another. CopyFrom replaces all three before it notifies once, which the listener
 * proves by reading the record during the notification.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CStringInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CStringInfo;

namespace {

TEST(CStringInfoTest, NamedRecordStartsWithEmptyCommentAndDefault) {
  const CStringInfo named("view.vendor");
  EXPECT_STREQ("view.vendor", named.GetName());
  EXPECT_STREQ("", named.GetComment());
  EXPECT_STREQ("", named.GetDefaultValue());
  const CStringInfo unnamed(nullptr);
  EXPECT_STREQ("", unnamed.GetName());
}

TEST(CStringInfoTest, CopyFromTakesNameCommentAndDefaultWithOneNotification) {
  CStringInfo source("Source");
  source.SetComment("About");
  source.SetDefaultValue("fallback");
  CStringInfo target("Target");
  target.SetComment("Old comment");
  target.SetDefaultValue("old");
  CEventRecorder events;
  // The listener sees the whole copy, whichever field it reads.
  std::string seen;
  // Notifying after each field would add more "i" entries, and the first call would read a mix
  // such as "Source/Old comment/old".
  events.Listen(target.GetInfoChangedEvent(), "i", [&] {
    seen = std::string(target.GetName()) + "/" + target.GetComment() + "/" + target.GetDefaultValue();
  });
  CEventRecorder sourceEvents;
  sourceEvents.Listen(source.GetInfoChangedEvent(), "s");
  target.CopyFrom(source);
  EXPECT_EQ("i", events.Log());
  EXPECT_EQ("Source/About/fallback", seen);
  EXPECT_EQ("", sourceEvents.Log());

  // Empty texts are copied as such.
  const CStringInfo empty;
  target.CopyFrom(empty);
  EXPECT_EQ("//", seen);
  EXPECT_STREQ("", target.GetName());
  EXPECT_STREQ("", target.GetComment());
  EXPECT_STREQ("", target.GetDefaultValue());
}

TEST(CStringInfoTest, CopyFromItselfKeepsEveryText) {
  // Texts this long do not fit the buffer inside a common std::string, so clearing or freeing a
  // field before reading it from the same record would be noticed.
  CStringInfo info("A name long enough to live on the heap");
  info.SetComment("A comment long enough to live on the heap");
  info.SetDefaultValue("A default long enough to live on the heap");
  CEventRecorder events;
  events.Listen(info.GetInfoChangedEvent(), "i");
  info.CopyFrom(info);
  EXPECT_EQ("i", events.Log());
  EXPECT_STREQ("A name long enough to live on the heap", info.GetName());
  EXPECT_STREQ("A comment long enough to live on the heap", info.GetComment());
  EXPECT_STREQ("A default long enough to live on the heap", info.GetDefaultValue());
}

}  // namespace
