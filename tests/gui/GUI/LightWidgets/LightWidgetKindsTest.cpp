/*
 * Paints text, graphics and bitmap light widgets in a hosted test window and compares single
 * pixels with expected colours. The painting tests set up their widgets on the stack, then hand
 * the addresses to an SHostedTree with a root colour and a window size; after RepaintAll the host
 * is asked for pixels. The tree is declared after its widgets, so it is destroyed before them.
 * Colours are compared as 0xRRGGBB numbers, which is why system colours are converted first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Core/TCommand.h"
#include "GUI/LightWidgets/CBitmapLightWidget.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CImage.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/LightWidgetFixtures.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using namespace Vexa::GUI::LightWidgets;
using VexaTest::CCountingPaint;
using VexaTest::CTestLight;
using VexaTest::NearRgb;
using VexaTest::SHostedTree;
using VexaTest::SLightHost;

namespace {

// A COLORREF keeps red in its lowest byte while the pixels here keep it in the third, so the
// channels are reassembled: 0x000080FF becomes 0xFF8000.
uint32_t SystemRgb(int index) {
  const COLORREF c = GetSysColor(index);
  return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

// A 32-bit bitmap in four coloured quarters, as a shared image.
std::unique_ptr<Vexa::Graphics::IImage> QuarterImage(Vexa::Graphics::CDIBBitmap& bitmap) {
  std::unique_ptr<Vexa::Graphics::IRGBPixelAccess> pixels(bitmap.CreatePixelAccess());
  const C2DSize size = bitmap.GetSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      // In a 40 by 30 bitmap the right half starts at x = 20 and the lower half at y = 15. The
      // upper left quarter is (0, 40, 220), or 0x0028DC, and the lower right one (255, 200, 0), or
      // 0xFFC800; the tests look for these two.
      const bool right = x >= size.width / 2, bottom = y >= size.height / 2;
      pixels->SetPixel(C2DPoint(x, y),
                       Vexa::Graphics::CRGBColor(right ? 255 : 0, bottom ? 200 : 40, right ? 0 : 220));
    }
  // Ends the pixel access first, so no accessor is left when CreateImage runs.
  pixels.reset();
  return std::unique_ptr<Vexa::Graphics::IImage>(bitmap.CreateImage());
}

// A colour widget drawn orange while the mouse is over it, grey otherwise.
class CHoverLight : public CTestLight {
 public:
  explicit CHoverLight(const C2DRectangle& area)
      : CTestLight(0x808080, area), m_listener(this, &CHoverLight::OnState) {
    // The event is given the address of a member that dies before the base class does, hence the
    // matching removal in the destructor.
    GetState().GetValueChangedEvent().AppendListener(&m_listener);
  }
  ~CHoverLight() override { GetState().GetValueChangedEvent().RemoveListener(&m_listener); }

 private:
  // Any state other than kMouseOver gives grey, so leaving the widget restores its first colour.
  void OnState() { Paint().SetRgb(GetState().GetValue() == kMouseOver ? 0xFF8000 : 0x808080); }
  Vexa::Core::TCommand<CHoverLight> m_listener;
};

}  // namespace

TEST(LightWidgetKinds, OpaqueTextPaintsTheWindowColourBehindItsTextAndTransparentTextDoesNot) {
  CTextLightWidget opaque(false), clear(true);
  opaque.GetText().SetValue("Opaque");
  clear.GetText().SetValue("Clear");
  opaque.SetPosition(C2DPoint(10, 10));
  clear.SetPosition(C2DPoint(10, 45));
  EXPECT_FALSE(opaque.IsTransparent());
  EXPECT_TRUE(clear.IsTransparent());
  SHostedTree tree({&opaque, &clear}, 0xFF0000, C2DSize(200, 80));
  tree.host.RepaintAll();
  // The corners of a centred text are background.
  EXPECT_EQ(SystemRgb(COLOR_WINDOW), tree.host.PixelAt(10, 10));
  EXPECT_EQ(0xFF0000u, tree.host.PixelAt(10, 45));
  EXPECT_EQ(SystemRgb(COLOR_WINDOWTEXT), opaque.GetTextDrawer().GetTextColor().ToPacked());
  EXPECT_EQ(SystemRgb(COLOR_WINDOW), opaque.GetTextDrawer().GetBackgroundColor().ToPacked());
}

TEST(LightWidgetKinds, ChangingTheTextResizesAndInvalidatesTheWidget) {
  CTextLightWidget text(false);
  text.SetPosition(C2DPoint(10, 10));
  text.GetText().SetValue("Hi");
  SHostedTree tree({&text}, 0xFFFFFF, C2DSize(300, 80));
  C2DSize before, after;
  text.GetSize(before);
  EXPECT_GT(before.width, 0);
  // Starts from a validated window, so the update rectangle read below comes from the text change.
  tree.host.Validate();
  text.GetText().SetValue("A much longer text");
  text.GetSize(after);
  EXPECT_GT(after.width, before.width);
  const RECT r = tree.host.UpdateRect();
  // The rectangle may be larger than the widget but has to reach from its left edge at 10 to its
  // new right edge.
  EXPECT_LE(r.left, 10);
  EXPECT_GE(r.right, 10 + after.width);
  EXPECT_GT(r.bottom, r.top);
}

TEST(LightWidgetKinds, GraphicsWidgetDeletesItsGraphicsAndStandsInForNone) {
  bool deleted = false;
  // Not deleted here: the widget takes ownership, and the flag turns true when the inner scope
  // ends.
  CCountingPaint* paint = new CCountingPaint(0xFF0000, C2DSize(10, 10));
  paint->TellDeletion(&deleted);
  {
    CGraphicsLightWidget widget(paint);
    EXPECT_EQ(paint, &widget.GetDrawer());
    C2DSize size;
    EXPECT_EQ(C2DSize(10, 10), widget.GetSize(size));
  }
  EXPECT_TRUE(deleted);
  // With null graphics the widget must still answer calls, here as a transparent one.
  CGraphicsLightWidget empty(nullptr);
  EXPECT_TRUE(empty.IsTransparent());
}

TEST(LightWidgetKinds, BitmapWidgetShowsItsImageInDrawModeZero) {
  CBitmapLightWidget picture;
  EXPECT_EQ(0, picture.GetImageGraphics().GetDrawMode());
  Vexa::Graphics::CDIBBitmap bitmap(32, C2DSize(40, 30));
  std::unique_ptr<Vexa::Graphics::IImage> image = QuarterImage(bitmap);
  auto* shared = dynamic_cast<Vexa::Graphics::ISharedImage*>(image.get());
  ASSERT_NE(nullptr, shared);
  picture.GetImageGraphics().SetNormalImage(*shared, nullptr);
  picture.GetImageGraphics().SizeToImage();
  picture.SetPosition(C2DPoint(10, 10));
  C2DSize size;
  EXPECT_EQ(C2DSize(40, 30), picture.GetSize(size));
  SHostedTree tree({&picture}, 0xFFFFFF, C2DSize(100, 60));
  tree.host.RepaintAll();
  // The picture lies at (10, 10), so these points are (5, 5) and (35, 25) of the image, in
  // opposite quarters. The third, at (55, 45), is past its edge at (50, 40) and shows the white
  // root.
  EXPECT_EQ(0x0028DCu, tree.host.PixelAt(15, 15));
  EXPECT_EQ(0xFFC800u, tree.host.PixelAt(45, 35));
  EXPECT_EQ(0xFFFFFFu, tree.host.PixelAt(55, 45));
}

TEST(LightWidgetKinds, ScreenshotShowsHalfTransparencyAnImageAndAHoveredWidget) {
  CTextLightWidget label(false);
  label.GetText().SetValue("Light widgets");
  label.SetPosition(C2DPoint(10, 10));
  CTestLight veil(0xFF0000, C2DRectangle(16, 6, 60, 38));
  veil.SetOpacity(0.5f);
  CBitmapLightWidget picture;
  Vexa::Graphics::CDIBBitmap bitmap(32, C2DSize(60, 40));
  std::unique_ptr<Vexa::Graphics::IImage> image = QuarterImage(bitmap);
  picture.GetImageGraphics().SetNormalImage(*dynamic_cast<Vexa::Graphics::ISharedImage*>(image.get()),
                                            nullptr);
  picture.GetImageGraphics().SizeToImage();
  picture.SetPosition(C2DPoint(160, 10));
  CHoverLight hovered(C2DRectangle(20, 70, 80, 36));
  CHoverLight idle(C2DRectangle(130, 70, 80, 36));
  SHostedTree tree({&label, &veil, &picture, &hovered, &idle}, 0xE0E0E0, C2DSize(240, 120));
  ASSERT_TRUE(tree.host.created);
  // The point is inside the hovered widget, which spans x 20 to 100 and y 70 to 106; the idle one
  // starts at x = 130.
  tree.host.Mouse(WM_MOUSEMOVE, 50, 80);
  EXPECT_EQ(IWidgetBase::kMouseOver, hovered.GetState().GetValue());
  tree.host.RepaintAll();

  const int width = 240, height = 120;
  VexaTest::CDibCanvas canvas(width, height);
  HDC dc = GetDC(tree.host.Handle());
  BitBlt(canvas.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(tree.host.Handle(), dc);
  const std::vector<uint32_t> pixels = canvas.Pixels();
  const std::string png = VexaTest::SaveScreenshot("light_widgets", pixels.data(), width, height);
  EXPECT_FALSE(png.empty());
  std::printf("screenshot: %s\n", png.c_str());
  // Rows follow one another without padding, so (60, 100) is element 100 * 240 + 60 = 24060. The
  // mask drops the top byte, which is no colour channel.
  auto at = [&](int x, int y) { return pixels[y * width + x] & 0xFFFFFF; };
  EXPECT_EQ(0xFF8000u, at(60, 100));
  EXPECT_EQ(0x808080u, at(170, 100));
  // Half red over the grey root below the label.
  EXPECT_TRUE(NearRgb(0xEF7070, at(40, 40), 1)) << std::hex << at(40, 40);
  EXPECT_EQ(0x0028DCu, at(165, 15));
}
