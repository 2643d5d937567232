/*
 * Holds one share of a bitmap handle record and reads size and depth from the GDI bitmap at each
 * call.
 */
#include "Graphics/Win32/CImage.h"

#include "Graphics/Win32/CBitmap.h"

namespace Vexa::Graphics {

CImage::CImage(HBITMAP handle) : m_record(new CSharedHandleRecord(handle, &CBitmap::DeleteGdiObject)) {}

// Leaves m_record non-null in either case, as the other methods use it unchecked.
CImage::CImage(CSharedHandleRecord* record) : m_record(record) {
  if (m_record)
    m_record->AddShare();
  else
    m_record = new CSharedHandleRecord(nullptr, &CBitmap::DeleteGdiObject);
}

CImage::~CImage() { m_record->Release(); }

HBITMAP CImage::GetHandleConst() const { return static_cast<HBITMAP>(m_record->GetHandle()); }

Core::C2DSize CImage::GetSize() const { return GetBitmapSize(GetHandleConst()); }

int CImage::GetBitsPerPixel() const { return GetBitmapBitsPerPixel(GetHandleConst()); }

}  // namespace Vexa::Graphics
