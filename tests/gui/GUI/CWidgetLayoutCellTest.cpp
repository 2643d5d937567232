#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CLightWidgetLayoutCell.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/CWindow.h"
#include "Layout/CLayoutOptions.h"
#include "gui/Support/CustomWidgets.h"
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
    if (!CTestCustom::CreateNativeWindow(parent)) return false;
    HWND window = GetHandle();
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_BORDER);
    SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_STATICEDGE);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
};

CLayoutOptions TopLeft() {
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
  ScreenToClient(GetParent(window), &corner);
  return C2DRectangle(corner.x, corner.y, r.right - r.left, r.bottom - r.top);
}

C2DSize ClientSizeOf(HWND window) {
  RECT r;
  GetClientRect(window, &r);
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
    frame.Show(false);
    frame.SetPosition(C2DPoint(80, 80));
    frame.SetSize(C2DSize(400, 300));
    created = frame.Create(nullptr) && frame.GetOwnWindowWidget();
    if (!created) return;
    bordered.SetSize(C2DSize(200, 150));
    child.SetSize(C2DSize(50, 30));
    created = bordered.CreateInWidget(*frame.GetOwnWindowWidget()) && child.CreateInWidget(bordered);
    if (!created) return;
    cell.reset(new CWidgetLayoutCell(bordered, hMargin, vMargin, 5, eHorizontal));
    firstCell.reset(new CLightWidgetLayoutCell(first, 0, 0, 0, eHorizontal));
    childCell.reset(new CWidgetLayoutCell(child, 0, 0, 0, eHorizontal));
    lastCell.reset(new CLightWidgetLayoutCell(last, 3, 2, 0, eHorizontal));
    inLastCell.reset(new CLightWidgetLayoutCell(inLast, 0, 0, 0, eHorizontal));
    cell->AddChild(firstCell.get(), TopLeft(), false);
    cell->AddChild(childCell.get(), TopLeft(), false);
    cell->AddChild(lastCell.get(), TopLeft(), false);
    lastCell->AddChild(inLastCell.get(), TopLeft(), false);
    cell->Show(true);
    cell->Layout(C2DPoint(20, 30));
    PumpFor(10);
  }
  ~SBorderedLayout() {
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
  bool created = false;
};

// A cell that tells its deletion.
class CProbeCell : public CGroupLayoutCell {
 public:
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
    const C2DRectangle area = layout.bordered.GetClientArea();
    ASSERT_EQ(C2DRectangle(2, 2, 196, 146), area) << "the border is 2 pixels wide";
    EXPECT_EQ(C2DRectangle(20, 30, 200, 150), PlaceInParent(layout.bordered.GetHandle()));
    EXPECT_EQ(C2DSize(196, 146), ClientSizeOf(layout.bordered.GetHandle()));
    const int x = 2 + c.hMargin, y = 2 + c.vMargin;
    EXPECT_EQ(C2DPoint(x, y), layout.first.GetPosition());
    // The child's cell origin is in the bordered window's coordinates; the
    // child window sits at that point of its parent's client area.
    EXPECT_EQ(C2DPoint(x + 45, y), layout.childCell->GetPosition());
    EXPECT_EQ(C2DRectangle(x + 45 - 2, y - 2, 50, 30), PlaceInParent(layout.child.GetHandle()));
    EXPECT_EQ(C2DPoint(x + 100, y), layout.last.GetPosition());
    // A light widget's child cells are placed in the widget's own coordinates.
    EXPECT_EQ(C2DPoint(3, 2), layout.inLast.GetPosition());
    EXPECT_EQ(C2DPoint(20, 30), layout.cell->GetPosition());
  }
}

TEST(CWidgetLayoutCell, ChildNativeWidgetAtTheBorderCornerMovesToTheClientOrigin) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  layout.cell->RemoveChild(layout.firstCell.get(), false);  // outer group: not found
  layout.firstCell->RemoveFromParent();
  layout.cell->Relayout();
  EXPECT_EQ(C2DPoint(2, 2), layout.childCell->GetPosition());
  EXPECT_EQ(C2DRectangle(0, 0, 50, 30), PlaceInParent(layout.child.GetHandle()));
}

TEST(CWidgetLayoutCell, FitAddsTheBorderRightOfAndBelowTheClientArea) {
  SBorderedLayout layout(3, 4);
  ASSERT_TRUE(layout.created);
  layout.cell->SetHFit(true);
  layout.cell->SetVFit(true);
  PumpFor(10);
  // Content 3 + 40 + 5 + 50 + 5 + 30 + 3 by 4 + 30 + 4, at the client offset.
  EXPECT_EQ(C2DSize(136, 38), ClientSizeOf(layout.bordered.GetHandle()));
  EXPECT_EQ(C2DRectangle(20, 30, 140, 42), PlaceInParent(layout.bordered.GetHandle()));
  EXPECT_EQ(C2DSize(140, 42), SizeOf(*layout.cell));
  // Only one axis fitting keeps the other at the fixed size.
  layout.cell->SetVFit(false);
  EXPECT_EQ(C2DRectangle(20, 30, 140, 150), PlaceInParent(layout.bordered.GetHandle()));
}

TEST(CWidgetLayoutCell, ReferenceWidgetPositionIsAddedToTheOrigin) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  CTestCustom reference;
  ASSERT_TRUE(reference.Place(*layout.frame.GetOwnWindowWidget(), C2DRectangle(7, 9, 10, 10)));
  layout.cell->SetReferenceWidget(&reference);
  layout.cell->Layout(C2DPoint(20, 30));
  EXPECT_EQ(C2DRectangle(27, 39, 200, 150), PlaceInParent(layout.bordered.GetHandle()));
  EXPECT_EQ(C2DPoint(20, 30), layout.cell->GetPosition());
  layout.cell->SetReferenceWidget(nullptr);
  layout.cell->Layout(C2DPoint(20, 30));
  EXPECT_EQ(C2DRectangle(20, 30, 200, 150), PlaceInParent(layout.bordered.GetHandle()));
}

TEST(CWidgetLayoutCell, HiddenWidgetKeepsItsSpaceInTheLayout) {
  SBorderedLayout layout(0, 0);
  ASSERT_TRUE(layout.created);
  layout.firstCell->SetWidgetShown(false);
  layout.childCell->SetWidgetShown(false);
  layout.cell->Relayout();
  PumpFor(10);
  EXPECT_FALSE(layout.first.IsShown());
  EXPECT_FALSE(layout.child.IsShown());
  EXPECT_EQ(0, GetWindowLongPtrA(layout.child.GetHandle(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(layout.firstCell->IsDisplayed());
  EXPECT_EQ(C2DSize(40, 20), SizeOf(*layout.firstCell));
  EXPECT_EQ(C2DPoint(2 + 100, 2), layout.last.GetPosition()) << "the hidden widgets' space stays";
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

  group.SetDisplayed(false);
  PumpFor(10);
  EXPECT_FALSE(layout.firstCell->IsDisplayedInTree());
  EXPECT_FALSE(layout.first.IsShown());
  EXPECT_FALSE(layout.child.IsShown());
  EXPECT_EQ(0, GetWindowLongPtrA(layout.child.GetHandle(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(layout.firstCell->IsWidgetShown()) << "the flag is the cell's wish, not the outcome";
  EXPECT_TRUE(layout.childCell->IsWidgetShown());
  EXPECT_EQ(C2DPoint(2, 2), layout.last.GetPosition()) << "the group takes no space";
  // SetWidgetShown inside a hidden group does not show the widget either.
  layout.firstCell->SetWidgetShown(true);
  EXPECT_FALSE(layout.first.IsShown());

  group.SetDisplayed(true);
  PumpFor(10);
  EXPECT_TRUE(layout.first.IsShown());
  EXPECT_TRUE(layout.child.IsShown());
  layout.cell->RemoveChild(&group, false);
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
  layout.cell->Relayout();
  EXPECT_EQ(C2DSize(40, 20), SizeOf(*layout.firstCell));
  EXPECT_EQ(C2DSize(50, 30), SizeOf(*layout.childCell));
  EXPECT_EQ(C2DSize(40, 20), SizeOf(layout.first.GetDrawer())) << "the arrangement sizes the widget";
  EXPECT_EQ(C2DRectangle(45, 0, 50, 30), PlaceInParent(layout.child.GetHandle()));
  EXPECT_EQ(C2DPoint(2 + 100, 2), layout.last.GetPosition());

  layout.firstCell->SetFixedSize(C2DSize(60, 25));
  layout.childCell->SetFixedSize(C2DSize(70, 40));
  EXPECT_EQ(C2DSize(60, 25), SizeOf(*layout.firstCell));
  EXPECT_EQ(C2DSize(60, 25), SizeOf(layout.first.GetDrawer()));
  EXPECT_EQ(C2DRectangle(65, 0, 70, 40), PlaceInParent(layout.child.GetHandle()));
  EXPECT_EQ(C2DPoint(2 + 140, 2), layout.last.GetPosition());
}

TEST(CWidgetLayoutCell, FixedSizeGivenBeforeTheFirstLayoutIsKept) {
  CTestLight light(0xFF0000, C2DRectangle(0, 0, 40, 20));
  CLightWidgetLayoutCell cell(light, 0, 0, 0, eHorizontal);
  cell.Show(true);
  cell.SetFixedSize(C2DSize(12, 34));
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
  ASSERT_NE(nullptr, layout.cell->AddChild(probe, TopLeft(), true));
  ASSERT_EQ(4, inner.GetChildCount());
  EXPECT_EQ(1, layout.cell->GetChildCount()) << "the outer group holds only the inner one";

  layout.cell->RemoveChild(probe, true);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(4, inner.GetChildCount());
  EXPECT_EQ(1, layout.cell->GetChildCount());

  layout.cell->DeleteChild(probe);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(3, inner.GetChildCount());

  // A child's own RemoveFromParent finds the inner group too.
  layout.lastCell->RemoveFromParent();
  EXPECT_EQ(2, inner.GetChildCount());
  EXPECT_EQ(nullptr, inner.GetChildOptions(layout.lastCell.get()));
}

TEST(CWidgetLayoutCell, ClearEmptiesTheInnerGroupAndKeepsIt) {
  SBorderedLayout layout(3, 4);
  ASSERT_TRUE(layout.created);
  layout.cell->SetFit(true);
  layout.cell->Clear();
  EXPECT_EQ(0, layout.cell->GetInnerGroup().GetChildCount());
  EXPECT_EQ(1, layout.cell->GetChildCount());
  // An empty horizontal inner group is (2 hm, 0), plus both borders.
  EXPECT_EQ(C2DSize(6 + 4, 0 + 4), SizeOf(*layout.cell));
}
