/*
 * Checks the life cycle of offscreen buffers and of the surfaces opened on them: creation,
 * drawing, copying to a screen surface, and who owns the device context afterwards. A buffer owns
 * its bitmap, and a surface selects that bitmap into a memory context while it lives. GDI lets a
 * bitmap be selected into only one context at a time, so a surface has to be gone before the next
 * one opens or the buffer is copied as an image.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CBitmapSurface.h"
#include "Graphics/Win32/COffscreen.h"
#include "Win32/SurfaceTestSupport.h"

using namespace Vexa::Graphics;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

namespace {

TEST(Offscreen, EmptyBufferHasNoBitmapAndNoSurface) {
  CDDBOffscreen empty(C2DSize(0, 10), nullptr);
  EXPECT_EQ(nullptr, empty.GetHandle());
  // One zero side empties the buffer as a whole: the size reads 0 x 0, not 0 x 10.
  EXPECT_EQ(C2DSize(0, 0), empty.GetSize());
  EXPECT_EQ(nullptr, empty.CreateDrawSurface(nullptr));
  CDDBOffscreen huge(C2DSize(100000, 100000), nullptr);
  EXPECT_EQ(nullptr, huge.CreateDrawSurface(nullptr));
}

TEST(Offscreen, BufferKeepsItsPixelsBetweenSurfacesAndCopiesAsAnImage) {
  VexaTest::CDibCanvas screen(32, 300, 120);
  CDDBOffscreen buffer(C2DSize(200, 100), screen.surface.get());
  EXPECT_EQ(C2DSize(200, 100), buffer.GetSize());
  {
    std::unique_ptr<IDrawSurface> pass(buffer.CreateDrawSurface(screen.surface.get()));
    ASSERT_TRUE(pass);
    EXPECT_EQ(nullptr, pass->GetBitmap());
    pass->SetBackgroundColor(CRGBColor(0, 128, 255));
    pass->FillRectangle(C2DRectangle(10, 10, 5, 5));
  }
  std::unique_ptr<IDrawSurface> again(buffer.CreateDrawSurface(nullptr));
  ASSERT_TRUE(again);
  // GetPixel returns a COLORREF with red in the low byte, hence RGB(). The DIB pixel checked later
  // has red in the high byte, so the same colour reads 0x0080FF there.
  EXPECT_EQ(RGB(0, 128, 255), GetPixel(again->GetNativeHandle(), 12, 12));
  again.reset();
  screen.surface->DrawWholeImage(buffer, C2DPoint(50, 5));
  // Buffer pixel (12, 12) lands at (12 + 50, 12 + 5) = (62, 17). Column 49 is the last one left of
  // the copied image.
  EXPECT_EQ(0x0080FFu, screen.Pixel32(62, 17) & 0xFFFFFFu);
  EXPECT_EQ(0u, screen.Pixel32(49, 17) & 0xFFFFFFu);
}

TEST(Offscreen, DestroyedSurfaceGivesTheBitmapBackAndDeletesItsContext) {
  CDDBOffscreen buffer(C2DSize(8, 8), nullptr);
  IDrawSurface* pass = buffer.CreateDrawSurface(nullptr);
  ASSERT_TRUE(pass);
  HDC memory = pass->GetNativeHandle();
  pass->SetColor(CRGBColor(1, 1, 1));
  pass->DrawLine(C2DPoint(0, 0), C2DPoint(5, 5));
  delete pass;
  EXPECT_EQ(0u, GetObjectType(memory));
  HDC other = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(other, buffer.GetHandle());
  // SelectObject returns null while a bitmap is still selected elsewhere, so success here proves
  // that the deleted surface had released it.
  EXPECT_TRUE(previous && previous != HGDI_ERROR);
  SelectObject(other, previous);
  DeleteDC(other);
}

TEST(Offscreen, DetachedMemorySurfaceNeitherSelectsBackNorDeletes) {
  CDDBOffscreen buffer(C2DSize(8, 8), nullptr);
  IDrawSurface* pass = buffer.CreateDrawSurface(nullptr);
  ASSERT_TRUE(pass);
  HDC memory = dynamic_cast<IAdaptedDrawSurface*>(pass)->Detach();
  delete pass;
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(memory));
  EXPECT_EQ(buffer.GetHandle(), GetCurrentObject(memory, OBJ_BITMAP));
  // After Detach the context belongs to the caller. It is deleted before the buffer goes out of
  // scope, because GDI does not delete a bitmap that is still selected.
  DeleteDC(memory);

  CDIBBitmap bitmap(32, C2DSize(4, 4));
  IDrawSurface* onBitmap = CreateBitmapSurface(bitmap, nullptr);
  ASSERT_TRUE(onBitmap);
  HDC dc = dynamic_cast<IAdaptedDrawSurface*>(onBitmap)->Detach();
  delete onBitmap;
  EXPECT_EQ(bitmap.GetHandle(), GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(bitmap.GetHandle()));
  DeleteDC(dc);
}

}  // namespace
