/*
 * Wraps a memory context and the bitmap selected in it as a drawing surface. CreateBitmapSurface
 * makes the context, selects the bitmap, lets CreateSurfaceForMemoryDC pick the class by bit
 * depth, and then records the replaced bitmap. From there the surface holds the context, and its
 * destructor undoes the selection before the base class deletes the context.
 */
#include "Graphics/Win32/CBitmapSurface.h"

#include "Graphics/Win32/TDIBSurface.h"

namespace Vexa::Graphics {

CBitmapSurface::CBitmapSurface(HBITMAP bitmap, HDC memoryDC)
    : CDrawSurface(nullptr), m_previousBitmap(nullptr), m_adapter(bitmap) {
  Attach(memoryDC);
}

CBitmapSurface::~CBitmapSurface() {
  // The adapter gives up the handle first, because the bitmap belongs to someone else. After
  // Detach the context is null and nothing is selected back.
  m_adapter.TakeHandle();
  HDC hdc = GetNativeHandle();
  if (hdc && m_previousBitmap) SelectObject(hdc, m_previousBitmap);
}

Core::C2DPoint CBitmapSurface::GetOrigin() const {
  POINT p = {0, 0};
  GetViewportOrgEx(GetNativeHandle(), &p);
  return Core::C2DPoint(p.x, p.y);
}

HDC CBitmapSurface::Detach() {
  // The context goes back as it is: its bitmap is no longer ours to swap.
  m_previousBitmap = nullptr;
  return CDrawSurface::Detach();
}

CBitmapSurface* CreateSurfaceForMemoryDC(HDC memoryDC) {
  if (!memoryDC) return nullptr;
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(memoryDC, OBJ_BITMAP));
  BITMAP info;
  // GDI fills bmBits for a DIB section only, so a device-dependent bitmap ends here.
  if (!bitmap || GetObjectA(bitmap, sizeof(BITMAP), &info) != static_cast<int>(sizeof(BITMAP)) ||
      !info.bmBits)
    return nullptr;
  switch (info.bmBitsPixel) {
    case 8:
      return new TDIBSurface<CDIB8MonoIterator>(bitmap, memoryDC);
    case 16:
      return new TDIBSurface<CDIB16BGRIterator>(bitmap, memoryDC);
    case 24:
      return new TDIBSurface<CDIB24BGRIterator>(bitmap, memoryDC);
    case 32:
      return new TDIBSurface<CDIB32BGRIterator>(bitmap, memoryDC);
    default:
      return new CBitmapSurface(bitmap, memoryDC);
  }
}

IDrawSurface* CreateBitmapSurface(const IBitmap& bitmap, const IDrawSurface* reference) {
  HBITMAP handle = bitmap.GetHandle();
  if (!handle) return nullptr;
  HDC memory = CreateCompatibleDC(reference ? reference->GetNativeHandle() : nullptr);
  if (!memory) return nullptr;
  HGDIOBJ previous = SelectObject(memory, handle);
  if (!previous || previous == HGDI_ERROR) {
    DeleteDC(memory);
    return nullptr;
  }
  CBitmapSurface* surface = CreateSurfaceForMemoryDC(memory);
  if (!surface) {
    // With no surface to do it, the bitmap is released from the context here.
    SelectObject(memory, previous);
    DeleteDC(memory);
    return nullptr;
  }
  surface->SetPreviousBitmap(static_cast<HBITMAP>(previous));
  return surface;
}

}  // namespace Vexa::Graphics
