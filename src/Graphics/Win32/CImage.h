#pragma once

#include <windows.h>

#include "Graphics/CSharedHandleRecord.h"
#include "Graphics/Win32/IImage.h"

namespace Vexa::Graphics {

// Windows only. An image over one share of a bitmap handle record; the GDI
// bitmap is deleted with the last share. GUI thread only.
class CImage : public virtual IImage {
 public:
  // Takes ownership of the handle (may be null).
  explicit CImage(HBITMAP handle);
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;
  ~CImage() override;

  HBITMAP GetHandle() override { return GetHandleConst(); }
  HBITMAP GetHandleConst() const override;
  Core::C2DSize GetSize() const override;
  int GetBitsPerPixel() const override;

 protected:
  // Takes one more share of the record (a new empty record for null).
  explicit CImage(CSharedHandleRecord* record);

  CSharedHandleRecord* m_record;
};

// An image whose record others share: CreateSharedCopy is one more share of
// the same bitmap. Bitmaps make theirs with IBitmap::CreateImage.
class CSharedImage : public CImage, public virtual ISharedImage {
 public:
  explicit CSharedImage(HBITMAP handle) : CImage(handle) {}
  explicit CSharedImage(CSharedHandleRecord* record) : CImage(record) {}

  ISharedImage* CreateSharedCopy() override { return CreateSharedCopyConst(); }
  ISharedImage* CreateSharedCopyConst() const override { return new CSharedImage(m_record); }
  int GetShareCount() const override { return m_record->GetShareCount(); }
};

}  // namespace Vexa::Graphics
