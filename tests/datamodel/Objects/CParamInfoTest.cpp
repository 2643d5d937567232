/*
 * Describes a parameter by name, unit, comment, type, range and default, together with a converter
 * that turns its values into text. The record copies the texts it is given, owns its converter
 * unless told otherwise, and reports changes through one event. Show prints a value through the
 * held converter, which is how the copying and ownership checks see which converter is in place
 * and still alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/CObjectInfo.h"
#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/CParamValueToText.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CTrackedConverter;
using DataModelTest::ToText;
using Vexa::DataModel::CObjectInfo;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::CParamValueToText;
using Vexa::DataModel::Objects::EParamType;
using Vexa::DataModel::Objects::IParamInfo;

namespace {

std::string Show(const CParamInfo& info, float value) { return ToText(*info.GetValueToText(), value); }

TEST(CParamInfoTest, DefaultRecordIsAnEmptyFloatOverAnEmptyRange) {
  const CParamInfo info;
  EXPECT_EQ(nullptr, info.GetName());
  EXPECT_EQ(nullptr, info.GetUnit());
  EXPECT_EQ(nullptr, info.GetComment());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeFloat, info.GetType());
  EXPECT_EQ(0.f, info.GetMin());
  EXPECT_EQ(0.f, info.GetMax());
  EXPECT_EQ(0.f, info.GetDefaultValue());
  EXPECT_EQ("3.14", Show(info, 3.14159f));
}

TEST(CParamInfoTest, OwnConverterShowsDecimalsOnlyForFloatTypes) {
  struct Case {
    int type;
    const char* expected;
  };
  // 3.6 tells the two formats apart: types 0 and 1 round it to "4", 2 and 3 print "3.60". The
  // value -1 is treated like a type without decimals.
  const Case cases[] = {{0, "4"}, {1, "4"}, {2, "3.60"}, {3, "3.60"}, {-1, "4"}};
  for (const Case& test : cases) {
    const CParamInfo info("Level", 0.f, static_cast<EParamType>(test.type), 10.f, 1.f, "dB");
    EXPECT_EQ(test.expected, Show(info, 3.6f)) << test.type;
  }
}

TEST(CParamInfoTest, ConstructorCopiesTextsAndTakesTheConverter) {
  int destroyed = 0;
  {
    std::string name = "Gain";
    std::string unit = "dB";
    CParamInfo info(name.c_str(), -24.f, Vexa::DataModel::Objects::kParamTypeFloat, 24.f, 0.f, unit.c_str(),
                    new CTrackedConverter("shown", &destroyed));
    // Writing over the strings in place would show in the record if it had kept their pointers
    // instead of copying the texts.
    name = "XXXX";
    unit = "XX";
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("dB", info.GetUnit());
    EXPECT_EQ(-24.f, info.GetMin());
    EXPECT_EQ(24.f, info.GetMax());
    EXPECT_EQ("shown", Show(info, 1.f));
  }
  EXPECT_EQ(1, destroyed);
}

TEST(CParamInfoTest, NumericSettersNotifyOnlyOnChange) {
  struct Case {
    const char* name;
    void (*change)(IParamInfo&);
    int notifications;
  };
  const Case cases[] = {
      {"same min", [](IParamInfo& i) { i.SetMin(-1.f); }, 0},
      {"other min", [](IParamInfo& i) { i.SetMin(-2.f); }, 1},
      {"same max", [](IParamInfo& i) { i.SetMax(1.f); }, 0},
      {"other max", [](IParamInfo& i) { i.SetMax(2.f); }, 1},
      {"same default", [](IParamInfo& i) { i.SetDefaultValue(0.5f); }, 0},
      {"other default", [](IParamInfo& i) { i.SetDefaultValue(0.25f); }, 1},
      {"same type", [](IParamInfo& i) { i.SetType(Vexa::DataModel::Objects::kParamTypeFloat); }, 0},
      {"other type", [](IParamInfo& i) { i.SetType(Vexa::DataModel::Objects::kParamTypeInteger); }, 1},
      // Texts and converters always notify.
      {"same name", [](IParamInfo& i) { i.SetName("Level"); }, 1},
      {"same unit", [](IParamInfo& i) { i.SetUnit("dB"); }, 1},
      {"same comment", [](IParamInfo& i) { i.SetComment(nullptr); }, 1},
      {"converter", [](IParamInfo& i) { i.SetValueToText(new CParamValueToText("%.1f", "{value}"), 1); }, 1},
  };
  for (const Case& test : cases) {
    // The "same" cases set these start values again, so a change here must be made in the table
    // too.
    CParamInfo info("Level", -1.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.5f, "dB");
    int count = 0;
    VexaTest::CLambdaCommand listener([&] { ++count; });
    info.GetInfoChangedEvent().AddListener(&listener);
    test.change(info);
    EXPECT_EQ(test.notifications, count) << test.name;
  }
}

TEST(CParamInfoTest, ChangingTheTypeKeepsTheConverter) {
  CParamInfo info;
  // The converter was chosen for the float type at construction; a new type does not pick another,
  // so 3.6 still prints with two decimals.
  info.SetType(Vexa::DataModel::Objects::kParamTypeInteger);
  EXPECT_EQ("3.60", Show(info, 3.6f));
}

TEST(CParamInfoTest, OwnTextsCanBeSetAgain) {
  CParamInfo info("Level", 0.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.f, "dB");
  info.SetComment("Input level");
  // The setters receive pointers into the record's own texts. The new copy has to be made before
  // the old text is released, or it would read freed memory.
  info.SetName(info.GetName());
  info.SetUnit(info.GetUnit());
  info.SetComment(info.GetComment());
  EXPECT_STREQ("Level", info.GetName());
  EXPECT_STREQ("dB", info.GetUnit());
  EXPECT_STREQ("Input level", info.GetComment());
}

TEST(CParamInfoTest, ConverterOwnershipDecidesWhatIsDestroyed) {
  int ownedDestroyed = 0;
  int sharedDestroyed = 0;
  // Declared outside the block so that it outlives the record, which borrows it and must not
  // delete it.
  CTrackedConverter shared("shared", &sharedDestroyed);
  {
    CParamInfo info;
    // The second argument decides ownership: 1 hands the converter to the record, 0 leaves it with
    // the caller.
    info.SetValueToText(new CTrackedConverter("owned", &ownedDestroyed), 1);
    info.SetValueToText(&shared, 0);
    EXPECT_EQ(1, ownedDestroyed);  // the owned one, replaced
    EXPECT_EQ("shared", Show(info, 0.f));
    info.SetValueToText(new CTrackedConverter("owned", &ownedDestroyed), 1);
  }
  EXPECT_EQ(2, ownedDestroyed);
  EXPECT_EQ(0, sharedDestroyed);
  EXPECT_EQ("shared", ToText(shared, 0.f));
}

TEST(CParamInfoTest, SettingTheHeldConverterAgainKeepsItAlive) {
  int destroyed = 0;
  CParamInfo info;
  CTrackedConverter* converter = new CTrackedConverter("kept", &destroyed);
  info.SetValueToText(converter, 1);
  // Deleting the old converter before storing the new one would destroy the very object being set
  // and leave a dangling pointer.
  info.SetValueToText(converter, 1);
  EXPECT_EQ(0, destroyed);
  EXPECT_EQ("kept", Show(info, 0.f));
}

// The caller owns the result. The enumeration starts at 20, so 21 reads "high"; a copy that fell
// back to the integer format would show "21" instead, which lets ExpectCopyOfSource notice a lost
// converter.
CParamInfo* MakeSource() {
  CParamInfo* source =
      new CParamInfo("Freq", 20.f, Vexa::DataModel::Objects::kParamTypeInteger, 20000.f, 1000.f, "Hz",
                     new Vexa::DataModel::Objects::CEnumToText(20, "low;high"));
  source->AssignComment("Cut-off");
  return source;
}

void ExpectCopyOfSource(const CParamInfo& info) {
  EXPECT_STREQ("Freq", info.GetName());
  EXPECT_STREQ("Hz", info.GetUnit());
  EXPECT_STREQ("Cut-off", info.GetComment());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeInteger, info.GetType());
  EXPECT_EQ(20.f, info.GetMin());
  EXPECT_EQ(20000.f, info.GetMax());
  EXPECT_EQ(1000.f, info.GetDefaultValue());
  EXPECT_EQ("high", Show(info, 21.f));
}

TEST(CParamInfoTest, CopiesOwnTheirConverterAndOutliveTheSource) {
  std::unique_ptr<CParamInfo> source(MakeSource());
  int sourceEvents = 0;
  VexaTest::CLambdaCommand listener([&] { ++sourceEvents; });
  source->GetInfoChangedEvent().AddListener(&listener);

  const CParamInfo copy(*source);
  // The cast selects the constructor that takes the read-only interface, where the copy
  // constructor would otherwise be chosen.
  const CParamInfo fromInterface(static_cast<const Vexa::DataModel::Objects::IConstParamInfo&>(*source));
  CParamInfo assigned;
  CEventRecorder events;
  events.Listen(assigned.GetInfoChangedEvent(), "i");
  assigned.Assign(*source);
  EXPECT_EQ("i", events.Log());  // once, though every field changed
  // With the source gone, a copy that shared its texts or converter would read freed memory below.
  source.reset();

  for (const CParamInfo* info : std::initializer_list<const CParamInfo*>{&copy, &fromInterface, &assigned})
    ExpectCopyOfSource(*info);
  // The source's listener came along with none of them.
  assigned.SetName("Other");
  EXPECT_EQ(0, sourceEvents);
}

TEST(CParamInfoTest, AssignCopiesAbsentTextsAsAbsent) {
  CParamInfo info("Level", 0.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.f, "dB");
  info.Assign(CParamInfo());
  EXPECT_EQ(nullptr, info.GetName());
  EXPECT_EQ(nullptr, info.GetUnit());
}

TEST(CParamInfoTest, AssignToItselfLeavesTheRecordInPlace) {
  std::unique_ptr<CParamInfo> info(MakeSource());
  CEventRecorder events;
  events.Listen(info->GetInfoChangedEvent(), "i");
  info->Assign(*info);
  *info = *info;
  // One event comes from Assign and one from the operator, even though no field changes.
  EXPECT_EQ("i i", events.Log());
  ExpectCopyOfSource(*info);
}

TEST(CParamInfoTest, NullNameIsEmptyForObjectRecordsButAbsentForParameterRecords) {
  const CObjectInfo objectInfo(nullptr);
  const CParamInfo paramInfo(nullptr);
  // Callers reading a parameter's name have to expect null, while an object record's name can go
  // straight to string functions.
  EXPECT_STREQ("", objectInfo.GetName());
  EXPECT_STREQ("", objectInfo.GetComment());
  EXPECT_EQ(nullptr, paramInfo.GetName());
}

}  // namespace
