/*
 * Exercises the table layout by putting cells of known size into rows and comparing column widths,
 * row heights, positions and sizes with sums worked out by hand. AddRow makes the new row current
 * and AddChild puts cells into the current row, so a row has to come before its cells. Show(true)
 * is enough to have sizes and positions computed from origin (0, 0); Layout is called where
 * another origin is wanted. The last argument of AddChild hands the cell over to the table, so
 * cells on the stack pass false and cells made with new pass true.
 */
#include <gtest/gtest.h>

#include "Layout/CTableLayoutCell.h"
#include "Support/CTestCell.h"
#include "Support/LayoutTestHelpers.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::Core::Align::eBottom;
using Vexa::Core::Align::eHCenter;
using Vexa::Core::Align::eRight;
using Vexa::Core::Align::eVCenter;
using Vexa::Layout::CLayoutOptions;
using Vexa::Layout::CTableLayoutCell;
using Vexa::Layout::ITableLayoutRow;
using VexaTest::CTestCell;
using VexaTest::SizeOf;
using VexaTest::TopLeft;

namespace {

TEST(CTableLayoutCellTest, AddChildBeforeAnyRowAddsNothing) {
  CTestCell cell(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  // With no current row there is nowhere to put a cell: AddChild answers null and leaves the cell
  // without a parent.
  EXPECT_EQ(nullptr, table.AddChild(&cell, TopLeft(), false));
  EXPECT_FALSE(cell.HasParent());
  EXPECT_EQ(0, table.GetColumnCount());
  EXPECT_EQ(nullptr, table.GetCurrentRow());
  EXPECT_EQ(nullptr, table.AddChild(nullptr, TopLeft(), false));
}

TEST(CTableLayoutCellTest, ColumnsFollowTheLongestRowAndTheWidestCells) {
  CTestCell a(10, 5), b(20, 6), c(15, 7), d(5, 8), e(30, 9);
  // Horizontal margin 1, vertical margin 3, 2 between columns and 4 between rows: four different
  // values, so that mixing up two of them changes the expected numbers.
  CTableLayoutCell table(1, 3, 2, 4);
  table.AddRow(-1, -1);
  ASSERT_NE(nullptr, table.AddChild(&a, TopLeft(), false));
  table.AddChild(&b, TopLeft(), false);
  table.AddRow(-1, -1);
  table.AddChild(&c, TopLeft(), false);
  table.AddChild(&d, TopLeft(), false);
  table.AddChild(&e, TopLeft(), false);
  table.Show(true);
  table.Layout(C2DPoint(100, 200));
  EXPECT_EQ(3, table.GetColumnCount());
  // Column 0 holds a (10) and c (15), column 1 holds b (20) and d (5), column 2 only e (30).
  EXPECT_EQ(15, table.GetColumnWidth(0));
  EXPECT_EQ(20, table.GetColumnWidth(1));
  EXPECT_EQ(30, table.GetColumnWidth(2));
  EXPECT_EQ(6, table.GetRowHeight(0));
  EXPECT_EQ(9, table.GetRowHeight(1));
  // 2 + 2 * 2 + 65 wide, 6 + 4 + 9 + 2 * 3 high.
  EXPECT_EQ(C2DSize(71, 25), SizeOf(table));
  // x starts at 100 + 1 and moves on by a column's width plus the gap: 101 + 15 + 2 = 118, then
  // 118 + 20 + 2 = 140. The second row starts at 203 + 6 + 4 = 213.
  EXPECT_EQ(C2DPoint(101, 203), a.GetPosition());
  EXPECT_EQ(C2DPoint(118, 203), b.GetPosition());
  EXPECT_EQ(C2DPoint(101, 213), c.GetPosition());
  EXPECT_EQ(C2DPoint(140, 213), e.GetPosition());
}

TEST(CTableLayoutCellTest, FixedRowHeightHoldsWhateverItsCells) {
  for (int cellHeight : {10, 60}) {
    SCOPED_TRACE(cellHeight);
    CTestCell cell(10, cellHeight), below(10, 10);
    CTableLayoutCell table(0, 0, 0, 0);
    // Both heights are given: the fixed 40 wins over the fraction 0.25, and over a cell of 60 as
    // much as over one of 10.
    table.AddRow(0.25f, 40);
    table.AddChild(&cell, TopLeft(), false);
    table.AddRow(-1, -1);
    table.AddChild(&below, TopLeft(), false);
    table.Show(true);
    EXPECT_EQ(40, table.GetRowHeight(0));
    EXPECT_EQ(40, below.Y());
    EXPECT_EQ(50, SizeOf(table).height);
  }
}

TEST(CTableLayoutCellTest, RelativeRowHeightIsAFractionOfTheInnerHeight) {
  CTestCell cell(10, 10), below(10, 10);
  CTableLayoutCell table(0, 10, 0, 0);
  table.SetFixedSize(C2DSize(0, 200));
  // With the vertical fit off the table keeps its height of 200. The inner height is 200 - 2 * 10
  // = 180, and half of it is 90.
  table.SetVFit(false);
  table.AddRow(0.5f, -1);
  table.AddChild(&cell, TopLeft(), false);
  table.AddRow(-1, -1);
  table.AddChild(&below, TopLeft(), false);
  table.Show(true);
  EXPECT_EQ(90, table.GetRowHeight(0));
  // The second row starts at 10 + 90 = 100. The content is 10 + 90 + 10 + 10 = 120 high and is
  // reported apart from the fixed 200.
  EXPECT_EQ(100, below.Y());
  EXPECT_EQ(C2DSize(10, 120), table.GetContentSize());
}

TEST(CTableLayoutCellTest, RelativeRowAddsNothingToTheFirstComputation) {
  CTestCell fixed(10, 10), relative(10, 30);
  CTableLayoutCell table(0, 10, 0, 0);
  table.AddRow(-1, 40);
  table.AddChild(&fixed, TopLeft(), false);
  // The table's height comes from its rows here, so a fraction of that height would depend on
  // itself; the row counts as 0 while the height is added up.
  table.AddRow(0.5f, -1);
  table.AddChild(&relative, TopLeft(), false);
  table.Show(true);
  // 40 + 2 * 10 high; the relative row then gets half of the inner 40.
  EXPECT_EQ(60, SizeOf(table).height);
  EXPECT_EQ(20, table.GetRowHeight(1));
  // 10 + 40 = 50. The cell's own height of 30 raises neither its row's 20 nor the table's 60.
  EXPECT_EQ(50, relative.Y());
}

TEST(CTableLayoutCellTest, CellNotDisplayedTakesNoColumn) {
  CTestCell a(10, 10), hidden(50, 50), c(20, 20);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&a, TopLeft(), false);
  table.AddChild(&hidden, TopLeft(), false);
  table.AddChild(&c, TopLeft(), false);
  // A cell not displayed is passed over when columns are numbered: c takes column 1 at x = 5 + 10
  // = 15, and column 2 is left with width 0. The cell is not arranged either, so it stays at (0,
  // 0) instead of moving to the origin (5, 5).
  hidden.SetDisplayed(false);
  table.Show(true);
  table.Layout(C2DPoint(5, 5));
  EXPECT_EQ(C2DPoint(15, 5), c.GetPosition());
  EXPECT_EQ(C2DPoint(0, 0), hidden.GetPosition());
  EXPECT_EQ(20, table.GetColumnWidth(1));
  EXPECT_EQ(0, table.GetColumnWidth(2));
  EXPECT_EQ(C2DSize(30, 20), SizeOf(table));
}

TEST(CTableLayoutCellTest, TableWithoutCellsKeepsItsPreviousContentSize) {
  CTestCell cell(10, 10);
  CTableLayoutCell table(2, 3, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&cell, TopLeft(), false);
  table.Show(true);
  ASSERT_EQ(C2DSize(14, 16), SizeOf(table));
  // The row stays but has no cell, so there is no column. The content size then keeps its last
  // value, 10 + 2 * 2 = 14 by 10 + 2 * 3 = 16, instead of shrinking to the margins.
  table.RemoveChild(&cell, false);
  EXPECT_EQ(0, table.GetColumnCount());
  EXPECT_EQ(C2DSize(14, 16), table.GetContentSize());
  EXPECT_EQ(C2DSize(14, 16), SizeOf(table));
}

TEST(CTableLayoutCellTest, RemovingFromTheLongestRowReducesTheColumnCount) {
  CTestCell a(10, 10), b(10, 10), c(30, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&a, TopLeft(), false);
  table.AddRow(-1, -1);
  table.AddChild(&b, TopLeft(), false);
  table.AddChild(&c, TopLeft(), false);
  table.Show(true);
  ASSERT_EQ(2, table.GetColumnCount());
  ASSERT_EQ(40, SizeOf(table).width);
  // The count is taken again from the longest row left. The width read right after the removal has
  // already gone from 40 to 10, without another Show or Layout.
  table.RemoveChild(&c, false);
  EXPECT_EQ(1, table.GetColumnCount());
  EXPECT_EQ(10, SizeOf(table).width);
}

TEST(CTableLayoutCellTest, RemovingTheOnlyCellOfTheLongestRowLeavesNoColumn) {
  CTestCell only(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&only, TopLeft(), false);
  // This row stays empty, so after the removal no row holds the column count above 0. Losing its
  // last cell does not remove a row.
  table.AddRow(-1, -1);
  table.Show(true);
  ASSERT_EQ(1, table.GetColumnCount());
  table.RemoveChild(&only, false);
  EXPECT_EQ(0, table.GetColumnCount());
  EXPECT_EQ(2, table.GetRowCount());
}

TEST(CTableLayoutCellTest, RemovingTheLongestRowReducesTheColumnCount) {
  CTestCell a(10, 10), b(10, 10), c(30, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&a, TopLeft(), false);
  ITableLayoutRow* longest = table.AddRow(-1, -1);
  table.AddChild(&b, TopLeft(), false);
  table.AddChild(&c, TopLeft(), false);
  table.Show(true);
  // A row can take itself out of its table. Both columns and height follow: 40 x 20 becomes 10 x
  // 10.
  longest->Remove();
  EXPECT_EQ(1, table.GetColumnCount());
  EXPECT_EQ(1, table.GetRowCount());
  EXPECT_EQ(C2DSize(10, 10), SizeOf(table));
}

TEST(CTableLayoutCellTest, AddRowInsertsAfterTheCurrentRow) {
  CTestCell inA(10, 10), inB(10, 10), inC(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  ITableLayoutRow* a = table.AddRow(-1, -1);
  table.AddChild(&inA, TopLeft(), false);
  ITableLayoutRow* b = table.AddRow(-1, -1);
  table.AddChild(&inB, TopLeft(), false);
  EXPECT_EQ(b, table.GetCurrentRow());
  // Going back to a puts the next row right below it, not at the end. The order becomes a, c, b,
  // hence y = 0, 10 and 20 for their cells.
  table.SetCurrentRow(a);
  EXPECT_EQ(a, table.GetCurrentRow());
  ITableLayoutRow* c = table.AddRow(-1, -1);
  EXPECT_EQ(c, table.GetCurrentRow());
  table.AddChild(&inC, TopLeft(), false);
  table.Show(true);
  EXPECT_EQ(0, inA.Y());
  EXPECT_EQ(10, inC.Y());
  EXPECT_EQ(20, inB.Y());
  EXPECT_EQ(3, table.GetRowCount());
}

TEST(CTableLayoutCellTest, CellsGoBeforeTheCurrentCellPosition) {
  CTestCell a(10, 10), b(10, 10), first(10, 10), second(10, 10), afterB(10, 10), other(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&a, TopLeft(), false);
  table.AddChild(&b, TopLeft(), false);
  table.AddRow(-1, -1);
  table.AddChild(&other, TopLeft(), false);
  EXPECT_EQ(&other, table.GetInsertionPoint());

  // Null stands for the front of the current row, which is still row 1. The insertion point then
  // moves on to the cell just added, so second follows first instead of going before it.
  table.SetInsertionPoint(nullptr);
  EXPECT_EQ(nullptr, table.GetInsertionPoint());
  table.AddChild(&first, TopLeft(), false);
  table.AddChild(&second, TopLeft(), false);
  EXPECT_EQ(&second, table.GetInsertionPoint());

  // A cell of another row: that row becomes current, new cells follow the cell.
  table.SetInsertionPoint(&a);
  table.AddChild(&afterB, TopLeft(), false);
  table.Show(true);
  // Row 0: a, afterB, b; row 1: first, second, other.
  EXPECT_EQ(C2DPoint(0, 0), a.GetPosition());
  EXPECT_EQ(C2DPoint(10, 0), afterB.GetPosition());
  EXPECT_EQ(C2DPoint(20, 0), b.GetPosition());
  EXPECT_EQ(C2DPoint(0, 10), first.GetPosition());
  EXPECT_EQ(C2DPoint(10, 10), second.GetPosition());
  EXPECT_EQ(C2DPoint(20, 10), other.GetPosition());
}

TEST(CTableLayoutCellTest, UnknownInsertionPointGoesToTheEndOfTheLastRow) {
  CTestCell a(10, 10), b(10, 10), unlisted(1, 1), last(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  ITableLayoutRow* top = table.AddRow(-1, -1);
  table.AddChild(&a, TopLeft(), false);
  table.AddRow(-1, -1);
  table.AddChild(&b, TopLeft(), false);
  table.SetCurrentRow(top);
  // The cell is in no row, so the choice of top as current row is given up too: last goes behind b
  // in the bottom row, at x = 10, y = 10.
  table.SetInsertionPoint(&unlisted);
  table.AddChild(&last, TopLeft(), false);
  table.Show(true);
  EXPECT_EQ(C2DPoint(10, 10), last.GetPosition());
}

TEST(CTableLayoutCellTest, WithoutCurrentRowNothingIsAdded) {
  CTestCell a(10, 10), b(10, 10);
  CTableLayoutCell other(0, 0, 0, 0);
  ITableLayoutRow* foreign = other.AddRow(-1, -1);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  // A row of another table counts as no row at all; if it were accepted, a would end up in a row
  // that belongs to other.
  for (ITableLayoutRow* row : {static_cast<ITableLayoutRow*>(nullptr), foreign}) {
    table.SetCurrentRow(row);
    EXPECT_EQ(nullptr, table.GetCurrentRow());
    EXPECT_EQ(nullptr, table.AddChild(&a, TopLeft(), false));
  }
  // A row added now goes first and becomes current.
  ITableLayoutRow* front = table.AddRow(-1, -1);
  EXPECT_EQ(front, table.GetCurrentRow());
  EXPECT_NE(nullptr, table.AddChild(&b, TopLeft(), false));
}

TEST(CTableLayoutCellTest, RemoveRowDeletesItsOwnedCellsAndMakesTheLastRowCurrent) {
  // The flags are declared before the cells because the destructor of CTestCell writes through the
  // pointer it was given, so they have to outlive the cells.
  bool ownedGone = false, keptGone = false;
  CTestCell kept(10, 10, &keptGone);
  CTableLayoutCell table(0, 0, 0, 0);
  ITableLayoutRow* first = table.AddRow(-1, -1);
  table.AddChild(new CTestCell(10, 10, &ownedGone), TopLeft(), true);
  table.AddChild(&kept, TopLeft(), false);
  ITableLayoutRow* second = table.AddRow(-1, -1);
  ITableLayoutRow* third = table.AddRow(-1, -1);
  table.SetCurrentRow(first);
  // The last row becomes current even though the row removed was not the current one.
  table.RemoveRow(second);
  EXPECT_EQ(third, table.GetCurrentRow());
  table.SetCurrentRow(first);
  // The row's two cells part ways here: the one added with true is destroyed, kept is only let go.
  // third has no cells, so the column count drops from 2 to 0.
  table.RemoveRow(first);
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(keptGone);
  EXPECT_EQ(third, table.GetCurrentRow());
  EXPECT_EQ(1, table.GetRowCount());
  EXPECT_EQ(0, table.GetColumnCount());
  // An unlisted row removes nothing but still makes the last row current.
  CTableLayoutCell other(0, 0, 0, 0);
  // Cleared first, so that the check below cannot pass on the row that was already current.
  table.SetCurrentRow(nullptr);
  table.RemoveRow(other.AddRow(-1, -1));
  EXPECT_EQ(third, table.GetCurrentRow());
}

TEST(CTableLayoutCellTest, ClearDeletesEveryRowAndItsOwnedCells) {
  bool ownedGone = false, keptGone = false;
  CTestCell kept(10, 10, &keptGone);
  // A size unlike the 10 x 10 of the other cells: a table without cells keeps its old content
  // size, and the last check must not be met by such a leftover.
  CTestCell cell(7, 8);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(new CTestCell(10, 10, &ownedGone), TopLeft(), true);
  table.AddRow(-1, -1);
  table.AddChild(&kept, TopLeft(), false);
  table.Show(true);
  table.Clear();
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(keptGone);
  EXPECT_EQ(0, table.GetRowCount());
  EXPECT_EQ(0, table.GetColumnCount());
  EXPECT_EQ(nullptr, table.GetCurrentRow());
  EXPECT_EQ(nullptr, table.AddChild(&kept, TopLeft(), false));
  // Rebuilt after a clear, it lays out again.
  table.AddRow(-1, -1);
  table.AddChild(&cell, TopLeft(), false);
  EXPECT_EQ(C2DSize(7, 8), SizeOf(table));
}

TEST(CTableLayoutCellTest, OwnedCellsAreDeletedWithTheTable) {
  bool ownedGone = false;
  {
    CTableLayoutCell table(0, 0, 0, 0);
    table.AddRow(-1, -1);
    table.AddChild(new CTestCell(10, 10, &ownedGone), TopLeft(), true);
    table.Show(true);
  }
  EXPECT_TRUE(ownedGone);
}

TEST(CTableLayoutCellTest, ShowReachesEveryCellOfEveryRow) {
  CTestCell a(10, 10), b(10, 10), hidden(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(-1, -1);
  table.AddChild(&a, TopLeft(), false);
  table.AddRow(-1, -1);
  table.AddChild(&b, TopLeft(), false);
  table.AddChild(&hidden, TopLeft(), false);
  // Displayed and shown are separate states: Show also reaches a cell that the layout leaves out.
  hidden.SetDisplayed(false);
  table.Show(true);
  for (CTestCell* cell : {&a, &b, &hidden}) EXPECT_TRUE(cell->IsShown());
  table.Show(false);
  for (CTestCell* cell : {&a, &b, &hidden}) EXPECT_FALSE(cell->IsShown());
}

TEST(CTableLayoutCellTest, CellsAlignInsideColumnAndRowIgnoringExplicitPositions) {
  struct Case {
    Vexa::Core::Align::EHAlign hAlign;
    Vexa::Core::Align::EVAlign vAlign;
    C2DPoint at;
  } cases[] = {
      {Vexa::Core::Align::eLeft, Vexa::Core::Align::eTop, C2DPoint(0, 0)},
      {eHCenter, eVCenter, C2DPoint(10, 5)},
      {eRight, eBottom, C2DPoint(20, 11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hAlign << " " << c.vAlign);
    // wide and high only set up the room: column 0 becomes 30 wide and row 0 becomes 21 high, so
    // the row of cell starts at y = 21.
    CTestCell wide(30, 5), high(5, 21), cell(10, 10);
    CTableLayoutCell table(0, 0, 0, 0);
    table.AddRow(-1, -1);
    table.AddChild(&wide, TopLeft(), false);
    table.AddChild(&high, TopLeft(), false);
    table.AddRow(-1, -1);
    CLayoutOptions options;
    options.SetHAlign(c.hAlign);
    options.SetVAlign(c.vAlign);
    options.SetHPosition(100);
    options.SetVPosition(100);
    table.AddChild(&cell, options, false);
    // Makes the second row 21 high as well. The spare room around cell is then 30 - 10 = 20 by 21
    // - 10 = 11: centring gives 10 and 11 / 2 = 5, rounded down, while right and bottom give 20
    // and 11.
    table.AddChild(new CTestCell(1, 21), TopLeft(), true);
    table.Show(true);
    EXPECT_EQ(C2DPoint(c.at.x, 21 + c.at.y), cell.GetPosition());
  }
}

TEST(CTableLayoutCellTest, RelativeCellSizesUseTheInnerWidthAndTheRowHeight) {
  CTestCell cell(10, 10), high(10, 40);
  CTableLayoutCell table(10, 0, 0, 0);
  table.SetFixedSize(C2DSize(120, 0));
  table.SetHFit(false);
  CLayoutOptions options = TopLeft();
  options.SetWidth(0.5f);
  options.SetHeight(0.5f);
  table.AddRow(-1, -1);
  table.AddChild(&cell, options, false);
  table.AddChild(&high, TopLeft(), false);
  table.Show(true);
  // The inner width is 120 - 2 * 10 = 100 and the row height is the 40 of high, so the halves are
  // 50 and 20.
  EXPECT_EQ(C2DSize(50, 20), cell.Size());
  // The column takes the computed 50, not the cell's own 10, which puts high at 10 + 50 = 60.
  EXPECT_EQ(50, table.GetColumnWidth(0));
  EXPECT_EQ(60, high.X());
}

TEST(CTableLayoutCellTest, InternalAlignmentMovesTheWholeTable) {
  CTestCell cell(10, 10);
  CTableLayoutCell table(0, 0, 0, 0);
  table.SetFixedSize(C2DSize(25, 15));
  // With the fit off the table stays 25 x 15 around a 10 x 10 content: the centred x is 15 / 2 =
  // 7, rounded down, and the bottom y is 15 - 10 = 5.
  table.SetFit(false);
  table.SetInternalAlign(eHCenter, eBottom);
  table.AddRow(-1, -1);
  table.AddChild(&cell, TopLeft(), false);
  table.Show(true);
  EXPECT_EQ(C2DPoint(7, 5), cell.GetPosition());
}

}  // namespace
