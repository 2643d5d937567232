#pragma once

#include <windows.h>

#include "Graphics/CSharedHandleRecord.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/IImage.h"

namespace Vexa::Graphics {

// Windows only. An offscreen buffer a widget renders into and copies to its
// window in one transfer. It is an image (handle, size), so
// IDrawSurface::DrawWholeImage copies it.
class IOffscreen : public virtual IImage {
 public:
  virtual IDrawSurface* CreateDrawSurfaceConst(const IDrawSurface* reference) const = 0;
  // A GDI surface drawing into the buffer, owned by the caller; null without
  // a bitmap. The buffer keeps its pixels between surfaces.
  virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) = 0;
  virtual ~IOffscreen() = default;
};

// A buffer over one share of a handle record (the bitmap goes with the last
// share).
class COffscreen : public virtual IOffscreen {
 public:
  COffscreen();
  COffscreen(const COffscreen&) = delete;
  COffscreen& operator=(const COffscreen&) = delete;
  ~COffscreen() override;

  HBITMAP GetHandle() override;
  HBITMAP GetHandleConst() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;
  IDrawSurface* CreateDrawSurfaceConst(const IDrawSurface* reference) const override;
  IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) override;
  // Takes ownership of the handle in a new record.
  void SetHandle(HBITMAP handle);

 private:
  CSharedHandleRecord* m_record;
};

// A buffer in the display's format (CreateCompatibleBitmap against the
// reference surface's context, or the screen's). A width or height of 0, or
// a bitmap that cannot be made, leaves it empty.
class CDDBOffscreen : public COffscreen {
 public:
  CDDBOffscreen(const Core::C2DSize& size, const IDrawSurface* reference);
};

}  // namespace Vexa::Graphics

// Windows only. The GDI surface over an offscreen buffer: its own memory
// context with the buffer's bitmap selected; destroying it selects the
// previous bitmap back and deletes the context. GetBitmap is null.
class COffscreenSurface : public Vexa::Graphics::CDrawSurface {
 public:
  COffscreenSurface(HBITMAP bitmap, HDC referenceDC);
  ~COffscreenSurface() override;
  HDC Detach() override;

 private:
  HBITMAP m_previousBitmap;
};
