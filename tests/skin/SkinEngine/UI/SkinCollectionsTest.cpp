// SKIN collections in loaded skins: items laid out where the collection
// stands, made and destroyed as the count changes, a row removing itself.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/ProbeWidget.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using IParam = Vexa::DataModel::Objects::ICaptureParam;

IParam* FindParam(CSkinWindowHost& host, const char* id) {
  return Vexa::SkinEngine::FindParamObject(id, host.skin.GetSkinModel().GetObjects());
}

bool IsGreen(uint32_t p) {
  return ((p >> 8) & 0xFF) > 0x70 && ((p >> 16) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
}
bool IsBlue(uint32_t p) { return (p & 0xFF) > 0xA0 && ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60; }

// The first column of every run of columns holding a matching pixel.
template <class F>
std::vector<int> ColumnRuns(const std::vector<uint32_t>& pixels, int width, int height, F match) {
  std::vector<int> starts;
  bool inside = false;
  for (int x = 0; x < width; ++x) {
    bool any = false;
    for (int y = 0; y < height && !any; ++y) any = match(pixels[y * width + x]);
    if (any && !inside) starts.push_back(x);
    inside = any;
  }
  return starts;
}

// Every descendant window of the frame.
int CountWindows(HWND root) {
  int count = 0;
  EnumChildWindows(
      root,
      [](HWND, LPARAM data) -> BOOL {
        ++*reinterpret_cast<int*>(data);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

std::vector<HWND> VisibleEditBoxes(CSkinWindowHost& host) {
  std::vector<HWND> boxes = SkinTest::ChildrenOfClass(host.skin.GetHandle(), "Edit");
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](HWND box) { return !IsWindowVisible(box); }),
              boxes.end());
  return boxes;
}

int Top(HWND window) {
  RECT place = {};
  GetWindowRect(window, &place);
  return place.top;
}

TEST(SkinCollections, ItemsFollowTheTextInTheRowInItemOrderWithTheFontAndColourInForce) {
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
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

  const std::vector<int> texts = ColumnRuns(pixels, width, height, IsGreen);
  ASSERT_EQ(3u, texts.size());
  const char* const probes[] = {"c[0].p", "c[1].p", "c[2].p"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(probes[i]);
    ASSERT_TRUE(logs.count(probes[i]));
    ASSERT_TRUE(logs[probes[i]].widget);
    const int x = logs[probes[i]].widget->GetPositionInWindow().x;
    EXPECT_GT(x, texts[i]) << "each probe after its item's text";
    if (i < 2) {
      EXPECT_LT(x, texts[i + 1]) << "and before the next item's";
    }
  }
  EXPECT_EQ(3u, logs.size());
}

TEST(SkinCollections, WritingTheCountMakesAndDestroysTheItemsWindows) {
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("collection_edit.xml"));
  IParam* count = FindParam(host, "rows.count");
  ASSERT_TRUE(count);
  EXPECT_EQ(3u, VisibleEditBoxes(host).size());
  count->SetValue(1.f);
  VexaTest::PumpFor(300);
  ASSERT_EQ(1u, VisibleEditBoxes(host).size());
  HWND first = VisibleEditBoxes(host).front();
  const int withOne = CountWindows(host.Frame());

  count->SetValue(5.f);
  VexaTest::PumpFor(300);
  std::vector<HWND> five = VisibleEditBoxes(host);
  ASSERT_EQ(5u, five.size()) << "items made at run time open their own windows";
  EXPECT_EQ(withOne + 4, CountWindows(host.Frame()));
  // One row each, the kept first item on top.
  std::sort(five.begin(), five.end(), [](HWND a, HWND b) { return Top(a) < Top(b); });
  EXPECT_EQ(first, five.front());
  for (size_t i = 1; i < five.size(); ++i) EXPECT_GE(Top(five[i]), Top(five[i - 1]) + 18) << "row " << i;
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  std::printf("screenshot: %s\n",
              VexaTest::SaveScreenshot("collection-five", pixels.data(), width, height).c_str());

  count->SetValue(1.f);
  VexaTest::PumpFor(300);
  EXPECT_EQ(1u, VisibleEditBoxes(host).size());
  EXPECT_EQ(withOne, CountWindows(host.Frame())) << "the removed items' windows are destroyed";
  EXPECT_EQ(first, VisibleEditBoxes(host).front()) << "the first item stays";
}

TEST(SkinCollections, AnEditBoxOfARowWritingTheCountRemovesItsOwnRow) {
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("collection_remove.xml"));
  IParam* count = FindParam(host, "rows.count");
  ASSERT_TRUE(count);
  const int before = CountWindows(host.Frame());
  for (int rows = 3; rows > 1; --rows) {
    SCOPED_TRACE(rows);
    std::vector<HWND> boxes = VisibleEditBoxes(host);
    ASSERT_EQ(static_cast<size_t>(rows), boxes.size());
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
  EXPECT_EQ(1.0, std::atof(text)) << "the remaining row shows the count: " << text;
}

}  // namespace
