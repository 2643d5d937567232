/*
 * Draws points, lines and rectangles through surfaces made over DIBs of several depths and
 * compares the stored pixels with exact values. The first tests cover what is written for each
 * format, then origin, clip, pen style and saved state. The last ones cover which surface class a
 * bitmap gets and who owns the context: Detach hands it back alive, while deleting an attached
 * surface frees it. Where a test reads the bits itself, it calls GdiFlush first, because GDI may
 * still hold batched drawing.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include "Graphics/Win32/CBitmapSurface.h"
#include "Graphics/Win32/TDIBSurface.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DFloatPoint;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using VexaTest::CDibCanvas;

namespace {

TEST(DIBSurface, IntegerLineWritesBothEndsOpaque) {
  CDibCanvas canvas(32, 8, 2);
  ASSERT_TRUE(canvas.surface);
  canvas.surface->SetColor(CRGBColor(10, 20, 30));
  canvas.surface->DrawLine(C2DPoint(0, 0), C2DPoint(3, 0));
  // Both ends are inclusive, unlike GDI's LineTo, which leaves out the last pixel: 0 to 3 sets
  // four pixels. The colour 10, 20, 30 is stored as 0A 14 1E under alpha FF.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(x <= 3 ? 0xFF0A141Eu : 0u, canvas.Pixel32(x, 0)) << x;
  for (int x = 0; x < 8; ++x) EXPECT_EQ(0u, canvas.Pixel32(x, 1));
}

TEST(DIBSurface, AntiAliasedPointOverWhiteGetsAlphaOfItsWeight) {
  CDibCanvas canvas(32, 10, 10);
  canvas.Fill32(0xFFFFFFFFu);
  canvas.surface->SetColor(CRGBColor(0, 0, 0));
  // The point lies midway between four pixels, so each gets a weight of 0.5 * 0.5 = 0.25, and 255
  // * 0.25 = 63.75 is cut to 63. That weight replaces the 255 the canvas was filled with.
  canvas.surface->DrawAntiAliasedPoint(C2DFloatPoint(5.5f, 5.5f));
  int changed = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (canvas.Pixel32(x, y) != 0xFFFFFFFFu) {
        ++changed;
        EXPECT_TRUE((x == 5 || x == 6) && (y == 5 || y == 6)) << x << "," << y;
        EXPECT_EQ(63u, canvas.Pixel32(x, y) >> 24);
      }
  EXPECT_EQ(4, changed);
}

TEST(DIBSurface, SmallFormatsStoreTheirOwnColourValues) {
  CDibCanvas c16(16, 4, 2);
  ASSERT_TRUE(c16.surface);
  c16.surface->SetColor(CRGBColor(255, 128, 0));
  c16.surface->DrawPoint(C2DPoint(1, 0));
  GdiFlush();
  const uint16_t* p16 = static_cast<const uint16_t*>(c16.bitmap.GetBitsConst());
  // Five bits per channel: 255 gives 31, 128 gives 16 and 0 gives 0, so 31 << 10 | 16 << 5 =
  // 0x7E00.
  EXPECT_EQ(0x7E00, p16[4 + 1]);  // row 0 is the second stored row of 4 pixels
  EXPECT_EQ(0, p16[1]);

  CDibCanvas c8(8, 4, 2);
  ASSERT_TRUE(c8.surface);
  c8.surface->SetColor(CRGBColor(100, 200, 50));
  c8.surface->DrawLine(C2DPoint(0, 1), C2DPoint(2, 1));
  GdiFlush();
  const uint8_t* p8 = static_cast<const uint8_t*>(c8.bitmap.GetBitsConst());
  // The grey value weights green twice: (100 + 2 * 200 + 50) / 4 = 137.5, cut to 137. Line y = 1
  // is the bottom row of two and therefore stored first.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(x <= 2 ? 137 : 0, p8[x]) << x;

  CDibCanvas c24(24, 3, 1);
  ASSERT_TRUE(c24.surface);
  c24.surface->SetColor(CRGBColor(1, 2, 3));
  c24.surface->DrawPoint(C2DPoint(2, 0));
  GdiFlush();
  const uint8_t* p24 = static_cast<const uint8_t*>(c24.bitmap.GetBitsConst());
  // Pixel 2 starts at byte 2 * 3 = 6, and the bytes run blue, green, red.
  EXPECT_EQ(3, p24[6]);
  EXPECT_EQ(2, p24[7]);
  EXPECT_EQ(1, p24[8]);
}

TEST(DIBSurface, OriginAndClipOfTheContextApplyToDirectDrawing) {
  CDibCanvas canvas(32, 20, 20);
  canvas.surface->SetColor(CRGBColor(255, 0, 0));
  canvas.surface->OffsetOrigin(C2DPoint(10, 10));
  canvas.surface->DrawPoint(C2DPoint(0, 0));
  EXPECT_EQ(0xFFFF0000u, canvas.Pixel32(10, 10));
  EXPECT_EQ(0u, canvas.Pixel32(0, 0));

  CDibCanvas clipped(32, 10, 10);
  clipped.surface->SetColor(CRGBColor(0, 255, 0));
  clipped.surface->IntersectClip(C2DRectangle(0, 0, 5, 5));
  // The right edge of the clip is exclusive: x = 5 is already outside, x = 4 is the last column
  // inside.
  clipped.surface->DrawPoint(C2DPoint(5, 0));
  clipped.surface->DrawPoint(C2DPoint(4, 4));
  // Both ends lie outside the clip, so the line must be cut to x 0 to 4 rather than dropped or
  // written past the row.
  clipped.surface->DrawLine(C2DPoint(-20, 2), C2DPoint(20, 2));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = (x == 4 && y == 4) || (y == 2 && x < 5);
      EXPECT_EQ(inside ? 0xFF00FF00u : 0u, clipped.Pixel32(x, y)) << x << "," << y;
    }
}

TEST(DIBSurface, DashedPenStyleStillGivesSolidDirectLines) {
  CDibCanvas canvas(32, 30, 1);
  // The pen style reaches GDI pens only; direct lines set each pixel, so no gaps may appear.
  canvas.surface->SetPenStyle(PS_DASH);
  canvas.surface->SetColor(CRGBColor(1, 1, 1));
  canvas.surface->DrawLine(C2DPoint(0, 0), C2DPoint(29, 0));
  for (int x = 0; x < 30; ++x) EXPECT_EQ(0xFF010101u, canvas.Pixel32(x, 0)) << x;
}

TEST(DIBSurface, RestoreStateBringsBackTheSavedColour) {
  CDibCanvas canvas(32, 4, 1);
  canvas.surface->SetColor(CRGBColor(0, 0, 200));
  canvas.surface->SaveState();
  canvas.surface->SetColor(CRGBColor(200, 0, 0));
  canvas.surface->DrawPoint(C2DPoint(0, 0));
  // The colour used for direct writes has to return along with the GDI state, otherwise the second
  // point would come out red.
  canvas.surface->RestoreState();
  canvas.surface->DrawPoint(C2DPoint(1, 0));
  EXPECT_EQ(0xFFC80000u, canvas.Pixel32(0, 0));
  EXPECT_EQ(0xFF0000C8u, canvas.Pixel32(1, 0));
}

TEST(DIBSurface, SurfaceKindFollowsTheSelectedBitmap) {
  CDIBBitmap dib32(32, C2DSize(4, 4)), dib4(4, C2DSize(4, 4));
  std::unique_ptr<IDrawSurface> s32(dib32.CreateDrawSurface(nullptr));
  std::unique_ptr<IDrawSurface> s4(dib4.CreateDrawSurface(nullptr));
  ASSERT_TRUE(s32 && s4);
  EXPECT_TRUE(dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(s32.get()));
  ASSERT_TRUE(s32->GetBitmap());
  EXPECT_EQ(32, s32->GetBitmap()->GetBitsPerPixel());
  EXPECT_TRUE(dynamic_cast<CBitmapSurface*>(s4.get()));
  // A 4-bit DIB has no direct iterator here and must not be taken for the 8-bit one.
  EXPECT_FALSE(dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(s4.get()));

  HDC screen = GetDC(nullptr);
  HBITMAP ddb = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  CBitmap device(ddb);
  // A device-dependent bitmap has no bits in reach of the program, so no surface is made, whether
  // asked through the bitmap or through a context holding it.
  EXPECT_EQ(nullptr, device.CreateDrawSurface(nullptr));
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, ddb);
  EXPECT_EQ(nullptr, CreateSurfaceForMemoryDC(memory));
  SelectObject(memory, old);
  DeleteDC(memory);
}

TEST(DIBSurface, DetachStopsDirectDrawingAndLeavesTheContextAlone) {
  CDIBBitmap bitmap(32, C2DSize(4, 4));
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap.GetHandle());
  IAdaptedDrawSurface* surface = CreateSurfaceForDC(memory);
  ASSERT_TRUE(dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(surface));
  surface->SetColor(CRGBColor(9, 9, 9));
  EXPECT_EQ(memory, surface->Detach());
  // After Detach the drawing calls must do nothing; the 16 zero pixels below prove that neither
  // call still writes through the old bits.
  surface->DrawPoint(C2DPoint(0, 0));
  surface->DrawAntiAliasedLine(C2DFloatPoint(0, 1), C2DFloatPoint(3, 1));
  delete surface;
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(memory));
  EXPECT_EQ(bitmap.GetHandle(), GetCurrentObject(memory, OBJ_BITMAP));
  GdiFlush();
  const uint32_t* bits = static_cast<const uint32_t*>(bitmap.GetBitsConst());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(0u, bits[i]);
  // The bitmap must leave the context before its destructor runs, since GDI will not delete a
  // selected bitmap.
  SelectObject(memory, old);
  DeleteDC(memory);
}

TEST(DIBSurface, DestroyingTheSurfaceFreesTheContextAndTheBitmap) {
  CDIBBitmap bitmap(32, C2DSize(4, 4));
  IDrawSurface* surface = bitmap.CreateDrawSurface(nullptr);
  ASSERT_TRUE(surface);
  HDC memory = surface->GetNativeHandle();
  surface->SetColor(CRGBColor(1, 2, 3));
  surface->SetBackgroundColor(CRGBColor(4, 5, 6));
  surface->DrawRectangle(C2DRectangle(0, 0, 3, 3));
  // The pen handle is noted while the surface lives, so that its deletion can be checked
  // afterwards.
  HGDIOBJ pen = GetCurrentObject(memory, OBJ_PEN);
  delete surface;
  EXPECT_EQ(0u, GetObjectType(memory));
  EXPECT_EQ(0u, GetObjectType(pen));
  HDC other = CreateCompatibleDC(nullptr);
  // GDI lets a bitmap be selected into one context at a time, so this succeeds only if the deleted
  // surface let go of it.
  HGDIOBJ previous = SelectObject(other, bitmap.GetHandle());
  EXPECT_TRUE(previous && previous != HGDI_ERROR) << "the bitmap is still selected somewhere";
  SelectObject(other, previous);
  DeleteDC(other);
}

}  // namespace
