#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CSurfaceInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::CSurfaceInfo;

namespace {

TEST(CSurfaceInfoTest, EveryAxisNotifiesTheDescription) {
  struct Case {
    const char* axis;
    CParamInfo& (*get)(CSurfaceInfo&);
  };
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
  info.AssignName("Surface");
  info.AssignComment("About");
  EXPECT_EQ("", events.Log());
  EXPECT_STREQ("Surface", info.GetName());
  EXPECT_STREQ("About", info.GetComment());
}

// Placeholders are described through IObjectInfo: its setters copy the text
// and notify every time, and the listener already reads the new text.
TEST(CSurfaceInfoTest, NameAndCommentSetThroughTheObjectInfoAlwaysNotify) {
  CSurfaceInfo info;
  Vexa::DataModel::IObjectInfo& writable = info;
  CEventRecorder events;
  std::string seen;
  events.Listen(info.GetInfoChangedEvent(), "i", [&] {
    seen = std::string(info.GetName() ? info.GetName() : "(none)") + "/" +
           (info.GetComment() ? info.GetComment() : "(none)");
  });
  writable.SetName("Placeholder");
  EXPECT_EQ("Placeholder/(none)", seen);
  writable.SetComment("A comment long enough to live on the heap");
  writable.SetName("Placeholder");
  writable.SetComment(info.GetComment());
  EXPECT_EQ("i i i i", events.Log());
  EXPECT_STREQ("Placeholder", info.GetName());
  EXPECT_STREQ("A comment long enough to live on the heap", info.GetComment());
  writable.SetName(nullptr);
  EXPECT_EQ(nullptr, info.GetName());
  EXPECT_EQ("(none)/A comment long enough to live on the heap", seen);
}

}  // namespace
