/*
 * Paints one 560 x 240 sheet with tiled, stretched, state, film strip and text drawers, checks
 * chosen pixels and sizes, and saves the sheet as a screenshot. The sections share one surface and
 * are drawn one after another, each drawer at its own spot through a shift of the origin. Pixels
 * are read back after the drawing has finished, and the positions in those checks repeat the ones
 * used for drawing, so moving a section means changing both.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Core/TValue.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/CGraphicResourcesManager.h"
#include "Graphics/Win32/CImageGraphics.h"
#include "Graphics/Win32/CMultiFilmStripDrawer.h"
#include "Graphics/Win32/CMultiImageDrawer.h"
#include "Graphics/Win32/CTextDrawer.h"
#include "Support/ScreenshotFile.h"
#include "Win32/ImageTestSupport.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DFloatPoint;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using VexaTest::MakeImage;

namespace {

constexpr int kW = 560, kH = 240;

// Draws the graphics object with its top-left corner at (x, y).
void DrawAt(IDrawSurface& surface, I2DGraphics& g, int x, int y) {
  // The saved origin is put back after the draw, as the offsets would otherwise add up from one
  // drawer to the next.
  surface.SaveState();
  surface.OffsetOrigin(C2DPoint(x, y));
  g.Draw(surface, nullptr);
  surface.RestoreState();
}

// Text mode, colour and font stay set on the surface afterwards.
void Label(IDrawSurface& surface, const char* text, int x, int y) {
  surface.SetTransparentText(true);
  surface.SetColor(CRGBColor(30, 30, 30));
  surface.SetFont(GetDefaultFont());
  surface.DrawText(text, C2DPoint(x, y));
}

// A knob film strip: 8 frames of 32 x 32 stacked, the pointer turning.
std::unique_ptr<ISharedImage> MakeKnobStrip() {
  CDIBBitmap strip(32, C2DSize(32, 32 * 8));
  uint32_t* bits = static_cast<uint32_t*>(strip.GetBits());
  // The fill covers all frames in one run because 32-bit rows have no padding; frame f takes rows
  // 32 * f to 32 * f + 31.
  for (int i = 0; i < 32 * 32 * 8; ++i) bits[i] = 0xFF3C4650u;
  std::unique_ptr<IDrawSurface> surface(strip.CreateDrawSurface(nullptr));
  surface->SetColor(CRGBColor(250, 210, 60));
  for (int frame = 0; frame < 8; ++frame) {
    // The angle runs in radians from 2.4 in frame 0 to 2.4 - 7 * 0.68 = -2.36 in frame 7, so the
    // pointer turns clockwise from upper left over the top to lower left. Its length of 13 keeps
    // it inside the 16 pixels around the frame's centre.
    const float a = 2.4f - static_cast<float>(frame) * 0.68f;
    const float cy = 16.0f + 32.0f * static_cast<float>(frame);
    surface->DrawAntiAliasedLine(C2DFloatPoint(16.0f, cy),
                                 C2DFloatPoint(16.0f + 13.0f * std::cos(a), cy - 13.0f * std::sin(a)));
  }
  // GDI may hold drawing calls back in a batch; the flush gets the lines into the bitmap's memory
  // before the image is handed out.
  surface.reset();
  GdiFlush();
  return std::unique_ptr<ISharedImage>(dynamic_cast<ISharedImage*>(strip.CreateImage()));
}

TEST(DrawersSheet, EveryDrawerOnOneSheetSavedAsPng) {
  VexaTest::CDibCanvas canvas(32, kW, kH);
  IDrawSurface& s = *canvas.surface;
  CColorDrawer background(CRGBColor(245, 245, 240), true);
  background.SetSize(C2DSize(kW, kH));
  background.Draw(s, nullptr);

  // 1. A 100 x 30 tiled area of a 32 x 32 picture.
  std::unique_ptr<ISharedImage> gradient(
      CGraphicResourcesManager::LoadImageFile(VexaTest::Fixture("gradient32.bmp").c_str()));
  ASSERT_TRUE(gradient);
  CImageGraphics tiled;
  tiled.SetNormalImage(*gradient, nullptr);
  tiled.SetDrawMode(CImageGraphics::eRepeat);
  // 100 is 3 * 32 + 4, so the fourth tile is cut to 4 columns.
  tiled.SetSize(C2DSize(100, 30));
  Label(s, "tiled 100 x 30", 10, 6);
  DrawAt(s, tiled, 10, 24);

  // 2. A stretched alpha picture over a checkerboard: a disk whose alpha falls
  // off toward its rim, 24 x 24 stretched to 96 x 96.
  auto disk = MakeImage(24, 24, [](int x, int y) {
    // 11.5 is the middle of columns 0 to 23, so the corners lie at d = 1.36 and get alpha 0. Pixel
    // (11, 11) gets alpha 254 and, with the colours multiplied by alpha, red 219, green 39 and
    // blue 89.
    const float d = std::hypot(static_cast<float>(x) - 11.5f, static_cast<float>(y) - 11.5f) / 12.0f;
    const uint32_t a = d >= 1.0f ? 0u : static_cast<uint32_t>(255.0f * (1.0f - d * d));
    return a << 24 | (a * 220 / 255) << 16 | (a * 40 / 255) << 8 | (a * 90 / 255);
  });
  CColorDrawer light(CRGBColor(200, 200, 200), true), dark(CRGBColor(90, 90, 90), true);
  light.SetSize(C2DSize(12, 12));
  dark.SetSize(C2DSize(12, 12));
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) DrawAt(s, (i + j) % 2 ? dark : light, 130 + 12 * i, 24 + 12 * j);
  CImageGraphics stretched;
  stretched.SetAlphaImage(*disk, nullptr);
  stretched.SetDrawMode(CImageGraphics::eStretch);
  stretched.SetSize(C2DSize(96, 96));
  Label(s, "stretched alpha", 130, 6);
  DrawAt(s, stretched, 130, 24);

  // 3. The five state pictures, slot by slot.
  const char* names[] = {"disabled", "plain", "focus", "hover", "pushed"};
  const uint32_t faces[] = {0xFFA0A0A0u, 0xFF3070C0u, 0xFF30A060u, 0xFF50A0F0u, 0xFF203060u};
  std::vector<std::unique_ptr<ISharedImage>> states;
  CMultiImageDrawer button;
  button.GetCatalog().Truncate(CMultiImageDrawer::eStateSlotCount);
  for (int i = 0; i < 5; ++i) {
    const uint32_t face = faces[i];
    const bool focus = i == CMultiImageDrawer::eFocus;
    states.push_back(MakeImage(44, 24, [face, focus](int x, int y) {
      const bool rim = x == 0 || y == 0 || x == 43 || y == 23;
      return rim ? (focus ? 0xFFFFD000u : 0xFF101010u) : face;
    }));
    button.GetCatalog().SetNormalImage(i, *states.back(), nullptr);
  }
  button.SizeToImages();
  for (int i = 0; i < 5; ++i) {
    button.SetIndex(i);
    Label(s, names[i], 250 + 60 * i, 6);
    DrawAt(s, button, 250 + 60 * i, 24);
  }

  // 4. Every frame of a film strip.
  auto knob = MakeKnobStrip();
  CMultiFilmStripDrawer strip;
  strip.GetCatalog().Truncate(1);
  strip.GetCatalog().SetNormalImage(0, *knob, nullptr);
  strip.SetFrameCount(8);
  // The strip's 256 rows in 8 frames make frames of 32 x 32, so image and count are set first.
  strip.UpdateFrameSize();
  Label(s, "film strip, 8 frames", 250, 60);
  for (int frame = 0; frame < 8; ++frame) {
    strip.SetFrameIndex(frame);
    DrawAt(s, strip, 250 + 38 * frame, 78);
  }

  // 5. Text drawers with word break at two widths.
  Vexa::Core::TValue<const char*> text("Vantrel's Gain (Stereo) wraps its words inside a fixed width.");
  const CTextFormat wrap(CTextFormat::eWordBreak, Vexa::Core::Align::eTop, Vexa::Core::Align::eLeft);
  CTextDrawer narrow(text), wide(text);
  for (CTextDrawer* d : {&narrow, &wide}) {
    d->SetTextFormat(wrap);
    d->SetTextColor(CRGBColor(20, 20, 60));
    d->SetBackgroundColor(CRGBColor(255, 250, 200));
    // The width stays as set while the height follows the wrapped text; the height of 1 given
    // below is only a start.
    d->SetAutoSize(false, true);
  }
  narrow.SetSize(C2DSize(90, 1));
  wide.SetSize(C2DSize(200, 1));
  // The text changes after both drawers were built on it and before the first draw.
  text.SetValue("Vantrel's Gain (Stereo): its words wrap inside a fixed width.");
  Label(s, "text, width 90 and 200", 10, 140);
  DrawAt(s, narrow, 10, 160);
  DrawAt(s, wide, 120, 160);

  C2DSize narrowSize, wideSize;
  narrow.GetSize(narrowSize);
  wide.GetSize(wideSize);
  EXPECT_EQ(90, narrowSize.width);
  EXPECT_EQ(200, wideSize.width);
  EXPECT_GT(narrowSize.height, wideSize.height) << "the narrow drawer wraps into more lines";

  // What the sheet shows, checked where it is exact.
  EXPECT_EQ(0x000040u, canvas.Pixel32(10 + 96, 24) & 0xFFFFFFu) << "the last tile starts at source column 0";
  // Offset 99 is column 3 of the fourth tile, and red grows by 8 a column: 3 * 8 = 24 = 0x18.
  EXPECT_EQ(0x180040u, canvas.Pixel32(10 + 99, 24) & 0xFFFFFFu) << "and is 4 pixels wide";
  EXPECT_EQ(0xF5F5F0u, canvas.Pixel32(10 + 100, 24) & 0xFFFFFFu);
  // Column 20 and row 36 - 24 = 12 lie well inside the 44 x 24 picture, clear of its one-pixel
  // rim.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(faces[i] & 0xFFFFFFu, canvas.Pixel32(250 + 60 * i + 20, 36) & 0xFFFFFFu) << names[i];
  EXPECT_EQ(0xC8C8C8u, canvas.Pixel32(131, 25) & 0xFFFFFFu)
      << "the checkerboard shows through the disk's corner";
  // The disk is almost opaque here, near red 219 and blue 89; the checks use bounds because
  // stretching and blending may round.
  const uint32_t centre = canvas.Pixel32(130 + 48, 24 + 48);
  EXPECT_GT(int(centre >> 16 & 0xFF), 180) << std::hex << centre;
  EXPECT_LT(int(centre & 0xFF), 130) << std::hex << centre;

  std::vector<uint32_t> pixels(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) pixels[static_cast<size_t>(y) * kW + x] = canvas.Pixel32(x, y);
  const std::string saved = VexaTest::SaveScreenshot("drawers-sheet", pixels.data(), kW, kH);
  ASSERT_FALSE(saved.empty());
  std::printf("drawers sheet: %s\n", saved.c_str());
}

}  // namespace
