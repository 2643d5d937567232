/*
 * Checks that CCaptureText notifies on each set, even with equal text, and that a null text reads
 * back as an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/CCaptureText.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::CCaptureText;

namespace {

TEST(CCaptureTextTest, EverySetNotifiesEvenAnUnchangedText) {
  CCaptureText text("Tip");
  CEventRecorder events;
  std::string seen;
  events.Listen(text.GetValueChangedEvent(), "v", [&] { seen += text.GetValue(); });
  text.SetValue("Tip");
  // The argument is the object's own current text, so the setter must not lose it before it has
  // been taken over.
  text.SetValue(text.GetValue());
  text.SetValue("Other");
  EXPECT_EQ("v v v", events.Log());
  EXPECT_EQ("TipTipOther", seen);
}

TEST(CCaptureTextTest, NullTextReadsAsEmpty) {
  CCaptureText initial(nullptr);
  EXPECT_STREQ("", initial.GetValue());
  CCaptureText text("Tip");
  text.SetValue(nullptr);
  ASSERT_NE(nullptr, text.GetValue());
  EXPECT_STREQ("", text.GetValue());
}

}  // namespace
