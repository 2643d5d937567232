// SKIN collections in loaded skins: items laid out where the collection
// stands, made and destroyed as the count changes, a row removing itself.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/ProbeWidget.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"
#include "skin/tools/SkinArt.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using IParam = Vexa::DataModel::Objects::ICaptureParam;

// Looks an id up among the objects of the host's current skin model, so it finds something only
// once a load has made that object. The tests assert the result before they write through it,
// since an id that names nothing must stop the test there.
IParam* FindParam(CSkinWindowHost& host, const char* id) {
  return Vexa::SkinEngine::FindParamObject(id, host.skin.GetSkinModel().GetObjects());
}

// Reads the pixel as 0xRRGGBB in its low 24 bits and ignores the top byte. 0x00FF00 matches;
// white, 0xFFFFFF, does not, since its red of 0xFF is not under 0x60.
bool IsGreen(uint32_t p) {
  return ((p >> 8) & 0xFF) > 0x70 && ((p >> 16) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
}
// Shares no colour with IsGreen: this one needs a blue part above 0xA0, that one a blue part under
// 0x60. A pixel is therefore counted for the text or for the items, not for both.
bool IsBlue(uint32_t p) { return (p & 0xFF) > 0xA0 && ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60; }

// The first column of every run of columns holding a matching pixel.
template <class F>
std::vector<int> ColumnRuns(const std::vector<uint32_t>& pixels, int width, int height, F match) {
  // Matching columns 4, 5, 6 and 9 give {4, 9}. A blank column inside a shape splits it in two, so
  // a test that expects one run per item needs item texts without such a gap.
  std::vector<int> starts;
  bool inside = false;
  for (int x = 0; x < width; ++x) {
    bool any = false;
    // Pixels are stored row by row, hence y * width + x. The loop leaves the column at the first
    // match, as one pixel is enough.
    for (int y = 0; y < height && !any; ++y) any = match(pixels[y * width + x]);
    if (any && !inside) starts.push_back(x);
    inside = any;
  }
  return starts;
}

BOOL CALLBACK CountOne(HWND, LPARAM data) {
  // The counter travels as the LPARAM. Returning TRUE keeps the enumeration going; FALSE would end
  // it after the first window.
  ++*reinterpret_cast<int*>(data);
  return TRUE;
}

// Every descendant window of the frame.
int CountWindows(HWND root) {
  // EnumChildWindows descends into children of children but does not report the root itself.
  // Hidden windows count too, so a window that was hidden instead of destroyed still shows up
  // here.
  int count = 0;
  EnumChildWindows(root, &CountOne, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::vector<HWND> VisibleEditBoxes(CSkinWindowHost& host) {
  // IsWindowVisible also answers no when a parent is hidden, so the host's window must be showing.
  // The boxes come back in the order ChildrenOfClass found them; callers that need row order sort
  // them by Top.
  std::vector<HWND> boxes = SkinTest::ChildrenOfClass(host.skin.GetHandle(), "Edit");
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](HWND box) { return !IsWindowVisible(box); }),
              boxes.end());
  return boxes;
}

int Top(HWND window) {
  // A screen coordinate, good for ordering boxes of one window as long as that window does not
  // move between the calls.
  RECT place = {};
  GetWindowRect(window, &place);
  return place.top;
}

TEST(SkinCollections, ItemsFollowTheTextInTheRowInItemOrderWithTheFontAndColourInForce) {
  // Declared before the host so that it is destroyed after it: the probes write into the logs, up
  // to their own deletion.
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  // Has to come before the load, which makes the probes.
  SkinWindowTest::RegisterProbeElement(host.skin, &logs);
  ASSERT_TRUE(host.Load("collection_row.xml"));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  ASSERT_FALSE(pixels.empty());
  const std::string png = VexaTest::SaveScreenshot("collection-row-3", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());

  const SkinTest::SPixelBox text = SkinTest::FindPixels(pixels, width, height, IsBlue);
  const SkinTest::SPixelBox items = SkinTest::FindPixels(pixels, width, height, IsGreen);
  ASSERT_GT(text.right, text.left) << "the text before the collection";
  ASSERT_GT(items.right, items.left) << "the items' texts take the row's colour";
  EXPECT_GE(items.left, text.right) << "the items follow the text";
  // "W" and "AB" in the row's 28-pixel font: the same cap height, far above
  // the skin's 10-pixel font.
  EXPECT_NEAR(text.bottom - text.top, items.bottom - items.top, 1);
  EXPECT_GE(items.bottom - items.top, 16);

  // Start columns of the item texts in the captured picture. They are compared with the probes'
  // positions below, which works because both are measured from the same window origin.
  const std::vector<int> texts = ColumnRuns(pixels, width, height, IsGreen);
  // An assertion that ends the test, because texts[i] is indexed below.
  ASSERT_EQ(3u, texts.size());
  const char* const probes[] = {"c[0].p", "c[1].p", "c[2].p"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(probes[i]);
    // Asked by count first, so that the indexing below reads an entry that exists. Indexing a
    // missing name would add it and distort the size checked at the end.
    ASSERT_TRUE(logs.count(probes[i]));
    ASSERT_TRUE(logs[probes[i]].widget);
    const int x = logs[probes[i]].widget->GetPositionInWindow().x;
    EXPECT_GT(x, texts[i]) << "each probe after its item's text";
    // The last item has no follower; texts[3] would be past the end.
    if (i < 2) {
      EXPECT_LT(x, texts[i + 1]) << "and before the next item's";
    }
  }
  // The three named probes are the whole log, so no further item was made, not even for a moment.
  EXPECT_EQ(3u, logs.size());
}

TEST(SkinCollections, ThreeKnobsFollowTheTextInItemOrderWithTheFontAndColourInForce) {
  // The bitmap and the skin are copied into one folder before the load, so the skin finds its
  // picture beside itself.
  SkinTest::CAssetSkinFolder folder("collection_knobs");
  ASSERT_TRUE(folder.CopyAsset("knob32.bmp"));
  const std::string path = folder.CopySkin("window/collection_knobs.xml");
  ASSERT_FALSE(path.empty());
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.LoadPath(path));
  // A frame of its own for each item's knob, read back from its pixels.
  const float values[] = {0.f, 0.5f, 1.f};
  // The last frame is 31, so the value 0.5 lies at 31 x 0.5 = 15.5 and is expected to show frame
  // 16. The ends, 0 and 1, show frames 0 and 31.
  const int frames[] = {0, 16, 31};
  for (int i = 0; i < 3; ++i) {
    const std::string id = "c[" + std::to_string(i) + "].v";
    IParam* value = FindParam(host, id.c_str());
    ASSERT_TRUE(value) << id;
    value->SetValue(values[i]);
  }
  // Lets the window handle its messages, so the knobs are repainted with the new values before the
  // capture.
  VexaTest::PumpFor(100);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  ASSERT_FALSE(pixels.empty());
  std::printf("screenshot: %s\n",
              VexaTest::SaveScreenshot("collection-knobs-3", pixels.data(), width, height).c_str());

  // The mask drops the top byte, which carries no colour. The match is exact, unlike the ranges
  // used for text, whose edges are blended.
  auto isRing = [](uint32_t p) { return (p & 0xFFFFFFu) == SkinArt::kKnobRingColor; };
  const std::vector<int> knobs = ColumnRuns(pixels, width, height, isRing);
  ASSERT_EQ(3u, knobs.size()) << "one knob per item";
  // The first frames are bluish too: the text is what is blue and no frame.
  auto isFrame = [](uint32_t p) {
    p &= 0xFFFFFFu;
    // Maps the colour to a frame number and that number back to a colour. A pixel belongs to a
    // frame only if it survives the round trip unchanged; a colour no frame has comes back as a
    // different one.
    return p == SkinArt::kKnobRingColor || p == SkinArt::KnobFrameColor(SkinArt::KnobFrameOfColor(p));
  };
  const SkinTest::SPixelBox text =
      SkinTest::FindPixels(pixels, width, height, [&](uint32_t p) { return IsBlue(p) && !isFrame(p); });
  ASSERT_FALSE(text.IsEmpty()) << "the text before the collection";
  const std::vector<int> labels = ColumnRuns(pixels, width, height, IsGreen);
  ASSERT_EQ(3u, labels.size()) << "each item's text in the row's colour";
  // One box around all three rings. Just its top is used below, which requires the knobs to stand
  // at the same height.
  const SkinTest::SPixelBox ring = SkinTest::FindPixels(pixels, width, height, isRing);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int x = knobs[i];
    // labels[i - 1] is the column where the previous item's text starts, not where it ends, so
    // this checks the order of the items and not the gap between them.
    EXPECT_GE(x, i == 0 ? text.right : labels[i - 1]) << "after the text, then after the previous item";
    EXPECT_LT(x, labels[i]) << "the item's knob before its text";
    // A point five pixels right of and below the ring's corner, where the frame's colour shows.
    // With ring.top 10, width 200 and x 40 it is index 15 * 200 + 45 = 3045.
    const uint32_t inside = pixels[static_cast<size_t>(ring.top + 5) * width + x + 5] & 0xFFFFFFu;
    EXPECT_EQ(SkinArt::KnobFrameColor(frames[i]), inside)
        << "frame " << SkinArt::KnobFrameOfColor(inside) << " instead of " << frames[i];
  }
  // The items' texts in the row's 28-pixel font, as tall as the "AB" before
  // them, far above the skin's 10-pixel font.
  const SkinTest::SPixelBox green = SkinTest::FindPixels(pixels, width, height, IsGreen);
  EXPECT_NEAR(text.Height(), green.Height(), 1);
  EXPECT_GE(green.Height(), 16);
}

// Takes the count from 3 to 1, up to 5 and back to 1. Visible edit boxes tell how many rows are
// shown, the total of descendant windows tells whether removed rows left anything behind, and the
// handle of the first box tells whether the first row was kept or rebuilt.
TEST(SkinCollections, WritingTheCountMakesAndDestroysTheItemsWindows) {
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("collection_edit.xml"));
  IParam* count = FindParam(host, "rows.count");
  ASSERT_TRUE(count);
  EXPECT_EQ(3u, VisibleEditBoxes(host).size());
  count->SetValue(1.f);
  VexaTest::PumpFor(300);
  // Must hold before front() is called, which is not allowed on an empty list.
  ASSERT_EQ(1u, VisibleEditBoxes(host).size());
  HWND first = VisibleEditBoxes(host).front();
  // The baseline with one row. It is taken after shrinking, so the later comparisons differ just
  // by what the rows add: five rows must give four more windows, one for each added row.
  const int withOne = CountWindows(host.Frame());

  count->SetValue(5.f);
  VexaTest::PumpFor(300);
  std::vector<HWND> five = VisibleEditBoxes(host);
  ASSERT_EQ(5u, five.size()) << "items made at run time open their own windows";
  EXPECT_EQ(withOne + 4, CountWindows(host.Frame()));
  // One row each, the kept first item on top.
  std::sort(five.begin(), five.end(), [](HWND a, HWND b) { return Top(a) < Top(b); });
  EXPECT_EQ(first, five.front());
  // Tops at least 18 pixels apart mean that the boxes stand in separate rows and were not stacked
  // at one place.
  for (size_t i = 1; i < five.size(); ++i) EXPECT_GE(Top(five[i]), Top(five[i - 1]) + 18) << "row " << i;
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  std::printf("screenshot: %s\n",
              VexaTest::SaveScreenshot("collection-five", pixels.data(), width, height).c_str());

  count->SetValue(1.f);
  VexaTest::PumpFor(300);
  EXPECT_EQ(1u, VisibleEditBoxes(host).size());
  // Compares the full window count, since a box left hidden would escape VisibleEditBoxes.
  EXPECT_EQ(withOne, CountWindows(host.Frame())) << "the removed items' windows are destroyed";
  EXPECT_EQ(first, VisibleEditBoxes(host).front()) << "the first item stays";
}

// Removes a row from inside the message handling of that row's own edit box, twice, going from
// three rows to one. What matters is that the box outlives its handler and is destroyed
// afterwards.
TEST(SkinCollections, AnEditBoxOfARowWritingTheCountRemovesItsOwnRow) {
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("collection_remove.xml"));
  IParam* count = FindParam(host, "rows.count");
  ASSERT_TRUE(count);
  // Counted with three rows. The loop removes two, hence before - 2 at the end.
  const int before = CountWindows(host.Frame());
  for (int rows = 3; rows > 1; --rows) {
    SCOPED_TRACE(rows);
    std::vector<HWND> boxes = VisibleEditBoxes(host);
    ASSERT_EQ(static_cast<size_t>(rows), boxes.size());
    // The order in which child windows are listed need not be the order of the rows, so the lowest
    // box is found by position.
    std::sort(boxes.begin(), boxes.end(), [](HWND a, HWND b) { return Top(a) < Top(b); });
    HWND last = boxes.back();
    // The last row's box writes a count without itself, from its own
    // message handler.
    SendMessageA(last, EM_SETSEL, 0, -1);
    SkinTest::TypeInto(last, std::to_string(rows - 1));
    // The row's destruction is posted: it runs once the handler returned.
    for (int wait = 0; wait < 100 && IsWindow(last); ++wait) VexaTest::PumpFor(30);
    EXPECT_FLOAT_EQ(static_cast<float>(rows - 1), count->GetValue());
    EXPECT_FALSE(IsWindow(last)) << "the row is gone, its window too";
    EXPECT_EQ(static_cast<size_t>(rows - 1), VisibleEditBoxes(host).size());
  }
  EXPECT_EQ(before - 2, CountWindows(host.Frame()));
  char text[16] = {};
  GetWindowTextA(VisibleEditBoxes(host).front(), text, sizeof(text));
  // Compared as a number, so the box may show the count as 1 or as 1.00.
  EXPECT_EQ(1.0, std::atof(text)) << "the remaining row shows the count: " << text;
}

TEST(SkinCollections, OnlyTheFirstFailedItemOfALoadShowsABoxLaterOnesGoToTheTrace) {
  std::vector<std::string> boxes, traces;
  // Makes a display function that appends "caption|text" to the given list. It holds the list by
  // reference, so boxes and traces are declared before the host and outlive it.
  auto into = [](std::vector<std::string>& list) {
    return [&list](const char* text, const char* caption, unsigned int) {
      list.push_back(std::string(caption) + "|" + text);
    };
  };
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  // Set before the load, because the items' errors are reported while it runs.
  host.skin.GetElementsHandler().SetItemReportDisplays(into(boxes), into(traces));
  ASSERT_TRUE(host.Load("collection_reports.xml")) << "item errors do not fail the load";
  ASSERT_EQ(1u, boxes.size()) << "one box for the three failed items";
  // Position 0 means that the entry begins with this caption and heading; the bar is the separator
  // put in by the function above.
  EXPECT_EQ(0u, boxes[0].find("Skin Parsing Error|There were errors while parsing the skin:")) << boxes[0];
  EXPECT_NE(std::string::npos, boxes[0].find("collection_id field is empty.")) << boxes[0];
  // Three items fail: the first took the box, the other two are here.
  ASSERT_EQ(2u, traces.size());
  for (const std::string& trace : traces) EXPECT_NE(std::string::npos, trace.find("collection_id")) << trace;

  // Items made long after the load, as by automation: no box.
  IParam* count = FindParam(host, "rows.count");
  ASSERT_TRUE(count);
  // Going from 3 to 5 makes two more failing items. Both go to the trace, giving 2 + 2 = 4, and
  // the number of boxes stays at one.
  count->SetValue(5.f);
  VexaTest::PumpFor(100);
  EXPECT_EQ(1u, boxes.size());
  EXPECT_EQ(4u, traces.size());

  // The next load has a box of its own.
  host.Unload();
  ASSERT_TRUE(host.Load("collection_reports.xml"));
  // The lists are not cleared between loads. The second load again has three failing items, so one
  // box is added to the first and two traces to the four.
  EXPECT_EQ(2u, boxes.size());
  EXPECT_EQ(6u, traces.size());
}

// --- FOREACH, nested, included and id-less collections ----------------------

std::string Probe(const char* id) {
  // The id may hold names such as $row$, which the skin replaces for each item. The red is the
  // colour IsRed looks for when the drawn probes are counted.
  return std::string("<PROBE id=\"") + id + "\" color=\"#FF0000\" width=\"4\" height=\"4\"/>";
}

bool IsRed(uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40; }

// The probes alive now, sorted.
std::vector<std::string> LivingProbes(const SkinWindowTest::CProbeLogs& logs) {
  // A log entry outlives its probe. The widget pointer tells them apart: it is null once the probe
  // has been destroyed.
  std::vector<std::string> ids;
  for (const auto& entry : logs)
    if (entry.second.widget) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Works on a copy, so the constant tables stay as written and may list ids in the order that reads
// best.
std::vector<std::string> Sorted(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The first row of every run of rows holding a matching pixel.
template <class F>
int RowRuns(const std::vector<uint32_t>& pixels, int width, int height, F match) {
  // Returns how many runs there are. Probes in rows 0 to 3 and 5 to 8 give 2. Bands that touch
  // merge into one, and so do probes side by side in the same rows, so the skin must keep a blank
  // row between them.
  int runs = 0;
  bool inside = false;
  for (int y = 0; y < height; ++y) {
    bool any = false;
    for (int x = 0; x < width && !any; ++x) any = match(pixels[y * width + x]);
    if (any && !inside) ++runs;
    inside = any;
  }
  return runs;
}

TEST(SkinCollections, ForEachNestedIncludedAndIdlessCollectionsMakeTheirItemsAndFollowTheirCounts) {
  // One write to a count and the probes expected afterwards. The steps of a case run in order on
  // the same loaded skin, so each list includes the effect of the steps before it.
  struct Step {
    const char* countId;
    float value;
    std::vector<std::string> living;
  };
  // A skin body, whether it loads, the probes alive right after the load, and the steps that
  // follow. A case that must fail has no probes and no steps.
  struct Case {
    const char* name;
    std::string body;
    bool loads;
    std::vector<std::string> living;
    std::vector<Step> steps;
  };
  // Item ids are the collection's id with an index. In the first case item 0 turns $row$.p into
  // rows[0].p and $src_row$.q into src[0].q; without an item_name the body uses $item_id$. A
  // FOREACH has no count of its own and follows that of its source. In the nested case outer[0]
  // keeps the inner count of 3 written earlier, while outer[1], destroyed and made again, starts
  // with the 2 from its attribute.
  const Case cases[] = {
      {"foreach over a skin collection binds its own and its source's item",
       "<PARAM_TEXT param_id=\"src.count\"/>"
       "<COLLECTION id=\"src\" count=\"2\" item_name=\"s\">" +
           Probe("$s$.s") +
           "</COLLECTION>"
           "<FOREACH id=\"rows\" collection_id=\"src\" item_name=\"row\">" +
           Probe("$row$.p") + Probe("$src_row$.q") + "</FOREACH>",
       true,
       {"src[0].s", "src[1].s", "rows[0].p", "rows[1].p", "src[0].q", "src[1].q"},
       {{"src.count",
         3,
         {"src[0].s", "src[1].s", "src[2].s", "rows[0].p", "rows[1].p", "rows[2].p", "src[0].q", "src[1].q",
          "src[2].q"}},
        {"src.count", 1, {"src[0].s", "rows[0].p", "src[0].q"}}}},
      {"foreach over an empty source makes its items once the source grows",
       "<PARAM_TEXT param_id=\"src.count\"/><COLLECTION id=\"src\" count=\"0\"></COLLECTION>"
       "<FOREACH id=\"rows\" collection_id=\"src\">" +
           Probe("$item_id$.p") + "</FOREACH>",
       true,
       {},
       {{"src.count", 2, {"rows[0].p", "rows[1].p"}}}},
      {"a collection inside a collection's item",
       "<PARAM_TEXT param_id=\"outer.count\"/>"
       "<COLLECTION id=\"outer\" count=\"2\" item_name=\"o\"><PARAM_TEXT param_id=\"$o$.inner.count\"/>"
       "<COLLECTION id=\"$o$.inner\" count=\"2\" item_name=\"i\">" +
           Probe("$i$.p") + "</COLLECTION></COLLECTION>",
       true,
       {"outer[0].inner[0].p", "outer[0].inner[1].p", "outer[1].inner[0].p", "outer[1].inner[1].p"},
       {{"outer[0].inner.count",
         3,
         {"outer[0].inner[0].p", "outer[0].inner[1].p", "outer[0].inner[2].p", "outer[1].inner[0].p",
          "outer[1].inner[1].p"}},
        {"outer.count", 1, {"outer[0].inner[0].p", "outer[0].inner[1].p", "outer[0].inner[2].p"}},
        {"outer.count",
         2,
         {"outer[0].inner[0].p", "outer[0].inner[1].p", "outer[0].inner[2].p", "outer[1].inner[0].p",
          "outer[1].inner[1].p"}}}},
      {"an INCLUDE inside the body, read again for items made after the load",
       "<PARAM_TEXT param_id=\"c.count\"/>"
       "<COLLECTION id=\"c\" count=\"1\"><INCLUDE file=\"probe.inc\"/><ITEM_PROBE id=\"$item_id$.p\"/>"
       "</COLLECTION>",
       true,
       {"c[0].p"},
       {{"c.count", 3, {"c[0].p", "c[1].p", "c[2].p"}}}},
      {"a collection with an empty id",
       "<PARAM_TEXT param_id=\".count\"/><COLLECTION id=\"\" count=\"2\">" + Probe("$item_id$.p") +
           "</COLLECTION>",
       true,
       {"[0].p", "[1].p"},
       {{".count", 1, {"[0].p"}}}},
      {"a foreach without id",
       "<PARAM_TEXT param_id=\"src.count\"/><COLLECTION id=\"src\" count=\"2\"></COLLECTION>"
       "<FOREACH collection_id=\"src\" item_name=\"row\">" +
           Probe("$src_row$.q") + "</FOREACH>",
       true,
       {"src[0].q", "src[1].q"},
       {{"src.count", 3, {"src[0].q", "src[1].q", "src[2].q"}}}},
      {"a collection without id fails the load and makes no items",
       "<COLLECTION count=\"2\">" + Probe("x.p") + "</COLLECTION>",
       false,
       {},
       {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinTest::CAssetSkinFolder folder("collection_case_" + std::to_string(index++));
    // Written for every case, though just one body includes it. The stream is a temporary, closed
    // at the end of the statement, so the file is complete before the load.
    std::ofstream(folder.Path("probe.inc"))
        << "<PART><DEFINE><ITEM_PROBE base_type=\"PROBE\" color=\"#FF0000\" width=\"4\" height=\"4\"/>"
           "</DEFINE></PART>";
    const std::string path = folder.Path("skin.xml");
    // The white background cannot match IsRed, and the spacing of 1 leaves the blank row that
    // RowRuns needs between probes.
    std::ofstream(path) << "<SKIN width=\"120\" height=\"240\" background_color=\"#FFFFFF\" "
                           "show_warnings=\"false\"><COLUMN spacing=\"1\">"
                        << c.body << "</COLUMN></SKIN>";
    SkinWindowTest::CProbeLogs logs;
    CSkinWindowHost host;
    host.skin.SetShowReport(false);
    SkinWindowTest::RegisterProbeElement(host.skin, &logs);
    host.LoadPath(path);
    // Checked against the table instead of simply required, as one case must fail.
    ASSERT_EQ(c.loads, host.skin.IsLoaded());
    EXPECT_EQ(Sorted(c.living), LivingProbes(logs));
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(step.countId) + " = " + std::to_string(step.value));
      IParam* count = FindParam(host, step.countId);
      ASSERT_TRUE(count);
      count->SetValue(step.value);
      VexaTest::PumpFor(100);
      EXPECT_EQ(Sorted(step.living), LivingProbes(logs));
      // Each living probe is drawn in its own row of the column.
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels = host.Capture(width, height);
      // Also catches probes that are alive but hidden, or drawn over each other: nine living
      // probes must give nine separate bands.
      EXPECT_EQ(static_cast<int>(step.living.size()), RowRuns(pixels, width, height, IsRed));
    }
  }
}

}  // namespace
