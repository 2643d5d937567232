/*
 * Checks layout cells that place native and light widgets, above all the conversion between a
 * bordered window's coordinates, which cell origins use, and its client area, where child windows
 * and light widgets live. SBorderedLayout builds the shared arrangement: widgets are created
 * first, then wrapped in cells, linked into a tree and laid out once. Tests change a cell, let the
 * layout run again and compare cell origins with the places read from Windows. CWidgetLayoutCell
 * keeps its children in an inner group, which decides how they are found and removed. The last
 * test lays out a whole dialog and checks its pixels.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CLightWidgetLayoutCell.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/CWindow.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "GUI/Widgets/CButton.h"
#include "Layout/CLayoutOptions.h"
#include "Layout/CTableLayoutCell.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/CustomWidgets.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::GUI::CFrameWindow;
using Vexa::GUI::CLightWidgetLayoutCell;
using Vexa::GUI::CWidgetLayoutCell;
using Vexa::GUI::IWidget;
using Vexa::Layout::CGroupLayoutCell;
using Vexa::Layout::CLayoutOptions;
using Vexa::Layout::eHorizontal;
using Vexa::Layout::eVertical;
using VexaTest::CTestCustom;
using VexaTest::CTestLight;
using VexaTest::PumpFor;

namespace {

// A custom widget whose window gets a border after creation.
class CBorderedWidget : public CTestCustom {
 public:
  bool CreateNativeWindow(IWidget& parent) override {
    // Nothing below may run without a window, so a failed creation is passed on at once.
    if (!CTestCustom::CreateNativeWindow(parent)) return false;
    HWND window = GetHandle();
    // WS_BORDER and the static edge add one pixel each, which makes the 2-pixel border the
    // expected numbers are built on.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_BORDER);
    SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    // A changed style affects the frame only after SWP_FRAMECHANGED makes Windows calculate the
    // client area again. The other flags leave position, size, stacking order and activation
    // alone.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
};

// A light-widget adapter whose window gets a border after creation.
class CBorderedAdapter : public Vexa::GUI::CLightWidgetAdapter {
 public:
  using CLightWidgetAdapter::CLightWidgetAdapter;
  bool CreateNativeWindow(IWidget& parent) override {
    if (!CLightWidgetAdapter::CreateNativeWindow(parent)) return false;
    HWND window = GetHandle();
    // WS_BORDER alone, so this window's border is thinner than that of CBorderedWidget.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_BORDER);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
};

CLayoutOptions TopLeft() {
  // Pins a cell to the top left of its room, so the expected positions follow from sizes, gaps and
  // margins alone.
  CLayoutOptions options;
  options.SetHAlign(Vexa::Core::Align::eLeft);
  options.SetVAlign(Vexa::Core::Align::eTop);
  return options;
}

// The window rectangle of a child window relative to the client area of its
// parent window.
C2DRectangle PlaceInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT corner = {r.left, r.top};
  // GetWindowRect answers in screen coordinates. The corner alone has to be converted, as width
  // and height are differences and stay the same.
  ScreenToClient(GetParent(window), &corner);
  return C2DRectangle(corner.x, corner.y, r.right - r.left, r.bottom - r.top);
}

C2DSize ClientSizeOf(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  // A client rectangle starts at (0, 0), so its right and bottom edges are the size.
  return C2DSize(r.right, r.bottom);
}

C2DSize SizeOf(const Vexa::Graphics::IConst2DSize& object) {
  C2DSize size;
  object.GetSize(size);
  return size;
}

// A frame window holding a 200 x 150 native widget with a 2-pixel border,
// whose cell holds, in a row: a light widget 40 x 20, a child native widget
// 50 x 30 and a light widget 30 x 10 that holds a light widget 8 x 6.
struct SBorderedLayout {
  SBorderedLayout(int hMargin, int vMargin)
      : first(0xFF0000, C2DRectangle(0, 0, 40, 20)),
        last(0x00FF00, C2DRectangle(0, 0, 30, 10)),
        inLast(0x0000FF, C2DRectangle(0, 0, 8, 6)) {
    // The frame stays hidden in the tests built on this fixture, so they read the WS_VISIBLE style
    // bit of a child rather than ask IsWindowVisible, which also looks at the ancestors.
    frame.Show(false);
    frame.SetPosition(C2DPoint(80, 80));
    frame.SetSize(C2DSize(400, 300));
    created = frame.Create(nullptr) && frame.GetOwnWindowWidget();
    // On failure the cells stay null, and so each test asserts created before it touches one.
    if (!created) return;
    // Set before creation, so the windows come into being at the sizes that the first layout then
    // adopts.
    bordered.SetSize(C2DSize(200, 150));
    child.SetSize(C2DSize(50, 30));
    // The order matters: the child needs the bordered widget's window as its parent, and && skips
    // it when that one failed.
    created = bordered.CreateInWidget(*frame.GetOwnWindowWidget()) && child.CreateInWidget(bordered);
    if (!created) return;
    // The margins lie inside the border; the 5 is the gap between neighbours in the row.
    cell.reset(new CWidgetLayoutCell(bordered, hMargin, vMargin, 5, eHorizontal));
    firstCell.reset(new CLightWidgetLayoutCell(first, 0, 0, 0, eHorizontal));
    childCell.reset(new CWidgetLayoutCell(child, 0, 0, 0, eHorizontal));
    lastCell.reset(new CLightWidgetLayoutCell(last, 3, 2, 0, eHorizontal));
    inLastCell.reset(new CLightWidgetLayoutCell(inLast, 0, 0, 0, eHorizontal));
    // With false the cells do not own one another. The unique_ptr members do, and the destructor
    // sets the order of release.
    cell->AddChild(firstCell.get(), TopLeft(), false);
    cell->AddChild(childCell.get(), TopLeft(), false);
    cell->AddChild(lastCell.get(), TopLeft(), false);
    lastCell->AddChild(inLastCell.get(), TopLeft(), false);
    cell->Show(true);
    // The first layout, which places the bordered window at (20, 30) in the frame and fixes the
    // adopted widget sizes.
    cell->Layout(C2DPoint(20, 30));
    PumpFor(10);
  }
  ~SBorderedLayout() {
    // Each group goes before the cells it holds: the outer cell first, and the last cell before
    // the one inside it. Left to the members' own order, children would be destroyed ahead of
    // their parents.
    cell.reset();
    lastCell.reset();
    inLastCell.reset();
    childCell.reset();
    firstCell.reset();
  }

  CFrameWindow frame;
  CBorderedWidget bordered;
  CTestCustom child;
  CTestLight first, last, inLast;
  std::unique_ptr<CWidgetLayoutCell> cell, childCell;
  std::unique_ptr<CLightWidgetLayoutCell> firstCell, lastCell, inLastCell;
  // Turns true once all three windows exist.
  bool created = false;
};

// A cell that tells its deletion.
class CProbeCell : public CGroupLayoutCell {
 public:
  // The flag is written in the destructor, so it has to outlive the cell.
  explicit CProbeCell(bool* deleted) : CGroupLayoutCell(0, 0, 0, 0, 0, eHorizontal), m_pDeleted(deleted) {}
  ~CProbeCell() override { *m_pDeleted = true; }

 private:
  bool* m_pDeleted;
};

}  // namespace

TEST(CWidgetLayoutCell, BorderedWidgetPlacesItsCellsInsideTheClientAreaInWindowCoordinates) {
  struct SCase {
    const char* name;
    int hMargin, vMargin;
  } const cases[] = {{"no margins", 0, 0}, {"margins 3 and 4", 3, 4}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SBorderedLayout layout(c.hMargin, c.vMargin);
    ASSERT_TRUE(layout.created);
    // The client area in window coordinates: it starts at (2, 2) and measures 200 - 4 by 150 - 4.
    const C2DRectangle area = layout.bordered.GetClientArea();
    ASSERT_EQ(C2DRectangle(2, 2, 196, 146), area) << "the border is 2 pixels wide";
    EXPECT_EQ(C2DRectangle(20, 30, 200, 150), PlaceInParent(layout.bordered.GetHandle()));
    EXPECT_EQ(C2DSize(196, 146), ClientSizeOf(layout.bordered.GetHandle()));
    // The first cell's origin: border plus margin. Margins of 3 and 4 give (5, 6), while the light
    // widget itself lands at (3, 4) once the border is taken off again.
    const int x = 2 + c.hMargin, y = 2 + c.vMargin;
    // Cell origins are in the bordered window's coordinates; its light
    // widgets live in its client area.
    EXPECT_EQ(C2DPoint(x, y), layout.firstCell->GetPosition());
    EXPECT_EQ(C2DPoint(x - 2, y - 2), layout.first.GetPosition());
    // The child's cell origin is in the bordered window's coordinates; the
    // child window sits at that point of its parent's client area.
    EXPECT_EQ(C2DPoint(x + 45, y), layout.childCell->GetPosition());
    // 45 is the first widget's 40 plus the gap of 5. With margins 3 and 4 the cell origin is (50,
    // 6) and the window sits at (48, 4).
    EXPECT_EQ(C2DRectangle(x + 45 - 2, y - 2, 50, 30), PlaceInParent(layout.child.GetHandle()));
    // A further 50 for the child and 5 for the gap bring the third cell to x + 100.
    EXPECT_EQ(C2DPoint(x + 100, y), layout.lastCell->GetPosition());
    EXPECT_EQ(C2DPoint(x + 100 - 2, y - 2), layout.last.GetPosition());
    // A light widget's child cells are placed in the widget's own coordinates.
    EXPECT_EQ(C2DPoint(3, 2), layout.inLast.GetPosition());
    // The cell reports the origin it was given. The border shifts what is inside, not the cell.
    EXPECT_EQ(C2DPoint(20, 30), layout.cell->GetPosition());
  }
}

TEST(CWidgetLayoutCell, LightWidgetInABorderedAdaptersCellIsDrawnAtItsPlaceInTheClientArea) {
  VexaTest::CTestWindow top(VexaTest::WindowHandler(), nullptr, VexaTest::SWindowPlace{700, 500, 240, 160});
  IWidget* parent = Vexa::GUI::WidgetForHandle(top.Handle());
  ASSERT_NE(nullptr, parent);
  CTestLight root(0x0000FF, C2DRectangle(0, 0, 120, 80));
  CTestLight mark(0xFF0000, C2DRectangle(0, 0, 20, 10));
  // The mark is both a child of the root widget, which draws it, and the content of a cell, which
  // places it.
  root.AddChild(mark, false);
  CBorderedAdapter adapter(root, false);
  ASSERT_TRUE(adapter.CreateInWidget(*parent));
  const C2DRectangle area = adapter.GetClientArea();
  // Without a border both coordinate systems would coincide and the test would prove nothing.
  ASSERT_LT(0, area.x) << "the adapter has a border";
  CWidgetLayoutCell cell(adapter, 5, 4, 0, eHorizontal);
  CLightWidgetLayoutCell markCell(mark, 0, 0, 0, eHorizontal);
  cell.AddChild(&markCell, TopLeft(), false);
  cell.Show(true);
  cell.Layout(C2DPoint(10, 10));
  // Exactly the margins. Had the border not been subtracted, the mark would sit further right and
  // down by its width.
  EXPECT_EQ(C2DPoint(5, 4), mark.GetPosition());
  // RDW_UPDATENOW paints before the call returns, so the pixels below show the new arrangement.
  RedrawWindow(adapter.GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(10);
  const auto at = [&](int x, int y) { return VexaTest::PixelOf(adapter.GetHandle(), x, y); };
  // The mark is 20 x 10 at (5, 4), so its last pixel is (5 + 19, 4 + 9) = (24, 13). The four blue
  // samples lie one pixel beyond its left, top, right and bottom edges.
  EXPECT_EQ(0xFF0000u, at(5, 4));
  EXPECT_EQ(0xFF0000u, at(24, 13));
  EXPECT_EQ(0x0000FFu, at(4, 4));
  EXPECT_EQ(0x0000FFu, at(5, 3));
  EXPECT_EQ(0x0000FFu, at(25, 13));
  EXPECT_EQ(0x0000FFu, at(24, 14));
  // The root was declared before the mark and outlives it, so it lets go of its child first.
  root.RemoveAllChildren();
}

TEST(CWidgetLayoutCell, ChildNativeWidgetAtTheBorderCornerMovesToTheClientOrigin) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  layout.cell->RemoveChild(layout.firstCell.get(), false);  // outer group: not found
  // Asks the cell to leave whichever group holds it, which reaches the inner group. The child is
  // then first in the row.
  layout.firstCell->RemoveFromParent();
  layout.cell->Relayout();
  // The cell moves to the border's inner corner, which is (0, 0) for the child window.
  EXPECT_EQ(C2DPoint(2, 2), layout.childCell->GetPosition());
  EXPECT_EQ(C2DRectangle(0, 0, 50, 30), PlaceInParent(layout.child.GetHandle()));
}

TEST(CWidgetLayoutCell, FitAddsTheBorderRightOfAndBelowTheClientArea) {
  SBorderedLayout layout(3, 4);
  ASSERT_TRUE(layout.created);
  // Both axes now follow the content, replacing the 200 x 150 adopted at the first layout.
  layout.cell->SetHFit(true);
  layout.cell->SetVFit(true);
  PumpFor(10);
  // Content 3 + 40 + 5 + 50 + 5 + 30 + 3 by 4 + 30 + 4, at the client offset.
  EXPECT_EQ(C2DSize(136, 38), ClientSizeOf(layout.bordered.GetHandle()));
  // The client size plus 2 pixels of border on each side: 136 + 4 and 38 + 4. The origin stays, so
  // the window grows and shrinks to the right and downwards.
  EXPECT_EQ(C2DRectangle(20, 30, 140, 42), PlaceInParent(layout.bordered.GetHandle()));
  EXPECT_EQ(C2DSize(140, 42), SizeOf(*layout.cell));
  // Only one axis fitting keeps the other at the fixed size.
  layout.cell->SetVFit(false);
  // The height returns to the 150 adopted at the start, while the width still follows the content.
  EXPECT_EQ(C2DRectangle(20, 30, 140, 150), PlaceInParent(layout.bordered.GetHandle()));
}

TEST(CWidgetLayoutCell, ReferenceWidgetPositionIsAddedToTheOrigin) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  CTestCustom reference;
  ASSERT_TRUE(reference.Place(*layout.frame.GetOwnWindowWidget(), C2DRectangle(7, 9, 10, 10)));
  layout.cell->SetReferenceWidget(&reference);
  layout.cell->Layout(C2DPoint(20, 30));
  // The reference's position plus the given origin: 7 + 20 and 9 + 30. The cell goes on reporting
  // (20, 30), so the offset applies to the window alone.
  EXPECT_EQ(C2DRectangle(27, 39, 200, 150), PlaceInParent(layout.bordered.GetHandle()));
  EXPECT_EQ(C2DPoint(20, 30), layout.cell->GetPosition());
  // Takes the offset away again, and also drops the pointer before the reference, declared after
  // the layout, is destroyed.
  layout.cell->SetReferenceWidget(nullptr);
  layout.cell->Layout(C2DPoint(20, 30));
  EXPECT_EQ(C2DRectangle(20, 30, 200, 150), PlaceInParent(layout.bordered.GetHandle()));
}

TEST(CWidgetLayoutCell, HiddenWidgetKeepsItsSpaceInTheLayout) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  layout.firstCell->SetWidgetShown(false);
  // Hides the widget but leaves its cell displayed, unlike SetDisplayed(false), which gives up the
  // room as well.
  layout.childCell->SetWidgetShown(false);
  layout.cell->Relayout();
  PumpFor(10);
  EXPECT_FALSE(layout.first.IsShown());
  EXPECT_FALSE(layout.child.IsShown());
  // The style bit is read because the frame is hidden, so IsWindowVisible would be false for a
  // shown child too.
  EXPECT_EQ(0, GetWindowLongPtrA(layout.child.GetHandle(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(layout.firstCell->IsDisplayed());
  EXPECT_EQ(C2DSize(40, 20), SizeOf(*layout.firstCell));
  // Still 40 + 5 + 50 + 5, just as with both widgets visible.
  EXPECT_EQ(C2DPoint(100, 0), layout.last.GetPosition()) << "the hidden widgets' space stays";
  layout.firstCell->SetWidgetShown(true);
  layout.childCell->SetWidgetShown(true);
  PumpFor(10);
  EXPECT_TRUE(layout.first.IsShown());
  EXPECT_NE(0, GetWindowLongPtrA(layout.child.GetHandle(), GWL_STYLE) & WS_VISIBLE);
}

TEST(CWidgetLayoutCell, WidgetsInAGroupThatIsNotDisplayedAreHiddenAtTheNextArrangement) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
  layout.cell->RemoveChild(layout.childCell.get(), false);
  // Both cells must leave the inner group before the new group takes them in.
  layout.childCell->RemoveFromParent();
  layout.firstCell->RemoveFromParent();
  group.AddChild(layout.firstCell.get(), TopLeft(), false);
  group.AddChild(layout.childCell.get(), TopLeft(), false);
  layout.cell->SetInsertionPoint(nullptr);
  layout.cell->AddChild(&group, TopLeft(), false);
  group.Show(true);
  layout.cell->Relayout();
  PumpFor(10);
  ASSERT_TRUE(layout.first.IsShown());
  ASSERT_TRUE(layout.child.IsShown());

  // Changes the group alone. The flags of the cells inside stay as they were, and their widgets
  // are hidden because an ancestor is not displayed.
  group.SetDisplayed(false);
  PumpFor(10);
  // Takes the ancestors into account, so it answers false although the cell itself was never
  // switched off.
  EXPECT_FALSE(layout.firstCell->IsDisplayedInTree());
  EXPECT_FALSE(layout.first.IsShown());
  EXPECT_FALSE(layout.child.IsShown());
  EXPECT_EQ(0, GetWindowLongPtrA(layout.child.GetHandle(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(layout.firstCell->IsWidgetShown()) << "the flag is the cell's wish, not the outcome";
  EXPECT_TRUE(layout.childCell->IsWidgetShown());
  EXPECT_EQ(C2DPoint(0, 0), layout.last.GetPosition()) << "the group takes no space";
  // SetWidgetShown inside a hidden group does not show the widget either.
  layout.firstCell->SetWidgetShown(true);
  EXPECT_FALSE(layout.first.IsShown());

  group.SetDisplayed(true);
  PumpFor(10);
  // The widgets come back without a call on their cells, because the cells' own flags were still
  // set.
  EXPECT_TRUE(layout.first.IsShown());
  EXPECT_TRUE(layout.child.IsShown());
  layout.cell->RemoveChild(&group, false);
  // The group is destroyed before the fixture, which owns these two cells, so it hands them back
  // here.
  group.RemoveChild(layout.firstCell.get(), false);
  group.RemoveChild(layout.childCell.get(), false);
}

TEST(CWidgetLayoutCell, WidgetSizeIsAdoptedOnceAndAnExplicitFixedSizeChangesIt) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  // The widgets grow after the first layout; their cells keep the adopted size.
  layout.first.SetSize(C2DSize(60, 25));
  layout.child.SetSize(C2DSize(70, 40));
  layout.firstCell->InvalidateLayout();
  layout.childCell->InvalidateLayout();
  // Laying out again does not read the widgets' sizes anew: the cells hold on to 40 x 20 and 50 x
  // 30 and set the widgets back to them.
  layout.cell->Relayout();
  EXPECT_EQ(C2DSize(40, 20), SizeOf(*layout.firstCell));
  EXPECT_EQ(C2DSize(50, 30), SizeOf(*layout.childCell));
  EXPECT_EQ(C2DSize(40, 20), SizeOf(layout.first.GetDrawer())) << "the arrangement sizes the widget";
  EXPECT_EQ(C2DRectangle(45, 0, 50, 30), PlaceInParent(layout.child.GetHandle()));
  EXPECT_EQ(C2DPoint(100, 0), layout.last.GetPosition());

  // An explicit size replaces the adopted one and takes effect at once; no Relayout call follows.
  layout.firstCell->SetFixedSize(C2DSize(60, 25));
  layout.childCell->SetFixedSize(C2DSize(70, 40));
  EXPECT_EQ(C2DSize(60, 25), SizeOf(*layout.firstCell));
  EXPECT_EQ(C2DSize(60, 25), SizeOf(layout.first.GetDrawer()));
  // The row moves along: 60 + 5 = 65 for the child, and 65 + 70 + 5 = 140 for the last widget.
  EXPECT_EQ(C2DRectangle(65, 0, 70, 40), PlaceInParent(layout.child.GetHandle()));
  EXPECT_EQ(C2DPoint(140, 0), layout.last.GetPosition());
}

TEST(CWidgetLayoutCell, FixedSizeGivenBeforeTheFirstLayoutIsKept) {
  CTestLight light(0xFF0000, C2DRectangle(0, 0, 40, 20));
  CLightWidgetLayoutCell cell(light, 0, 0, 0, eHorizontal);
  // Given ahead of the first layout, so the cell must not adopt the widget's 40 x 20 over it. The
  // widget is resized to 12 x 34 instead.
  cell.SetFixedSize(C2DSize(12, 34));
  cell.Show(true);
  cell.Layout(C2DPoint(5, 6));
  EXPECT_EQ(C2DSize(12, 34), SizeOf(cell));
  EXPECT_EQ(C2DSize(12, 34), SizeOf(light.GetDrawer()));
  EXPECT_EQ(C2DPoint(5, 6), light.GetPosition());
}

TEST(CWidgetLayoutCell, RemoveChildDoesNotFindCellsAddedThroughItButDeleteChildDoes) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  CGroupLayoutCell& inner = layout.cell->GetInnerGroup();
  bool deleted = false;
  CProbeCell* probe = new CProbeCell(&deleted);
  // With true the group becomes the owner, so the probe may be deleted through the layout and is
  // not deleted by this test.
  ASSERT_NE(nullptr, layout.cell->AddChild(probe, TopLeft(), true));
  // The three cells of the fixture and the probe. The cell inside the last one is not counted,
  // being a child of that cell.
  ASSERT_EQ(4, inner.GetChildCount());
  EXPECT_EQ(1, layout.cell->GetChildCount()) << "the outer group holds only the inner one";

  // Looks among the outer group's own children, where the probe is not found, so nothing is
  // removed or deleted despite the true.
  layout.cell->RemoveChild(probe, true);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(4, inner.GetChildCount());
  EXPECT_EQ(1, layout.cell->GetChildCount());

  // Reaches into the inner group. The probe pointer is dangling from here on.
  layout.cell->DeleteChild(probe);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(3, inner.GetChildCount());

  // A child's own RemoveFromParent finds the inner group too.
  layout.lastCell->RemoveFromParent();
  EXPECT_EQ(2, inner.GetChildCount());
  // A cell that has left the group has no options there, so the lookup yields null.
  EXPECT_EQ(nullptr, inner.GetChildOptions(layout.lastCell.get()));
}

TEST(CWidgetLayoutCell, ClearEmptiesTheInnerGroupAndKeepsIt) {
  SBorderedLayout layout(3, 4);
  ASSERT_TRUE(layout.created);
  // Fitting on both axes makes the size show what remains after Clear; a fixed size would hide it.
  layout.cell->SetFit(true);
  layout.cell->Clear();
  EXPECT_EQ(0, layout.cell->GetInnerGroup().GetChildCount());
  EXPECT_EQ(1, layout.cell->GetChildCount());
  // An empty horizontal inner group is (2 hm, 0), plus both borders.
  EXPECT_EQ(C2DSize(6 + 4, 0 + 4), SizeOf(*layout.cell));
}

TEST(CWidgetLayoutCell, DialogLayoutScreenshotHasATableAndAFlexibleButtonRow) {
  // The frame is shown and takes the foreground from parallel tests.
  VexaTest::CInputLock inputLock;
  CFrameWindow frame;
  frame.SetTitle("Layout cells");
  frame.SetPosition(C2DPoint(160, 140));
  frame.SetSize(C2DSize(420, 260));
  ASSERT_TRUE(frame.Create(nullptr));
  ASSERT_NE(nullptr, frame.GetOwnWindowWidget());
  // The pixels are copied from the window's device context later on, and a window lying over the
  // frame would show up in them.
  frame.MakeTopMost();
  CTestLight root(0xD4D0C8, C2DRectangle(0, 0, 360, 170));
  Vexa::GUI::CLightWidgetAdapter adapter(root, false);
  ASSERT_TRUE(adapter.CreateInWidget(*frame.GetOwnWindowWidget()));

  // Labels and placeholder controls in a table, one row per setting.
  const char* const labels[] = {"Gain (dB)", "Channels", "Output curve"};
  const int widths[] = {120, 80, 200};
  std::vector<std::unique_ptr<Vexa::GUI::LightWidgets::CTextLightWidget>> texts;
  std::vector<std::unique_ptr<CTestLight>> controls;
  std::vector<std::unique_ptr<CLightWidgetLayoutCell>> cells;
  // Columns are 12 apart and rows 8. The checks below use both numbers.
  Vexa::Layout::CTableLayoutCell table(0, 0, 12, 8);
  CLayoutOptions left = TopLeft();
  // A label is lower than its 22-pixel control, so it is centred in the row instead of sitting at
  // the top.
  left.SetVAlign(Vexa::Core::Align::eVCenter);
  for (int row = 0; row < 3; ++row) {
    table.AddRow(-1.0f, -1);
    texts.emplace_back(new Vexa::GUI::LightWidgets::CTextLightWidget(true));
    texts.back()->GetText().SetValue(labels[row]);
    controls.emplace_back(new CTestLight(0xFFFFFF, C2DRectangle(0, 0, widths[row], 22)));
    root.AddChild(*texts.back(), false);
    root.AddChild(*controls.back(), false);
    cells.emplace_back(new CLightWidgetLayoutCell(*texts.back(), 0, 0, 0, eHorizontal));
    // Cells fill a row from the left: the label goes in first and the control second, which puts
    // all controls in one column.
    table.AddChild(cells.back().get(), left, false);
    cells.emplace_back(new CLightWidgetLayoutCell(*controls.back(), 0, 0, 0, eHorizontal));
    table.AddChild(cells.back().get(), left, false);
  }

  // The button row spans the inner width; the spacer takes the free room.
  Vexa::GUI::Widgets::CButton ok, cancel;
  ok.SetText("OK");
  cancel.SetText("Cancel");
  // Created in the adapter, so the buttons' windows share the coordinates of the root widget that
  // the dialog cell lays out.
  ASSERT_TRUE(ok.CreateInWidget(adapter));
  ASSERT_TRUE(cancel.CreateInWidget(adapter));
  CGroupLayoutCell buttons(0, 0, 0, 0, 8, eHorizontal);
  // The row must not shrink to its content, or there would be no free room for the spacer to take.
  buttons.SetHFit(false);
  CGroupLayoutCell spacer(0, 0, 0, 0, 0, eHorizontal);
  CLayoutOptions flexible;
  flexible.SetFlex(1.0f);
  buttons.AddChild(&spacer, flexible, false);
  CWidgetLayoutCell okCell(ok, 0, 0, 0, eHorizontal), cancelCell(cancel, 0, 0, 0, eHorizontal);
  buttons.AddChild(&okCell, CLayoutOptions(), false);
  buttons.AddChild(&cancelCell, CLayoutOptions(), false);

  CLightWidgetLayoutCell dialog(root, 10, 10, 0, eVertical);
  dialog.AddChild(&table, TopLeft(), false);
  // Takes the free height between the table and the buttons, which pushes the button row down to
  // the bottom margin.
  CGroupLayoutCell filler(0, 0, 0, 0, 0, eVertical);
  CLayoutOptions grows;
  grows.SetFlex(1.0f);
  dialog.AddChild(&filler, grows, false);
  CLayoutOptions fullWidth;
  // The whole inner width: 360 less two margins of 10 is 340.
  fullWidth.SetWidth(1.0f);
  dialog.AddChild(&buttons, fullWidth, false);
  dialog.Show(true);
  dialog.Layout(C2DPoint(0, 0));
  // Paints the frame and all its child windows before returning, so the copy below finds a
  // finished picture.
  RedrawWindow(frame.GetHandle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);

  // Every control starts at the same column, right of the widest label.
  const int column = controls[0]->GetPosition().x;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(labels[row]);
    EXPECT_EQ(10, texts[row]->GetPosition().x);
    EXPECT_EQ(column, controls[row]->GetPosition().x);
    C2DSize label;
    texts[row]->GetDrawer().GetSize(label);
    // Left margin, label width and column gap together must not reach past the column. The widest
    // label sets it, and narrower ones leave extra room.
    EXPECT_LE(10 + label.width + 12, column);
  }
  // One control height of 22 and the row gap of 8.
  EXPECT_EQ(controls[0]->GetPosition().y + 22 + 8, controls[1]->GetPosition().y);
  // The buttons sit at the bottom right, 8 apart, inside the 10-pixel margin.
  const C2DRectangle okPlace = PlaceInParent(ok.GetHandle());
  const C2DRectangle cancelPlace = PlaceInParent(cancel.GetHandle());
  // That is (275, 137) for a button of 75 x 23. The OK button follows at 275 - 8 - 75 = 192 on the
  // same line.
  EXPECT_EQ(C2DRectangle(360 - 10 - 75, 170 - 10 - 23, 75, 23), cancelPlace);
  EXPECT_EQ(C2DRectangle(cancelPlace.x - 8 - 75, cancelPlace.y, 75, 23), okPlace);
  // Two gaps, because the spacer is itself a member of the row: 340 - 166 = 174. It has no
  // content, hence no height.
  EXPECT_EQ(C2DSize(340 - 75 - 8 - 75 - 8, 0), SizeOf(spacer));

  const int width = 360, height = 170;
  VexaTest::CDibCanvas canvas(width, height);
  ASSERT_TRUE(canvas.IsValid());
  HDC dc = GetDC(frame.GetHandle());
  BitBlt(canvas.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(frame.GetHandle(), dc);
  const std::vector<uint32_t> pixels = canvas.Pixels();
  const std::string png = VexaTest::SaveScreenshot("layout-dialog", pixels.data(), width, height);
  EXPECT_FALSE(png.empty());
  std::printf("screenshot: %s\n", png.c_str());
  // Rows lie one after another, and the mask drops the top byte, which is not part of the colour.
  auto at = [&](int x, int y) { return pixels[y * width + x] & 0xFFFFFF; };
  for (int row = 0; row < 3; ++row) {
    const C2DPoint p = controls[row]->GetPosition();
    // Two pixels inside the right edge at half height is still the control, and two pixels beyond
    // it is already the background. The pair confirms each control's width on the screen.
    EXPECT_EQ(0xFFFFFFu, at(p.x + widths[row] - 2, p.y + 11)) << labels[row];
    EXPECT_EQ(0xD4D0C8u, at(p.x + widths[row] + 2, p.y + 11)) << labels[row];
  }
  // The texts and controls are destroyed before the root, so it releases them first.
  root.RemoveAllChildren();
}
