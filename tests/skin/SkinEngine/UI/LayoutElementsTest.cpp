/*
 * Loads small skin fixtures into a window and checks two things: where coloured probes end up, and
 * which layout attributes become parameters. For positions, the window is captured and each colour
 * is reduced to its bounding box. For parameters, an id such as "r.h_margin" is looked up in the
 * loaded skin's model, then read or written. The last capture is shared state, so one must be
 * taken before its pixels are searched or saved directly. Tests of failing loads use a bare host
 * and read the error from the message box.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/ProbeWidget.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using IParam = Vexa::DataModel::Objects::ICaptureParam;

// Looks in the model of the skin that is loaded now, so call it after the load. Null means that no
// such object was made, which several tests expect.
IParam* FindParam(CSkinWindowHost& host, const char* id) {
  return Vexa::SkinEngine::FindParamObject(id, host.skin.GetSkinModel().GetObjects());
}

struct SRect {
  int left, top, width, height;
  bool operator==(const SRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

// gtest finds this operator through the type's namespace and uses it to print both boxes when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const SRect& r) {
  return out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

// The bounding box of every pixel of the colour; 0 x 0 when none.
SRect FindColor(const std::vector<uint32_t>& pixels, int width, int height, uint32_t color) {
  // The starting values lie outside the picture on the wrong side, so the first matching pixel
  // replaces all four.
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[y * width + x] == color) {
        // Four separate tests, not else branches: a single pixel can be the leftmost and the
        // rightmost at once.
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
      }
  if (right < 0) return SRect{0, 0, 0, 0};
  // Both edges are inclusive, hence the + 1: columns 4 to 13 are 10 wide.
  return SRect{left, top, right - left + 1, bottom - top + 1};
}

// A loaded fixture with probes and its pixels.
struct CLoadedSkin {
  // Declared before the host because members are destroyed in reverse order: the probes are
  // registered with this object's address, so it has to outlive the window.
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  int width = 0;
  int height = 0;
  // The picture from the last Find; empty until the first one.
  std::vector<uint32_t> pixels;

  bool Load(const char* fixture) {
    host.skin.SetShowReport(false);
    // The probe element must be known before the parser meets it in the fixture.
    SkinWindowTest::RegisterProbeElement(host.skin, &logs);
    return host.Load(fixture);
  }
  SRect Find(uint32_t color) {
    // Captures anew on each call, so a parameter written since the last call shows in the result.
    pixels = host.Capture(width, height);
    return FindColor(pixels, width, height, color);
  }
};

TEST(LayoutElements, AParamLinkedToARowsHMarginMovesTheRowsChildren) {
  CLoadedSkin s;
  ASSERT_TRUE(s.Load("layout_margin.xml"));
  // Margin 4 puts the first probe at x 4 and the second right after its 10 pixels, at 14.
  EXPECT_EQ((SRect{4, 0, 10, 10}), s.Find(0xFF0000u));
  EXPECT_EQ((SRect{14, 0, 10, 10}), s.Find(0x00FF00u));
  IParam* margin = FindParam(s.host, "r.h_margin");
  ASSERT_TRUE(margin);
  EXPECT_STREQ("H Margin", margin->GetInfo().GetName());
  EXPECT_FLOAT_EQ(-100.f, margin->GetInfo().GetMin());
  EXPECT_FLOAT_EQ(100.f, margin->GetInfo().GetMax());
  IParam* source = FindParam(s.host, "margin");
  ASSERT_TRUE(source);
  // Only the linked parameter is written; the margin and both probes must follow, each moving 6
  // pixels to the right.
  source->SetValue(10.f);
  EXPECT_FLOAT_EQ(10.f, margin->GetValue());
  EXPECT_EQ((SRect{10, 0, 10, 10}), s.Find(0xFF0000u));
  EXPECT_EQ((SRect{20, 0, 10, 10}), s.Find(0x00FF00u));
  const std::string png = VexaTest::SaveScreenshot("layout-margin-10", s.pixels.data(), s.width, s.height);
  std::printf("screenshot: %s\n", png.c_str());
  // Only what the skin names is made.
  for (const char* unused : {"r.v_margin", "r.spacing", "r.layout_type", "r.h_align", "r.display"})
    EXPECT_EQ(nullptr, FindParam(s.host, unused)) << unused;
}

TEST(LayoutElements, ARowsHMarginObjectExistsOnlyWhenTheSkinNamesIt) {
  CLoadedSkin s;
  ASSERT_TRUE(s.Load("layout_margin_unused.xml"));
  EXPECT_EQ(nullptr, FindParam(s.host, "r.h_margin"));
}

// The colour identifies the probe, so it must be unique in its fixture: two probes of one colour
// would merge into one box.
struct SPlacedCase {
  uint32_t color;
  SRect expected;
};

TEST(LayoutElements, ColumnRowAndTablePlaceTheirChildrenWithMarginsAndSpacings) {
  CLoadedSkin s;
  ASSERT_TRUE(s.Load("layout_tree.xml"));
  // Called only for its capture; the result is dropped and all cases below search the same
  // picture.
  s.Find(0);
  const std::string png = VexaTest::SaveScreenshot("layout-tree", s.pixels.data(), s.width, s.height);
  std::printf("screenshot: %s\n", png.c_str());
  // COLUMN margin 3, spacing 2: the ROW (spacing 4) at (3, 3), the TABLE
  // below it at y 15; the table's columns 14 and 12 wide with h_spacing 1,
  // its rows 6 and 4 high with v_spacing 5.
  for (const SPlacedCase& c :
       {SPlacedCase{0xFF0000u, {3, 3, 10, 10}}, SPlacedCase{0x00FF00u, {17, 3, 20, 10}},
        SPlacedCase{0x0000FFu, {3, 15, 8, 6}}, SPlacedCase{0xFFFF00u, {18, 15, 12, 6}},
        SPlacedCase{0xFF00FFu, {3, 26, 14, 4}}, SPlacedCase{0x00FFFFu, {18, 26, 5, 4}}}) {
    SCOPED_TRACE(c.color);
    // The second probe of the ROW starts at 3 + 10 + 4 = 17, the second table column at 3 + 14 + 1
    // = 18 and the second table row at 15 + 6 + 5 = 26.
    EXPECT_EQ(c.expected, FindColor(s.pixels, s.width, s.height, c.color));
  }
}

TEST(LayoutElements, CellLayoutTypesMarginAndTableSpacingFallBackToTheirDefaults) {
  CLoadedSkin s;
  ASSERT_TRUE(s.Load("layout_defaults.xml"));
  s.Find(0);
  // A CELL of "column" is vertical, "margin" 4 gives both margins; a CELL of
  // "row" is horizontal; the TABLE's "spacing" 3 is its horizontal spacing
  // and "v_spacing" 5 its vertical one.
  for (const SPlacedCase& c : {SPlacedCase{0xFF0000u, {4, 4, 5, 5}}, SPlacedCase{0x00FF00u, {4, 9, 5, 5}},
                               SPlacedCase{0x0000FFu, {0, 18, 5, 5}}, SPlacedCase{0xFFFF00u, {5, 18, 5, 5}},
                               SPlacedCase{0xFF00FFu, {0, 23, 5, 5}}, SPlacedCase{0x00FFFFu, {8, 23, 5, 5}},
                               SPlacedCase{0xFFFFFFu, {0, 33, 5, 5}}}) {
    SCOPED_TRACE(c.color);
    // The y positions add up: 4 + 5 + 5 + 4 = 18 for the second CELL, 18 + 5 = 23 for the TABLE
    // and 23 + 5 + 5 = 33 for its second row. Its second column starts at 5 + 3 = 8.
    EXPECT_EQ(c.expected, FindColor(s.pixels, s.width, s.height, c.color));
  }
}

TEST(LayoutElements, TableRowHeightsArePercentagesOfTheTableOrPixels) {
  CLoadedSkin s;
  ASSERT_TRUE(s.Load("layout_rows.xml"));
  // "25%" of 100, then 30 pixels, then the last row's content.
  EXPECT_EQ((SRect{0, 0, 5, 5}), s.Find(0xFF0000u));
  EXPECT_EQ((SRect{0, 25, 5, 5}), s.Find(0x00FF00u));
  // 25 pixels of the first row plus 30 of the second.
  EXPECT_EQ((SRect{0, 55, 5, 5}), s.Find(0x0000FFu));
}

TEST(LayoutElements, APercentWidthIsTheShareOfTheParentNotFiftyPixels) {
  CLoadedSkin s;
  // Centring a 10 wide probe gives (100 - 10) / 2 = 45, against (50 - 10) / 2 = 20 for a fixed
  // width.
  ASSERT_TRUE(s.Load("layout_percent.xml"));
  // The COLUMN is 100 wide (half the 200 of its ROW), its probe centred in it;
  // a fixed 50 would put the probe at 20.
  EXPECT_EQ((SRect{45, 0, 10, 10}), s.Find(0xFF0000u));
}

TEST(LayoutElements, ATableRowOutsideATableFailsTheLoadWithItsMessage) {
  VexaTest::CInputLock lock;
  // A bare host, since CLoadedSkin would switch the report off and the message box is what this
  // test reads.
  CSkinWindowHost host;
  // Set up before the load, because the box appears while loading.
  VexaTest::CBoxWatcher watcher("Skin Parsing Error");
  EXPECT_FALSE(host.Load("table_row_outside.xml"));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  EXPECT_NE(std::string::npos,
            watcher.Text().find("\n- error: Cannot TABLE_ROW element outside a TABLE element."))
      << watcher.Text();
}

struct SExposedCase {
  const char* id;
  const char* name;
  // The parameter's type enum as a number. In the cases below 0 goes with the 0 to 1 switches, 1
  // with whole numbers and 2 with the fractional flex.
  int type;
  float minimum, maximum, value;
  float written;  // read back through the cell
};

TEST(LayoutElements, EachUsedLayoutObjectCarriesItsInformationAndDrivesTheCell) {
  CLoadedSkin s;
  ASSERT_TRUE(s.Load("layout_exposed.xml"));
  // All cases share one loaded skin and earlier writes stay in place, so a case's expected start
  // value must not depend on another case's object.
  for (const SExposedCase& c : {
           SExposedCase{"c.h_align", "H Align", 1, 0.f, 2.f, 2.f, 0.f},
           SExposedCase{"c.v_align", "V Align", 1, 0.f, 2.f, 1.f, 2.f},
           SExposedCase{"c.flex", "Flex", 2, 0.f, 100.f, 1.5f, 3.f},
           SExposedCase{"c.h_margin", "H Margin", 1, -20.f, 30.f, 2.f, 7.f},
           SExposedCase{"c.v_margin", "V Margin", 1, -100.f, 100.f, 3.f, 1.f},
           SExposedCase{"c.internal_h_align", "Internal H-Align", 1, 0.f, 2.f, 1.f, 0.f},
           SExposedCase{"c.internal_v_align", "Internal V-Align", 1, 0.f, 2.f, 2.f, 0.f},
           SExposedCase{"c.display", "Display", 0, 0.f, 1.f, 1.f, 0.f},
           SExposedCase{"c.layout_type", "Layout", 1, 0.f, 2.f, 1.f, 0.f},
           SExposedCase{"c.spacing", "Spacing", 1, -7.f, 9.f, 5.f, 8.f},
           SExposedCase{"t.h_margin", "H Margin", 1, -100.f, 100.f, 1.f, 6.f},
           SExposedCase{"p.visible", "p.visible", 0, 0.f, 1.f, 1.f, 0.f},
           // No range attributes: -100..100; each bound falls back alone.
           SExposedCase{"r.spacing", "Spacing", 1, -100.f, 100.f, 3.f, 4.f},
           SExposedCase{"r.h_margin", "H Margin", 1, -5.f, 100.f, 0.f, 2.f},
       }) {
    SCOPED_TRACE(c.id);
    IParam* param = FindParam(s.host, c.id);
    ASSERT_TRUE(param);
    EXPECT_STREQ(c.name, param->GetInfo().GetName());
    EXPECT_EQ(c.type, static_cast<int>(param->GetInfo().GetType()));
    EXPECT_FLOAT_EQ(c.minimum, param->GetInfo().GetMin());
    EXPECT_FLOAT_EQ(c.maximum, param->GetInfo().GetMax());
    EXPECT_FLOAT_EQ(c.value, param->GetValue());
    // Checked before the write below: the value from the skin is both the current and the default
    // one.
    EXPECT_FLOAT_EQ(c.value, param->GetInfo().GetDefaultValue());
    // Each written value is within its range and differs from the start value, so reading it back
    // proves that the write arrived.
    param->SetValue(c.written);
    EXPECT_FLOAT_EQ(c.written, param->GetValue());
  }
  // A TABLE has no layout type.
  EXPECT_EQ(nullptr, FindParam(s.host, "t.layout_type"));
}

TEST(LayoutElements, ARefusedMarginObjectFailsTheLoadAndStopsTheLaterObjects) {
  VexaTest::CInputLock lock;
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  SkinWindowTest::RegisterProbeElement(host.skin, &logs);
  VexaTest::CBoxWatcher watcher("Skin Parsing Error");
  EXPECT_FALSE(host.Load("layout_refused.xml"));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  // The link to the later object finds nothing: it was never made.
  EXPECT_NE(std::string::npos,
            watcher.Text().find("\n- error: c.v_margin: Unknown identifier (object does not exist)."))
      << watcher.Text();
}

}  // namespace
