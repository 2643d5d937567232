#pragma once

#include <windows.h>

#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::Graphics {

// Windows only. A GDI surface over a memory context with a bitmap selected
// that it exposes (not owns) through GetBitmap, so 32-bit text keeps alpha.
// Destroying it selects the previous bitmap back and deletes the context; a
// detached surface forgets both and touches the context no more.
class CBitmapSurface : public CDrawSurface {
 public:
  CBitmapSurface(HBITMAP bitmap, HDC memoryDC);
  ~CBitmapSurface() override;

  // The bitmap that was selected before; set by whoever selected ours.
  void SetPreviousBitmap(HBITMAP previous) { m_previousBitmap = previous; }

  const IBitmap* GetBitmapConst() const override { return &m_adapter; }
  IBitmap* GetBitmap() override { return &m_adapter; }
  Core::C2DPoint GetOrigin() const override;
  HDC Detach() override;

 private:
  HBITMAP m_previousBitmap;
  CBitmapAdapter m_adapter;
};

// A surface for the DIB section selected in the memory context: a TDIBSurface
// for 8, 16, 24 and 32 bits, else a CBitmapSurface; null without a DIB
// section. The caller stores the bitmap it replaced with SetPreviousBitmap.
CBitmapSurface* CreateSurfaceForMemoryDC(HDC memoryDC);
// A surface on the bitmap through a memory context compatible with the
// reference (the screen for null), or null; the bitmap must outlive it.
IDrawSurface* CreateBitmapSurface(const IBitmap& bitmap, const IDrawSurface* reference);

}  // namespace Vexa::Graphics
