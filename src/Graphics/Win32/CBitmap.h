#pragma once

#include <windows.h>

#include "Core/C2DSize.h"
#include "Graphics/CSharedHandleRecord.h"
#include "Graphics/Win32/IBitmap.h"

namespace Vexa::Graphics {

// Windows only. A bitmap over one share of a shared handle record: copies,
// images and bitmaps on the same record show the same pixels, and the GDI
// bitmap is deleted with the last share. SetHandle moves this object alone to
// a new record. GUI thread only (the count is not atomic).
class CBitmap : public virtual IBitmap {
 public:
  // Takes ownership of the handle (may be null).
  explicit CBitmap(HBITMAP handle = nullptr);
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;
  ~CBitmap() override;

  // Releases this object's share and makes a new record for the handle.
  virtual void SetHandle(HBITMAP handle);

  HBITMAP GetHandle() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;
  const void* GetBitsConst() const override;
  void* GetBits() override;
  IDrawSurface* CreateDrawSurfaceConst(const IDrawSurface* reference) const override;
  IDrawSurface* CreateDrawSurface(const IDrawSurface* reference) override;
  void Clear() override;
  IImage* CreateImage() override;
  IRGBPixelAccess* CreatePixelAccessConst() const override;
  IRGBPixelAccess* CreatePixelAccess() override;

  // The deleter of GDI handle records.
  static void DeleteGdiObject(void* handle);

 protected:
  // Takes one more share of the record.
  explicit CBitmap(CSharedHandleRecord* record);

  CSharedHandleRecord* m_record;
};

// A bitmap whose record others can share through CreateSharedCopy.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap {
 public:
  CSharedBitmap() : CBitmap(static_cast<HBITMAP>(nullptr)) {}
  // Takes one more share of the record.
  explicit CSharedBitmap(CSharedHandleRecord* record) : CBitmap(record) {}

  ISharedBitmap* CreateSharedCopy() override;
  ISharedBitmap* CreateSharedCopyConst() const override;
  int GetShareCount() const override;
};

// A DIB section of a chosen depth and size, rows bottom-up, all zero when
// made. A size of 0 or less, or one the system cannot make, gives an empty
// bitmap (null handle, null bits) that keeps its depth.
class CDIBBitmap : public CSharedBitmap {
 public:
  CDIBBitmap(int bitsPerPixel, const Core::C2DSize& size);

  // A new all-zero section of the same depth replaces this object's handle;
  // others sharing the old record keep the old bitmap.
  void Resize(const Core::C2DSize& size);
  int GetBitsPerPixel() const override;

 private:
  mutable int m_bitsPerPixel;
};

// A bitmap over a handle that belongs to someone else: the owner takes the
// handle back with TakeHandle before destroying the adapter.
class CBitmapAdapter : public CBitmap {
 public:
  explicit CBitmapAdapter(HBITMAP handle) : CBitmap(handle) {}
  virtual HBITMAP TakeHandle();
};

// Free functions on bitmap handles. GetObjectA always gets sizeof(BITMAP).
// Null for a width or height of 0 or less, or when the section cannot be made.
HBITMAP CreateDIBSectionBitmap(const Core::C2DSize& size, int bitsPerPixel);
// {0, 0}, 0 and null when the handle cannot be read.
Core::C2DSize GetBitmapSize(HBITMAP bitmap);
int GetBitmapBitsPerPixel(HBITMAP bitmap);
void* GetBitmapBits(HBITMAP bitmap);
// A 24-bit bitmap becomes an opaque 32-bit DIB section (the given one is
// deleted); anything else, or a failure, comes back unchanged.
HBITMAP ConvertBitmapTo32Bit(HBITMAP bitmap);
// A BMP file as a DIB section, 24-bit files as opaque 32-bit ones. Null for
// a null or empty path and for a file that is missing, broken or implausible.
HBITMAP LoadBitmapFile(const char* path);

}  // namespace Vexa::Graphics
