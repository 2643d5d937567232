/*
 * Feeds group and table layouts with NaN, infinite, huge and negative options and checks that the
 * results stay defined. The first three tests pin exact widths for horizontal groups: too large
 * results stop at the int maximum, and NaN has no effect. The last one runs through combinations
 * of layout kind, margin and extent and asks only that a second layout repeats the first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Layout/CGroupLayoutCell.h"
#include "Layout/CTableLayoutCell.h"
#include "Support/CTestCell.h"
#include "Support/LayoutTestHelpers.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::Layout::CBaseGroupLayoutCell;
using Vexa::Layout::CGroupLayoutCell;
using Vexa::Layout::CLayoutOptions;
using Vexa::Layout::CTableLayoutCell;
using Vexa::Layout::eHorizontal;
using Vexa::Layout::eLayerStack;
using Vexa::Layout::eVertical;
using VexaTest::CTestCell;
using VexaTest::TopLeft;
using VexaTest::WithFlex;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(HostileOptionsTest, OutOfRangeFractionsSaturateAndNaNFractionsAreNotSet) {
  struct Case {
    float fraction;
    int width;
  } cases[] = {{1e9f, kMax}, {kInf, kMax}, {kNaN, 30}, {-1e9f, 30}, {0.5f, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    CTestCell cell(30, 10);
    // The inner width is 200 - 2 * 10 = 180, so 0.5 gives 90 and 1e9 goes far beyond int. For NaN
    // and the negative fraction the cell keeps its own 30.
    CGroupLayoutCell group(200, 0, 10, 0, 0, eHorizontal);
    group.SetHFit(false);
    CLayoutOptions options = TopLeft();
    options.SetWidth(c.fraction);
    group.AddChild(&cell, options, false);
    group.Show(true);
    EXPECT_EQ(c.width, cell.Size().width);
  }
}

TEST(HostileOptionsTest, NaNFlexCountsAsZero) {
  CTestCell nanFlex(10, 10), flexible(10, 10);
  // The two cells use 20 of the 50. The spare 30 goes to flexible alone, giving 10 + 30 = 40.
  CGroupLayoutCell group(50, 0, 0, 0, 0, eHorizontal);
  group.SetHFit(false);
  group.AddChild(&nanFlex, WithFlex(kNaN), false);
  group.AddChild(&flexible, WithFlex(1.0f), false);
  group.Show(true);
  EXPECT_EQ(10, nanFlex.Size().width);
  EXPECT_EQ(40, flexible.Size().width);
}

TEST(HostileOptionsTest, HugeFlexSharesSaturate) {
  // The weights cancel out to a sum of 1, so the first share is 1e30 x 30.
  CTestCell huge(10, 10), negative(10, 10), one(10, 10);
  CGroupLayoutCell group(60, 0, 0, 0, 0, eHorizontal);
  group.SetHFit(false);
  group.AddChild(&huge, WithFlex(1e30f), false);
  group.AddChild(&negative, WithFlex(-1e30f), false);
  // Added last on purpose: next to 1e30 a weight of 1 is lost in rounding, so summed before the
  // cancellation it would leave 0.
  group.AddChild(&one, WithFlex(1.0f), false);
  group.Show(true);
  EXPECT_EQ(kMax, huge.Size().width);
}

// Fractions, flex weights, positions, sizes, margins and spacings a broken skin
// could give: every layout must stay defined (the sanitizers abort otherwise)
// and lay out the same way twice.
TEST(HostileOptionsTest, HostileValuesLayOutDefined) {
  const float fractions[] = {kNaN, 1e9f, -1e9f, kInf, -kInf, 0.0f, 0.5f};
  const float flexes[] = {kNaN, 1e9f, -1e9f, -1.0f, 0.0f, 3.0f, kInf};
  const int ints[] = {kMax, kMin, -5, 0, 7};
  for (int kind = 0; kind < 4; ++kind) {
    for (int margin : ints) {
      for (int extent : ints) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", margin " << margin << ", extent " << extent);
        // Declared before root because the layout only refers to the cells; locals are destroyed
        // in reverse order, so root goes first.
        std::vector<std::unique_ptr<CTestCell>> cells;
        std::unique_ptr<CBaseGroupLayoutCell> root;
        for (int i = 0; i < 7; ++i) cells.push_back(std::make_unique<CTestCell>(i % 2 ? extent : -3, 4 + i));
        CTableLayoutCell* table = nullptr;
        if (kind < 3) {
          root = std::make_unique<CGroupLayoutCell>(extent, extent, margin, margin, extent,
                                                    kind == 0   ? eHorizontal
                                                    : kind == 1 ? eVertical
                                                                : eLayerStack);
        } else {
          // The typed pointer is kept for AddRow; it stays null for the three group kinds.
          root.reset(table = new CTableLayoutCell(margin, margin, extent, extent));
        }
        root->SetFixedSize(C2DSize(extent, margin));
        root->SetHFit(false);
        for (int i = 0; i < 7; ++i) {
          // Rows start at cells 0, 3 and 6, before the cell is added, as a table without a current
          // row takes none. Only the second row gets a fixed height.
          if (table && i % 3 == 0) table->AddRow(fractions[i], i == 3 ? extent : -1);
          CLayoutOptions options;
          options.SetWidth(fractions[i]);
          // Read from the far end, so that a cell mixes different extremes: cell 0 gets a NaN
          // width with a height of 0.5.
          options.SetHeight(fractions[6 - i]);
          options.SetFlex(flexes[i]);
          if (i % 2) options.SetHPosition(ints[i % 5]);
          if (i % 3) options.SetVPosition(ints[(i + 2) % 5]);
          root->AddChild(cells[i].get(), options, false);
        }
        cells[5]->SetDisplayed(false);
        root->Show(true);
        // An origin at the limits of int makes even a small offset overflow in plain int
        // arithmetic.
        root->Layout(C2DPoint(kMax, kMin));
        std::vector<C2DPoint> first;
        for (auto& cell : cells) first.push_back(cell->GetPosition());
        root->Layout(C2DPoint(kMax, kMin));
        for (size_t i = 0; i < cells.size(); ++i)
          EXPECT_EQ(first[i], cells[i]->GetPosition()) << "cell " << i;
        root->Show(false);
        root.reset();
      }
    }
  }
}

}  // namespace
