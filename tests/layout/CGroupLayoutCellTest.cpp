/*
 * Checks how a group cell sizes itself and places its children in a row, a column or a layer
 * stack. A typical test adds CTestCell leaves with layout options, calls Show(true) to trigger the
 * first layout, may call Layout with an origin, and then compares sizes and positions with numbers
 * worked out by hand. The constructor takes width, height, horizontal margin, vertical margin,
 * spacing and type; the width and height apply only on an axis whose fit flag is off. Further
 * tests cover insertion order, child ownership, clearing, and when a setter starts a new pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Layout/CGroupLayoutCell.h"
#include "Support/CTestCell.h"
#include "Support/LayoutTestHelpers.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::Core::Align::eHCenter;
using Vexa::Core::Align::eLeft;
using Vexa::Core::Align::eRight;
using Vexa::Core::Align::eVCenter;
using Vexa::Layout::CGroupLayoutCell;
using Vexa::Layout::CLayoutOptions;
using Vexa::Layout::eHorizontal;
using Vexa::Layout::eLayerStack;
using Vexa::Layout::ELayoutType;
using Vexa::Layout::eVertical;
using Vexa::Layout::ILayoutCell;
using VexaTest::CTestCell;
using VexaTest::SizeOf;
using VexaTest::TopLeft;
using VexaTest::WithFlex;

namespace {

// Grows or shrinks children by their flex shares; the carried remainder makes
// the integer shares add up to the free room, on either axis.
TEST(CGroupLayoutCellTest, FlexSharesAddUpToTheFreeRoom) {
  // For flex 1, 1, 1 and 10 free, each exact share is 3.33: the first rounds to 3 and carries
  // 0.33, the second becomes 3.67 and rounds to 4, and the last gets 3. A lone flex of -1 is
  // divided by its own negative sum, so its share is still +10.
  struct Case {
    std::vector<float> flex;
    int free;
    std::vector<int> growth;
  } cases[] = {
      {{1, 1, 1}, 10, {3, 4, 3}}, {{1, 2}, 10, {3, 7}},  {{1, 1, 1}, -10, {-3, -4, -3}},
      {{1, 0, 1}, 5, {3, 0, 2}},  {{1, -1}, 10, {0, 0}},  // a flex sum of 0 distributes nothing
      {{-1}, 10, {10}},
  };
  for (ELayoutType type : {eHorizontal, eVertical}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "type " << type << ", free " << c.free << ", " << c.flex.size() << " children");
      const bool horizontal = type == eHorizontal;
      // The children need 20 each, so free is exactly what the fixed group has left over; a
      // negative value forces them to shrink.
      const int content = 20 * static_cast<int>(c.flex.size());
      CGroupLayoutCell group(content + c.free, content + c.free, 0, 0, 0, type);
      // With fit on, the group would take the size of its content and leave no free room to share.
      group.SetFit(false);
      std::vector<std::unique_ptr<CTestCell>> cells;
      for (float flex : c.flex) {
        // The group holds plain pointers to the cells, so each cell is allocated separately:
        // growing the vector moves the unique_ptrs but not the cells.
        cells.push_back(std::make_unique<CTestCell>(20, 20));
        group.AddChild(cells.back().get(), WithFlex(flex), false);
      }
      group.Show(true);
      // Children must follow one another without gaps, so a wrong share also shows up in the
      // positions after it.
      int next = 0;
      for (size_t i = 0; i < cells.size(); ++i) {
        const C2DSize size = cells[i]->Size();
        EXPECT_EQ(20 + c.growth[i], horizontal ? size.width : size.height) << "child " << i;
        // The cross axis has the same free room, but flex must leave it alone.
        EXPECT_EQ(20, horizontal ? size.height : size.width) << "child " << i;
        EXPECT_EQ(next, horizontal ? cells[i]->X() : cells[i]->Y()) << "child " << i;
        next += horizontal ? size.width : size.height;
      }
    }
  }
}

// A stack has no main axis along which to share: 90 units stay free both ways and the child keeps
// its own size despite flex 1.
TEST(CGroupLayoutCellTest, FlexIsIgnoredInALayerStack) {
  CGroupLayoutCell stack(100, 100, 0, 0, 0, eLayerStack);
  stack.SetFit(false);
  CTestCell child(10, 10);
  stack.AddChild(&child, WithFlex(1), false);
  stack.Show(true);
  EXPECT_EQ(C2DSize(10, 10), child.Size());
}

TEST(CGroupLayoutCellTest, RelativeWidthIsAFractionOfTheInnerWidth) {
  CGroupLayoutCell group(200, 0, 10, 0, 0, eHorizontal);
  group.SetHFit(false);
  CTestCell half(30, 10);
  CLayoutOptions options = TopLeft();
  // The inner width is 200 less a margin of 10 on each side, so 0.5 gives 90 in place of the
  // cell's own 30. The height has no relative value and stays 10.
  options.SetWidth(0.5f);
  group.AddChild(&half, options, false);
  group.Show(true);
  EXPECT_EQ(C2DSize(90, 10), half.Size());
  EXPECT_EQ(200, SizeOf(group).width);
}

TEST(CGroupLayoutCellTest, RelativeSizesCountAsZeroInTheContent) {
  CGroupLayoutCell group(0, 0, 10, 10, 0, eHorizontal);
  CTestCell half(30, 30);
  CTestCell fixed(20, 20);
  CLayoutOptions options = TopLeft();
  options.SetWidth(0.5f);
  options.SetHeight(0.5f);
  group.AddChild(&half, options, false);
  group.AddChild(&fixed, TopLeft(), false);
  group.Show(true);
  // Content 10 + 0 + 20 + 10 wide, 20 + 2 * 10 high; the relative child then
  // gets half of the inner 20 and 20.
  EXPECT_EQ(C2DSize(40, 40), SizeOf(group));
  EXPECT_EQ(C2DSize(10, 10), half.Size());
  // The resolved width does move the next child: margin 10 + 10 = 20. The group is not widened
  // again, so this child ends at 40 and covers the right margin.
  EXPECT_EQ(20, fixed.X());
}

// With flex 0, the 400 of content overflows the fixed 300 and both cells keep 200. With flex 1,
// the missing 100 is split, so each shrinks by 50 to 150.
TEST(CGroupLayoutCellTest, FixedWidthIsKeptAndFlexibleChildrenShrinkToIt) {
  for (float flex : {0.0f, 1.0f}) {
    SCOPED_TRACE(flex);
    CGroupLayoutCell group(300, 0, 0, 0, 0, eHorizontal);
    group.SetHFit(false);
    CTestCell first(200, 10);
    CTestCell second(200, 10);
    group.AddChild(&first, WithFlex(flex), false);
    group.AddChild(&second, WithFlex(flex), false);
    group.Show(true);
    EXPECT_EQ(C2DSize(300, 10), SizeOf(group));
    const int width = flex != 0.0f ? 150 : 200;
    EXPECT_EQ(width, first.Size().width);
    EXPECT_EQ(width, second.Size().width);
    EXPECT_EQ(width, second.X());
  }
}

TEST(CGroupLayoutCellTest, ChildNotDisplayedTakesNoSpaceAndIsArrangedAtZero) {
  for (ELayoutType type : {eHorizontal, eVertical}) {
    SCOPED_TRACE(type);
    CGroupLayoutCell group(0, 0, 0, 0, 0, type);
    CTestCell first(10, 10);
    CTestCell hidden(10, 10);
    CTestCell last(10, 10);
    group.AddChild(&first, TopLeft(), false);
    group.AddChild(&hidden, TopLeft(), false);
    group.AddChild(&last, TopLeft(), false);
    hidden.SetDisplayed(false);
    group.Show(true);
    group.Layout(C2DPoint(50, 60));
    // The skipped child goes to absolute (0, 0), not to the group's origin (50, 60), and the last
    // cell follows the first directly.
    EXPECT_EQ(C2DPoint(0, 0), hidden.GetPosition());
    EXPECT_EQ(type == eHorizontal ? C2DPoint(60, 60) : C2DPoint(50, 70), last.GetPosition());
    EXPECT_EQ(type == eHorizontal ? C2DSize(20, 10) : C2DSize(10, 20), SizeOf(group));
  }
}

TEST(CGroupLayoutCellTest, ChildNotDisplayedIsStillAlignedInAStack) {
  CGroupLayoutCell stack(0, 0, 0, 0, 0, eLayerStack);
  CTestCell large(20, 20);
  CTestCell hidden(10, 10);
  stack.AddChild(&large, CLayoutOptions(), false);
  stack.AddChild(&hidden, CLayoutOptions(), false);
  hidden.SetDisplayed(false);
  hidden.Show(true);
  stack.Show(true);
  stack.Layout(C2DPoint(50, 60));
  EXPECT_EQ(C2DSize(20, 20), SizeOf(stack));
  // Centring uses the cell's own size: 50 + (20 - 10) / 2 = 55 and 60 + 5 = 65. In a row or column
  // the same cell would end up at (0, 0).
  EXPECT_EQ(C2DPoint(55, 65), hidden.GetPosition());
}

TEST(CGroupLayoutCellTest, ExplicitPositionPlacesAtOriginPlusOffsetAndTheNextChildFollows) {
  CGroupLayoutCell group(0, 0, 5, 0, 2, eHorizontal);
  CTestCell first(10, 10);
  CTestCell placed(10, 10);
  CTestCell after(10, 10);
  CLayoutOptions at40 = TopLeft();
  // The position counts from the group's origin, so the margin of 5 is not added: 100 + 40 = 140.
  // The next child starts at 140 + 10 + 2 = 152.
  at40.SetHPosition(40);
  group.AddChild(&first, TopLeft(), false);
  group.AddChild(&placed, at40, false);
  group.AddChild(&after, TopLeft(), false);
  group.Show(true);
  group.Layout(C2DPoint(100, 50));
  EXPECT_EQ(105, first.X());
  EXPECT_EQ(140, placed.X());
  EXPECT_EQ(152, after.X());
  // The running total restarts at the position: 40 + 10, + 2 + 10, + 5.
  EXPECT_EQ(67, SizeOf(group).width);
}

TEST(CGroupLayoutCellTest, ExplicitPositionsInAStackAndAcrossTheAxis) {
  CGroupLayoutCell stack(0, 0, 4, 4, 0, eLayerStack);
  CTestCell cell(10, 10);
  CLayoutOptions at = TopLeft();
  at.SetHPosition(30);
  at.SetVPosition(5);
  stack.AddChild(&cell, at, false);
  stack.Show(true);
  stack.Layout(C2DPoint(1, 2));
  EXPECT_EQ(C2DPoint(31, 7), cell.GetPosition());
  // Each extent is position + cell + far margin: 30 + 10 + 4 = 44 and 5 + 10 + 4 = 19. The near
  // margin is not added to an explicit position.
  EXPECT_EQ(C2DSize(44, 19), SizeOf(stack));
}

// Lists the children by index, so one comparison checks both their order and their number.
std::vector<ILayoutCell*> Order(const CGroupLayoutCell& group) {
  std::vector<ILayoutCell*> order;
  for (int i = 0; i < group.GetChildCount(); ++i) order.push_back(group.GetChild(i));
  return order;
}

TEST(CGroupLayoutCellTest, InsertionPointDecidesWhereNewChildrenGo) {
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  CTestCell p(1, 1), q(1, 1), r(1, 1), s(1, 1), u(1, 1), v(1, 1), w(1, 1), unlisted(1, 1);
  EXPECT_EQ(nullptr, group.GetInsertionPoint());
  group.AddChild(&p, TopLeft(), false);
  group.AddChild(&q, TopLeft(), false);
  group.AddChild(&r, TopLeft(), false);
  EXPECT_EQ((std::vector<ILayoutCell*>{&p, &q, &r}), Order(group));
  // Each added child becomes the insertion point itself, which is why successive calls append in
  // call order.
  EXPECT_EQ(&r, group.GetInsertionPoint());

  // A null point means the front. Adding s there makes s the new point, so u lands after s and not
  // before it.
  group.SetInsertionPoint(nullptr);
  EXPECT_EQ(nullptr, group.GetInsertionPoint());
  group.AddChild(&s, TopLeft(), false);
  group.AddChild(&u, TopLeft(), false);
  EXPECT_EQ((std::vector<ILayoutCell*>{&s, &u, &p, &q, &r}), Order(group));
  EXPECT_EQ(&u, group.GetInsertionPoint());

  // Removing a cell that is not a child takes nothing out, yet it moves the insertion point from u
  // to the last child, so v goes to the end.
  group.RemoveChild(&unlisted, true);
  group.AddChild(&v, TopLeft(), false);
  EXPECT_EQ((std::vector<ILayoutCell*>{&s, &u, &p, &q, &r, &v}), Order(group));

  group.SetInsertionPoint(&q);
  group.AddChild(&w, TopLeft(), false);
  EXPECT_EQ((std::vector<ILayoutCell*>{&s, &u, &p, &q, &w, &r, &v}), Order(group));
  // Removing s sends the point to the last child as well, although it stood at w.
  group.RemoveChild(&s, false);
  EXPECT_EQ(&v, group.GetInsertionPoint());
  // A cell that is not a child cannot become the insertion point; the point stays at the last
  // child.
  group.SetInsertionPoint(&unlisted);
  EXPECT_EQ(&v, group.GetInsertionPoint());
}

// Odd free room: the division truncates toward zero.
TEST(CGroupLayoutCellTest, InternalAlignmentPlacesTheContentBlock) {
  struct Case {
    int free;
    Vexa::Core::Align::EHAlign align;
    int offset;
  } cases[] = {{5, eHCenter, 2}, {5, eRight, 5}, {5, eLeft, 0}, {-5, eHCenter, -2}, {-5, eRight, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free << " " << c.align);
    // The width is the cell's 10, two margins of 3 and the free room: 21 for a free room of 5, 11
    // for -5. Negative room pushes the block left of its margin, for right alignment to 103 - 5 =
    // 98.
    CGroupLayoutCell group(10 + 2 * 3 + c.free, 0, 3, 0, 0, eHorizontal);
    group.SetHFit(false);
    group.SetInternalHAlign(c.align);
    CTestCell cell(10, 10);
    group.AddChild(&cell, TopLeft(), false);
    group.Show(true);
    group.Layout(C2DPoint(100, 0));
    EXPECT_EQ(103 + c.offset, cell.X());
  }
}

TEST(CGroupLayoutCellTest, ChildAlignmentAcrossTheMainAxis) {
  struct Case {
    Vexa::Core::Align::EHAlign align;
    int x;
  } cases[] = {{eLeft, 4}, {eHCenter, 7}, {eRight, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    // Width 25 with margin 4: left at the margin, centred ignoring the margins
    // ((25 - 10) / 2 = 7), right at 25 - 4 - 10.
    CGroupLayoutCell group(25, 0, 4, 0, 0, eVertical);
    group.SetHFit(false);
    CTestCell cell(10, 10);
    CLayoutOptions options;
    options.SetHAlign(c.align);
    group.AddChild(&cell, options, false);
    group.Show(true);
    // Without a Layout call the group sits at 0, so X is the offset inside the group.
    EXPECT_EQ(c.x, cell.X());
  }
}

// An empty row keeps both horizontal margins (2 * 3 = 6) and an empty column both vertical ones (2
// * 4 = 8); the other axis is 0, and a stack is 0 both ways. The spacing of 7 adds nothing without
// children, and the 50 by 50 is not used because fit is on by default.
TEST(CGroupLayoutCellTest, EmptyGroupsHaveTheirContentSizes) {
  struct Case {
    ELayoutType type;
    C2DSize size;
  } cases[] = {{eHorizontal, C2DSize(6, 0)}, {eVertical, C2DSize(0, 8)}, {eLayerStack, C2DSize(0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CGroupLayoutCell group(50, 50, 3, 4, 7, c.type);
    group.Show(true);
    EXPECT_EQ(c.size, SizeOf(group));
    EXPECT_EQ(c.size, group.GetContentSize());
  }
}

TEST(CGroupLayoutCellTest, ChangingReturnedOptionsRelayoutsTheGroup) {
  CGroupLayoutCell group(40, 0, 0, 0, 0, eVertical);
  group.SetHFit(false);
  CTestCell cell(10, 10);
  // The returned pointer stays usable after the TopLeft() temporary is gone, and changes made
  // through it reach the layout of this child.
  Vexa::Layout::ILayoutOptions* options = group.AddChild(&cell, TopLeft(), false);
  ASSERT_NE(nullptr, options);
  group.Show(true);
  ASSERT_EQ(0, cell.X());
  options->SetHAlign(eRight);
  EXPECT_EQ(30, cell.X());
  // The height fits the content, so a column has no free room for flex to hand out.
  options->SetFlex(1.0f);
  EXPECT_EQ(C2DSize(10, 10), cell.Size());
  // Flex now works along the fixed width: 40 - 10 leaves 30 free, and the only child takes it all.
  group.SetLayoutType(eHorizontal);
  EXPECT_EQ(C2DSize(40, 10), cell.Size());
}

// A refused child yields null in place of options, so callers must check the result before using
// it. Adding a group to itself must not leave it as its own parent either.
TEST(CGroupLayoutCellTest, NullOrSelfIsNotAdded) {
  CGroupLayoutCell group(0, 0, 0, 0, 0, eVertical);
  EXPECT_EQ(nullptr, group.AddChild(nullptr, CLayoutOptions(), false));
  EXPECT_EQ(nullptr, group.AddChild(&group, CLayoutOptions(), false));
  EXPECT_EQ(0, group.GetChildCount());
  EXPECT_FALSE(group.HasParent());
}

TEST(CGroupLayoutCellTest, OwnedChildrenAreDeletedWithTheGroupOthersAreKept) {
  bool ownedGone = false, keptGone = false;
  // Declared outside the inner scope, so this cell outlives the group and its flag can show that
  // the group did not delete it.
  CTestCell kept(1, 1, &keptGone);
  {
    CGroupLayoutCell group(0, 0, 0, 0, 0, eVertical);
    group.AddChild(new CTestCell(1, 1, &ownedGone), TopLeft(), true);
    group.AddChild(&kept, TopLeft(), false);
    group.Show(true);
  }
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(keptGone);
}

TEST(CGroupLayoutCellTest, RemoveChildDeletesOnlyOwnedChildrenWhenAsked) {
  bool firstGone = false, secondGone = false;
  CTestCell* first = new CTestCell(1, 1, &firstGone);
  CTestCell* second = new CTestCell(1, 1, &secondGone);
  CGroupLayoutCell group(0, 0, 0, 0, 0, eVertical);
  group.AddChild(first, TopLeft(), true);
  group.AddChild(second, TopLeft(), true);
  // Passing false hands the cell back to the caller even though it was added as owned, so the test
  // has to delete it at the end.
  group.RemoveChild(first, false);
  EXPECT_FALSE(firstGone);
  group.RemoveChild(second, true);
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(0, group.GetChildCount());
  delete first;
}

TEST(CGroupLayoutCellTest, ClearClearsEveryChildAndDeletesTheOwnedOnes) {
  bool ownedGone = false, keptGone = false;
  CTestCell kept(1, 1, &keptGone);
  CTestCell* owned = new CTestCell(1, 1, &ownedGone);
  CGroupLayoutCell group(0, 0, 2, 2, 0, eVertical);
  group.AddChild(owned, TopLeft(), true);
  group.AddChild(&kept, TopLeft(), false);
  group.Show(true);
  group.Clear();
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(keptGone);
  // A child that is not owned is still told to clear itself; only the deletion is left out.
  EXPECT_EQ(1, kept.clears);
  EXPECT_EQ(0, group.GetChildCount());
  // The group is still shown, so clearing lays it out again as an empty column: two vertical
  // margins of 2.
  EXPECT_EQ(C2DSize(0, 4), SizeOf(group));
  // The insertion point was the last child before Clear; it must not linger, or the next child
  // would have no valid place to go.
  CTestCell next(1, 1);
  group.AddChild(&next, TopLeft(), false);
  EXPECT_EQ(&next, group.GetChild(0));
}

// Clearing a shown child group makes it relayout its parent while the parent
// is being cleared: the parent must not walk children it already deleted.
TEST(CGroupLayoutCellTest, ClearingNestedShownGroupsTouchesNoDeletedChild) {
  // Each inner group is 10 + 2 * 2 = 14 both ways, so the root is 14 + 2 = 16 wide and 3 * 14 + 2
  // = 44 high. The root owns the inner groups and they own their leaves, so one Clear has to tear
  // down the whole tree.
  CGroupLayoutCell root(0, 0, 1, 1, 0, eVertical);
  for (int i = 0; i < 3; ++i) {
    auto* inner = new CGroupLayoutCell(0, 0, 2, 2, 0, eHorizontal);
    inner->AddChild(new CTestCell(10, 10), TopLeft(), true);
    root.AddChild(inner, TopLeft(), true);
  }
  root.Show(true);
  ASSERT_EQ(C2DSize(16, 44), SizeOf(root));
  root.Clear();
  EXPECT_EQ(0, root.GetChildCount());
  EXPECT_EQ(C2DSize(0, 2), SizeOf(root));
}

// Shown and displayed are separate states: Show passes through to a child that is not displayed,
// in both directions.
TEST(CGroupLayoutCellTest, ShowReachesEveryChildDisplayedOrNot) {
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  CTestCell displayed(1, 1);
  CTestCell hidden(1, 1);
  group.AddChild(&displayed, TopLeft(), false);
  group.AddChild(&hidden, TopLeft(), false);
  hidden.SetDisplayed(false);
  group.Show(true);
  EXPECT_TRUE(displayed.IsShown());
  EXPECT_TRUE(hidden.IsShown());
  group.Show(false);
  EXPECT_FALSE(displayed.IsShown());
  EXPECT_FALSE(hidden.IsShown());
  EXPECT_FALSE(group.IsShown());
}

TEST(CGroupLayoutCellTest, SettersRelayoutOnlyOnChange) {
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  CTestCell cell(10, 10);
  group.AddChild(&cell, TopLeft(), false);
  group.Show(true);
  // Counting starts after the first layout. Each setter up to the comparison repeats the current
  // value, which also pins the defaults: left and top alignment, with fit on.
  int arranged = cell.arranges;
  group.SetHMargin(0);
  group.SetVMargin(0);
  group.SetSpacing(0);
  group.SetLayoutType(eHorizontal);
  group.SetInternalAlign(eLeft, Vexa::Core::Align::eTop);
  group.SetFit(true);
  group.SetFixedSize(C2DSize(0, 0));
  EXPECT_EQ(arranged, cell.arranges);
  // A real change costs exactly one pass: the cell moves down to 3 and the height becomes 10 + 2 *
  // 3 = 16.
  group.SetVMargin(3);
  EXPECT_EQ(arranged + 1, cell.arranges);
  EXPECT_EQ(3, cell.Y());
  EXPECT_EQ(C2DSize(10, 16), SizeOf(group));
}

// SetFixedSize stores what it is given; the fit flags say whether it applies.
TEST(CGroupLayoutCellTest, FixedSizeIsStoredAsGivenAndAppliesWithoutFit) {
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  group.SetFixedSize(C2DSize(-1, 30));
  EXPECT_EQ(C2DSize(-1, 30), group.GetFixedSize());
  group.SetVFit(false);
  CTestCell cell(10, 10);
  group.AddChild(&cell, CLayoutOptions(), false);
  group.Show(true);
  // Only the vertical fit is off, so the stored -1 has no effect and the width comes from the
  // cell. Default options centre the cell vertically: (30 - 10) / 2 = 10.
  EXPECT_EQ(C2DSize(10, 30), SizeOf(group));
  EXPECT_EQ(10, cell.Y());
}

}  // namespace
