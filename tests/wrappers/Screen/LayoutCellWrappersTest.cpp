// The layout rows on cells laid out in a real window: a child's alignment
// moves its native window, a widget cell's "visible" shows or hides its
// widget.
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataModel/Wrappers/LayoutWrappers.h"
#include "GUI/CLightWidgetLayoutCell.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/CWindow.h"
#include "Layout/CLayoutOptions.h"
#include "gui/Support/CustomWidgets.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "gui/Support/TestWindow.h"

namespace {

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::GUI::CLightWidgetLayoutCell;
using Vexa::GUI::CWidgetLayoutCell;
using Vexa::Layout::CGroupLayoutCell;
using Vexa::Layout::CLayoutOptions;
using Vexa::Layout::eVertical;
using VexaTest::CTestCustom;
using VexaTest::CTestLight;
using VexaTest::PumpFor;
namespace Wrappers = Vexa::DataModel;

CLayoutOptions TopLeft() {
  CLayoutOptions options;
  options.SetHAlign(Vexa::Core::Align::eLeft);
  options.SetVAlign(Vexa::Core::Align::eTop);
  return options;
}

// The left edge of a child window in its parent's client area.
int LeftInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  POINT corner = {r.left, r.top};
  ScreenToClient(GetParent(window), &corner);
  return corner.x;
}

bool WindowShown(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// A frame window holding a 300 x 200 native widget, whose cell lays out a
// column: a native widget 50 x 30 (the "narrow" one), a native widget
// 150 x 10 and a light widget 20 x 20, each in its own cell, all top-left.
struct SColumn {
  SColumn() : light(0xFF0000, C2DRectangle(0, 0, 20, 20)) {
    frame.Show(false);
    frame.SetPosition(C2DPoint(80, 80));
    frame.SetSize(C2DSize(400, 300));
    created = frame.Create(nullptr) && frame.GetOwnWindowWidget();
    if (!created) return;
    host.SetSize(C2DSize(300, 200));
    narrow.SetSize(C2DSize(50, 30));
    wide.SetSize(C2DSize(150, 10));
    created = host.CreateInWidget(*frame.GetOwnWindowWidget()) && narrow.CreateInWidget(host) &&
              wide.CreateInWidget(host);
    if (!created) return;
    cell.reset(new CWidgetLayoutCell(host, 0, 0, 0, eVertical));
    narrowCell.reset(new CWidgetLayoutCell(narrow, 0, 0, 0, eVertical));
    wideCell.reset(new CWidgetLayoutCell(wide, 0, 0, 0, eVertical));
    lightCell.reset(new CLightWidgetLayoutCell(light, 0, 0, 0, eVertical));
    narrowOptions = cell->AddChild(narrowCell.get(), TopLeft(), false);
    cell->AddChild(wideCell.get(), TopLeft(), false);
    cell->AddChild(lightCell.get(), TopLeft(), false);
    cell->Show(true);
    cell->Layout(C2DPoint(0, 0));
    PumpFor(10);
  }
  ~SColumn() {
    cell.reset();
    narrowCell.reset();
    wideCell.reset();
    lightCell.reset();
  }
  // Where the narrow window stands right of the wide one's left edge.
  int NarrowOffset() { return LeftInParent(narrow.GetHandle()) - LeftInParent(wide.GetHandle()); }

  Vexa::GUI::CFrameWindow frame;
  CTestCustom host, narrow, wide;
  CTestLight light;
  std::unique_ptr<CWidgetLayoutCell> cell, narrowCell, wideCell;
  std::unique_ptr<CLightWidgetLayoutCell> lightCell;
  Vexa::Layout::ILayoutOptions* narrowOptions = nullptr;
  bool created = false;
};

TEST(LayoutCellWrappers, AnHAlignWriteTruncatesAndMovesTheChildsWindowAtOnce) {
  SColumn s;
  ASSERT_TRUE(s.created);
  ASSERT_TRUE(s.narrowOptions);
  std::unique_ptr<ICaptureParamWrapper> align(Wrappers::CreateHAlignWrapper(s.narrowOptions));
  ASSERT_TRUE(align);
  ASSERT_EQ(0, s.NarrowOffset());
  C2DSize column;
  s.cell->GetInnerGroup().GetSize(column);
  ASSERT_GE(column.width, 150);
  const int centre = (column.width - 50) / 2, right = column.width - 50;
  const struct {
    float written;
    int stored;
    int offset;
  } writes[] = {
      {1.7f, 1, centre},  // "center"
      {2.f, 2, right},   {0.4f, 0, 0},
      {5.f, 5, centre},  // passed on as it is; the layout centres what is neither left nor right
      {2.9f, 2, right},
  };
  for (const auto& w : writes) {
    align->SetValue(w.written);
    PumpFor(5);
    EXPECT_EQ(w.stored, static_cast<int>(s.narrowOptions->GetHAlign())) << w.written;
    EXPECT_EQ(static_cast<float>(w.stored), align->GetValue()) << w.written;
    EXPECT_EQ(w.offset, s.NarrowOffset()) << w.written;
  }
}

// A widget cell's "visible" row, with what tells whether its widget shows.
struct SVisibleRow {
  const char* name;
  std::unique_ptr<ICaptureParamWrapper> row;
  std::function<bool()> widgetShown;
};

TEST(LayoutCellWrappers, AnyVisibleValueButZeroShowsTheWidgetOfAShownCell) {
  SColumn s;
  ASSERT_TRUE(s.created);
  SVisibleRow rows[] = {
      {"native",
       std::unique_ptr<ICaptureParamWrapper>(
           Wrappers::CreateWidgetVisibleWrapper(s.narrowCell.get(), "narrow.visible")),
       [&] { return WindowShown(s.narrow.GetHandle()); }},
      {"light",
       std::unique_ptr<ICaptureParamWrapper>(
           Wrappers::CreateWidgetVisibleWrapper(s.lightCell.get(), "light.visible")),
       [&] { return s.light.IsShown(); }},
  };
  const struct {
    float written;
    bool shown;
  } writes[] = {{0.f, false}, {0.4f, true}, {0.f, false}, {-0.2f, true}, {-0.f, false}, {1.f, true}};
  for (SVisibleRow& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(r.row);
    EXPECT_EQ(1.f, r.row->GetInfo().GetDefaultValue());
    ASSERT_TRUE(r.widgetShown());
    for (const auto& w : writes) {
      r.row->SetValue(w.written);
      PumpFor(5);
      EXPECT_EQ(w.shown, r.widgetShown()) << w.written;
      EXPECT_EQ(w.shown ? 1.f : 0.f, r.row->GetValue()) << w.written;
    }
  }
}

TEST(LayoutCellWrappers, AVisibleWriteInAGroupThatIsNotDisplayedWaitsForTheGroup) {
  SColumn s;
  ASSERT_TRUE(s.created);
  // The narrow and the light cell move into a group of the column.
  CGroupLayoutCell group(0, 0, 0, 0, 0, eVertical);
  s.cell->RemoveChild(s.narrowCell.get(), false);
  s.cell->RemoveChild(s.lightCell.get(), false);
  s.narrowCell->RemoveFromParent();
  s.lightCell->RemoveFromParent();
  group.AddChild(s.narrowCell.get(), TopLeft(), false);
  group.AddChild(s.lightCell.get(), TopLeft(), false);
  s.cell->SetInsertionPoint(nullptr);
  s.cell->AddChild(&group, TopLeft(), false);
  group.Show(true);
  s.cell->Relayout();
  PumpFor(10);
  std::unique_ptr<ICaptureParamWrapper> narrow(
      Wrappers::CreateWidgetVisibleWrapper(s.narrowCell.get(), "narrow.visible"));
  std::unique_ptr<ICaptureParamWrapper> light(
      Wrappers::CreateWidgetVisibleWrapper(s.lightCell.get(), "light.visible"));
  ASSERT_TRUE(narrow && light);
  narrow->SetValue(0.f);
  light->SetValue(0.f);
  group.SetDisplayed(false);
  PumpFor(10);
  narrow->SetValue(0.4f);
  light->SetValue(0.4f);
  PumpFor(5);
  EXPECT_FALSE(WindowShown(s.narrow.GetHandle())) << "the group is not displayed";
  EXPECT_FALSE(s.light.IsShown());
  EXPECT_EQ(1.f, narrow->GetValue()) << "the row reads the cell's flag, not the outcome";
  EXPECT_EQ(1.f, light->GetValue());
  group.SetDisplayed(true);
  PumpFor(10);
  EXPECT_TRUE(WindowShown(s.narrow.GetHandle()));
  EXPECT_TRUE(s.light.IsShown());
  // The group goes before the column: out of it, with its cells.
  s.narrowCell->RemoveFromParent();
  s.lightCell->RemoveFromParent();
  group.RemoveFromParent();
}

}  // namespace
