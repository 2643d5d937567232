/*
 * Checks where a grid puts its main, subdivision and origin lines, and that its setters and size
 * events fire as they should. CGrid gives the three kinds of line different colours, so one row or
 * column of pixels tells which kind was drawn last at each place. Expected builds the matching row
 * of colours from sets of columns made by Every. The axes run from 0 to 10 over 101 pixels in the
 * drawing tests, so one unit is 10 pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CGridGraphics.h"
#include "DataModel/Objects/CParamInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "guiwidgets/Support/GraphTestSupport.h"

using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::GUIWidgets::CGridGraphics;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CRGBColor;
using VexaTest::CDibCanvas;

namespace {

const uint32_t kLine = 0x0000FFu;    // blue main lines
const uint32_t kOrigin = 0xFF0000u;  // red origin lines
const uint32_t kSubdiv = 0x00FF00u;  // green subdivisions

struct CGrid {
  // Both axes start from the same range and default. The infos must be declared before the viewer
  // configs, and those before the graphics that is built on them.
  CGrid(float defaultValue, int w, int h)
      : xInfo("x", 0.f, kParamTypeInteger, 10.f, defaultValue),
        yInfo("y", 0.f, kParamTypeInteger, 10.f, defaultValue),
        x(xInfo),
        y(yInfo),
        graphics(x, y) {
    graphics.SetSize(C2DSize(w, h));
    graphics.SetColor(CRGBColor(0, 0, 255));
    graphics.SetOriginColor(CRGBColor(255, 0, 0));
    graphics.SetSubdivColor(CRGBColor(0, 255, 0));
  }
  // The colour of each column along row 3 (a row with no horizontal line).
  std::vector<uint32_t> Columns(int row) {
    // Fixed at 101 x 101, so it suits a grid of that size; the result has 101 entries, as Expected
    // does.
    CDibCanvas canvas(32, 101, 101);
    canvas.Fill32(0xFFFFFFFFu);
    graphics.Draw(*canvas.surface, nullptr);
    std::vector<uint32_t> colours;
    for (int c = 0; c < 101; ++c) colours.push_back(canvas.Pixel32(c, row) & 0xFFFFFFu);
    return colours;
  }
  CParamInfo xInfo, yInfo;
  CParamViewerConfig x, y;
  CGridGraphics graphics;
};

// Expected colours: origin at the given columns, main lines at the others, subdivisions.
std::vector<uint32_t> Expected(std::set<int> origin, std::set<int> lines, std::set<int> subdiv) {
  std::vector<uint32_t> colours(101, GraphTest::kWhite);
  // The order of the loops is the order of precedence: a later kind replaces an earlier one. With
  // default 5, column 50 is in both the line and the origin set and ends up as origin.
  for (int c : subdiv) colours[c] = kSubdiv;
  for (int c : lines) colours[c] = kLine;
  for (int c : origin) colours[c] = kOrigin;
  return colours;
}

std::set<int> Every(int first, int last, int step) {
  std::set<int> s;
  // The last value is included, so Every(10, 100, 10) ends with 100.
  for (int c = first; c <= last; c += step) s.insert(c);
  return s;
}

TEST(GridGraphics, IntegerAxisDrawsMainLinesOutwardFromTheDefaultAndTheOriginLast) {
  // One subdivision halves each 10 pixel step, giving columns 5, 15, ... 95. Moving the default to
  // 5 moves the origin to column 50, and column 0 becomes a main line.
  struct Case {
    const char* what;
    float defaultValue;
    int subdivisions;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"default 0", 0.f, 0, Expected({0}, Every(10, 100, 10), {})},
      {"default 0, one subdivision", 0.f, 1, Expected({0}, Every(10, 100, 10), Every(5, 95, 10))},
      {"default 5", 5.f, 0, Expected({50}, Every(0, 100, 10), {})},
      {"default 5, one subdivision", 5.f, 1, Expected({50}, Every(0, 100, 10), Every(5, 95, 10))},
  };
  for (const Case& c : cases) {
    CGrid grid(c.defaultValue, 101, 101);
    // Horizontal lines would colour whole rows, so they are switched off before a row is read.
    grid.graphics.DisableYLines();
    grid.graphics.SetXSubdivCount(c.subdivisions);
    EXPECT_EQ(c.expected, grid.Columns(3)) << c.what;
  }
}

TEST(GridGraphics, YLinesMirrorTheColumnsFromTheBottomUp) {
  CGrid grid(0.f, 101, 101);
  grid.graphics.DisableXLines();
  grid.graphics.SetYSubdivCount(1);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  grid.graphics.Draw(*canvas.surface, nullptr);
  std::vector<uint32_t> rows;
  // Reads column 3 upward, so entry r is r pixels above the bottom. That lets the expectation for
  // columns serve for rows: the origin is entry 0, which is canvas row 100.
  for (int r = 0; r < 101; ++r) rows.push_back(canvas.Pixel32(3, 100 - r) & 0xFFFFFFu);
  EXPECT_EQ(Expected({0}, Every(10, 100, 10), Every(5, 95, 10)), rows);
}

TEST(GridGraphics, OnePositionSkipsTheAxisLinesButKeepsOnlyTheXOrigin) {
  CGrid grid(0.f, 101, 101);
  grid.x.SetPositionsCount(1);
  grid.y.SetPositionsCount(1);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  grid.graphics.Draw(*canvas.surface, nullptr);
  std::vector<std::string> expected;
  // The expected ink is column 0 from top to bottom. A horizontal origin would add the rest of row
  // 100 and fail the comparison.
  for (int y = 0; y < 101; ++y) expected.push_back("0," + std::to_string(y));
  EXPECT_EQ(expected, GraphTest::InkedPixels(canvas));
}

TEST(GridGraphics, HugePositionsAndSubdivisionCountsStayBounded) {
  CGrid grid(0.f, 101, 101);
  // Drawing once per position or subdivision would take billions of steps here, so that Draw
  // returns at all is part of the test. The negative count must do no harm either, and the origin
  // still has to be on column 0.
  grid.x.SetPositionsCount(2000000000);
  grid.graphics.SetXSubdivCount(2000000000);
  grid.graphics.SetYSubdivCount(-5);
  CDibCanvas canvas(32, 101, 101);
  canvas.Fill32(0xFFFFFFFFu);
  grid.graphics.Draw(*canvas.surface, nullptr);
  EXPECT_EQ(kOrigin, canvas.Pixel32(0, 50) & 0xFFFFFFu);
}

TEST(GridGraphics, SettersInvalidateOnlyOnAChange) {
  CGrid grid(0.f, 10, 10);
  GraphTest::CInvalidateCounter counter(grid.graphics);
  // The colours differ from those set by CGrid, so the first call is a change and the repeat is
  // not. Switching off lines that are already off counts as a repeat too.
  const std::function<void(CGridGraphics&)> setters[] = {
      [](CGridGraphics& g) { g.SetColor(CRGBColor(1, 1, 1)); },
      [](CGridGraphics& g) { g.SetPenStyle(1); },
      [](CGridGraphics& g) { g.SetOriginColor(CRGBColor(2, 2, 2)); },
      [](CGridGraphics& g) { g.SetOriginPenStyle(2); },
      [](CGridGraphics& g) { g.SetSubdivColor(CRGBColor(3, 3, 3)); },
      [](CGridGraphics& g) { g.SetSubdivPenStyle(3); },
      [](CGridGraphics& g) { g.SetXSubdivCount(4); },
      [](CGridGraphics& g) { g.SetYSubdivCount(5); },
      [](CGridGraphics& g) { g.DisableXLines(); },
      [](CGridGraphics& g) { g.DisableYLines(); },
  };
  int index = 0;
  for (const auto& set : setters) {
    const int before = counter.count;
    set(grid.graphics);
    set(grid.graphics);
    EXPECT_EQ(before + 1, counter.count) << "setter " << index++;
  }
}

// Extra pixels are (zoom - 1) times the size, so after the resize to 20 x 10 they are 1 * 20
// across and 2 * 10 down. Two zooms and one resize make three events.
TEST(GridGraphics, ZoomAndResizeAnnounceTheExtraPixels) {
  CGrid grid(0.f, 100, 50);
  DataModelTest::CEventRecorder events;
  events.Listen(grid.graphics.GetExtraPixelsChangedEvent(), "x");
  grid.x.SetZoom(2.f);
  grid.y.SetZoom(3.f);
  grid.graphics.SetSize(C2DSize(20, 10));
  EXPECT_EQ("x x x", events.Log());
  EXPECT_EQ(20.f, grid.graphics.GetXExtraPixels());
  EXPECT_EQ(20.f, grid.graphics.GetYExtraPixels());
}

}  // namespace
