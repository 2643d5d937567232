/*
 * Checks when a cell is laid out and how far a change travels through the tree. A hidden cell only
 * records that it is dirty; Show runs the first pass, and after that an invalidated leaf is
 * measured again and its parents follow as long as their sizes change. The arranges counter of
 * CTestCell shows how many passes reached a leaf. Being shown, displayed and dirty are independent
 * states, and the tests set them separately.
 */
#include <gtest/gtest.h>

#include "Core/TCommand.h"
#include "Layout/CGroupLayoutCell.h"
#include "Support/CTestCell.h"
#include "Support/LayoutTestHelpers.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::Layout::CGroupLayoutCell;
using Vexa::Layout::eHorizontal;
using Vexa::Layout::eVertical;
using VexaTest::CTestCell;
using VexaTest::SizeOf;
using VexaTest::TopLeft;

namespace {

// Invalidating a hidden leaf neither measures nor arranges it, so its size stays 0 by 0. The first
// Show does both once and clears the dirty mark.
TEST(CLayoutCellTest, NewCellIsHiddenAndInvalidationOnlyMarksItDirty) {
  CTestCell leaf(10, 20);
  EXPECT_FALSE(leaf.IsShown());
  EXPECT_TRUE(leaf.IsDirty());
  EXPECT_TRUE(leaf.IsDisplayed());
  leaf.InvalidateLayout();
  EXPECT_EQ(C2DSize(0, 0), leaf.Size());
  EXPECT_EQ(0, leaf.arranges);
  EXPECT_TRUE(leaf.IsDirty());

  leaf.Show(true);
  EXPECT_TRUE(leaf.IsShown());
  EXPECT_EQ(C2DSize(10, 20), leaf.Size());
  EXPECT_EQ(1, leaf.arranges);
  EXPECT_FALSE(leaf.IsDirty());
}

TEST(CLayoutCellTest, HiddenGroupLaysOutOnlyWhenShown) {
  CGroupLayoutCell group(0, 0, 3, 4, 0, eHorizontal);
  CTestCell child(10, 20);
  group.AddChild(&child, TopLeft(), false);
  // A margin set while hidden costs no pass but must count in the first one: 10 + 2 * 5 = 20 wide,
  // 20 + 2 * 4 = 28 high.
  group.SetHMargin(5);
  EXPECT_EQ(C2DSize(0, 0), SizeOf(group));
  EXPECT_EQ(0, child.arranges);
  EXPECT_TRUE(group.IsDirty());

  group.Show(true);
  EXPECT_EQ(C2DSize(20, 28), SizeOf(group));
  EXPECT_EQ(C2DPoint(5, 4), child.GetPosition());
  EXPECT_FALSE(group.IsDirty());
}

TEST(CLayoutCellTest, SetSizeStoresAsGivenMarksDirtyAndNotifiesWithoutRelayout) {
  struct CCounter {
    int count = 0;
    void Count() { ++count; }
  } counter;
  Vexa::Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
  CTestCell leaf(10, 10);
  leaf.Show(true);
  const int arranged = leaf.arranges;
  // Attached after Show, so the size change of the first layout is not counted.
  leaf.GetSizeChangedEvent().AppendListener(&listener);
  // A negative width is stored without clamping. The call marks the cell dirty but does not
  // arrange it, and repeating the same size does not notify again.
  leaf.SetSize(C2DSize(-4, 7));
  EXPECT_EQ(C2DSize(-4, 7), leaf.Size());
  EXPECT_TRUE(leaf.IsDirty());
  EXPECT_EQ(1, counter.count);
  EXPECT_EQ(arranged, leaf.arranges);
  leaf.SetSize(C2DSize(-4, 7));
  EXPECT_EQ(1, counter.count);
  leaf.GetSizeChangedEvent().RemoveListener(&listener);
}

TEST(CLayoutCellTest, HidingAChildOfUnchangedSizeStillRelayoutsTheParent) {
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  CTestCell first(10, 10);
  CTestCell second(10, 10);
  group.AddChild(&first, TopLeft(), false);
  group.AddChild(&second, TopLeft(), false);
  group.Show(true);
  ASSERT_EQ(10, second.X());

  // The cell's size does not change here, so a relayout driven by size changes alone would leave
  // the second cell at 10.
  first.SetDisplayed(false);
  EXPECT_EQ(0, second.X());
  EXPECT_EQ(C2DSize(10, 10), SizeOf(group));
  first.SetDisplayed(true);
  EXPECT_EQ(10, second.X());
  EXPECT_EQ(C2DSize(20, 10), SizeOf(group));
}

// The answer depends on the cell's own flag and on those of all its ancestors. Nothing is shown in
// this test, so it does not depend on a layout pass.
TEST(CLayoutCellTest, DisplayedInTreeIsFalseInsideAGroupThatIsNotDisplayed) {
  CGroupLayoutCell root(0, 0, 0, 0, 0, eVertical);
  CGroupLayoutCell inner(0, 0, 0, 0, 0, eVertical);
  CTestCell leaf(10, 10);
  root.AddChild(&inner, TopLeft(), false);
  inner.AddChild(&leaf, TopLeft(), false);
  EXPECT_TRUE(leaf.IsDisplayedInTree());
  inner.SetDisplayed(false);
  EXPECT_TRUE(leaf.IsDisplayed());
  EXPECT_FALSE(leaf.IsDisplayedInTree());
  EXPECT_FALSE(inner.IsDisplayedInTree());
  EXPECT_TRUE(root.IsDisplayedInTree());
  // Now the parent is displayed but the grandparent is not, so looking at the direct parent alone
  // would give the wrong answer.
  root.SetDisplayed(false);
  inner.SetDisplayed(true);
  EXPECT_FALSE(leaf.IsDisplayedInTree());
}

TEST(CLayoutCellTest, RootWhoseSizeChangesRearrangesAtItsOwnPosition) {
  CGroupLayoutCell root(0, 0, 2, 3, 0, eHorizontal);
  CTestCell grows(10, 10);
  CTestCell next(10, 10);
  root.AddChild(&grows, TopLeft(), false);
  root.AddChild(&next, TopLeft(), false);
  root.Show(true);
  root.Layout(C2DPoint(5, 7));
  ASSERT_EQ(C2DPoint(17, 10), next.GetPosition());

  // A root has no parent to place it again, so it must reuse its last origin (5, 7). The next cell
  // moves to 5 + 2 + 30 = 37, and the root becomes 30 + 10 + 2 * 2 = 44 wide.
  grows.SetContent(30, 10);
  grows.InvalidateLayout();
  EXPECT_EQ(C2DSize(44, 16), SizeOf(root));
  EXPECT_EQ(C2DPoint(5, 7), root.GetPosition());
  EXPECT_EQ(C2DPoint(7, 10), grows.GetPosition());
  EXPECT_EQ(C2DPoint(37, 10), next.GetPosition());
}

// A change climbs only while sizes change: a fixed-size group re-places its
// own content and leaves its siblings alone; a fitting one passes it on.
TEST(CLayoutCellTest, InvalidationStopsAtTheFirstAncestorWhoseSizeStays) {
  for (bool innerFits : {false, true}) {
    SCOPED_TRACE(innerFits ? "inner group fits" : "inner group fixed");
    CGroupLayoutCell root(0, 0, 0, 0, 0, eVertical);
    CGroupLayoutCell inner(100, 50, 0, 0, 0, eHorizontal);
    // Without fit the inner group stays 50 high, so the sibling below it keeps its place. With fit
    // its height goes from 10 to 20, and the root has to move the sibling.
    inner.SetFit(innerFits);
    CTestCell changing(10, 10);
    CTestCell sibling(10, 10);
    root.AddChild(&inner, TopLeft(), false);
    root.AddChild(&sibling, TopLeft(), false);
    inner.AddChild(&changing, TopLeft(), false);
    root.Show(true);
    const int siblingArranges = sibling.arranges;
    const int changingArranges = changing.arranges;

    changing.SetContent(20, 20);
    changing.InvalidateLayout();
    // Exactly one more arrange is expected in both cases; a pass that climbs to the root must not
    // arrange the leaf a second time.
    EXPECT_EQ(changingArranges + 1, changing.arranges);
    EXPECT_EQ(innerFits ? siblingArranges + 1 : siblingArranges, sibling.arranges);
    EXPECT_EQ(innerFits ? 20 : 50, sibling.Y());
  }
}

TEST(CLayoutCellTest, RemoveFromParentTakesTheCellOutWithoutDeletingIt) {
  bool destroyed = false;
  CTestCell* leaf = new CTestCell(10, 10, &destroyed);
  CTestCell other(5, 5);
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  group.AddChild(leaf, TopLeft(), true);
  group.AddChild(&other, TopLeft(), false);
  group.Show(true);
  ASSERT_TRUE(leaf->HasParent());
  ASSERT_EQ(10, other.X());

  // The cell was added as owned, yet taking it out this way leaves it alive and passes the
  // deletion to the caller. The group closes the gap at once.
  leaf->RemoveFromParent();
  EXPECT_FALSE(destroyed);
  EXPECT_FALSE(leaf->HasParent());
  EXPECT_EQ(1, group.GetChildCount());
  EXPECT_EQ(0, other.X());
  // With no parent left the call must change nothing, so the cell can still be deleted normally.
  leaf->RemoveFromParent();
  delete leaf;
}

}  // namespace
