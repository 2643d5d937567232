/*
 * Stores text as a private copy and reports a change when the new text differs, case included. A
 * null request counts as an empty text. Each row sets a start value, then listens, then sends the
 * request, so the log holds the events of that request alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/Objects/CCaptureString.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CCaptureString;

namespace {

TEST(CCaptureStringTest, SetterStoresACopyAndNotifiesOnlyOnChange) {
  struct Case {
    const char* stored;
    const char* request;
    const char* expected;
    const char* events;
  };
  const Case cases[] = {
      {"", "Hello", "Hello", "v"},
      {"Hello", "Hello", "Hello", ""},
      {"Hello", "hello", "hello", "v"},
      {"Hello", nullptr, "", "v"},
      {"", nullptr, "", ""},
      {"Hello", "", "", "v"},
      {"", "", "", ""},
  };
  for (const Case& test : cases) {
    CCaptureString string;
    string.SetValue(test.stored);
    CEventRecorder events;
    std::string seen;
    // Reads the string from inside the event: the new text has to be stored before listeners run.
    events.Listen(string.GetValueChangedEvent(), "v", [&] { seen = string.GetValue(); });
    std::string request = test.request ? test.request : "";
    string.SetValue(test.request ? request.c_str() : nullptr);
    // Overwrites the caller's buffer; a string that had kept the pointer would now read
    // differently.
    request = "changed";
    ASSERT_NE(nullptr, string.GetValue());
    EXPECT_STREQ(test.expected, string.GetValue())
        << test.stored << " <- " << (test.request ? test.request : "null");
    EXPECT_EQ(test.events, events.Log()) << test.stored << " <- " << (test.request ? test.request : "null");
    if (*test.events) {
      EXPECT_EQ(test.expected, seen);
    }
  }
}

TEST(CCaptureStringTest, NewStringIsEmptyAndIgnoresItsDescriptionDefault) {
  CCaptureString string;
  EXPECT_STREQ("", string.GetValue());
  CEventRecorder events;
  events.Listen(string.GetInfo().GetInfoChangedEvent(), "i");
  events.Listen(string.GetValueChangedEvent(), "v");
  // Changing the default leaves the text empty and raises neither event.
  string.GetWritableInfo().SetDefaultValue("Default");
  EXPECT_STREQ("", string.GetValue());
  EXPECT_STREQ("Default", string.GetInfo().GetDefaultValue());
  EXPECT_EQ("", events.Log());
}

}  // namespace
