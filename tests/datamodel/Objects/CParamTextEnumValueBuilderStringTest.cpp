/*
 * Turns a text such as "Off;On" into an enumeration and puts it into the description of a target
 * parameter. Setting the text splits it at the semicolons, updates the target's converter and then
 * notifies the listeners of the string itself. Show reads the result back through the parameter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CParamTextEnumValueBuilderString;

namespace {

std::string Show(const CCaptureParam& param, float value) {
  return ToText(*param.GetInfo().GetValueToText(), value);
}

TEST(CParamTextEnumValueBuilderStringTest, TextBecomesTheTargetsEnumerationTargetFirst) {
  CCaptureParam param;
  CParamTextEnumValueBuilderString builder(&param.GetWritableInfo());
  EXPECT_EQ("0.00", Show(param, 0.f));  // untouched until a text is set
  CEventRecorder events;
  events.Listen(param.GetInfo().GetInfoChangedEvent(), "info");
  events.Listen(builder.GetValueChangedEvent(), "string");
  builder.SetValue("Off;On");
  // The target is updated before the string reports its change, so a listener of the string
  // already finds the new texts in the parameter.
  EXPECT_EQ("info string", events.Log());
  EXPECT_EQ("Off", Show(param, 0.f));
  EXPECT_EQ("On", Show(param, 1.f));
  EXPECT_EQ("Out Of Bounds", Show(param, 2.f));
  EXPECT_EQ(2, builder.GetEnumeration().GetCount());

  builder.SetValue("Off;On");
  EXPECT_EQ("info string", events.Log());
}

TEST(CParamTextEnumValueBuilderStringTest, FirstItemIsAtTheRoundedMinimum) {
  struct Case {
    float minimum;
    float value;
    const char* expected;
  };
  // The items take consecutive whole numbers from the rounded minimum: at -1 they sit at -1, 0 and
  // 1, so 2 is out of bounds. -1.4 rounds to -1 and -1.6 to -2.
  const Case cases[] = {
      {0.f, 0.f, "Low"},    {0.f, 2.f, "High"},           {-1.f, -1.f, "Low"},
      {-1.f, 1.f, "High"},  {-1.f, 2.f, "Out Of Bounds"}, {0.6f, 1.f, "Low"},
      {-1.4f, -1.f, "Low"}, {-1.6f, -2.f, "Low"},
  };
  for (const Case& test : cases) {
    CCaptureParam param;
    param.GetWritableInfo().SetMin(test.minimum);
    CParamTextEnumValueBuilderString builder(&param.GetWritableInfo());
    builder.SetValue("Low;Mid;High");
    EXPECT_EQ(test.expected, Show(param, test.value)) << test.minimum << " " << test.value;
  }
}

TEST(CParamTextEnumValueBuilderStringTest, TargetKeepsItsEnumerationWhenTheBuilderGoes) {
  CCaptureParam param;
  std::unique_ptr<CParamTextEnumValueBuilderString> builder(
      new CParamTextEnumValueBuilderString(&param.GetWritableInfo()));
  builder->SetValue("Off;On");
  // The second text replaces the first enumeration. Once the builder is gone the target must still
  // hold a live converter, so it cannot merely point at one the builder owns.
  builder->SetValue("Bypassed;Active");
  builder.reset();
  EXPECT_EQ("Active", Show(param, 1.f));
}

TEST(CParamTextEnumValueBuilderStringTest, BuilderWithoutTargetIsAPlainString) {
  CParamTextEnumValueBuilderString builder(nullptr);
  builder.SetValue("A;B");
  EXPECT_STREQ("A;B", builder.GetValue());
  EXPECT_EQ(2, builder.GetEnumeration().GetCount());
}

}  // namespace
