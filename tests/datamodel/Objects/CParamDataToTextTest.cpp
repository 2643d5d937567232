/*
 * Turns a parameter's value into text by filling a template with the fields of its description.
 * The converter is given a description and a template, and ToText runs a value through both. The
 * checks cover the placeholder rules, the number settings, and what is copied when a description
 * is set or a converter cloned.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataModel/Objects/CParamDataToText.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::Objects::CParamDataToText;
using Vexa::DataModel::Objects::CParamInfo;

namespace {

// The numbers and texts all differ, so a placeholder that reads the wrong field shows in the
// result.
CParamInfo MakeLevel() {
  CParamInfo level("Level", -24.f, Vexa::DataModel::Objects::kParamTypeFloat, 24.f, 6.f, "dB");
  level.AssignComment("Input level");
  return level;
}

TEST(CParamDataToTextTest, DefaultTemplateShowsTheDescriptionTextAndUnit) {
  CParamDataToText converter;
  converter.SetParamInfo(MakeLevel());
  EXPECT_EQ("3.00 dB", ToText(converter, 3.f));
  converter.SetParamInfo(CParamInfo("Plain"));
  EXPECT_EQ("3.00 ", ToText(converter, 3.f));  // no unit: nothing
}

TEST(CParamDataToTextTest, PlaceholdersShowTheWholeDescription) {
  struct Case {
    const char* templateText;
    const char* expected;
  };
  // {text_value} goes through the description's own converter, which prints two decimals for a
  // float, while {value} uses this converter's format with one. Placeholder names are
  // case-sensitive, "{{" stands for one literal brace, and a token without its closing brace is
  // copied as it is.
  const Case cases[] = {
      {"{value}", "3.0"},
      {"{min}", "-24.0"},
      {"{max}", "24.0"},
      {"{default}", "6.0"},
      {"{unit}", "dB"},
      {"{comment}", "Input level"},
      {"{name}", "Level"},
      {"{text_value}", "3.00"},
      {"{name}: {value} {unit} [{min}, {max}]", "Level: 3.0 dB [-24.0, 24.0]"},
      {"{Name}", "{Name}"},
      {"{{name}", "{name}"},
      {"{unit", "{unit"},
  };
  for (const Case& test : cases) {
    CParamDataToText converter;
    converter.SetParamInfo(MakeLevel());
    converter.SetTemplate(test.templateText);
    EXPECT_EQ(test.expected, ToText(converter, 3.f)) << test.templateText;
  }
}

TEST(CParamDataToTextTest, NumbersUseTheConvertersOwnSettings) {
  CParamDataToText converter;
  CParamInfo range("Frequency", 20.f, Vexa::DataModel::Objects::kParamTypeFloat, 20000.f, 1000.f, "Hz");
  converter.SetParamInfo(range);
  converter.SetTemplate("{min}..{max} {unit}");
  converter.SetValueSuffix(true);
  // The suffix is chosen per number: 20 stays 20.0 and 20000 becomes 20.0k. The 0 passed in is not
  // shown, as the template has no {value}.
  EXPECT_EQ("20.0..20.0k Hz", ToText(converter, 0.f));
}

TEST(CParamDataToTextTest, SetParamInfoCopiesTheDescriptionAndNotifies) {
  CParamDataToText converter;
  CEventRecorder events;
  events.Listen(converter.GetChangedEvent(), "c");
  std::unique_ptr<CParamInfo> level(new CParamInfo(MakeLevel()));
  converter.SetParamInfo(*level);
  EXPECT_EQ("c", events.Log());
  level->SetUnit("V");
  level.reset();
  EXPECT_EQ("3.00 dB", ToText(converter, 3.f));
}

TEST(CParamDataToTextTest, CloneKeepsTheTemplateButDescribesADefaultParameter) {
  CParamDataToText converter;
  converter.SetParamInfo(MakeLevel());
  converter.SetTemplate("[{name}] {value}");
  std::unique_ptr<Vexa::DataModel::Objects::IParamValueToText> clone(converter.Clone());
  EXPECT_EQ("[] 3.0", ToText(*clone, 3.f));
  auto& copy = dynamic_cast<CParamDataToText&>(*clone);
  copy.SetParamInfo(MakeLevel());
  EXPECT_EQ("[Level] 3.0", ToText(copy, 3.f));
}

}  // namespace
