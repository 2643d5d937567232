/*
 * Tests the rows that publish graph and 3D object settings as float parameters: extra pixels,
 * anti-aliasing, graph style, draw style and positions count. A test builds a widget, has a
 * Create...Wrapper function make a row for it, then changes one side and compares it with the
 * other. Notifications are collected as labels in a CEventRecorder and compared as one string.
 * Extra pixels are read-only and driven by zoom and size, while the other rows are written with
 * SetValue. Widgets are declared before the rows made on them, so the rows are destroyed first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUICurveViewer.h"
#include "DataModel/GUIWidgets/CGUIGrid.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Wrappers/ScreenObjectWrappers.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "guiwidgets/Support/FramedWidget.h"

namespace {

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using GUIWidgetsTest::CFramedWidget;
using Vexa::Core::C2DSize;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
using Vexa::DataModel::kScreenAxisX;
using Vexa::DataModel::kScreenAxisY;
using Vexa::DataModel::kScreenAxisZ;
using Vexa::DataModel::Controls::IParamViewerConfig;
using Vexa::DataModel::GUIWidgets::CGUICurveViewer;
using Vexa::DataModel::GUIWidgets::CGUIGrid;
using Vexa::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Vexa::DataModel::GUIWidgets::CXYCurvesGraphics;
using Vexa::DataModel::GUIWidgets::CXYCurvesViewer;
namespace Wrappers = Vexa::DataModel;
namespace Objects = Vexa::DataModel::Objects;

// 2^31 has an exact float value, INT_MAX does not: converted to float it rounds up to this number.
// That is why a row with an int maximum reports it, and why writing it tests saturation, being one
// more than an int can hold.
const float kTwoTo31 = 2147483648.f;

TEST(GraphWrappers, ExtraPixelsOfAShownCurveGraphFollowItsZoomAndNotifyWithoutAWrite) {
  CGUICurveViewer graph(nullptr);
  graph.SetSize(C2DSize(200, 100));
  CFramedWidget host(graph, "curve graph");
  ASSERT_TRUE(host.created);
  std::unique_ptr<IConstCaptureParamWrapper> x(
      Wrappers::CreateExtraPixelsWrapper(&graph.GetCurveGraphics(), kScreenAxisX, "graph.x_extra_pixels"));
  std::unique_ptr<IConstCaptureParamWrapper> y(
      Wrappers::CreateExtraPixelsWrapper(&graph.GetCurveGraphics(), kScreenAxisY, "graph.y_extra_pixels"));
  ASSERT_TRUE(x && y);
  CEventRecorder events;
  events.Listen(x->GetValueChangedEvent(), "x");
  // Zero before any zoom is set means that the graph starts at zoom 1.
  EXPECT_EQ(0.f, x->GetValue());
  graph.GetViewer().GetXConfig().SetZoom(2.f);
  EXPECT_EQ(200.f, x->GetValue());
  EXPECT_EQ("x", events.Log());
  // The other axis has its own zoom and the height.
  graph.GetViewer().GetYConfig().SetZoom(1.5f);
  EXPECT_EQ(50.f, y->GetValue());
  EXPECT_EQ(200.f, x->GetValue());
  // A resize is a change too.
  graph.SetSize(C2DSize(300, 100));
  EXPECT_EQ(300.f, x->GetValue());
  // Looks for two notifications in a row instead of comparing the whole log, so the exact number
  // fired by zooming and resizing stays open.
  EXPECT_NE(std::string::npos, events.Log().find("x x"));

  const Objects::IConstParamInfo& info = x->GetInfo();
  EXPECT_STREQ("graph.x_extra_pixels", info.GetName());
  EXPECT_EQ(Objects::kParamTypeInteger, info.GetType());
  EXPECT_EQ(0.f, info.GetMin());
  EXPECT_EQ(kTwoTo31, info.GetMax());
  EXPECT_EQ(0.f, info.GetDefaultValue());
  // The text is made from the value passed in, not from the row, which reads 300 by now.
  EXPECT_EQ("200", ToText(*info.GetValueToText(), 200.f));
}

// Every graph with extra pixels: its row over each axis follows the zoom of
// the configuration that axis shows.
struct SExtraPixelsCase {
  // Printed with a failed check, since all graphs share the same loop.
  const char* what;
  // Sizes its graph and fills all four output arguments. The caller owns the two rows; the
  // configurations stay part of the graph.
  std::function<void(std::unique_ptr<IConstCaptureParamWrapper>& x,
                     std::unique_ptr<IConstCaptureParamWrapper>& y, IParamViewerConfig*& xZoom,
                     IParamViewerConfig*& yZoom)>
      make;
};

// Every graph is 80 x 40, so the same numbers hold for each: zoom 3 gives (3 - 1) * 80 = 160 on X,
// zoom 1.5 gives (1.5 - 1) * 40 = 20 on Y.
TEST(GraphWrappers, EveryGraphsExtraPixelsAreZoomMinusOneTimesTheAxisSize) {
  // Describes both axes of the grid, and is declared first so that it outlives it.
  Objects::CParamInfo unit("unit", 0.f, Objects::kParamTypeFloat, 1.f, 0.f);
  CGUIGrid grid(unit, unit);
  CGUICurveViewer curve(nullptr);
  CXYCurvesViewer xy(nullptr, nullptr);
  CGUISurfaceColorMap map(nullptr);
  // The lambdas capture the graphs by reference and run only in the loop below, so a graph gets
  // its size and rows when its turn comes.
  const SExtraPixelsCase cases[] = {
      {"grid",
       [&](auto& x, auto& y, auto*& xZoom, auto*& yZoom) {
         // No graph is put in a frame in this test, so the size goes straight to the drawer.
         grid.GetDrawer().SetSize(C2DSize(80, 40));
         x.reset(Wrappers::CreateExtraPixelsWrapper(&grid.GetGridGraphics(), kScreenAxisX, "g.x"));
         y.reset(Wrappers::CreateExtraPixelsWrapper(&grid.GetGridGraphics(), kScreenAxisY, "g.y"));
         xZoom = &grid.GetXConfig();
         yZoom = &grid.GetYConfig();
       }},
      {"curve graph",
       [&](auto& x, auto& y, auto*& xZoom, auto*& yZoom) {
         curve.GetDrawer().SetSize(C2DSize(80, 40));
         x.reset(Wrappers::CreateExtraPixelsWrapper(&curve.GetCurveGraphics(), kScreenAxisX, "c.x"));
         y.reset(Wrappers::CreateExtraPixelsWrapper(&curve.GetCurveGraphics(), kScreenAxisY, "c.y"));
         xZoom = &curve.GetViewer().GetXConfig();
         yZoom = &curve.GetViewer().GetYConfig();
       }},
      // The XY graph's axes are the value axes of its two curves.
      {"xy curves graph",
       [&](auto& x, auto& y, auto*& xZoom, auto*& yZoom) {
         xy.GetDrawer().SetSize(C2DSize(80, 40));
         x.reset(Wrappers::CreateExtraPixelsWrapper(&xy.GetXYGraphics(), kScreenAxisX, "xy.x"));
         y.reset(Wrappers::CreateExtraPixelsWrapper(&xy.GetXYGraphics(), kScreenAxisY, "xy.y"));
         xZoom = &xy.GetXViewer().GetYConfig();
         yZoom = &xy.GetYViewer().GetYConfig();
       }},
      {"colour map",
       [&](auto& x, auto& y, auto*& xZoom, auto*& yZoom) {
         map.GetDrawer().SetSize(C2DSize(80, 40));
         x.reset(Wrappers::CreateExtraPixelsWrapper(&map.GetColorMapDrawer(), kScreenAxisX, "m.x"));
         y.reset(Wrappers::CreateExtraPixelsWrapper(&map.GetColorMapDrawer(), kScreenAxisY, "m.y"));
         xZoom = &map.GetViewer().GetXConfig();
         yZoom = &map.GetViewer().GetYConfig();
       }},
  };
  for (const SExtraPixelsCase& c : cases) {
    // Scoped to one pass: the rows of a graph are gone before the next graph is set up.
    std::unique_ptr<IConstCaptureParamWrapper> x, y;
    IParamViewerConfig* xZoom = nullptr;
    IParamViewerConfig* yZoom = nullptr;
    c.make(x, y, xZoom, yZoom);
    ASSERT_TRUE(x && y) << c.what;
    CEventRecorder events;
    events.Listen(x->GetValueChangedEvent(), "x");
    events.Listen(y->GetValueChangedEvent(), "y");
    xZoom->SetZoom(3.f);
    EXPECT_EQ(160.f, x->GetValue()) << c.what;
    // The Y row has been notified as well, but its own zoom is still 1 and its value stays 0. A
    // listener therefore can't take a notification as proof of a new value.
    EXPECT_EQ(0.f, y->GetValue()) << c.what;
    yZoom->SetZoom(1.5f);
    EXPECT_EQ(20.f, y->GetValue()) << c.what;
    // Each zoom change fires the graph's one event, which both rows follow.
    EXPECT_EQ("x y x y", events.Log()) << c.what;
    EXPECT_EQ(0.f, x->GetInfo().GetDefaultValue()) << c.what;
    EXPECT_EQ(kTwoTo31, y->GetInfo().GetMax()) << c.what;
  }
  // A graph has no third axis; a missing graph no row.
  EXPECT_EQ(nullptr, Wrappers::CreateExtraPixelsWrapper(&curve.GetCurveGraphics(), kScreenAxisZ, "c.z"));
  // The cast gives the null pointer a graph type; a bare nullptr would carry none to choose the
  // function by.
  EXPECT_EQ(nullptr,
            Wrappers::CreateExtraPixelsWrapper(
                static_cast<Vexa::DataModel::GUIWidgets::CGridGraphics*>(nullptr), kScreenAxisX, "g"));
}

// Both graphs go through the same writes but start in different states, so the expected default
// differs: 0 for the untouched curve graph, 1 for the XY graph.
TEST(GraphWrappers, AntiAliasOfBothGraphsIsAnyNonZeroWriteAndNotifiesEachWrite) {
  CGUICurveViewer curve(nullptr);
  CXYCurvesViewer xy(nullptr, nullptr);
  // Has to come before the rows are made in the table below, where a default value of 1 is
  // expected for this graph.
  xy.GetXYGraphics().SetAntiAlias(true);
  struct SCase {
    const char* what;
    // A plain pointer only until the loop passes it to a unique_ptr, which then deletes the row.
    ICaptureParamWrapper* row;
    std::function<bool()> isAntiAlias;
    float defaultValue;
  } cases[] = {
      {"curve graph", Wrappers::CreateAntiAliasWrapper(&curve.GetCurveGraphics(), "c.anti_alias"),
       [&] { return curve.GetCurveGraphics().IsAntiAlias(); }, 0.f},
      {"xy curves graph", Wrappers::CreateAntiAliasWrapper(&xy.GetXYGraphics(), "xy.anti_alias"),
       [&] { return xy.GetXYGraphics().IsAntiAlias(); }, 1.f},
  };
  for (SCase& c : cases) {
    std::unique_ptr<ICaptureParamWrapper> row(c.row);
    ASSERT_TRUE(row) << c.what;
    const Objects::IConstParamInfo& info = row->GetInfo();
    EXPECT_EQ(Objects::kParamTypeBoolean, info.GetType()) << c.what;
    EXPECT_EQ(c.defaultValue, info.GetDefaultValue()) << c.what;
    EXPECT_EQ("Off", ToText(*info.GetValueToText(), 0.f)) << c.what;
    EXPECT_EQ("On", ToText(*info.GetValueToText(), 1.f)) << c.what;
    CEventRecorder events;
    events.Listen(row->GetValueChangedEvent(), "v");
    // Neither rounded nor truncated, which would both give 0: the flag is set and the row reads
    // back a full 1, not 0.4.
    row->SetValue(0.4f);
    EXPECT_TRUE(c.isAntiAlias()) << c.what;
    EXPECT_EQ(1.f, row->GetValue()) << c.what;
    // Unchanged, yet a write through the row.
    row->SetValue(1.f);
    // The third write, and so the third "v" in the log.
    row->SetValue(0.f);
    EXPECT_FALSE(c.isAntiAlias()) << c.what;
    EXPECT_EQ("v v v", events.Log()) << c.what;
  }
}

// Truncation decides both writes: 1.9 becomes 1 (curve) and 0.9 becomes 0 (dots), where rounding
// would give 2 and 1.
TEST(GraphWrappers, GraphStyleNamesDotsAndCurveAndTruncatesWrites) {
  CXYCurvesViewer xy(nullptr, nullptr);
  CXYCurvesGraphics& graphics = xy.GetXYGraphics();
  std::unique_ptr<ICaptureParamWrapper> style(Wrappers::CreateGraphStyleWrapper(&graphics, "xy.graph_style"));
  ASSERT_TRUE(style);
  const Objects::IConstParamInfo& info = style->GetInfo();
  EXPECT_EQ(Objects::kParamTypeInteger, info.GetType());
  EXPECT_EQ(0.f, info.GetMin());
  EXPECT_EQ(1.f, info.GetMax());
  EXPECT_EQ(0.f, info.GetDefaultValue());
  EXPECT_EQ("Dots", ToText(*info.GetValueToText(), 0.f));
  EXPECT_EQ("Curve", ToText(*info.GetValueToText(), 1.f));
  style->SetValue(1.9f);
  EXPECT_EQ(CXYCurvesGraphics::eCurve, graphics.GetGraphStyle());
  style->SetValue(0.9f);
  EXPECT_EQ(CXYCurvesGraphics::eDots, graphics.GetGraphStyle());
}

TEST(GraphWrappers, AHugePositionsCountSaturatesAndTheShownGraphStillDrawsBounded) {
  CXYCurvesViewer xy(nullptr, nullptr);
  xy.SetSize(C2DSize(60, 40));
  CXYCurvesGraphics& graphics = xy.GetXYGraphics();
  // Set before the row is made, as the row is expected to report 16 as its default value.
  graphics.SetPositionsCount(16);
  graphics.SetGraphStyle(CXYCurvesGraphics::eCurve);
  std::unique_ptr<ICaptureParamWrapper> count(
      Wrappers::CreatePositionsCountWrapper(&graphics, "xy.positions_count"));
  ASSERT_TRUE(count);
  EXPECT_EQ(16.f, count->GetInfo().GetDefaultValue());
  EXPECT_EQ(kTwoTo31, count->GetInfo().GetMax());
  // Gives the graph a window, so that the capture at the end really draws with the huge count.
  CFramedWidget host(xy, "xy curves");
  ASSERT_TRUE(host.created);
  count->SetValue(kTwoTo31);
  // The count itself is kept at the int limit; nothing reduces it to a drawable number on the way
  // in.
  EXPECT_EQ(INT_MAX, graphics.GetPositionsCount());
  // Drawn with at most the graph's own bound of points.
  EXPECT_FALSE(host.Capture().empty());
}

// The int and enumeration rows of graphs and 3D objects: writes truncate
// toward zero, saturate at the int range and ignore NaN (nothing called,
// nothing notified).
struct SIntRow {
  const char* what;
  // Makes a new row on each call, which the caller must own.
  std::function<ICaptureParamWrapper*()> make;
  // Reads the object directly, so that a write is checked without relying on the row's own
  // GetValue.
  std::function<int()> read;
};

// All four rows must give the same results. The enumeration rows aren't held to their named values
// or to the range in their info: graph style has a maximum of 1 and still stores 25.
TEST(GraphWrappers, IntAndEnumerationRowsTruncateSaturateAndIgnoreNaN) {
  CXYCurvesViewer xy(nullptr, nullptr);
  Vexa::DataModel::GUIWidgets::C3DColorSurface surface(nullptr);
  Vexa::DataModel::GUIWidgets::C3DXYZCurves curves(nullptr, nullptr);
  const SIntRow rows[] = {
      {"graph_style",
       [&] { return Wrappers::CreateGraphStyleWrapper(&xy.GetXYGraphics(), "xy.graph_style"); },
       [&] { return static_cast<int>(xy.GetXYGraphics().GetGraphStyle()); }},
      {"xy positions_count",
       [&] { return Wrappers::CreatePositionsCountWrapper(&xy.GetXYGraphics(), "xy.positions_count"); },
       [&] { return xy.GetXYGraphics().GetPositionsCount(); }},
      {"draw_style", [&] { return Wrappers::CreateDrawStyleWrapper(&surface, "s.draw_style"); },
       [&] { return static_cast<int>(surface.GetDrawStyle()); }},
      {"xyz positions_count",
       [&] { return Wrappers::CreatePositionsCountWrapper(&curves, "xyz.positions_count"); },
       [&] { return curves.GetPositionsCount(); }},
  };
  // The negative entries tell truncation from rounding down: -0.9 gives 0, not -1, and -2.5 gives
  // -2, not -3. The large ones, infinity included, must end at the nearest int limit, as a plain
  // cast of them to int is undefined in C++.
  const struct {
    float written;
    int stored;
  } writes[] = {{1.9f, 1},           {-0.9f, 0},
                {25.7f, 25},         {-2.5f, -2},
                {kTwoTo31, INT_MAX}, {1e30f, INT_MAX},
                {-1e30f, INT_MIN},   {std::numeric_limits<float>::infinity(), INT_MAX}};
  for (const SIntRow& r : rows) {
    std::unique_ptr<ICaptureParamWrapper> row(r.make());
    ASSERT_TRUE(row) << r.what;
    for (const auto& w : writes) {
      row->SetValue(w.written);
      EXPECT_EQ(w.stored, r.read()) << r.what << " " << w.written;
      // The int limits survive this exact comparison because both sides are floats: INT_MAX
      // converts to 2^31, so a write of 2^31 also reads back as 2^31.
      EXPECT_EQ(static_cast<float>(w.stored), row->GetValue()) << r.what << " " << w.written;
    }
    // Puts a known value in place before listening starts, so the log stays empty unless the NaN
    // write itself notifies.
    row->SetValue(2.f);
    CEventRecorder events;
    events.Listen(row->GetValueChangedEvent(), "v");
    row->SetValue(std::nanf(""));
    EXPECT_EQ(2, r.read()) << r.what;
    EXPECT_EQ("", events.Log()) << r.what;
  }
}

}  // namespace
