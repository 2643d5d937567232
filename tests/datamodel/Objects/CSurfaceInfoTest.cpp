/*
 * Describes a surface by a name, a comment and three axis descriptions, and passes changes of the
 * axes on to its own event. The axes are changed through their writable accessors, while a
 * recorder listens to the surface description alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CSurfaceInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/ObjectInfoChecks.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::CSurfaceInfo;

namespace {

TEST(CSurfaceInfoTest, EveryAxisNotifiesTheDescription) {
  struct Case {
    const char* axis;
    CParamInfo& (*get)(CSurfaceInfo&);
  };
  // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
  // body run for all three axes.
  const Case cases[] = {
      {"x", [](CSurfaceInfo& i) -> CParamInfo& { return i.GetWritableXInfo(); }},
      {"y", [](CSurfaceInfo& i) -> CParamInfo& { return i.GetWritableYInfo(); }},
      {"z", [](CSurfaceInfo& i) -> CParamInfo& { return i.GetWritableZInfo(); }},
  };
  for (const Case& test : cases) {
    CSurfaceInfo info;
    CEventRecorder events;
    events.Listen(info.GetInfoChangedEvent(), "i");
    test.get(info).SetUnit("dB");
    test.get(info).SetMax(3.f);
    EXPECT_EQ("i i", events.Log()) << test.axis;
  }
}

TEST(CSurfaceInfoTest, TextsAreAbsentUntilAssignedAndAssigningIsSilent) {
  CSurfaceInfo info;
  EXPECT_EQ(nullptr, info.GetName());
  EXPECT_EQ(nullptr, info.GetComment());
  CEventRecorder events;
  events.Listen(info.GetInfoChangedEvent(), "i");
  // The Assign methods store the text without an event, unlike the setters reached through the
  // object info.
  info.AssignName("Surface");
  info.AssignComment("About");
  EXPECT_EQ("", events.Log());
  EXPECT_STREQ("Surface", info.GetName());
  EXPECT_STREQ("About", info.GetComment());
}

TEST(CSurfaceInfoTest, NameAndCommentSetThroughTheObjectInfoAlwaysNotify) {
  DataModelTest::ExpectNameAndCommentSetThroughTheObjectInfoAlwaysNotify<CSurfaceInfo>();
}

}  // namespace
