/*
 * Checks the rows that expose layout properties as float parameters with a name, a range and a
 * text form. A row keeps no current value of its own: a write is cut to a whole number and handed
 * to the layout object, and a read asks that object again. The range in the info describes the row
 * and does not limit writes.
 */
#include "DataModel/Wrappers/LayoutWrappers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Layout/CLayoutOptions.h"

namespace {

using namespace Vexa;
using DataModel::ICaptureParamWrapper;

// Returns an empty string when the info has no converter. The converter hands back an array that
// the caller must release with delete[]; starting from null keeps both the copy and the delete
// valid if it sets nothing.
std::string TextOf(const DataModel::Objects::IConstParamInfo& info, float value) {
  if (!info.GetValueToText()) return "";
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, text);
  std::string result = text ? text : "";
  delete[] text;
  return result;
}

TEST(LayoutWrappers, AlignmentRowsTruncateWritesAndPassOutOfRangeValuesOn) {
  Layout::CLayoutOptions options;
  std::unique_ptr<ICaptureParamWrapper> row(DataModel::CreateHAlignWrapper(&options));
  ASSERT_TRUE(row);
  EXPECT_STREQ("H Align", row->GetInfo().GetName());
  EXPECT_EQ(DataModel::Objects::kParamTypeInteger, row->GetInfo().GetType());
  EXPECT_FLOAT_EQ(2.f, row->GetInfo().GetMax());
  EXPECT_EQ("right", TextOf(row->GetInfo(), 2.f));
  // 1.7 is truncated to 1, the centre value; rounding would give 2, which is shown as "right".
  row->SetValue(1.7f);
  EXPECT_EQ(Core::Align::eHCenter, options.GetHAlign());
  row->SetValue(5.f);
  EXPECT_EQ(5, static_cast<int>(options.GetHAlign())) << "not clamped: the options take what they are given";
  EXPECT_FLOAT_EQ(5.f, row->GetValue());
}

TEST(LayoutWrappers, MarginAndSpacingRowsTakeTheirRangeAndFollowTheCell) {
  Layout::CGroupLayoutCell cell(0, 0, 4, 6, 2, Layout::eHorizontal);
  struct SCase {
    std::unique_ptr<ICaptureParamWrapper> row;
    const char* name;
    float minimum, maximum, value;
  };
  // The expected values are the constructor arguments of the cell: 4 and 6 for the margins and 2
  // for the spacing, serving as both default and current value. The rows point at the cell, so it
  // is declared first and outlives them.
  SCase cases[] = {
      {std::unique_ptr<ICaptureParamWrapper>(DataModel::CreateHMarginWrapper(&cell, -100, 100)), "H Margin",
       -100.f, 100.f, 4.f},
      {std::unique_ptr<ICaptureParamWrapper>(DataModel::CreateVMarginWrapper(&cell, -5, 50)), "V Margin",
       -5.f, 50.f, 6.f},
      {std::unique_ptr<ICaptureParamWrapper>(DataModel::CreateSpacingWrapper(&cell, -7, 9)), "Spacing", -7.f,
       9.f, 2.f},
      {std::unique_ptr<ICaptureParamWrapper>(DataModel::CreateLayoutTypeWrapper(&cell)), "Layout", 0.f, 2.f,
       0.f},
  };
  for (SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.row);
    EXPECT_STREQ(c.name, c.row->GetInfo().GetName());
    EXPECT_FLOAT_EQ(c.minimum, c.row->GetInfo().GetMin());
    EXPECT_FLOAT_EQ(c.maximum, c.row->GetInfo().GetMax());
    EXPECT_FLOAT_EQ(c.value, c.row->GetInfo().GetDefaultValue());
    EXPECT_FLOAT_EQ(c.value, c.row->GetValue());
  }
  cases[0].row->SetValue(12.f);
  EXPECT_EQ(12, cell.GetHMargin());
  cases[2].row->SetValue(-3.f);
  EXPECT_EQ(-3, cell.GetSpacing());
  cases[3].row->SetValue(2.f);
  EXPECT_EQ(Layout::eLayerStack, cell.GetLayoutType());
  EXPECT_EQ("stack", TextOf(cases[3].row->GetInfo(), 2.f));
  // The cell changed behind the row: the row reads the cell.
  cell.SetVMargin(9);
  EXPECT_FLOAT_EQ(9.f, cases[1].row->GetValue());
  EXPECT_EQ("9", TextOf(cases[1].row->GetInfo(), 9.f));
}

TEST(LayoutWrappers, ANullTargetGivesNoRow) {
  EXPECT_EQ(nullptr, DataModel::CreateFlexWrapper(nullptr));
  EXPECT_EQ(nullptr, DataModel::CreateDisplayWrapper(nullptr));
  EXPECT_EQ(nullptr, DataModel::CreateInternalVAlignWrapper(nullptr));
}

}  // namespace
