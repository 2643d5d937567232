/*
 * Exercises CLightWidget through its subclass CTestLight: parent and child bookkeeping with the
 * owned flag, the widget state, and the path an invalidation takes from a widget up to the host
 * window. The pure tree tests need no window. Tests on state, focus and invalidation put their
 * widgets into an SHostedTree, which supplies a root widget and a host window. Where an update
 * rectangle is read, Validate comes first, so that the rectangle holds only what the step under
 * test invalidated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "GUI/CLightWidget.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "gui/Support/RecordingCommand.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CCountingPaint;
using VexaTest::CTestLight;
using VexaTest::SHostedTree;
using VexaTest::SLightHost;

namespace {

// Lists the children in iteration order, which runs from bottom to top: the child added or raised
// last comes last. The caller owns the iterator that CreateChildIterator returns, hence the
// unique_ptr.
std::vector<ILightWidget*> ChildrenOf(ILightWidget& w) {
  std::vector<ILightWidget*> all;
  std::unique_ptr<Vexa::Containers::TI2WaysIterator<ILightWidget>> it(w.CreateChildIterator());
  for (it->GoToFirst(); !it->IsEnd(); it->Next()) all.push_back(it->GetCurrent());
  return all;
}

// Records the rectangles of a widget's invalidate event and its redraws.
struct SInvalidations {
  // The commands hold this object's address and the events are given the commands' addresses, so
  // an instance must stay where it was built and must end before its widget does.
  explicit SInvalidations(CLightWidget& w)
      : widget(w),
        areaCommand(this, &SInvalidations::OnArea),
        redrawCommand(this, &SInvalidations::OnRedraw) {
    w.GetInvalidateEvent().AppendListener(&areaCommand);
    w.GetRedrawEvent().AppendListener(&redrawCommand);
  }
  // Unhooks both commands before they die as members; otherwise the widget's events would be left
  // with pointers to destroyed listeners.
  ~SInvalidations() {
    widget.GetInvalidateEvent().RemoveListener(&areaCommand);
    widget.GetRedrawEvent().RemoveListener(&redrawCommand);
  }
  void OnArea(const C2DRectangle& r) {
    areas.push_back(r);
    // Sampled inside the callback, so a test can tell whether the event came before or after the
    // visibility flag changed. Entry i belongs to areas[i].
    shownAtArea.push_back(widget.IsShown());
  }
  void OnRedraw() { ++redraws; }
  CLightWidget& widget;
  Vexa::Core::TArgCommand<SInvalidations, const C2DRectangle&> areaCommand;
  Vexa::Core::TCommand<SInvalidations> redrawCommand;
  std::vector<C2DRectangle> areas;
  std::vector<bool> shownAtArea;
  int redraws = 0;
};

// Compares with a position and a size, while RECT stores edges: x 10 and width 40 match a right
// edge of 50.
bool SameRect(const RECT& r, int x, int y, int w, int h) {
  return r.left == x && r.top == y && r.right == x + w && r.bottom == y + h;
}

// RECT has neither an equality operator nor a printer for the test framework, so this text serves
// both as failure message and as comparable value, for example "10,30,50,50".
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace

// A widget has one parent at most. Adding it elsewhere takes it out of the old parent's list,
// appends it to the new one and replaces the owned flag.
TEST(CLightWidget, AddingAChildOfAnotherParentMovesItToTheTopWithTheLastOwnedFlag) {
  CTestLight first(0xFF0000, C2DRectangle(0, 0, 100, 100)), second(0x00FF00, C2DRectangle(0, 0, 100, 100));
  CTestLight* a = new CTestLight(0x0000FF, C2DRectangle(1, 1, 5, 5));
  CTestLight b(0x0000FF, C2DRectangle(2, 2, 5, 5));
  first.AddChild(*a, false);
  second.AddChild(b, false);
  // a is still a child of first here, so this one call has to detach it there and place it after
  // b.
  second.AddChild(*a, true);
  EXPECT_EQ(std::vector<ILightWidget*>{}, ChildrenOf(first));
  EXPECT_EQ((std::vector<ILightWidget*>{&b, a}), ChildrenOf(second));
  EXPECT_EQ(&second, a->GetParent());
  // Added again: still once, with the owned flag of this call.
  second.AddChild(*a, false);
  EXPECT_EQ((std::vector<ILightWidget*>{&b, a}), ChildrenOf(second));
  // RemoveChild answers with the owned flag the child had, not with success: false here after the
  // second AddChild, true once a is added as owned again.
  EXPECT_FALSE(second.RemoveChild(*a));
  EXPECT_EQ(nullptr, a->GetParent());
  second.AddChild(*a, true);
  EXPECT_TRUE(second.RemoveChild(*a));
  // Never deleted by RemoveChild; unknown children answer false.
  EXPECT_FALSE(second.RemoveChild(*a));
  // SetParent on the child works like AddChild on the parent, including the owned flag.
  a->SetParent(&first, true);
  EXPECT_EQ(std::vector<ILightWidget*>{a}, ChildrenOf(first));
  EXPECT_TRUE(first.RemoveChild(*a));
  // Detaching an owned child hands it back to the caller, so the test has to free it.
  delete a;
  second.RemoveChild(b);
}

TEST(CLightWidget, AWidgetIsNeverPutUnderItselfOrItsSubtree) {
  CTestLight root(0xFF0000, C2DRectangle(0, 0, 100, 100)), child(1, C2DRectangle(0, 0, 50, 50));
  CTestLight grandchild(2, C2DRectangle(0, 0, 10, 10));
  root.AddChild(child, false);
  child.AddChild(grandchild, false);
  // Tries three cycles: root below its own grandchild, child below itself, and root again by way
  // of SetParent. Each call must leave the tree exactly as it was.
  grandchild.AddChild(root, false);
  child.AddChild(child, false);
  root.SetParent(&grandchild, false);
  EXPECT_EQ(nullptr, root.GetParent());
  EXPECT_EQ(&root, child.GetParent());
  EXPECT_EQ(std::vector<ILightWidget*>{}, ChildrenOf(grandchild));
  EXPECT_EQ(std::vector<ILightWidget*>{&grandchild}, ChildrenOf(child));
  // The window position depends on the ancestors, so this also shows that the parent chain still
  // ends at root.
  EXPECT_EQ(C2DPoint(0, 0), grandchild.GetPositionInWindow());
  child.RemoveAllChildren();
  root.RemoveAllChildren();
}

TEST(CLightWidget, RemoveAllChildrenDeletesOnlyTheOwnedOnes) {
  CTestLight parent(0xFF0000, C2DRectangle(0, 0, 100, 100));
  bool ownedDeleted = false, keptDeleted = false;
  CTestLight* owned = new CTestLight(0x00FF00, C2DRectangle(0, 0, 10, 10));
  CTestLight kept(0x00FF00, C2DRectangle(0, 0, 10, 10));
  // The flag is set when the paint object dies. As that happens together with its widget, it
  // reveals the widget's deletion without touching freed memory.
  owned->Paint().TellDeletion(&ownedDeleted);
  kept.Paint().TellDeletion(&keptDeleted);
  parent.AddChild(*owned, true);
  parent.AddChild(kept, false);
  parent.RemoveAllChildren();
  EXPECT_TRUE(ownedDeleted);
  EXPECT_FALSE(keptDeleted);
  EXPECT_EQ(nullptr, kept.GetParent());
  EXPECT_TRUE(ChildrenOf(parent).empty());
}

TEST(CLightWidget, DestroyedChildLeavesItsParentAndParentDeletesOwnedChildren) {
  CTestLight root(0xFF0000, C2DRectangle(0, 0, 100, 100));
  CTestLight* middle = new CTestLight(0x00FF00, C2DRectangle(0, 0, 50, 50));
  bool leafDeleted = false;
  CTestLight* leaf = new CTestLight(0x0000FF, C2DRectangle(0, 0, 10, 10));
  leaf->Paint().TellDeletion(&leafDeleted);
  CTestLight kept(0x0000FF, C2DRectangle(0, 0, 10, 10));
  // middle owns leaf but not kept, and root owns middle. Deleting middle directly must therefore
  // delete leaf, only detach kept, and take middle out of root's list, or root would delete it a
  // second time.
  middle->AddChild(*leaf, true);
  middle->AddChild(kept, false);
  root.AddChild(*middle, true);
  VexaTest::SCommandLog log;
  // The deletion event runs this listener during the delete of middle, so the listener is freed
  // only afterwards.
  Vexa::Core::ICommand* listener = new VexaTest::CLoggedCommand(log);
  middle->GetDeletionEvent().AppendListener(listener);
  delete middle;
  EXPECT_EQ(1, log.runs);
  delete listener;
  EXPECT_TRUE(ChildrenOf(root).empty());
  EXPECT_TRUE(leafDeleted);
  EXPECT_EQ(nullptr, kept.GetParent());
}

TEST(CLightWidget, BringToFrontReordersSiblingsAndDoesNothingForARoot) {
  CTestLight root(0xFF0000, C2DRectangle(0, 0, 100, 100));
  CTestLight a(1, C2DRectangle(0, 0, 5, 5)), b(2, C2DRectangle(0, 0, 5, 5)), c(3, C2DRectangle(0, 0, 5, 5));
  root.AddChild(a, false);
  // b lives on the stack and is marked as owned only to show that the flag survives the
  // reordering. It must be removed again before root clears its children, or root would delete a
  // stack object.
  root.AddChild(b, true);
  root.AddChild(c, false);
  b.BringToFront();
  EXPECT_EQ((std::vector<ILightWidget*>{&a, &c, &b}), ChildrenOf(root));
  // The owned flag travelled with it.
  EXPECT_TRUE(root.RemoveChild(b));
  root.BringToFront();
  EXPECT_EQ(nullptr, root.GetParent());
  root.RemoveAllChildren();
}

// The conditions are combined here to show their rank: disabled hides mouse-over, mouse-over hides
// focused, and normal is left when none of them holds.
TEST(CLightWidget, StateIsDisabledThenMouseOverThenFocusedThenNormal) {
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 40, 40));
  SHostedTree tree({&a});
  ASSERT_TRUE(tree.host.created);
  ASSERT_TRUE(tree.host.window.Activate());
  EXPECT_EQ(IWidgetBase::kNormal, a.GetState().GetValue());
  a.SetFocus(true);
  ASSERT_TRUE(a.HasFocus());
  EXPECT_EQ(IWidgetBase::kFocused, a.GetState().GetValue());
  // The point lies inside a, which spans 10 to 50 on both axes. The focus stays where it is, but
  // mouse-over ranks above it.
  tree.host.Mouse(WM_MOUSEMOVE, 20, 20);
  EXPECT_TRUE(a.IsMouseOver());
  EXPECT_EQ(IWidgetBase::kMouseOver, a.GetState().GetValue());
  a.Enable(false);
  EXPECT_EQ(IWidgetBase::kDisabled, a.GetState().GetValue());
  // Enabling must work the state out again from the current conditions instead of going back to
  // normal: the mouse is still over a.
  a.Enable(true);
  EXPECT_EQ(IWidgetBase::kMouseOver, a.GetState().GetValue());
  // This point is outside a, so mouse-over ends and the focus that was there all along shows
  // again.
  tree.host.Mouse(WM_MOUSEMOVE, 150, 80);
  EXPECT_FALSE(a.IsMouseOver());
  EXPECT_EQ(IWidgetBase::kFocused, a.GetState().GetValue());
}

TEST(CLightWidget, AutoFocusTakesTheFocusAtOnceOnlyWhenTheMouseIsOver) {
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 40, 40)), b(0x00FF00, C2DRectangle(60, 10, 40, 40));
  SHostedTree tree({&a, &b});
  ASSERT_TRUE(tree.host.window.Activate());
  tree.host.Mouse(WM_MOUSEMOVE, 20, 20);
  ASSERT_TRUE(a.IsMouseOver());
  // The mouse is over a, so switching the option on for b moves no focus yet, while the same call
  // on a below takes the focus immediately.
  b.SetAutoFocus(true);
  EXPECT_FALSE(b.HasFocus());
  a.SetAutoFocus(true);
  EXPECT_TRUE(a.HasFocus());
  EXPECT_TRUE(a.IsAutoFocus());
  // Entering an auto-focus widget in the active window focuses it too.
  tree.host.Mouse(WM_MOUSEMOVE, 70, 20);
  EXPECT_TRUE(b.HasFocus());
}

TEST(CLightWidget, ShowInvalidatesWhileVisibleAndNotifiesOnlyOnChange) {
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 40, 40));
  SHostedTree tree({&a});
  SInvalidations seen(a);
  VexaTest::SCommandLog log;
  VexaTest::CLoggedCommand counter(log);
  a.GetVisibilityChangedEvent().AppendListener(&counter);
  tree.host.Validate();
  // a is shown already, so this call must cause neither a notification nor an invalidation.
  a.Show(true);
  EXPECT_EQ(0, log.runs);
  EXPECT_TRUE(seen.areas.empty());
  // The area has to be invalidated while a still counts as shown, because the invalidation of a
  // hidden widget does not travel upwards.
  a.Show(false);
  EXPECT_EQ(1, log.runs);
  ASSERT_EQ(1u, seen.areas.size());
  EXPECT_TRUE(seen.shownAtArea[0]);  // before the flag changed
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 10, 10, 40, 40)) << Text(tree.host.UpdateRect());
  a.Show(true);
  EXPECT_EQ(2, log.runs);
  EXPECT_EQ(2u, seen.areas.size());
  // counter is destroyed before a, so it has to leave the event first.
  a.GetVisibilityChangedEvent().RemoveListener(&counter);
}

TEST(CLightWidget, SetPositionInvalidatesTheOldAndTheNewArea) {
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 20, 20));
  SHostedTree tree({&a});
  tree.host.Validate();
  a.SetPosition(C2DPoint(100, 50));
  // The update rectangle is one box around both areas: the old one reaches from (10, 10) to (30,
  // 30), the new one from (100, 50) to (120, 70), which gives a width of 110 and a height of 60.
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 10, 10, 110, 60)) << Text(tree.host.UpdateRect());
  EXPECT_EQ(C2DPoint(100, 50), a.GetPositionInWindow());
}

// Invalidations of A (10, 10, 40, 40) with one sibling above it.
struct SSiblingCase {
  const char* name;
  C2DRectangle sibling;
  bool shown;
  float opacity;
  bool transparentGraphics;
  RECT expected;  // the host's update rectangle; all 0 when nothing reached it
};

// Empty on purpose: it only ties the parameter type to the tests below.
class LightWidgetInvalidation : public ::testing::TestWithParam<SSiblingCase> {};

TEST_P(LightWidgetInvalidation, IsTrimmedOnlyByShownOpaqueSiblingsAbove) {
  const SSiblingCase& c = GetParam();
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 40, 40));
  CTestLight above(0x00FF00, c.sibling);
  above.Show(c.shown);
  above.SetOpacity(c.opacity);
  above.Paint().SetTransparent(c.transparentGraphics);
  // The list runs from bottom to top, so the sibling named last lies above a.
  SHostedTree tree({&a, &above});
  SInvalidations seen(a);
  tree.host.Validate();
  a.Invalidate();
  const RECT r = tree.host.UpdateRect();
  EXPECT_EQ(Text(c.expected), Text(r)) << c.name;
  // The widget's own events fire whatever reached the host.
  ASSERT_EQ(1u, seen.areas.size()) << c.name;
  // The event carries the full area in the widget's own coordinates, neither moved to (10, 10) nor
  // trimmed by the sibling.
  EXPECT_EQ(C2DRectangle(0, 0, 40, 40), seen.areas[0]);
  EXPECT_EQ(1, seen.redraws);
}

// A spans 10 to 50 on both axes. The top band covers y up to 30 and leaves 30 to 50; the bottom
// band starts at y 40 and leaves 10 to 40; the left band leaves x from 25. The middle cut takes x
// 20 to 30 out of the inside, so the box around the remainder is still the whole of A.
INSTANTIATE_TEST_SUITE_P(
    Siblings, LightWidgetInvalidation,
    ::testing::Values(
        SSiblingCase{"covering opaque", C2DRectangle(0, 0, 100, 100), true, 1.0f, false, {0, 0, 0, 0}},
        SSiblingCase{"covering hidden", C2DRectangle(0, 0, 100, 100), false, 1.0f, false, {10, 10, 50, 50}},
        SSiblingCase{
            "covering half opaque", C2DRectangle(0, 0, 100, 100), true, 0.5f, false, {10, 10, 50, 50}},
        SSiblingCase{"covering transparent graphics",
                     C2DRectangle(0, 0, 100, 100),
                     true,
                     1.0f,
                     true,
                     {10, 10, 50, 50}},
        SSiblingCase{"top band", C2DRectangle(0, 0, 100, 30), true, 1.0f, false, {10, 30, 50, 50}},
        SSiblingCase{"bottom band", C2DRectangle(0, 40, 100, 60), true, 1.0f, false, {10, 10, 50, 40}},
        SSiblingCase{"left band", C2DRectangle(0, 0, 25, 100), true, 1.0f, false, {25, 10, 50, 50}},
        SSiblingCase{"middle cut", C2DRectangle(20, 0, 10, 100), true, 1.0f, false, {10, 10, 50, 50}}),
    [](const ::testing::TestParamInfo<SSiblingCase>& info) { return VexaTest::CaseName(info.param.name); });

TEST(CLightWidget, ASiblingBelowDoesNotTrim) {
  CTestLight below(0x00FF00, C2DRectangle(0, 0, 100, 100)), a(0xFF0000, C2DRectangle(10, 10, 40, 40));
  // The same covering opaque sibling that blocks everything from above is listed first here, so it
  // lies below a and must not count.
  SHostedTree tree({&below, &a});
  tree.host.Validate();
  a.Invalidate();
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 10, 10, 40, 40)) << Text(tree.host.UpdateRect());
}

TEST(CLightWidget, RootAtAnOffsetInvalidatesTheHostAtTheAreaUnchanged) {
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 40, 40));
  SHostedTree tree({&a});
  tree.root.SetPosition(C2DPoint(5, 7));
  tree.host.Validate();
  // The host receives the root's area as given, without adding (5, 7), whereas the window position
  // of a does include it: 10 + 5 and 10 + 7.
  tree.root.InvalidateRect(C2DRectangle(2, 3, 10, 10));
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 2, 3, 10, 10)) << Text(tree.host.UpdateRect());
  EXPECT_EQ(C2DPoint(15, 17), a.GetPositionInWindow());
}

TEST(CLightWidget, ChildOfAHiddenParentIsVisibleButItsInvalidationStopsAtTheParent) {
  CTestLight parent(0x00FF00, C2DRectangle(0, 0, 100, 100)), child(0xFF0000, C2DRectangle(10, 10, 20, 20));
  parent.AddChild(child, false);
  SHostedTree tree({&parent});
  parent.Show(false);
  SInvalidations ofChild(child), ofParent(parent);
  tree.host.Validate();
  // IsVisible does not take the hidden parent into account. The child therefore still fires its
  // own event, and it is the parent that passes nothing on, neither to its listeners nor to the
  // host.
  EXPECT_TRUE(child.IsVisible());
  child.Invalidate();
  EXPECT_EQ(1u, ofChild.areas.size());
  EXPECT_TRUE(ofParent.areas.empty());
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 0, 0, 0, 0)) << Text(tree.host.UpdateRect());
  parent.RemoveAllChildren();
}

TEST(CLightWidget, GraphicsThatInvalidatesOrResizesInvalidatesTheWidget) {
  CTestLight a(0xFF0000, C2DRectangle(10, 10, 40, 40));
  SHostedTree tree({&a});
  SInvalidations seen(a);
  tree.host.Validate();
  // The change is made on the paint object, not on the widget, so the request to redraw has to
  // come back from the graphics to its widget.
  a.Paint().SetRgb(0x0000FF);
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 10, 10, 40, 40)) << Text(tree.host.UpdateRect());
  tree.host.Validate();
  a.SetSize(C2DSize(60, 30));
  // The new bounds are what gets invalidated: 60 by 30 from (10, 10), so up to (70, 40).
  EXPECT_TRUE(SameRect(tree.host.UpdateRect(), 10, 10, 60, 30)) << Text(tree.host.UpdateRect());
  EXPECT_EQ(2u, seen.areas.size());
}
