/*
 * Checks all four pairs of initial and requested value: CBool notifies once for a change and stays
 * silent for a repeat.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/CBool.h"
#include "datamodel/Support/DataModelTestSupport.h"

using Vexa::DataModel::CBool;

namespace {

TEST(CBoolTest, SetterNotifiesOnlyOnChangeAfterStoring) {
  struct Case {
    bool initial;
    bool request;
    const char* events;
  };
  const Case cases[] = {{false, false, ""}, {false, true, "1"}, {true, true, ""}, {true, false, "0"}};
  for (const Case& test : cases) {
    CBool flag(test.initial);
    std::string seen;
    // The listener reads the flag instead of the request, so "1" for false to true also shows that
    // the value was stored before the event.
    VexaTest::CLambdaCommand reader([&] { seen += flag.GetValue() ? "1" : "0"; });
    flag.GetValueChangedEvent().AddListener(&reader);
    flag.SetValue(test.request);
    EXPECT_EQ(test.events, seen) << test.initial << " -> " << test.request;
    EXPECT_EQ(test.request, flag.GetValue());
  }
}

}  // namespace
