#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DataModel/IObjectInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"

namespace DataModelTest {

// Placeholders are described through IObjectInfo: its setters copy the text
// and notify every time, and the listener already reads the new text. Info is
// a description with texts (CCurveInfo, CSurfaceInfo).
template <class Info>
void ExpectNameAndCommentSetThroughTheObjectInfoAlwaysNotify() {
  Info info;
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

}  // namespace DataModelTest
