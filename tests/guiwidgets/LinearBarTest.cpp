/*
 * Drives a two-colour bar, alone and inside graphics that add a thumb, and compares drawn pixels,
 * positions and sizes with numbers worked out by hand. SBar prepares a bar: picture slots are
 * filled first, then the size is updated, then state, direction and margins are set. FirstMismatch
 * reduces a line of its pixels to one index, so that a failure names the pixel. SMeterGraphics
 * joins a parameter, its viewer and a state value to the graphics, so a test changes the model and
 * reads the outcome from the graphics.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/TValue.h"
#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"
#include "DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/GraphTestSupport.h"
#include "guiwidgets/Support/LinearBarTestSupport.h"
#include "guiwidgets/Support/PictureTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GraphTest::CInvalidateCounter;
using GUIWidgetsTest::BackgroundOf;
using GUIWidgetsTest::DrawDirectly;
using GUIWidgetsTest::FillBar;
using GUIWidgetsTest::MakeSolid;
using GUIWidgetsTest::SelectedOf;
using GUIWidgetsTest::ThumbOf;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::GUI::IWidgetBase;

namespace {

constexpr uint32_t kBackground = GUIWidgetsTest::kBarBackground;
constexpr uint32_t kSelected = GUIWidgetsTest::kBarSelected;
constexpr uint32_t kThumb = GUIWidgetsTest::kBarThumb;
constexpr uint32_t kWhite = 0xFFFFFF;

// A bar of its own with two slots, showing slot 1.
struct SBar {
  // The length runs along the axis, so SBar(false, 100, 8, ...) is 8 wide and 100 high. Both
  // catalogs are cut to two slots, which makes index 2 the first one outside. The margin before
  // lies at the left or bottom end, the margin after at the right or top end.
  SBar(bool horizontal, int length, int thickness, int before, int after) {
    bar.GetBackgroundCatalog().Truncate(2);
    bar.GetSelectedCatalog().Truncate(2);
    const int w = horizontal ? length : thickness, h = horizontal ? thickness : length;
    FillBar(bar, w, h);
    bar.UpdateSize();
    bar.SetStateIndex(1);
    bar.SetHorizontal(horizontal);
    bar.SetMarginBefore(before);
    bar.SetMarginAfter(after);
  }
  // The colours along the bar's axis, from its left or top end, through its middle.
  std::vector<uint32_t> Along() {
    const std::vector<uint32_t> pixels = DrawDirectly(bar);
    C2DSize size;
    bar.GetSize(size);
    std::vector<uint32_t> line;
    if (bar.IsHorizontal())
      for (int x = 0; x < size.width; ++x)
        line.push_back(pixels[static_cast<size_t>(size.height / 2 * size.width + x)]);
    else
      for (int y = 0; y < size.height; ++y)
        line.push_back(pixels[static_cast<size_t>(y * size.width + size.width / 2)]);
    return line;
  }
  CMultiBitmapLinearDrawer bar;
};

// The first index where the line differs from "selected on [from, to), background elsewhere", or -1.
int FirstMismatch(const std::vector<uint32_t>& line, int from, int to) {
  // With from equal to to, no index meets both bounds, so background is expected everywhere.
  for (int i = 0; i < static_cast<int>(line.size()); ++i)
    if (line[static_cast<size_t>(i)] != (i >= from && i < to ? kSelected : kBackground)) return i;
  return -1;
}

// ---- the bar

struct SFillCase {
  bool reverse;
  float value;
  int from, to;  // selected pixels, counted from the margin-before end
};

// For a length of 100 with margins of 10, which leave a track of 80. Forward, the edge is 10 +
// trunc(80 * v + 0.5): 0.25 gives 30, and 0.999 gives 10 + trunc(80.42) = 90. Only the exact ends
// take in or leave out the margins: 0 selects nothing and 1 selects all 100. Reverse selects the
// rest of the bar at the same value, so 0.25 gives 30 to 100.
const SFillCase kFillCases[] = {
    {false, 0.5f, 0, 50},   {false, 0.f, 0, 0},      {false, 1.f, 0, 100},  {true, 0.5f, 50, 100},
    {true, 0.f, 0, 100},    {true, 1.f, 0, 0},       {false, 0.25f, 0, 30}, {true, 0.25f, 30, 100},
    {false, 0.999f, 0, 90}, {true, 0.001f, 10, 100},
};

TEST(LinearBar, HorizontalBarSelectsFromTheLeftMarginAndReverseFromTheRight) {
  SBar b(true, 100, 8, 10, 10);
  for (const SFillCase& c : kFillCases) {
    b.bar.SetReverse(c.reverse);
    b.bar.SetValue(c.value);
    EXPECT_EQ(-1, FirstMismatch(b.Along(), c.from, c.to)) << "reverse " << c.reverse << " at " << c.value;
  }
}

TEST(LinearBar, VerticalBarIsTheMirrorImageFromTheBottom) {
  SBar b(false, 100, 8, 10, 10);
  for (const SFillCase& c : kFillCases) {
    b.bar.SetReverse(c.reverse);
    b.bar.SetValue(c.value);
    // The table counts from the bottom, the line from the top: 0 to 30 becomes 70 to 100.
    EXPECT_EQ(-1, FirstMismatch(b.Along(), 100 - c.to, 100 - c.from))
        << "reverse " << c.reverse << " at " << c.value;
  }
}

TEST(LinearBar, TrackOfZeroOrLessShowsTheBackgroundOnly) {
  // On a length of 100 these leave tracks of 0, -20 and -20 pixels. Even value 1, which otherwise
  // fills the bar with its margins, then selects nothing.
  const int margins[][2] = {{50, 50}, {60, 60}, {90, 30}};
  for (bool horizontal : {true, false})
    for (const auto& m : margins) {
      SBar b(horizontal, 100, 8, m[0], m[1]);
      for (float v : {0.f, 0.5f, 1.f}) {
        b.bar.SetValue(v);
        EXPECT_EQ(-1, FirstMismatch(b.Along(), 0, 0))
            << horizontal << " margins " << m[0] << "," << m[1] << " at " << v;
      }
    }
}

TEST(LinearBar, StateIndexPicksBothSetsAndAnIndexOutsideDrawsNothing) {
  SBar b(true, 40, 6, 0, 0);
  b.bar.SetValue(0.5f);
  std::vector<uint32_t> line = b.Along();
  EXPECT_EQ(kSelected, line[5]);
  EXPECT_EQ(kBackground, line[35]);
  b.bar.SetStateIndex(0);
  line = b.Along();
  EXPECT_EQ(SelectedOf(0), line[5]);
  EXPECT_EQ(BackgroundOf(0), line[35]);
  // The catalogs hold slots 0 and 1 only. Index 2 is taken without complaint, and the pixels stay
  // white.
  b.bar.SetStateIndex(2);
  line = b.Along();
  EXPECT_EQ(kWhite, line[5]);
  EXPECT_EQ(kWhite, line[35]);
}

TEST(LinearBar, SettersInvalidateOnlyOnAChange) {
  SBar b(true, 40, 6, 2, 3);
  CInvalidateCounter counter(b.bar);
  // The steps run in order on one bar, so a repeated setter relies on what the constructor or an
  // earlier step left: the first step needs the bar to start at 0, the third needs the 0.3 just
  // set. Adding or moving a step can change the counts expected of later ones.
  const struct {
    const char* name;
    std::function<void()> set;
    int invalidations;
  } steps[] = {
      {"value again", [&] { b.bar.SetValue(0.f); }, 0},
      {"value", [&] { b.bar.SetValue(0.3f); }, 1},
      {"value again", [&] { b.bar.SetValue(0.3f); }, 0},
      {"state again", [&] { b.bar.SetStateIndex(1); }, 0},
      {"state", [&] { b.bar.SetStateIndex(0); }, 1},
      {"reverse", [&] { b.bar.SetReverse(true); }, 1},
      {"reverse again", [&] { b.bar.SetReverse(true); }, 0},
      {"horizontal again", [&] { b.bar.SetHorizontal(true); }, 0},
      {"vertical", [&] { b.bar.SetHorizontal(false); }, 1},
      {"margin before again", [&] { b.bar.SetMarginBefore(2); }, 0},
      {"margin before", [&] { b.bar.SetMarginBefore(4); }, 1},
      {"margin after again", [&] { b.bar.SetMarginAfter(3); }, 0},
      {"margin after", [&] { b.bar.SetMarginAfter(5); }, 1},
  };
  for (const auto& step : steps) {
    counter.count = 0;
    step.set();
    EXPECT_EQ(step.invalidations, counter.count) << step.name;
  }
}

TEST(LinearBar, HitTestSplitsOnTheBackgroundPictureIgnoringMarginsAndReverse) {
  // Filled by hand because the pictures must differ in width. That tells the two parts apart: at x
  // 40 only the background picture can give a hit.
  CMultiBitmapLinearDrawer bar;
  bar.GetBackgroundCatalog().Truncate(2);
  bar.GetSelectedCatalog().Truncate(2);
  auto background = MakeSolid(kBackground, 100, 8);
  auto selected = MakeSolid(kSelected, 30, 8);  // narrower: its hits end at x 30
  bar.GetBackgroundCatalog().SetNormalImage(1, *background, nullptr);
  bar.GetSelectedCatalog().SetNormalImage(1, *selected, nullptr);
  bar.UpdateSize();
  bar.SetStateIndex(1);
  bar.SetHorizontal(true);
  bar.SetMarginBefore(10);
  bar.SetMarginAfter(10);
  bar.SetValue(0.5f);
  for (bool reverse : {false, true}) {
    // The split stays at 100 * 0.5 = 50 and the parts do not change sides, so x 40 misses in both
    // rounds.
    bar.SetReverse(reverse);
    EXPECT_TRUE(bar.HitTest(C2DPoint(20, 4))) << reverse;   // selected, inside it
    EXPECT_FALSE(bar.HitTest(C2DPoint(40, 4))) << reverse;  // selected, beyond its width
    EXPECT_TRUE(bar.HitTest(C2DPoint(60, 4))) << reverse;   // background
  }
  // Vertical: the selected picture is tested from trunc(8 * (1 - v) + 0.5) down.
  bar.SetHorizontal(false);
  // 8 * 0.75 + 0.5 is 6.5, so row 6 is the first one tested against the selected picture and row 5
  // the last one tested against the background.
  bar.SetValue(0.25f);
  EXPECT_TRUE(bar.HitTest(C2DPoint(20, 6)));   // selected half, inside it
  EXPECT_FALSE(bar.HitTest(C2DPoint(40, 6)));  // selected half, beyond its width
  EXPECT_TRUE(bar.HitTest(C2DPoint(40, 5)));   // background half
}

TEST(LinearBar, TransparentUnlessBothPicturesOfTheStateAreOpaque) {
  auto opaque = MakeSolid(kBackground, 10, 4);
  struct Case {
    bool background, selected, alphaSelected, transparent;
  };
  // An empty slot in either catalog makes the bar transparent, since a part of it would stay
  // unpainted. The fourth case has both slots filled, but the same picture stored as an alpha
  // image is enough to turn the answer.
  const Case cases[] = {{true, true, false, false},
                        {false, true, false, true},
                        {true, false, false, true},
                        {true, true, true, true},
                        {false, false, false, true}};
  for (const Case& c : cases) {
    CMultiBitmapLinearDrawer bar;
    bar.GetBackgroundCatalog().Truncate(2);
    bar.GetSelectedCatalog().Truncate(2);
    if (c.background) bar.GetBackgroundCatalog().SetNormalImage(1, *opaque, nullptr);
    if (c.selected) {
      if (c.alphaSelected)
        bar.GetSelectedCatalog().SetAlphaImage(1, *opaque, nullptr);
      else
        bar.GetSelectedCatalog().SetNormalImage(1, *opaque, nullptr);
    }
    bar.SetStateIndex(1);
    EXPECT_EQ(c.transparent, bar.IsTransparent()) << c.background << c.selected << c.alphaSelected;
  }
}

// ---- bar and thumb

// Graphics on a parameter 0..1 and a state value the test sets.
template <class TGraphics>
struct SMeterGraphics {
  SMeterGraphics(bool horizontal, int length, int thickness, int before, int after, int thumbW, int thumbH)
      : param(kParamTypeFloat, 0.f, 1.f),
        viewer(&param),
        state(IWidgetBase::kNormal),
        graphics(viewer, state) {
    GUIWidgetsTest::SetUpBar(graphics, horizontal, length, thickness, before, after, thumbW, thumbH);
  }
  C2DSize Size(const Vexa::Graphics::I2DGraphics& g) const {
    C2DSize size;
    g.GetSize(size);
    return size;
  }
  // The order matters: members are built from top to bottom, the viewer needs the parameter, and
  // the graphics needs the viewer and the state. Destruction runs the other way, so the graphics
  // goes first.
  CRecordingParam param;
  Vexa::DataModel::Controls::CParamViewer viewer;
  Vexa::Core::TValue<IWidgetBase::EWidgetState> state;
  TGraphics graphics;
};
using SSlider = SMeterGraphics<CSkinParamLinearSliderGraphics>;
using SMeter = SMeterGraphics<CGUIImageParamLinearMeterGraphics>;

TEST(LinearMeterGraphics, ThumbOverhangsPushTheBarInAndWidenTheNaturalSize) {
  SSlider s(true, 100, 8, 0, 0, 11, 11);
  // A centre is (size - 1) / 2 without the fraction: 11 gives 5, 100 gives 49 and 8 gives 3. Bar
  // and thumb are lined up by their centres, so across the axis the bar starts at 5 - 3 = 2. Along
  // the axis the thumb reaches 5 pixels past each end of the track, hence the width of 5 + 100 + 5
  // = 110.
  EXPECT_EQ(C2DPoint(5, 5), s.graphics.GetThumbCenter());
  EXPECT_EQ(C2DPoint(49, 3), s.graphics.GetBarCenter());
  EXPECT_EQ(C2DPoint(5, 2), s.graphics.GetBarPosition());
  EXPECT_EQ(C2DSize(110, 11), s.graphics.GetNaturalSize());
  EXPECT_EQ(C2DSize(110, 11), s.Size(s.graphics));
  EXPECT_EQ(C2DSize(100, 8), s.Size(s.graphics.GetBar()));
  EXPECT_EQ(C2DPoint(0, 0), s.graphics.GetThumbPosition());
  // The thumb's centre moves to the last bar pixel, 99, so its left edge is at 5 + 99 - 5 = 99.
  s.param.SetValue(1.f);
  EXPECT_EQ(C2DPoint(99, 0), s.graphics.GetThumbPosition());
  // Margins take up the overhang: nothing is added beyond them.
  SSlider m(true, 100, 8, 10, 10, 11, 11);
  EXPECT_EQ(C2DPoint(0, 2), m.graphics.GetBarPosition());
  EXPECT_EQ(C2DSize(100, 11), m.graphics.GetNaturalSize());
  // Vertical: the thumb's overhang at the top (margin after) and at the bottom.
  SSlider v(false, 100, 8, 0, 0, 11, 11);
  EXPECT_EQ(C2DPoint(2, 5), v.graphics.GetBarPosition());
  EXPECT_EQ(C2DSize(11, 110), v.graphics.GetNaturalSize());
  EXPECT_EQ(C2DPoint(0, 99), v.graphics.GetThumbPosition());  // v = 0 at the bottom
  v.param.SetValue(1.f);
  EXPECT_EQ(C2DPoint(0, 0), v.graphics.GetThumbPosition());
}

TEST(LinearMeterGraphics, WithoutAThumbTheGraphicsIsTheBarAlone) {
  // A thumb of 0 by 0 has no overhang, so the bar sits at the origin and alone decides the size
  // and the transparency.
  SMeter s(true, 100, 8, 10, 10, 0, 0);
  EXPECT_EQ(C2DSize(100, 8), s.graphics.GetNaturalSize());
  EXPECT_EQ(C2DPoint(0, 0), s.graphics.GetBarPosition());
  EXPECT_FALSE(s.graphics.IsTransparent());
  s.param.SetValue(0.5f);
  const std::vector<uint32_t> pixels = DrawDirectly(s.graphics);
  for (int x = 0; x < 100; ++x)
    ASSERT_EQ(x < 50 ? kSelected : kBackground, pixels[static_cast<size_t>(4 * 100 + x)]) << x;
}

TEST(LinearMeterGraphics, SetSizeFitsTheBarBetweenTheOverhangsButNeverBelowZero) {
  SSlider s(true, 100, 8, 0, 0, 11, 11);
  struct SizeCounter : Vexa::Core::ICommand {
    void Execute() override { ++count; }
    int count = 0;
  } counter;
  s.graphics.GetBar().GetSizeChangedEvent().AppendListener(&counter);
  // 60 less an overhang of 5 at each end leaves 50. The thickness stays 8, because the height of
  // 11 is the thumb's.
  s.graphics.SetSize(C2DSize(60, 11));
  EXPECT_EQ(C2DSize(50, 8), s.Size(s.graphics.GetBar()));
  EXPECT_EQ(1, counter.count);
  // 8 - 5 - 5 would be -2, so the bar stops at length 0 while the graphics itself still takes the
  // 8 it was given.
  s.graphics.SetSize(C2DSize(8, 11));
  EXPECT_EQ(C2DSize(0, 8), s.Size(s.graphics.GetBar()));
  EXPECT_EQ(C2DSize(8, 11), s.Size(s.graphics));
  EXPECT_EQ(2, counter.count);
  // The counter is declared after s and is therefore destroyed before it, so the listener has to
  // come off while both exist.
  s.graphics.GetBar().GetSizeChangedEvent().RemoveListener(&counter);
  SSlider v(false, 100, 8, 0, 0, 11, 11);
  v.graphics.SetSize(C2DSize(11, 40));
  EXPECT_EQ(C2DSize(8, 30), v.Size(v.graphics.GetBar()));
}

TEST(LinearMeterGraphics, DrawsTheBarUnderTheThumbAtTheValue) {
  SSlider s(true, 100, 8, 10, 10, 11, 11);
  s.param.SetValue(0.5f);
  // Thumb: centre on track pixel trunc(79 * 0.5 + 0.5) = 40, so x 45..55.
  const std::vector<uint32_t> pixels = DrawDirectly(s.graphics);
  ASSERT_EQ(static_cast<size_t>(100 * 11), pixels.size());
  for (int x = 0; x < 100; ++x) {
    // The thumb covers the bar, so its range is asked for first. It is centred at 10 + 40 = 50,
    // where the selected part ends too. Row 5 crosses both pictures; row 0 lies above the bar,
    // which covers rows 2 to 9.
    const uint32_t thumbOrBar = x >= 45 && x <= 55 ? kThumb : x < 50 ? kSelected : kBackground;
    EXPECT_EQ(thumbOrBar, pixels[static_cast<size_t>(5 * 100 + x)]) << "middle row, x " << x;
    EXPECT_EQ(x >= 45 && x <= 55 ? kThumb : kWhite, pixels[static_cast<size_t>(x)]) << "top row, x " << x;
  }
  EXPECT_TRUE(s.graphics.IsTransparent());  // the thumb sticks out above and below the bar
}

TEST(LinearMeterGraphics, ThumbSitsAtTheMarginBeforeEndWithoutATrack) {
  for (bool horizontal : {true, false}) {
    SSlider s(horizontal, 100, 8, 60, 60, 11, 11);
    const C2DPoint b = s.graphics.GetBarPosition();
    // The track is 100 - 60 - 60 = -20, so the value has no effect. The centre rests on the first
    // pixel past the margin before: 60 from the left, or 100 - 60 - 1 = 39 from the top, because a
    // vertical bar counts from the bottom. Taking off the thumb's centre of 5 gives 55 and 34,
    // measured from the bar.
    const C2DPoint expected = horizontal ? C2DPoint(b.x + 60 - 5, 0) : C2DPoint(0, b.y + 100 - 60 - 1 - 5);
    for (float v : {0.f, 0.5f, 1.f}) {
      s.param.SetValue(v);
      EXPECT_EQ(expected, s.graphics.GetThumbPosition()) << horizontal << " at " << v;
    }
  }
}

TEST(LinearMeterGraphics, HitTestsTheBarFirstThenTheThumb) {
  // The bar covers x 5 to 104 and y 2 to 9; the thumb at value 0 covers 0 to 10 both ways. The
  // point (107, 5) is inside the width of 110 and still misses, as neither of them is there.
  SSlider s(true, 100, 8, 0, 0, 11, 11);
  EXPECT_TRUE(s.graphics.HitTest(C2DPoint(50, 5)));   // bar
  EXPECT_TRUE(s.graphics.HitTest(C2DPoint(3, 0)));    // thumb above the bar at v = 0
  EXPECT_FALSE(s.graphics.HitTest(C2DPoint(50, 0)));  // above the bar, away from the thumb
  EXPECT_FALSE(s.graphics.HitTest(C2DPoint(107, 5)));
}

TEST(LinearMeterGraphics, SliderShowsTheSlotOfEachStateAndTheMeterOnlyEnabledOrDisabled) {
  struct Case {
    IWidgetBase::EWidgetState state;
    int sliderSlot, meterSlot;
  };
  const Case cases[] = {{IWidgetBase::kNormal, 1, 1},
                        {IWidgetBase::kFocused, 2, 1},
                        {IWidgetBase::kMouseOver, 3, 1},
                        {IWidgetBase::kDisabled, 0, 0}};
  SSlider slider(true, 60, 8, 0, 0, 5, 8);
  SMeter meter(true, 60, 8, 0, 0, 5, 8);
  EXPECT_EQ(4, slider.graphics.GetBar().GetBackgroundCatalog().GetCount());
  EXPECT_EQ(4, slider.graphics.GetThumb().GetCatalog().GetCount());
  EXPECT_EQ(2, meter.graphics.GetBar().GetSelectedCatalog().GetCount());
  EXPECT_EQ(2, meter.graphics.GetThumb().GetCatalog().GetCount());
  slider.param.SetValue(0.5f);
  meter.param.SetValue(0.5f);
  for (const Case& c : cases) {
    slider.state.SetValue(c.state);
    meter.state.SetValue(c.state);
    const std::vector<uint32_t> a = DrawDirectly(slider.graphics), b = DrawDirectly(meter.graphics);
    // The overhang of a thumb 5 wide is 2, so the graphics is 64 wide with the bar on x 2 to 61.
    // Column 3 is then selected and column 61 is background. At 0.5 the thumb's centre is 2 +
    // trunc(59 * 0.5 + 0.5) = 32, which is w / 2. The meter has the same measures, so w serves for
    // both.
    const int w = slider.Size(slider.graphics).width;
    EXPECT_EQ(SelectedOf(c.sliderSlot), a[static_cast<size_t>(4 * w + 3)]) << c.state;
    EXPECT_EQ(BackgroundOf(c.sliderSlot), a[static_cast<size_t>(4 * w + w - 3)]) << c.state;
    EXPECT_EQ(ThumbOf(c.sliderSlot), a[static_cast<size_t>(4 * w + w / 2)]) << c.state;
    EXPECT_EQ(SelectedOf(c.meterSlot), b[static_cast<size_t>(4 * w + 3)]) << c.state;
    EXPECT_EQ(ThumbOf(c.meterSlot), b[static_cast<size_t>(4 * w + w / 2)]) << c.state;
  }
}

TEST(LinearMeterGraphics, ValueAndReverseChangesRedrawTheGraphics) {
  SMeter s(true, 100, 8, 10, 10, 0, 0);
  CInvalidateCounter counter(s.graphics);
  s.param.SetValue(0.5f);
  EXPECT_GT(counter.count, 0);
  EXPECT_EQ(0.5f, s.graphics.GetBar().GetValue());
  counter.count = 0;
  // Set on the viewer, not on the bar, so it has to reach the bar through the graphics. At 0.5 it
  // swaps the halves: x 20 turns to background and x 80 to selected.
  s.viewer.SetReverse(true);
  EXPECT_GT(counter.count, 0);
  EXPECT_TRUE(s.graphics.GetBar().IsReverse());
  const std::vector<uint32_t> pixels = DrawDirectly(s.graphics);
  EXPECT_EQ(kBackground, pixels[static_cast<size_t>(4 * 100 + 20)]);
  EXPECT_EQ(kSelected, pixels[static_cast<size_t>(4 * 100 + 80)]);
}

}  // namespace
