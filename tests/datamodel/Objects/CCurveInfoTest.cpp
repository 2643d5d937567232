/*
 * Checks that a curve description keeps its two axes and its default curve consistent. Until a
 * default curve is set, the default is a constant taken from the Y axis default; once one is set,
 * later Y changes no longer reach it. The tests change a description through its writable axes, a
 * copy or an assignment and then read it back, while an event recorder logs one mark per
 * notification. Several of them destroy the source first, so that anything still shared with it
 * would show up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/Objects/CCurveInfo.h"
#include "DataModel/Objects/CParamValueToText.h"
#include "Math/CConstant.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/ObjectInfoChecks.h"

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::Objects::CCurveInfo;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::IConstCurveInfo;

namespace {

// The default curves in these tests are constants, so a single sample tells which one is in force.
float DefaultAt(const IConstCurveInfo& info) { return info.GetDefaultFunction().GetValue(0.25f); }

TEST(CCurveInfoTest, DefaultCurveFollowsTheYDefaultUntilSetExplicitly) {
  CCurveInfo info;
  CEventRecorder events;
  events.Listen(info.GetInfoChangedEvent(), "i");
  EXPECT_EQ(0.f, DefaultAt(info));
  // The default has already been read once, so a constant kept from that read has to be renewed by
  // this change.
  info.GetWritableYInfo().SetDefaultValue(0.5f);
  EXPECT_EQ("i", events.Log());
  EXPECT_EQ(0.5f, DefaultAt(info));

  info.SetDefaultFunction(Vexa::Math::CConstantFunction(3.f));
  EXPECT_EQ("i", events.Log());  // setting the default notifies nothing
  // The explicit curve 3 now wins: the Y default moves to 0.75 and the default curve does not
  // follow.
  info.GetWritableYInfo().SetDefaultValue(0.75f);
  EXPECT_EQ(3.f, DefaultAt(info));
}

TEST(CCurveInfoTest, EitherAxisNotifiesTheDescription) {
  CCurveInfo info;
  CEventRecorder events;
  events.Listen(info.GetInfoChangedEvent(), "i");
  info.GetWritableXInfo().SetUnit("Hz");
  info.GetWritableYInfo().SetName("Gain");
  info.GetWritableXInfo().SetMin(0.f);  // unchanged: the axis itself is silent
  EXPECT_EQ("i i", events.Log());
  EXPECT_STREQ("Hz", info.GetXInfo().GetUnit());
}

// The caller owns the result. No default curve is set, so the default is still implicit and equals
// the Y default of 6. Both axes are locals that end with this call, so the description has to hold
// copies of them.
CCurveInfo* MakeSource() {
  CParamInfo x("Frequency", 20.f, Vexa::DataModel::Objects::kParamTypeFloat, 20000.f, 1000.f, "Hz");
  CParamInfo y("Gain", -24.f, Vexa::DataModel::Objects::kParamTypeFloat, 24.f, 6.f, "dB",
               new Vexa::DataModel::Objects::CParamValueToText("%.1f", "{value} dB"));
  CCurveInfo* info = new CCurveInfo("Response", x, y);
  info->AssignComment("Magnitude");
  return info;
}

// The last check runs the Y axis converter: 1.5 formatted with "%.1f" and put into "{value} dB"
// gives "1.5 dB", so the converter has to survive the copy along with the texts.
void ExpectSourceTexts(const IConstCurveInfo& info) {
  EXPECT_STREQ("Response", info.GetName());
  EXPECT_STREQ("Magnitude", info.GetComment());
  EXPECT_STREQ("Frequency", info.GetXInfo().GetName());
  EXPECT_EQ(20000.f, info.GetXInfo().GetMax());
  EXPECT_STREQ("dB", info.GetYInfo().GetUnit());
  EXPECT_EQ("1.5 dB", ToText(*info.GetYInfo().GetValueToText(), 1.5f));
}

TEST(CCurveInfoTest, NamedConstructorCopiesTheAxes) {
  CParamInfo x("X", 0.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.f, nullptr);
  // Y lives on the heap so that it can be destroyed before the checks, while X is merely renamed;
  // both would reveal a description that refers to its arguments.
  std::unique_ptr<CParamInfo> y(
      new CParamInfo("Y", 0.f, Vexa::DataModel::Objects::kParamTypeInteger, 9.f, 2.f, nullptr));
  const CCurveInfo info("Curve", x, *y);
  x.SetName("Changed");
  y.reset();
  EXPECT_STREQ("X", info.GetXInfo().GetName());
  // Without a converter of its own, an integer axis shows the nearest whole number: 3.6 becomes
  // "4".
  EXPECT_EQ("4", ToText(*info.GetYInfo().GetValueToText(), 3.6f));
  EXPECT_EQ(nullptr, info.GetComment());
  EXPECT_EQ(2.f, DefaultAt(info));
}

TEST(CCurveInfoTest, CopyFromTheInterfaceMakesTheSourceDefaultExplicit) {
  std::unique_ptr<CCurveInfo> source(MakeSource());
  // The static type selects the constructor. Passing *source itself would pick the copy
  // constructor, which keeps an implicit default implicit.
  const IConstCurveInfo& sourceInterface = *source;
  CCurveInfo copy(sourceInterface);
  source.reset();
  ExpectSourceTexts(copy);
  EXPECT_EQ(6.f, DefaultAt(copy));
  // -3 lies within the Y range of -24 to 24, yet the default curve stays at the 6 fixed during the
  // copy.
  copy.GetWritableYInfo().SetDefaultValue(-3.f);
  EXPECT_EQ(6.f, DefaultAt(copy));
}

TEST(CCurveInfoTest, CopyConstructorKeepsAnImplicitDefaultImplicit) {
  std::unique_ptr<CCurveInfo> source(MakeSource());
  CCurveInfo copy(*source);
  source.reset();
  ExpectSourceTexts(copy);
  copy.GetWritableYInfo().SetDefaultValue(-3.f);
  EXPECT_EQ(-3.f, DefaultAt(copy));

  // An explicit default is carried over as well: the second copy answers 8, not the Y default of
  // -3.
  copy.SetDefaultFunction(Vexa::Math::CConstantFunction(8.f));
  const CCurveInfo second(copy);
  EXPECT_EQ(8.f, DefaultAt(second));
}

TEST(CCurveInfoTest, CopyListensToItsOwnAxesOnly) {
  std::unique_ptr<CCurveInfo> source(MakeSource());
  CCurveInfo copy(*source);
  CEventRecorder events;
  events.Listen(source->GetInfoChangedEvent(), "source");
  events.Listen(copy.GetInfoChangedEvent(), "copy");
  // One change on each side gives one mark each, in the order of the changes. A listener carried
  // over from the source would add a mark or put it under the wrong name.
  copy.GetWritableXInfo().SetUnit("kHz");
  source->GetWritableYInfo().SetUnit("V");
  EXPECT_EQ("copy source", events.Log());
}

TEST(CCurveInfoTest, AssignNotifiesOnceAndTakesTheDefaultCurve) {
  std::unique_ptr<CCurveInfo> source(MakeSource());
  CCurveInfo target;
  CEventRecorder events;
  events.Listen(target.GetInfoChangedEvent(), "i");
  // Name, comment, both axes and the default all change here, but listeners hear of it once.
  target.Assign(*source);
  EXPECT_EQ("i", events.Log());
  source.reset();
  ExpectSourceTexts(target);
  EXPECT_EQ(6.f, DefaultAt(target));
  // The axes still report to the description after the copy.
  target.GetWritableYInfo().SetUnit("V");
  EXPECT_EQ("i i", events.Log());
}

TEST(CCurveInfoTest, AssignToItselfLeavesItIntact) {
  std::unique_ptr<CCurveInfo> info(MakeSource());
  info->SetDefaultFunction(Vexa::Math::CConstantFunction(5.f));
  CEventRecorder events;
  events.Listen(info->GetInfoChangedEvent(), "i");
  info->Assign(*info);
  *info = *info;
  // Both forms of self-assignment have run by now; each still notifies once, and the explicit 5
  // outlives them.
  ExpectSourceTexts(*info);
  EXPECT_EQ(5.f, DefaultAt(*info));
  EXPECT_EQ("i i", events.Log());
  // Its own default as the new default.
  info->SetDefaultFunction(info->GetDefaultFunction());
  EXPECT_EQ(5.f, DefaultAt(*info));
}

TEST(CCurveInfoTest, SettingTheCachedDefaultAsExplicitIsSafe) {
  CCurveInfo info;
  info.GetWritableYInfo().SetDefaultValue(2.f);
  // The implicit default of 2 is passed back as the explicit one, which cuts the tie to the Y
  // axis: the later 4 has no effect.
  info.SetDefaultFunction(info.GetDefaultFunction());
  info.GetWritableYInfo().SetDefaultValue(4.f);
  EXPECT_EQ(2.f, DefaultAt(info));
}

TEST(CCurveInfoTest, NameAndCommentSetThroughTheObjectInfoAlwaysNotify) {
  DataModelTest::ExpectNameAndCommentSetThroughTheObjectInfoAlwaysNotify<CCurveInfo>();
}

}  // namespace
