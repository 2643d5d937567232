/*
 * Checks how CObjectInfo stores its name and comment and how often it notifies, including when its
 * own data is the source.
 */
#include <gtest/gtest.h>

#include "DataModel/CObjectInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::CObjectInfo;

namespace {

TEST(CObjectInfoTest, TextSettersCopyAndAlwaysNotify) {
  CObjectInfo info("Name");
  CEventRecorder events;
  events.Listen(info.GetInfoChangedEvent(), "i", [&] { EXPECT_STREQ("Name", info.GetName()); });
  info.SetName("Name");
  // A null comment counts as a set: it is the second "i" in the log and reads back as empty.
  info.SetComment(nullptr);
  EXPECT_EQ("i i", events.Log());
  EXPECT_STREQ("", info.GetComment());
}

TEST(CObjectInfoTest, AssignCopiesNameAndCommentWithOneNotification) {
  CObjectInfo source("Source");
  source.SetComment("About");
  CObjectInfo target("Target");
  CEventRecorder events;
  events.Listen(target.GetInfoChangedEvent(), "i");
  target.Assign(source);
  EXPECT_EQ("i", events.Log());
  EXPECT_STREQ("Source", target.GetName());
  EXPECT_STREQ("About", target.GetComment());

  // Assigning the object to itself must leave both texts intact.
  target.Assign(target);
  EXPECT_STREQ("Source", target.GetName());
  EXPECT_STREQ("About", target.GetComment());
}

TEST(CObjectInfoTest, OwnTextCanBeSetAgain) {
  // The text exceeds the usual small-string buffer, so reading freed memory during the self-set is
  // more likely to show.
  CObjectInfo info("A name long enough to live on the heap");
  info.SetName(info.GetName());
  EXPECT_STREQ("A name long enough to live on the heap", info.GetName());
}

}  // namespace
