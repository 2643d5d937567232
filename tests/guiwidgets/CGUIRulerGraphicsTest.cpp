/*
 * Checks which labels a ruler draws, in what order and at which pixels. CRuler sets up an integer
 * axis from 0 to 10 whose value formatter writes to a shared log, so the order of drawing can be
 * read back after Draw. Positions are checked by drawing the same texts with a plain text drawer
 * on a second canvas and comparing the two pixel by pixel. Both sides therefore have to use the
 * same default font and the same parameter text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/TValue.h"
#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IParamValueToText.h"
#include "Graphics/Win32/CTextDrawer.h"
#include "guiwidgets/Support/GraphTestSupport.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Controls::CParamViewerConfig;
using Vexa::DataModel::GUIWidgets::CGUIRulerGraphics;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::IParamValueToText;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CTextDrawer;
using VexaTest::CDibCanvas;

namespace {

// Writes integer values as decimal texts and logs each value it formats
// (clones share the log).
class CRecordingValueToText : public IParamValueToText {
 public:
  explicit CRecordingValueToText(std::shared_ptr<std::vector<int>> log) : m_log(std::move(log)) {}
  // Hands out an array made with new[], terminator included; releasing it is up to the caller. The
  // fraction is cut off, which loses nothing for the whole values used here.
  void ValueToText(float value, char*& text) const override {
    m_log->push_back(static_cast<int>(value));
    const std::string written = std::to_string(static_cast<int>(value));
    text = new char[written.size() + 1];
    std::memcpy(text, written.c_str(), written.size() + 1);
  }
  // The clone gets the same log pointer, so values formatted by a copy still show up in the
  // ruler's log.
  IParamValueToText* Clone() const override { return new CRecordingValueToText(m_log); }

 private:
  std::shared_ptr<std::vector<int>> m_log;
};

struct CRuler {
  // The log must be declared first, as the formatter built for info needs it; config then depends
  // on info and graphics on config.
  CRuler(float defaultValue, int w, int h)
      : log(std::make_shared<std::vector<int>>()),
        info("r", 0.f, kParamTypeInteger, 10.f, defaultValue, nullptr, new CRecordingValueToText(log)),
        config(info),
        graphics(config) {
    graphics.SetSize(C2DSize(w, h));
    graphics.SetCentred(false);
  }
  // The formatted values from the last draw on, repeats of one value collapsed.
  std::vector<int> Order(size_t from) const {
    std::vector<int> order;
    // Collapses neighbours alone: 5, 5, 6 becomes 5, 6, but a value that returns later is listed
    // again.
    for (size_t i = from; i < log->size(); ++i)
      if (order.empty() || order.back() != (*log)[i]) order.push_back((*log)[i]);
    return order;
  }
  std::shared_ptr<std::vector<int>> log;
  CParamInfo info;
  CParamViewerConfig config;
  CGUIRulerGraphics graphics;
};

// What a text drawer of the same (default) font draws for the text at the origin.
void DrawReference(CDibCanvas& canvas, const std::string& text, C2DPoint origin) {
  Vexa::Core::TValue<const char*> value(text.c_str());
  CTextDrawer drawer(value);
  // Keeps the text's background from covering a label drawn next to it.
  drawer.SetTransparent(true);
  // Saving and restoring keeps the offset from adding up over a series of labels.
  canvas.surface->SaveState();
  canvas.surface->OffsetOrigin(origin);
  drawer.Draw(*canvas.surface, nullptr);
  canvas.surface->RestoreState();
}

C2DSize LabelSize(const std::string& text) {
  Vexa::Core::TValue<const char*> value(text.c_str());
  CTextDrawer drawer(value);
  C2DSize size;
  return drawer.GetSize(size);
}

// The text a parameter text viewer shows for the value (right alignment
// depends on all of it, trailing blanks included).
std::string ParamText(const CParamInfo& info, float value) {
  Vexa::DataModel::Objects::CCaptureParam param;
  // The info goes in before the value, so that range and formatter are in place when the value is
  // set.
  param.GetWritableInfo().Assign(info);
  param.SetValue(value);
  Vexa::DataModel::Controls::CParamTextViewer viewer(&param);
  return viewer.GetValue();
}

void ExpectSamePixels(CDibCanvas& expected, CDibCanvas& actual) {
  // A mismatch leaves this helper but not the calling test. The height isn't compared: actual must
  // have at least as many rows as expected.
  ASSERT_EQ(expected.width, actual.width);
  int differing = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if ((expected.Pixel32(x, y) & 0xFFFFFFu) != (actual.Pixel32(x, y) & 0xFFFFFFu)) ++differing;
  EXPECT_EQ(0, differing);
  // Two blank canvases would also be equal, so this makes sure that something was drawn.
  EXPECT_FALSE(GraphTest::InkedPixels(actual).empty());
}

TEST(RulerGraphics, HorizontalLabelsEqualTheReferenceTextsAtEveryTenthColumn) {
  CRuler ruler(0.f, 101, 20);
  ruler.graphics.FitHeightToLabel();
  C2DSize size;
  ruler.graphics.GetSize(size);
  ASSERT_EQ(101, size.width);
  ASSERT_EQ(LabelSize("0").height, size.height);
  const int h = size.height;

  // Wider than the ruler's 101 columns, because the label "10" starts at column 100 and needs room
  // to its right.
  CDibCanvas actual(32, 130, h);
  actual.Fill32(0xFFFFFFFFu);
  // Setup may already have formatted values, so the order is read from here on. It is also read
  // before ParamText runs, since that formats with the ruler's info and can add to the log.
  const size_t from = ruler.log->size();
  actual.surface->SaveState();
  ruler.graphics.Draw(*actual.surface, nullptr);
  actual.surface->RestoreState();
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), ruler.Order(from));

  CDibCanvas expected(32, 130, h);
  expected.Fill32(0xFFFFFFFFu);
  // 100 columns between the first and last of 11 values make 10 columns a step.
  for (int v = 0; v <= 10; ++v)
    DrawReference(expected, ParamText(ruler.info, static_cast<float>(v)), C2DPoint(10 * v, 0));
  ExpectSamePixels(expected, actual);
}

TEST(RulerGraphics, DefaultInTheMiddleLabelsOutwardUpThenDown) {
  CRuler ruler(5.f, 101, 16);
  CDibCanvas canvas(32, 130, 16);
  const size_t from = ruler.log->size();
  ruler.graphics.Draw(*canvas.surface, nullptr);
  std::vector<int> order = ruler.Order(from);
  const std::vector<int> expected{5, 6, 7, 8, 9, 10, 4, 3, 2, 1, 0};
  // Guards the erase below, which would start before the beginning of a shorter list. Formatting
  // ahead of the labels is allowed, so the last 11 entries are the ones compared.
  ASSERT_GE(order.size(), expected.size());
  order.erase(order.begin(), order.end() - expected.size());
  EXPECT_EQ(expected, order);
}

TEST(RulerGraphics, VerticalLabelsAreRightAlignedWithTheMaximumOnTop) {
  const int w = 40, h = 121;
  CRuler ruler(0.f, w, h);
  ruler.graphics.SetVertical(1);
  CDibCanvas actual(32, w, h);
  actual.Fill32(0xFFFFFFFFu);
  actual.surface->SaveState();
  ruler.graphics.Draw(*actual.surface, nullptr);
  actual.surface->RestoreState();

  CDibCanvas expected(32, w, h);
  expected.Fill32(0xFFFFFFFFu);
  for (int v = 0; v <= 10; ++v) {
    const std::string text = ParamText(ruler.info, static_cast<float>(v));
    const C2DSize label = LabelSize(text);
    // The step is 120 / 10 = 12 rows: value 10 starts at row 0 and value 0 at row 120, where the
    // canvas cuts it off after one row. One column stays free at the right edge.
    DrawReference(expected, text, C2DPoint(w - label.width - 1, h - 1 - 12 * v));
  }
  ExpectSamePixels(expected, actual);
}

TEST(RulerGraphics, OnePositionDrawsNoLabel) {
  CRuler ruler(0.f, 101, 16);
  // A single position leaves no distance to spread labels over.
  ruler.config.SetPositionsCount(1);
  CDibCanvas canvas(32, 101, 16);
  canvas.Fill32(0xFFFFFFFFu);
  ruler.graphics.Draw(*canvas.surface, nullptr);
  EXPECT_TRUE(GraphTest::InkedPixels(canvas).empty());
}

TEST(RulerGraphics, SettersInvalidateOnlyOnAChange) {
  CRuler ruler(0.f, 50, 16);
  GraphTest::CInvalidateCounter counter(ruler.graphics);
  const std::function<void(CGUIRulerGraphics&)> setters[] = {
      [](CGUIRulerGraphics& g) { g.SetVertical(1); },
      [](CGUIRulerGraphics& g) { g.SetMargin(3); },
      [](CGUIRulerGraphics& g) { g.SetCentred(true); },
      [](CGUIRulerGraphics& g) { g.SetTextColor(Vexa::Graphics::CRGBColor(9, 9, 9)); },
  };
  int index = 0;
  for (const auto& set : setters) {
    // The second call repeats the value, so a count of one shows that it caused no redraw.
    const int before = counter.count;
    set(ruler.graphics);
    set(ruler.graphics);
    EXPECT_EQ(before + 1, counter.count) << "setter " << index++;
  }
}

}  // namespace
