#pragma once

#include <windows.h>

#include "Core/C2DSize.h"
#include "Graphics/IRGBPixelAccess.h"

namespace Vexa::Graphics {

class IDrawSurface;
class IImage;

// Windows only. A GDI bitmap that can be drawn into (CreateDrawSurface), drawn
// from, cleared and read pixel by pixel. Surfaces and pixel accesses it makes
// belong to the caller and must go before the bitmap does. An empty bitmap
// (null handle) has size {0, 0}, no bits, and makes no surface or access.
class IBitmap {
 public:
  virtual HBITMAP GetHandle() const = 0;
  virtual Core::C2DSize GetSize() const = 0;
  virtual int GetBitsPerPixel() const = 0;
  virtual const void* GetBitsConst() const = 0;
  // The pixel memory of a DIB section, null otherwise.
  virtual void* GetBits() = 0;
  virtual IDrawSurface* CreateDrawSurfaceConst(const IDrawSurface* reference) const = 0;
  // Over a memory context compatible with reference's (the screen's for null);
  // null unless the bitmap is a DIB section.
  virtual IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) = 0;
  // Zeroes the pixel memory (8, 16, 24 and 32 bits): 32-bit pixels become
  // transparent black.
  virtual void Clear() = 0;
  // A shared image on one more share of this bitmap (owned by the caller).
  virtual IImage* CreateImage() = 0;
  virtual IRGBPixelAccess* CreatePixelAccessConst() const = 0;
  virtual IRGBPixelAccess* CreatePixelAccess() = 0;
  virtual ~IBitmap() = default;
};

// A bitmap whose handle record can be shared: copies show the same pixels and
// the GDI bitmap goes with the last of them.
class ISharedBitmap : public virtual IBitmap {
 public:
  virtual ISharedBitmap* CreateSharedCopy() = 0;
  virtual ISharedBitmap* CreateSharedCopyConst() const = 0;
  virtual int GetShareCount() const = 0;
};

}  // namespace Vexa::Graphics
