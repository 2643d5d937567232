/*
 * Draws one scene twice, on a 32-bit canvas filled with opaque white and on one left at zero, and
 * saves both side by side as one picture. DrawSheet sets its own colours and fonts, so both
 * canvases get the same calls. The transparent result holds premultiplied colour, so the test
 * composites it over a checkerboard itself before saving. A few loose pixel checks guard against
 * an empty sheet; the rest is for the eye.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/IImage.h"
#include "Support/ScreenshotFile.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DFloatPoint;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

namespace {

constexpr int kW = 360, kH = 260;

// Fills, outlines, lines, blended images and text at three angles.
void DrawSheet(IDrawSurface& s, IImage& image) {
  s.SetBackgroundColor(CRGBColor(230, 120, 40));
  s.FillRectangle(C2DRectangle(10, 10, 60, 40));
  s.SetColor(CRGBColor(20, 60, 160));
  s.DrawRectangle(C2DRectangle(80, 10, 60, 40));
  // Eight spokes of length 60 fan out from (160, 30) in steps of 0.2 radians, from 0 to 1.4, so
  // the line is tested at many slopes.
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.2f;
    s.DrawAntiAliasedLine(C2DFloatPoint(160.0f, 30.0f),
                          C2DFloatPoint(160.0f + 60.0f * std::cos(a), 30.0f + 60.0f * std::sin(a)));
  }
  s.DrawLine(C2DPoint(240, 10), C2DPoint(340, 50));
  const uint8_t opacities[] = {64, 128, 255};
  for (int i = 0; i < 3; ++i) s.BlendWholeImage(image, C2DPoint(10 + i * 50, 80), opacities[i]);
  s.SetTransparentText(true);
  const float angles[] = {0.0f, 45.0f, 90.0f};
  for (int i = 0; i < 3; ++i) {
    CFontDescription d;
    d.SetFaceName("Tahoma");
    d.SetHeight(-18);
    d.SetWeight(700);
    d.SetAngle(angles[i]);
    CFont font(d);
    s.SetFont(font);
    s.SetColor(CRGBColor(static_cast<uint8_t>(200 - i * 80), 30, static_cast<uint8_t>(60 + i * 90)));
    s.DrawTextInRectangle("Vantrel", C2DRectangle(180 + i * 60, 80, 120, 150), CTextFormat());
    // The local font dies at the end of each pass, so another font has to replace it on the
    // surface first.
    s.SetFont(GetDefaultFont());
  }
}

TEST(ContactSheet, OpaqueAndTransparentSheetsAreSavedAsOneScreenshot) {
  // A 40 x 40 image whose alpha runs from 0 (left) to 255 (right), premultiplied.
  CDIBBitmap picture(32, C2DSize(40, 40));
  uint32_t* p = static_cast<uint32_t*>(picture.GetBits());
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint32_t a = static_cast<uint32_t>(x * 255 / 39);
      const uint32_t g = static_cast<uint32_t>(y * 6) * a / 255;
      // Each channel is scaled by alpha and so never exceeds it, as premultiplied blending
      // requires. Stored row 0 is the bottom one, so green grows upwards.
      p[y * 40 + x] = a << 24 | (a * 40 / 255) << 16 | g << 8 | a;
    }
  std::unique_ptr<IImage> image(picture.CreateImage());

  VexaTest::CDibCanvas opaque(32, kW, kH), transparent(32, kW, kH);
  opaque.Fill32(0xFFFFFFFFu);
  DrawSheet(*opaque.surface, *image);
  DrawSheet(*transparent.surface, *image);

  // Side by side, the transparent sheet composited over a checkerboard.
  std::vector<uint32_t> pixels(static_cast<size_t>(2 * kW) * kH);
  int textPixels = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      pixels[y * 2 * kW + x] = opaque.Pixel32(x, y) & 0xFFFFFFu;
      const uint32_t t = transparent.Pixel32(x, y);
      const uint32_t a = t >> 24;
      const uint32_t bg = ((x / 10 + y / 10) & 1) ? 0xC8 : 0x78;
      uint32_t out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        // Source-over for premultiplied colour: a channel of 128 at alpha 128 over 200 gives 128 +
        // 200 * 127 / 255 = 227.
        const uint32_t c = (t >> shift & 0xFF) + bg * (255 - a) / 255;
        // The clamp keeps a channel brighter than its alpha from carrying into the next one.
        out |= (c > 255 ? 255 : c) << shift;
      }
      pixels[y * 2 * kW + kW + x] = out;
      // The tips of two spokes reach this area too (i = 6 ends near 182, 86), but they give only a
      // few pixels against the 100 required.
      if (x >= 180 && y >= 80 && a > 0) ++textPixels;
    }
  EXPECT_GT(textPixels, 100) << "text on the transparent sheet has alpha";
  EXPECT_EQ(0u, transparent.Pixel32(5, 255)) << "untouched pixels stay transparent";
  EXPECT_NE(0xFFFFFFu, opaque.Pixel32(12, 12) & 0xFFFFFFu) << "the fill";

  const std::string saved = VexaTest::SaveScreenshot("surfaces-contact-sheet", pixels.data(), 2 * kW, kH);
  ASSERT_FALSE(saved.empty());
  std::printf("contact sheet: %s\n", saved.c_str());
}

}  // namespace
