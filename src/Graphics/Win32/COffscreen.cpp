/*
 * Holds a bitmap in a shared handle record and hands out GDI surfaces that draw into it. Each
 * surface selects the bitmap into a memory context of its own and puts the previous one back when
 * destroyed. Failure shows as a null handle at each stage, which CreateDrawSurface turns into a
 * null surface.
 */
#include "Graphics/Win32/COffscreen.h"

#include "Graphics/Win32/CBitmap.h"

namespace Vexa::Graphics {

// The record exists even for an empty buffer, so the other methods use it without a null test.
COffscreen::COffscreen() : m_record(new CSharedHandleRecord(nullptr, &CBitmap::DeleteGdiObject)) {}

COffscreen::~COffscreen() { m_record->Release(); }

HBITMAP COffscreen::GetHandle() { return GetHandleConst(); }

HBITMAP COffscreen::GetHandleConst() const { return static_cast<HBITMAP>(m_record->GetHandle()); }

Core::C2DSize COffscreen::GetSize() const { return GetBitmapSize(GetHandleConst()); }

int COffscreen::GetBitsPerPixel() const { return GetBitmapBitsPerPixel(GetHandleConst()); }

IDrawSurface* COffscreen::CreateDrawSurfaceConst(const IDrawSurface* reference) const {
  return const_cast<COffscreen*>(this)->CreateDrawSurface(reference);
}

IDrawSurface* COffscreen::CreateDrawSurface(const IDrawSurface* reference) {
  HBITMAP bitmap = GetHandleConst();
  if (!bitmap) return nullptr;
  COffscreenSurface* surface =
      new COffscreenSurface(bitmap, reference ? reference->GetNativeHandle() : nullptr);
  // The constructor cannot return an error; a missing context is how it reports one.
  if (!surface->GetNativeHandle()) {
    delete surface;
    return nullptr;
  }
  return surface;
}

void COffscreen::SetHandle(HBITMAP handle) {
  m_record->Release();
  m_record = new CSharedHandleRecord(handle, &CBitmap::DeleteGdiObject);
}

CDDBOffscreen::CDDBOffscreen(const Core::C2DSize& size, const IDrawSurface* reference) {
  if (size.width <= 0 || size.height <= 0) return;
  HDC screen = nullptr;
  HDC hdc = reference ? reference->GetNativeHandle() : nullptr;
  if (!hdc) hdc = screen = GetDC(nullptr);
  HBITMAP bitmap = hdc ? CreateCompatibleBitmap(hdc, size.width, size.height) : nullptr;
  // Only a context obtained from GetDC here is released; the reference's belongs to its surface.
  if (screen) ReleaseDC(nullptr, screen);
  SetHandle(bitmap);
}

}  // namespace Vexa::Graphics

COffscreenSurface::COffscreenSurface(HBITMAP bitmap, HDC referenceDC)
    : CDrawSurface(nullptr), m_previousBitmap(nullptr) {
  HDC memory = CreateCompatibleDC(referenceDC);
  if (!memory) return;
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // GDI refuses a bitmap that is selected in another context, so a buffer can have one live
  // surface at a time.
  if (!previous || previous == HGDI_ERROR) {
    DeleteDC(memory);
    return;
  }
  m_previousBitmap = static_cast<HBITMAP>(previous);
  Attach(memory);
}

COffscreenSurface::~COffscreenSurface() {
  HDC hdc = GetNativeHandle();
  // Runs before the base destructor, while the context still exists.
  if (hdc && m_previousBitmap) SelectObject(hdc, m_previousBitmap);
}

HDC COffscreenSurface::Detach() {
  // The caller now gets the context with the buffer's bitmap still selected, and this object no
  // longer puts the previous one back.
  m_previousBitmap = nullptr;
  return CDrawSurface::Detach();
}
