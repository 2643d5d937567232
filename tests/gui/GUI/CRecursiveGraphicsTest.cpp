/*
 * Checks how a light widget's recursive graphics paints a widget together with its children, by
 * drawing small trees and reading back pixels, bitmap pointers and paint counts. The opacity test
 * paints a real window through SHostedTree; the other drawing tests use an off-screen CDibCanvas,
 * as a rule by way of DrawOn. A widget goes through a bitmap of its own when it is buffered or its
 * alpha is below 255, and the cases are built around that split. Tests that add children
 * themselves detach them again while parent and children are still alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GUI/CLightWidget.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "gui/Support/LightWidgetFixtures.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CDibCanvas;
using VexaTest::CTestLight;
using VexaTest::NearRgb;
using VexaTest::SHostedTree;
using VexaTest::SLightHost;

namespace {

// Draws the widget's subtree onto the canvas, with a region or the whole.
void DrawOn(CDibCanvas& canvas, ILightWidget& w, const C2DRectangle* area = nullptr) {
  // The surface works on the canvas's own device context, so it gives the context up with Detach
  // before its destructor runs; the canvas is still used afterwards.
  Vexa::Graphics::CDrawSurface surface(canvas.Dc());
  if (area) {
    // The region is passed by pointer and dies with this block, so the Draw call has to stay
    // inside it.
    Vexa::Graphics::CSimple2DRegion region(*area);
    w.GetGraphics().Draw(surface, &region);
  } else {
    w.GetGraphics().Draw(surface, nullptr);
  }
  surface.Detach();
}

// One opacity and what must follow from it. The alpha is the opacity held to 0..1, times 255 and
// rounded: 0.5 gives 127.5 and so 128, 0.998 gives 254.49 and so 254. The bitmap flag follows the
// alpha, not the opacity.
struct SOpacityCase {
  const char* name;
  float opacity;
  int alpha;
  bool bitmap;        // drawn through the bitmap
  uint32_t expected;  // red over blue, read from the window
};

class LightWidgetOpacity : public ::testing::TestWithParam<SOpacityCase> {};

TEST_P(LightWidgetOpacity, MixesWithWhatLiesBehindAndUsesABitmapOnlyBelowFullAlpha) {
  const SOpacityCase& c = GetParam();
  EXPECT_EQ(c.alpha, CLightWidget::CRecursiveGraphics::AlphaOf(c.opacity));
  CTestLight red(0xFF0000, C2DRectangle(20, 10, 40, 40));
  red.SetOpacity(c.opacity);
  EXPECT_EQ(c.opacity, red.GetOpacity());  // stored as given
  SHostedTree tree({&red}, 0x0000FF, C2DSize(100, 60));
  ASSERT_TRUE(tree.host.created);
  tree.host.RepaintAll();
  // The light covers x 20 to 59 and y 10 to 49 of the root, so this point shows the mix, while (5,
  // 5) further down shows the bare root.
  const uint32_t pixel = tree.host.PixelAt(40, 30);
  EXPECT_TRUE(NearRgb(c.expected, pixel, 1)) << c.opacity << ": " << std::hex << pixel;
  EXPECT_EQ(0x0000FFu, tree.host.PixelAt(5, 5));
  EXPECT_EQ(c.bitmap, red.GetRecursiveGraphics().GetBitmap() != nullptr) << c.opacity;
  // Buffering is decided for each widget by itself: a translucent child does not make its opaque
  // parent use a bitmap.
  EXPECT_EQ(nullptr, tree.root.GetRecursiveGraphics().GetBitmap());
}

// Each expected channel is (red * alpha + blue * (255 - alpha)) / 255, so alpha 128 leaves 128 of
// red and 127 of blue, 0x80007F. 0.99804 is below one, but times 255 it is 254.5002 and rounds to
// 255, so no bitmap is wanted. The negative opacity ends at alpha 0: only blue shows, yet the
// bitmap is still used.
INSTANTIATE_TEST_SUITE_P(Values, LightWidgetOpacity,
                         ::testing::Values(SOpacityCase{"one", 1.0f, 255, false, 0xFF0000},
                                           SOpacityCase{"just below one", 0.99804f, 255, false, 0xFF0000},
                                           SOpacityCase{"alpha 254", 0.998f, 254, true, 0xFE0001},
                                           SOpacityCase{"half", 0.5f, 128, true, 0x80007F},
                                           SOpacityCase{"above one", 1.5f, 255, false, 0xFF0000},
                                           SOpacityCase{"negative", -0.5f, 0, true, 0x0000FF}),
                         [](const ::testing::TestParamInfo<SOpacityCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, and the case names contain spaces, so they go through
                           // CaseName.
                           return VexaTest::CaseName(info.param.name);
                         });

// Paint counts tell a redraw from a copy of the bitmap: while the bitmap is valid, neither the
// root's nor the child's paint may run again.
TEST(CRecursiveGraphics, BufferedWidgetRedrawsItsBitmapOnlyAfterAnInvalidationOrResize) {
  CTestLight child(0xFF0000, C2DRectangle(10, 10, 20, 20));
  SHostedTree tree({&child}, 0x0000FF, C2DSize(100, 60));
  tree.root.SetBuffered(true);
  EXPECT_TRUE(tree.root.IsBuffered());
  // Counted from the first paint on: the window may have painted before.
  CDibCanvas canvas(100, 60);
  DrawOn(canvas, tree.root);
  // These counts are the baseline for everything below; the later expectations are differences
  // from them, not absolute numbers.
  const int rootDraws = tree.root.Paint().draws, childDraws = child.Paint().draws;
  DrawOn(canvas, tree.root);
  EXPECT_EQ(rootDraws, tree.root.Paint().draws);
  EXPECT_EQ(childDraws, child.Paint().draws);
  EXPECT_EQ(0xFF0000u, canvas.At(15, 15));
  EXPECT_EQ(0x0000FFu, canvas.At(50, 50));
  // A child's change reaches the buffered parent.
  child.Paint().SetRgb(0x00FF00);
  DrawOn(canvas, tree.root);
  EXPECT_EQ(rootDraws + 1, tree.root.Paint().draws);
  EXPECT_EQ(0x00FF00u, canvas.At(15, 15));
  DrawOn(canvas, tree.root);
  EXPECT_EQ(rootDraws + 1, tree.root.Paint().draws);
  // A bitmap of the old size no longer fits, so the next draw must repaint and leave a bitmap of
  // exactly 80 by 50.
  tree.root.SetSize(C2DSize(80, 50));
  DrawOn(canvas, tree.root);
  EXPECT_EQ(rootDraws + 2, tree.root.Paint().draws);
  ASSERT_NE(nullptr, tree.root.GetRecursiveGraphics().GetBitmap());
  EXPECT_EQ(C2DSize(80, 50), tree.root.GetRecursiveGraphics().GetBitmap()->GetSize());
  // Turning buffering off drops the bitmap at once, without waiting for the next draw.
  tree.root.SetBuffered(false);
  EXPECT_EQ(nullptr, tree.root.GetRecursiveGraphics().GetBitmap());
  DrawOn(canvas, tree.root);
  DrawOn(canvas, tree.root);
  // Four more than the baseline: one for the child's new colour, one for the resize and two for
  // the unbuffered draws, which paint each time.
  EXPECT_EQ(rootDraws + 4, tree.root.Paint().draws);
}

// Two reasons to skip a child are checked in one draw: a hidden widget takes its whole subtree
// with it, and a visible one is left out when it lies outside the region.
TEST(CRecursiveGraphics, HiddenSubtreesAndChildrenOutsideTheRegionAreNotDrawn) {
  CTestLight root(0x0000FF, C2DRectangle(0, 0, 100, 60));
  CTestLight hidden(0xFF0000, C2DRectangle(10, 10, 30, 30)), grandchild(0x00FF00, C2DRectangle(5, 5, 10, 10));
  CTestLight distant(0xFFFF00, C2DRectangle(70, 10, 20, 20));
  hidden.AddChild(grandchild, false);
  root.AddChild(hidden, false);
  root.AddChild(distant, false);
  hidden.Show(false);
  CDibCanvas canvas(100, 60);
  // The region ends at x = 50 and the distant light starts at x = 70, so only its position keeps
  // it from being drawn.
  const C2DRectangle left(0, 0, 50, 60);
  DrawOn(canvas, root, &left);
  EXPECT_EQ(1, root.Paint().draws);
  EXPECT_EQ(0, hidden.Paint().draws);
  EXPECT_EQ(0, grandchild.Paint().draws);
  EXPECT_EQ(0, distant.Paint().draws);
  EXPECT_EQ(0x0000FFu, canvas.At(20, 20));
  hidden.Show(true);
  DrawOn(canvas, root);
  // The grandchild sits at (5, 5) in a parent at (10, 10), so it covers 15 to 24 on both axes of
  // the canvas and hides the red there.
  EXPECT_EQ(0x00FF00u, canvas.At(20, 20));
  EXPECT_EQ(0xFFFF00u, canvas.At(80, 20));
  // The root itself hidden draws nothing at all.
  canvas.Fill(0x123456);
  root.Show(false);
  DrawOn(canvas, root);
  EXPECT_EQ(0x123456u, canvas.At(5, 5));
  // The children are locals declared after the root and would be destroyed before it, so the tree
  // is taken apart first, inner level before outer.
  hidden.RemoveAllChildren();
  root.RemoveAllChildren();
}

// A text widget puts back only the clip around its drawing, not a whole saved
// state: it still draws only inside its region, as the whole drawing does
// there, and leaves the surface's clip as it found it.
TEST(CRecursiveGraphics, TextWidgetDrawsOnlyInsideItsRegionAndLeavesTheClipAsItFoundIt) {
  CTestLight root(0x0000FF, C2DRectangle(0, 0, 100, 60));
  Vexa::GUI::LightWidgets::CTextLightWidget text(true);
  text.GetTextDrawer().SetTextColor(Vexa::Graphics::CRGBColor(255, 255, 255));
  text.GetText().SetValue("WWWWWW");
  text.SetPosition(C2DPoint(10, 10));
  root.AddChild(text, false);
  C2DSize size;
  text.GetSize(size);
  // The region below cuts the text at half its width; a text wider than 20 pixels makes sure that
  // there are glyph columns on both sides of the cut.
  ASSERT_GT(size.width, 20);
  CDibCanvas canvas(100, 60);
  DrawOn(canvas, root);
  // Reference pixels of the unrestricted drawing, stored row by row, so that (x, y) is found at y
  // * 100 + x.
  std::vector<uint32_t> whole;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) whole.push_back(canvas.At(x, y));

  canvas.Fill(0x123456);
  const C2DRectangle clip(0, 0, 90, 50);
  const int halfWidth = 10 + size.width / 2;
  Vexa::Graphics::CDrawSurface surface(canvas.Dc());
  // This clip is set before the draw and differs from the region, so a widget that reset the clip,
  // or left its own behind, would be caught by the comparison after Draw.
  surface.IntersectClip(clip);
  Vexa::Graphics::CSimple2DRegion region(C2DRectangle(0, 0, halfWidth, 60));
  root.GetGraphics().Draw(surface, &region);
  EXPECT_EQ(clip, surface.GetClipRectangle());
  surface.Detach();
  int differing = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      // Region and clip both limit the drawing: the region sets the right edge, the clip the
      // bottom one at 50. The clip's right edge at 90 can be left out as long as halfWidth is at
      // most 90, that is, for a text up to 161 pixels wide.
      const bool drawn = x < halfWidth && y < 50;
      const uint32_t expected = drawn ? whole[y * 100 + x] : 0x123456u;
      if (canvas.At(x, y) != expected) ++differing;
    }
  EXPECT_EQ(0, differing);
  root.RemoveAllChildren();
}

// A transparent owner does not paint over its whole area, so pixels of an earlier redraw would
// stay in its bitmap unless that is cleared first. Moving the child between two draws makes such
// leftovers visible at its old place.
TEST(CRecursiveGraphics, TransparentBufferedOwnerIsClearedBeforeEachRedraw) {
  CTestLight glass(0, C2DRectangle(0, 0, 100, 60));
  glass.Paint().SetTransparent(true);
  CTestLight child(0xFF0000, C2DRectangle(10, 10, 20, 20));
  glass.AddChild(child, false);
  SHostedTree tree({&glass}, 0x0000FF, C2DSize(100, 60));
  glass.SetBuffered(true);
  glass.SetOpacity(0.5f);
  CDibCanvas canvas(100, 60);
  DrawOn(canvas, tree.root);
  child.SetPosition(C2DPoint(60, 10));
  // Wipes the first picture from the canvas, so that the blue found at the old place must come
  // from the second draw.
  canvas.Fill(0);
  DrawOn(canvas, tree.root);
  // Where the child was only the blue root shows.
  EXPECT_EQ(0x0000FFu, canvas.At(15, 15));
  EXPECT_NE(0x0000FFu, canvas.At(65, 15));
  glass.RemoveAllChildren();
}

// A transparent graphics that draws one mark with GDI or anti-aliased
// pixels in a given colour and leaves the rest of its area untouched.
class CMarkPaint : public Vexa::Graphics::C2DGraphicsBase {
 public:
  // eTextWidget: a transparent text light widget instead of this graphics.
  enum EMark { eFill, eText, eAntiAliasedLine, eTextWidget };
  // The 60 by 40 size fixes the area that the colour test scans: placed at (10, 10), the mark
  // covers x 10 to 69 and y 10 to 49.
  CMarkPaint(EMark mark, uint32_t rgb) : m_mark(mark), m_rgb(rgb) { SetSize(C2DSize(60, 40)); }
  void Draw(Vexa::Graphics::IDrawSurface& surface, const Vexa::Graphics::ISimple2DRegion*) override {
    const Vexa::Graphics::CRGBColor color(m_rgb >> 16 & 0xFF, m_rgb >> 8 & 0xFF, m_rgb & 0xFF);
    switch (m_mark) {
      case eFill:
        surface.SetBackgroundColor(color);
        surface.FillRectangle(C2DRectangle(20, 10, 20, 20));
        break;
      case eText:
        surface.SetColor(color);
        surface.SetTransparentText(true);
        surface.DrawText("WWWW", C2DPoint(4, 4));
        break;
      case eAntiAliasedLine:
        surface.SetColor(color);
        surface.DrawAntiAliasedLine(Vexa::Core::C2DFloatPoint(2.0f, 20.0f),
                                    Vexa::Core::C2DFloatPoint(58.0f, 20.0f));
        break;
      case eTextWidget:
        break;
    }
  }
  bool HitTest(const C2DPoint&) const override { return true; }
  bool IsTransparent() const override { return true; }

 private:
  EMark m_mark;
  uint32_t m_rgb;
};

class CMarkLight : public Vexa::GUI::LightWidgets::CGraphicsLightWidget {
 public:
  CMarkLight(CMarkPaint::EMark mark, uint32_t rgb) : CGraphicsLightWidget(new CMarkPaint(mark, rgb)) {}
};

// A marking widget and the way it is drawn. Each case needs buffering or an opacity below one,
// since the test insists that a bitmap exists.
struct SMarkCase {
  const char* name;
  CMarkPaint::EMark mark;
  uint32_t rgb;
  bool buffered;
  float opacity;
};

// The marking widget of a case, at (10, 10); a text widget a little further
// in, so that the corner checked for the parent's colour stays outside it.
std::unique_ptr<CLightWidget> MakeMark(const SMarkCase& c) {
  if (c.mark != CMarkPaint::eTextWidget) {
    std::unique_ptr<CLightWidget> mark(new CMarkLight(c.mark, c.rgb));
    mark->SetPosition(C2DPoint(10, 10));
    return mark;
  }
  std::unique_ptr<Vexa::GUI::LightWidgets::CTextLightWidget> text(
      new Vexa::GUI::LightWidgets::CTextLightWidget(true));
  text->GetTextDrawer().SetTextColor(
      Vexa::Graphics::CRGBColor(c.rgb >> 16 & 0xFF, c.rgb >> 8 & 0xFF, c.rgb & 0xFF));
  text->GetText().SetValue("WWWW");
  text->SetPosition(C2DPoint(14, 14));
  return std::unique_ptr<CLightWidget>(text.release());
}

class TransparentLightWidgetOverColour : public ::testing::TestWithParam<SMarkCase> {};

// Drawn pixels of a transparent widget drawn through its bitmap cover the
// parent (mixed by the opacity); untouched pixels show the parent as it is.
TEST_P(TransparentLightWidgetOverColour, ShowsItsDrawnColourAndTheParentAroundIt) {
  const SMarkCase& c = GetParam();
  const uint32_t parentRgb = 0xC00000;
  CTestLight root(parentRgb, C2DRectangle(0, 0, 100, 60));
  std::unique_ptr<CLightWidget> made = MakeMark(c);
  CLightWidget& mark = *made;
  mark.SetBuffered(c.buffered);
  mark.SetOpacity(c.opacity);
  root.AddChild(mark, false);
  CDibCanvas canvas(100, 60);
  DrawOn(canvas, root);
  ASSERT_NE(nullptr, mark.GetRecursiveGraphics().GetBitmap());
  const int alpha = CLightWidget::CRecursiveGraphics::AlphaOf(c.opacity);
  const auto mix = [&](int shift) {
    // Signed integers are needed because the source can be darker than the parent. Green at alpha
    // 128 over 0xC00000 gives red 192 - 192 * 128 / 255 = 96 and green 128, so full is 0x608000.
    const int s = c.rgb >> shift & 0xFF, d = parentRgb >> shift & 0xFF;
    return d + (s - d) * alpha / 255;
  };
  const uint32_t full = static_cast<uint32_t>(mix(16) << 16 | mix(8) << 8 | mix(0));
  // Both points lie within the 60 by 40 area of a mark, near opposite corners, but no mark draws
  // there; (5, 5) lies outside the widget altogether.
  EXPECT_EQ(parentRgb, canvas.At(11, 11));
  EXPECT_EQ(parentRgb, canvas.At(68, 48));
  EXPECT_EQ(parentRgb, canvas.At(5, 5));
  // Every pixel lies between the parent's colour and the fully drawn colour,
  // and at least one is the fully drawn colour.
  bool fullSeen = false;
  for (int y = 10; y < 50; ++y) {
    for (int x = 10; x < 70; ++x) {
      const uint32_t p = canvas.At(x, y);
      // Without this flag a widget that drew nothing would pass, because the bare parent colour
      // also lies within the range checked below.
      if (NearRgb(full, p, 2)) fullSeen = true;
      for (int shift : {0, 8, 16}) {
        // Kept as int so that lo - 2 may fall below zero when a channel is 0; the margin of 2
        // allows for rounding in the mixing.
        const int lo = std::min(parentRgb >> shift & 0xFF, full >> shift & 0xFF);
        const int hi = std::max(parentRgb >> shift & 0xFF, full >> shift & 0xFF);
        const int v = p >> shift & 0xFF;
        ASSERT_TRUE(v >= lo - 2 && v <= hi + 2) << c.name << " at " << x << "," << y << ": " << std::hex << p;
      }
    }
  }
  EXPECT_TRUE(fullSeen) << c.name << ": no pixel of " << std::hex << full;
  root.RemoveAllChildren();
}

// The black marks show that being drawn is not judged by colour: code that took black for
// untouched would let the parent show through them.
INSTANTIATE_TEST_SUITE_P(
    Marks, TransparentLightWidgetOverColour,
    ::testing::Values(SMarkCase{"green fill buffered", CMarkPaint::eFill, 0x00FF00, true, 1.0f},
                      SMarkCase{"black fill buffered", CMarkPaint::eFill, 0x000000, true, 1.0f},
                      SMarkCase{"green fill half", CMarkPaint::eFill, 0x00FF00, false, 0.5f},
                      SMarkCase{"green text buffered", CMarkPaint::eText, 0x00FF00, true, 1.0f},
                      SMarkCase{"black text buffered", CMarkPaint::eText, 0x000000, true, 1.0f},
                      SMarkCase{"white text half buffered", CMarkPaint::eText, 0xFFFFFF, true, 0.5f},
                      SMarkCase{"green line buffered", CMarkPaint::eAntiAliasedLine, 0x00FF00, true, 1.0f},
                      SMarkCase{"black line half", CMarkPaint::eAntiAliasedLine, 0x000000, false, 0.5f},
                      SMarkCase{"green text widget buffered", CMarkPaint::eTextWidget, 0x00FF00, true, 1.0f},
                      SMarkCase{"black text widget half", CMarkPaint::eTextWidget, 0x000000, false, 0.5f}),
    [](const ::testing::TestParamInfo<SMarkCase>& info) { return VexaTest::CaseName(info.param.name); });

// The root and child refuse hits themselves, so a hit can only come from the grandchild. The point
// (17, 17) becomes (7, 7) in the child and (2, 2) in the grandchild, inside its 5 by 5 area. The
// widget's own HitTest does not ask the children and stays false.
TEST(CRecursiveGraphics, HitTestAsksTheOwnerThenEveryChildAtItsPosition) {
  CTestLight root(0x0000FF, C2DRectangle(0, 0, 100, 60), false);
  CTestLight child(0xFF0000, C2DRectangle(10, 10, 20, 20), false);
  CTestLight grandchild(0x00FF00, C2DRectangle(5, 5, 5, 5));
  child.AddChild(grandchild, false);
  root.AddChild(child, false);
  EXPECT_TRUE(root.GetGraphics().HitTest(C2DPoint(17, 17)));
  EXPECT_FALSE(root.HitTest(C2DPoint(17, 17)));
  C2DSize size;
  EXPECT_EQ(C2DSize(100, 60), root.GetGraphics().GetSize(size));
  child.RemoveAllChildren();
  EXPECT_FALSE(root.GetGraphics().HitTest(C2DPoint(17, 17)));
  root.RemoveAllChildren();
}

}  // namespace
