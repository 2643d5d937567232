// The graphs and scales of the SKIN section: their attributes on the handler
// alone, and their drawing in loaded skins, read back from the window.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Containers/CNamedAttributes.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/GUIWidgets/CGUICurveViewer.h"
#include "DataModel/GUIWidgets/CGUIRuler.h"
#include "DataModel/GUIWidgets/CGUISurfaceColorMap.h"
#include "DataModel/GUIWidgets/CXYCurvesViewer.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/ObjectLookups.h"
#include "SkinEngine/UI/CGUISkinData.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::SkinEngine::CSkinUIElementsHandler;
using namespace Vexa::DataModel::GUIWidgets;

// The log must stay first and the handler last, since each later member is given the address of,
// or a reference to, the earlier ones. Every case builds a new harness, so ids exposed and widgets
// opened in one case are unknown to the next.
struct CHandlerHarness {
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser{&log};
  Vexa::SkinEngine::CGUISkinData skin{nullptr, nullptr, &log};
  CSkinUIElementsHandler handler{skin, parser, &log, nullptr, nullptr};

  // Marks an id as used by the skin. Call it before opening the element: the element publishes a
  // parameter while it opens, and just for ids already marked.
  void Use(const char* id) { skin.GetModel()->GetExposure()->Expose(id); }
  // Finds a parameter that can be written. The result is null for an id that was not published and
  // also for one published as read-only, which needs FindReadOnlyParamObject instead.
  Vexa::DataModel::Objects::ICaptureParam* Find(const char* id) {
    return Vexa::SkinEngine::FindParamObject(id, skin.GetModel()->GetObjects());
  }
  // An element that has been opened and not yet ended is the handler's current parent, so this
  // gives the widget the last Open call made. It is null when that widget is of another class,
  // which is why callers assert on it before use.
  template <class W>
  W* Top() {
    return dynamic_cast<W*>(handler.GetCurrentLightParent());
  }
};

// Builds the attribute list an element is opened with. A null value leaves the attribute out
// altogether, so a table of cases can hold "absent" beside real texts; an empty string would still
// be set as a value.
CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> values) {
  CNamedAttributes attributes;
  for (const auto& value : values)
    if (value.second) attributes.SetValue(value.first, value.second);
  return attributes;
}

// What a skin may write for a sampling step or a point count, and what the
// widget is given. Placement results are not checked: there is no parent cell.
TEST(GraphElements, SampleRatesThatAreNotPositiveFiniteNumbersAndPointCountsAboveTheLimitAreBounded) {
  // One table serves three attributes. The point counts are kept as float like the rates, which
  // loses nothing here because whole numbers up to 65536 are exact in a float.
  enum EWhat { kCurveRate, kMapRate, kPoints };
  const struct {
    EWhat what;
    const char* value;  // null: absent
    float expected;
  } kCases[] = {
      {kCurveRate, nullptr, 1.f},  {kCurveRate, "0.5", 0.5f},   {kCurveRate, "0", 1.f},
      {kCurveRate, "-2", 1.f},     {kCurveRate, "nan", 1.f},    {kCurveRate, "inf", 1.f},
      {kCurveRate, "1e40", 1.f},   {kCurveRate, "abc", 1.f},    {kCurveRate, "3x", 3.f},
      {kMapRate, "0", 1.f},        {kMapRate, "nan", 1.f},      {kMapRate, "-1", 1.f},
      {kMapRate, "2", 2.f},        {kPoints, nullptr, 1024.f},  {kPoints, "100", 100.f},
      {kPoints, "65536", 65536.f}, {kPoints, "65537", 65536.f}, {kPoints, "99999999999", 65536.f},
      {kPoints, "-5", 0.f},
  };
  // Texts that read as no usable number fall back to 1 for a rate: "0", "-2", "nan", "inf", and
  // "1e40", which is beyond the range of a float. "3x" is read up to its first bad character and
  // gives 3. A count is clamped instead: "65537" gives 65536 and "-5" gives 0.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.what) + " " + (c.value ? c.value : "(absent)"));
    CHandlerHarness h;
    switch (c.what) {
      case kCurveRate: {
        h.handler.OpenCurveGraph(Attributes({{"sample_rate", c.value}}));
        auto* graph = h.Top<CGUICurveViewer>();
        ASSERT_TRUE(graph);
        EXPECT_EQ(c.expected, graph->GetCurveGraphics().GetSampleRate());
        break;
      }
      case kMapRate: {
        h.handler.OpenSurfaceColormap2DPlot(Attributes({{"sample_rate", c.value}}));
        auto* map = h.Top<CGUISurfaceColorMap>();
        ASSERT_TRUE(map);
        EXPECT_EQ(c.expected, map->GetColorMapDrawer().GetSampleRate());
        break;
      }
      case kPoints: {
        h.handler.OpenXYCurvesGraph(Attributes({{"positions_count", c.value}}));
        auto* graph = h.Top<CXYCurvesViewer>();
        ASSERT_TRUE(graph);
        EXPECT_EQ(static_cast<int>(c.expected), graph->GetXYGraphics().GetPositionsCount());
        break;
      }
    }
  }
}

TEST(GraphElements, APublishedPointCountKeepsItsRangeAndAHugeWriteSaturatesInsteadOfWrapping) {
  CHandlerHarness h;
  // Without this the count would not be published and the lookup below would find nothing.
  h.Use("g.positions_count");
  h.handler.OpenXYCurvesGraph(Attributes({{"id", "g"}, {"positions_count", "300"}}));
  auto* graph = h.Top<CXYCurvesViewer>();
  ASSERT_TRUE(graph);
  Vexa::DataModel::Objects::ICaptureParam* count = h.Find("g.positions_count");
  ASSERT_TRUE(count);
  // The largest int, 2147483647, has no exact float and rounds up to 2147483648, so the published
  // maximum lies one past what an int can hold.
  EXPECT_EQ(2147483648.f, count->GetInfo().GetMax());
  EXPECT_EQ(300.f, count->GetInfo().GetDefaultValue());
  // A write through the parameter reaches the graphics at once, with no redraw or message in
  // between.
  count->SetValue(500.f);
  EXPECT_EQ(500, graph->GetXYGraphics().GetPositionsCount());
  // This is the published maximum itself, a value a host may well write. Converting it straight to
  // int would overflow, so the result must stop at INT_MAX.
  count->SetValue(2147483648.f);
  EXPECT_EQ(INT_MAX, graph->GetXYGraphics().GetPositionsCount());
}

TEST(GraphElements, StylesAndAntiAliasingFollowTheirExactKeywords) {
  // The style must match in lower case: "Bargraph" leaves the curve graph at its default 0.
  // Anti-aliasing is on unless the text is "false" in whatever case, so "FALSE" turns it off while
  // "no" leaves it on. A style of the other graph kind is ignored, as "bargraph" is on the XY
  // graph.
  const struct {
    bool xy;
    const char* style;
    const char* antiAlias;
    int drawn;  // bars (1) for the curve graph, eCurve (1) for the XY graph
    bool smooth;
  } kCases[] = {
      {false, nullptr, nullptr, 0, true},     {false, "bargraph", "no", 1, true},
      {false, "Bargraph", "false", 0, false}, {true, nullptr, nullptr, 0, true},
      {true, "curve", "FALSE", 1, true},      {true, "bargraph", "false", 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.xy ? "xy " : "curve ") + (c.style ? c.style : "-") + " " +
                 (c.antiAlias ? c.antiAlias : "-"));
    CHandlerHarness h;
    // Both graph kinds get the same two attributes, so a difference in the outcome comes from the
    // element and not from its input.
    const CNamedAttributes attributes = Attributes({{"graph_style", c.style}, {"anti_alias", c.antiAlias}});
    if (c.xy) {
      h.handler.OpenXYCurvesGraph(attributes);
      auto* graph = h.Top<CXYCurvesViewer>();
      ASSERT_TRUE(graph);
      EXPECT_EQ(c.drawn, static_cast<int>(graph->GetXYGraphics().GetGraphStyle()));
      EXPECT_EQ(c.smooth, graph->GetXYGraphics().IsAntiAlias());
    } else {
      h.handler.OpenCurveGraph(attributes);
      auto* graph = h.Top<CGUICurveViewer>();
      ASSERT_TRUE(graph);
      EXPECT_EQ(c.drawn, graph->GetCurveGraphics().GetBargraph());
      EXPECT_EQ(c.smooth, graph->GetCurveGraphics().IsAntiAlias());
    }
  }
}

TEST(GraphElements, APublishedGraphStyleSwitchesDotsAndCurveAndPublishedRowsExistOnlyWhenUsed) {
  CHandlerHarness h;
  // The two ids are marked before the graph opens; the ones left unmarked are looked up at the end
  // and must not exist.
  h.Use("g.graph_style");
  h.Use("g.x_extra_pixels");
  h.handler.OpenXYCurvesGraph(Attributes({{"id", "g"}}));
  auto* graph = h.Top<CXYCurvesViewer>();
  ASSERT_TRUE(graph);
  Vexa::DataModel::Objects::ICaptureParam* style = h.Find("g.graph_style");
  ASSERT_TRUE(style);
  EXPECT_EQ(CXYCurvesGraphics::eDots, graph->GetXYGraphics().GetGraphStyle());
  // The parameter works as a switch between the two styles: 1 selects the curve and 0 goes back to
  // the dots, which are also the style of a graph that names none.
  style->SetValue(1.f);
  EXPECT_EQ(CXYCurvesGraphics::eCurve, graph->GetXYGraphics().GetGraphStyle());
  style->SetValue(0.f);
  EXPECT_EQ(CXYCurvesGraphics::eDots, graph->GetXYGraphics().GetGraphStyle());
  Vexa::SkinEngine::ISkinDynamicObjectsDictionary* objects = h.skin.GetModel()->GetObjects();
  // Read-only: found only as such.
  EXPECT_TRUE(Vexa::SkinEngine::FindReadOnlyParamObject("g.x_extra_pixels", objects));
  // The writable lookup must miss it, or a skin could bind a control to a value the graph computes
  // itself.
  EXPECT_EQ(nullptr, h.Find("g.x_extra_pixels"));
  // None of these was marked as used, so neither lookup may find them.
  for (const char* unused : {"g.y_extra_pixels", "g.anti_alias", "g.positions_count"}) {
    EXPECT_EQ(nullptr, Vexa::SkinEngine::FindReadOnlyParamObject(unused, objects)) << unused;
    EXPECT_EQ(nullptr, h.Find(unused)) << unused;
  }
}

TEST(GraphElements, AGridWarnsOnlyWhenNeitherAxisIsConnected) {
  // One connected axis is enough to keep the log quiet, whichever it is. The id "p" names no
  // object in this skin, so the warning depends on the attributes being written and not on their
  // target being found.
  const struct {
    const char* x;
    const char* y;
    int warnings;
  } kCases[] = {{nullptr, nullptr, 1}, {nullptr, "p", 0}, {"p", nullptr, 0}, {"p", "p", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.x ? "x" : "-") + (c.y ? "y" : "-"));
    CHandlerHarness h;
    h.handler.OpenGrid(Attributes({{"x_param_info_id", c.x}, {"y_param_info_id", c.y}}));
    EXPECT_TRUE(h.handler.GetCurrentLightParent()) << "built either way";
    // This has to be an assertion, because the first message is read just below and would not
    // exist if the count were 0.
    ASSERT_EQ(c.warnings, h.log.GetMessageCount(1));
    if (c.warnings) {
      const std::string text = h.log.GetMessages()[0].text.GetText();
      // Just the end of the message is compared, so its beginning may change freely.
      const std::string tail = ", not connected to any parameter information (x or y)";
      // Without this check a shorter text would make the unsigned subtraction wrap round, and
      // substr would throw.
      ASSERT_GE(text.size(), tail.size());
      EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    }
  }
}

TEST(GraphElements, ARulersMarginAndCentringFollowItsOrientation) {
  // A margin for the ruler's own axis replaces the general "margin" of 4: a vertical ruler with
  // "v_margin" 7 gets 7, and one without it keeps 4. A horizontal ruler takes 2 from "h_margin"
  // and ignores "v_margin". "Vertical" with a capital is not the keyword, so that ruler stays
  // horizontal.
  const struct {
    const char* orientation;
    const char* vMargin;
    const char* align;  // the one of the orientation
    int vertical;
    int margin;
    bool centred;
  } kCases[] = {
      {"vertical", nullptr, "center", 1, 4, true},
      {"vertical", "7", "top", 1, 7, false},
      {nullptr, "7", "center", 0, 2, true},
      {"Vertical", nullptr, nullptr, 0, 2, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.orientation ? c.orientation : "-") + " " + (c.vMargin ? c.vMargin : "-"));
    CHandlerHarness h;
    // The expected orientation decides which attribute gets the case's alignment. The other axis
    // is set to "center" in every case, so a ruler that read the wrong one would come out centred
    // where the table says it is not.
    const bool vertical = c.vertical != 0;
    // "h_margin" is read only for a horizontal ruler, "v_margin" only for a vertical one.
    h.handler.OpenRuler(Attributes({{"orientation", c.orientation},
                                    {"margin", "4"},
                                    {"v_margin", c.vMargin},
                                    {"h_margin", vertical ? "9" : "2"},
                                    {vertical ? "text_v_align" : "text_h_align", c.align},
                                    {vertical ? "text_h_align" : "text_v_align", "center"}}));
    auto* ruler = h.Top<CGUIRuler>();
    ASSERT_TRUE(ruler);
    EXPECT_EQ(c.vertical, ruler->GetRulerGraphics().IsVertical());
    EXPECT_EQ(c.margin, ruler->GetRulerGraphics().GetMargin());
    EXPECT_EQ(c.centred, ruler->GetRulerGraphics().IsCentred());
  }
}

// Pixels of loaded skins: white unless said, 0x00RRGGBB.

using SkinWindowTest::CSkinWindowHost;

// Writes a skin file into a folder of its own and loads it into a window host. The tests declare
// it before the host, so the folder outlives the loaded skin.
class CGraphSkin {
 public:
  explicit CGraphSkin(const std::string& name) : m_folder("graph_elements_" + name) {}
  // The body is pasted into the SKIN element as it stands, so it must be well-formed XML. False
  // means that the file did not load or that no skin is loaded afterwards; the tests stop there,
  // since a capture would show nothing useful.
  bool Load(CSkinWindowHost& host, int width, int height, const std::string& body,
            const char* background = "#FFFFFF") {
    const std::string path = m_folder.Path("skin.xml");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the load reads it.
    std::ofstream(path) << "<SKIN width=\"" << width << "\" height=\"" << height << "\" background_color=\""
                        << background << "\" show_warnings=\"false\">\n"
                        << body << "\n</SKIN>\n";
    host.skin.SetShowReport(false);
    return host.LoadPath(path) && host.skin.IsLoaded();
  }

 private:
  SkinTest::CAssetSkinFolder m_folder;
};

// Pixels are stored row by row from the top, so (x, y) lies at y * width + x. There is no range
// check: the callers first make sure of the captured size or keep to it in their loops.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * width + x];
}

// Keeps the picture for a person to look at and prints where it went. Nothing is checked here, so
// a test does not depend on it.
void Save(const char* name, const std::vector<uint32_t>& pixels, int width, int height) {
  const std::string png = VexaTest::SaveScreenshot(name, pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());
}

TEST(GraphElements, ACurveGraphOfTheIdentityOverTheUnitSquareDrawsTheDiagonal) {
  // With 101 pixels for the range 0 to 1, one column is a step of exactly 0.01 and so is one row.
  // The line therefore passes through whole pixels, and with anti-aliasing off each has the pure
  // line colour.
  CGraphSkin art("curve");
  CSkinWindowHost host;
  ASSERT_TRUE(
      art.Load(host, 101, 101,
               "<FORMULA_CURVE id=\"f\" formula=\"x\" x_min=\"0\" x_max=\"1\" y_min=\"0\" y_max=\"1\"/>\n"
               "<CURVE_GRAPH curve_id=\"f\" width=\"101\" height=\"101\" color=\"#0000FF\" "
               "anti_alias=\"false\"/>"));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  Save("skin-curve-graph", pixels, width, height);
  ASSERT_EQ(101, width);
  ASSERT_EQ(101, height);
  // Failures are counted and checked once after the loops, because a check per pixel could print
  // some ten thousand messages.
  int missing = 0, stray = 0;
  for (int x = 0; x <= 100; ++x) {
    // Values grow upwards while rows grow downwards: at column 25 the curve is 0.25, which is row
    // 75.
    if (At(pixels, width, x, 100 - x) != 0x0000FFu) ++missing;
    // Two rows away from the line nothing is drawn.
    for (int y = 0; y <= 100; ++y)
      if (std::abs(y - (100 - x)) > 2 && At(pixels, width, x, y) != 0xFFFFFFu) ++stray;
  }
  EXPECT_EQ(0, missing);
  EXPECT_EQ(0, stray);
}

TEST(GraphElements, AGridWithTenSubdivisionsDrawsALineEveryTenPixels) {
  // The ten subdivision lines cut the main interval into eleven parts, and 110 / 11 = 10 pixels.
  // That is why the window is 111 wide: columns 0 to 110.
  CGraphSkin art("grid");
  CSkinWindowHost host;
  // Two positions 110 pixels apart: the origin at column 0 (red), the main
  // line at 110 (blue) and ten subdivision lines between them (green).
  ASSERT_TRUE(art.Load(host, 111, 40,
                       "<PARAM id=\"gx\" type=\"integer\" min=\"0\" max=\"1\" default=\"0\"/>\n"
                       "<GRID x_param_info_id=\"gx.info\" width=\"111\" height=\"40\" x_subdiv_count=\"10\" "
                       "origin_color=\"#FF0000\" color=\"#0000FF\" subdiv_color=\"#00FF00\"/>"));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  Save("skin-grid", pixels, width, height);
  ASSERT_EQ(111, width);
  for (int x = 0; x < width; ++x) {
    SCOPED_TRACE(x);
    uint32_t expected = 0xFFFFFFu;
    if (x == 0)
      expected = 0xFF0000u;
    else if (x == 110)
      expected = 0x0000FFu;
    else if (x % 10 == 0)
      expected = 0x00FF00u;
    // A grid line must run the full height, so every row of the column is compared.
    int wrong = 0;
    for (int y = 0; y < height; ++y) wrong += At(pixels, width, x, y) != expected;
    // The message shows the colour in the middle row, which tells a missing line from one drawn in
    // the wrong colour.
    EXPECT_EQ(0, wrong) << "found " << std::hex << At(pixels, width, x, height / 2);
  }
}

// Both curves are named only by the figure, so its pre-parse must record
// them for the model to make them.
TEST(GraphElements, AnXYFigureOfTwoIdentityCurvesDrawsTheDiagonal) {
  // Both curves are the identity, so at each parameter t the point is (t, t) and the figure is the
  // same diagonal as that of a single curve graph.
  CGraphSkin art("xy");
  CSkinWindowHost host;
  ASSERT_TRUE(art.Load(host, 101, 101,
                       "<FORMULA_CURVE id=\"fx\" formula=\"x\" x_min=\"0\" x_max=\"1\" y_min=\"0\" "
                       "y_max=\"1\"/>\n"
                       "<FORMULA_CURVE id=\"fy\" formula=\"x\" x_min=\"0\" x_max=\"1\" y_min=\"0\" "
                       "y_max=\"1\"/>\n"
                       "<XY_CURVES_GRAPH x_curve_id=\"fx\" y_curve_id=\"fy\" width=\"101\" height=\"101\" "
                       "color=\"#0000FF\" graph_style=\"curve\" anti_alias=\"false\"/>"));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  Save("skin-xy-curves", pixels, width, height);
  ASSERT_EQ(101, width);
  int missing = 0, stray = 0;
  for (int x = 0; x <= 100; ++x) {
    // The point (0.25, 0.25) falls on column 25, row 75. The "curve" style joins the points, so no
    // column may be left out.
    if (At(pixels, width, x, 100 - x) != 0x0000FFu) ++missing;
    for (int y = 0; y <= 100; ++y)
      if (std::abs(y - (100 - x)) > 2 && At(pixels, width, x, y) != 0xFFFFFFu) ++stray;
  }
  EXPECT_EQ(0, missing);
  EXPECT_EQ(0, stray);
}

// A curve's grid with one subdivision between its two X positions: the
// subdivision line at column 50 takes "subdiv_color", else the main "color".
TEST(GraphElements, ACurveGridsSubdivisionLinesTakeTheMainColourUnlessGivenTheirOwn) {
  // The first text adds nothing to the element, so the attribute is absent and the blue of "color"
  // is expected. The second gives green, which differs from the main and the origin colours and so
  // cannot be mistaken for either.
  const struct {
    const char* subdiv;
    uint32_t expected;
  } kCases[] = {{"", 0x0000FFu}, {" subdiv_color=\"#00FF00\"", 0x00FF00u}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.subdiv);
    CGraphSkin art("curve_grid");
    CSkinWindowHost host;
    ASSERT_TRUE(art.Load(host, 101, 30,
                         "<FORMULA_CURVE id=\"f\" formula=\"x\" x_min=\"0\" x_max=\"1\" y_min=\"0\" "
                         "y_max=\"1\"/>\n"
                         "<CURVE_GRID curve_id=\"f\" width=\"101\" height=\"30\" x_positions_count=\"2\" "
                         "y_positions_count=\"1\" x_subdiv_count=\"1\" origin_color=\"#FF0000\" "
                         "color=\"#0000FF\"" +
                             std::string(c.subdiv) + "/>"));
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    ASSERT_EQ(101, width);
    for (int y = 0; y < height; ++y) {
      SCOPED_TRACE(y);
      EXPECT_EQ(0xFF0000u, At(pixels, width, 0, y));
      EXPECT_EQ(c.expected, At(pixels, width, 50, y));
      EXPECT_EQ(0x0000FFu, At(pixels, width, 100, y));
      // Halfway between the origin and the subdivision line the background must show. This catches
      // extra lines as well as a filled area.
      EXPECT_EQ(0xFFFFFFu, At(pixels, width, 25, y));
    }
  }
}

// The ink's columns of one dark run, searched around a column.
struct SInk {
  // The limits start crossed over, which means empty: the first dark column lowers one and raises
  // the other to itself. Width and Centre mean nothing before that, and Width would overflow, so a
  // caller must first see that left is not beyond right.
  int left = INT_MAX, right = INT_MIN;
  int Width() const { return right - left + 1; }
  double Centre() const { return (left + right) / 2.0; }
};

TEST(GraphElements, ARulerOverZeroToTenShowsEachLabelCentredAtItsPosition) {
  // The margins leave columns 10 to 290 for the values, and 280 / 10 = 28 pixels lie between
  // neighbours.
  CGraphSkin art("ruler");
  CSkinWindowHost host;
  // Positions 10 + 28 i for i = 0..10 (margin 10, 301 pixels).
  ASSERT_TRUE(art.Load(host, 301, 40,
                       "<PARAM id=\"r\" type=\"integer\" min=\"0\" max=\"10\" default=\"0\"/>\n"
                       "<RULER param_info_id=\"r.info\" width=\"301\" margin=\"10\" text_h_align=\"center\" "
                       "value_format=\".0\" content=\"{value}\" "
                       "color=\"#000000\" font_face=\"Tahoma\" font_size=\"14\"/>"));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  Save("skin-ruler", pixels, width, height);
  ASSERT_EQ(301, width);
  // Smoothed text has grey edges, so a pixel counts as ink when all three channels are in their
  // darker half.
  auto dark = [](uint32_t p) {
    return ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
  };
  std::vector<SInk> labels(11);
  for (int i = 0; i <= 10; ++i) {
    const int position = 10 + 28 * i;
    // The search stays 13 columns either side, less than half the spacing of 28, so no label is
    // counted for its neighbour: label 0 is sought up to column 23 and label 1 from column 25.
    for (int x = position - 13; x <= position + 13; ++x) {
      // The outermost windows reach past the picture, from column -3 for the first label and up to
      // 303 for the last.
      if (x < 0 || x >= width) continue;
      for (int y = 0; y < height; ++y)
        if (dark(At(pixels, width, x, y))) {
          labels[i].left = std::min(labels[i].left, x);
          labels[i].right = std::max(labels[i].right, x);
        }
    }
    SCOPED_TRACE(i);
    // An empty run must end the test here, because the centre and the widths used below are not
    // valid for it.
    ASSERT_LE(labels[i].left, labels[i].right) << "no label";
    // The ink of a digit is seldom centred in its advance width, so a shift of two pixels is
    // allowed.
    EXPECT_NEAR(position, labels[i].Centre(), 2.0);
  }
  // "10" is two digits: about twice as wide as any single one.
  for (int i = 0; i <= 9; ++i) EXPECT_GT(labels[10].Width(), labels[i].Width() + 2) << i;
  // Between labels the ruler is blank.
  for (int i = 0; i < 10; ++i) {
    // This is the column midway between two positions, for example 24 between 10 and 38. The
    // search windows leave out just this one, so the two loops together cover everything between
    // the first and last label.
    const int gap = 10 + 28 * i + 14;
    for (int y = 0; y < height; ++y) EXPECT_FALSE(dark(At(pixels, width, gap, y))) << i << "," << y;
  }
}

TEST(GraphElements, AColorScaleFromBlackToWhiteHasBlackAndWhiteEnds) {
  // The window behind the scale is red, so a pixel the scale leaves uncovered cannot pass for
  // black, white or grey.
  CGraphSkin art("color_scale");
  CSkinWindowHost host;
  ASSERT_TRUE(
      art.Load(host, 101, 20,
               "<PARAM id=\"c\" min=\"0\" max=\"1\" default=\"0\"/>\n"
               "<COLOR_SCALE param_info_id=\"c.info\" width=\"101\" height=\"20\" low_color=\"#000000\" "
               "high_color=\"#FFFFFF\"/>",
               "#FF0000"));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  Save("skin-color-scale", pixels, width, height);
  ASSERT_EQ(101, width);
  ASSERT_EQ(20, height);
  for (int y = 0; y < height; ++y) {
    SCOPED_TRACE(y);
    // The first and last columns must have the pure end colours in every row, so the range has to
    // be spread over width - 1 = 100 steps and not over 101.
    EXPECT_EQ(0x000000u, At(pixels, width, 0, y));
    EXPECT_EQ(0xFFFFFFu, At(pixels, width, 100, y));
    // A grey between them.
    const uint32_t middle = At(pixels, width, 50, y);
    // Equal channels prove that the colour is a grey. Its level is left wide, about 0x80 give or
    // take 0x40, because the exact rounding of the blend does not matter here.
    const int red = (middle >> 16) & 0xFF, green = (middle >> 8) & 0xFF, blue = middle & 0xFF;
    EXPECT_TRUE(red == green && green == blue && red > 0x40 && red < 0xC0) << std::hex << middle;
  }
}

}  // namespace
