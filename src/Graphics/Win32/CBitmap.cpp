/*
 * Wraps a GDI bitmap handle held in a shared record; CBitmap reads size, depth and pixel address
 * from the handle on each call, so they follow a SetHandle at once. CDIBBitmap gets its handles
 * from CreateDIBSectionBitmap. LoadBitmapFile checks a file's header, lets the system load it and
 * passes the result through ConvertBitmapTo32Bit. A bitmap without directly addressable bits gives
 * null from GetBits and CreatePixelAccess, and Clear leaves it untouched.
 */
#include "Graphics/Win32/CBitmap.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Graphics/BitmapFileCheck.h"
#include "Graphics/DIBPixelFormats.h"
#include "Graphics/Win32/CBitmapSurface.h"
#include "Graphics/Win32/CImage.h"
#include "Graphics/Win32/CPixelAccess.h"

namespace Vexa::Graphics {

namespace {

// sizeof(BITMAP) is 32 bytes on x64, 24 on x86: always pass the record's own size.
bool ReadBitmap(HBITMAP bitmap, BITMAP& info) {
  // GetObjectA returns the number of bytes it stored, so anything but a full record counts as
  // failure; info is filled in only when this returns true.
  return bitmap && GetObjectA(bitmap, sizeof(BITMAP), &info) == static_cast<int>(sizeof(BITMAP));
}

}  // namespace

void CBitmap::DeleteGdiObject(void* handle) { DeleteObject(static_cast<HGDIOBJ>(handle)); }

CBitmap::CBitmap(HBITMAP handle) : m_record(new CSharedHandleRecord(handle, &DeleteGdiObject)) {}

// A null record is replaced by a fresh empty one, so m_record is never null and the other methods
// use it unchecked.
CBitmap::CBitmap(CSharedHandleRecord* record) : m_record(record) {
  if (m_record)
    m_record->AddShare();
  else
    m_record = new CSharedHandleRecord(nullptr, &DeleteGdiObject);
}

CBitmap::~CBitmap() { m_record->Release(); }

void CBitmap::SetHandle(HBITMAP handle) {
  m_record->Release();
  m_record = new CSharedHandleRecord(handle, &DeleteGdiObject);
}

HBITMAP CBitmap::GetHandle() const { return static_cast<HBITMAP>(m_record->GetHandle()); }

Core::C2DSize CBitmap::GetSize() const { return GetBitmapSize(GetHandle()); }

int CBitmap::GetBitsPerPixel() const { return GetBitmapBitsPerPixel(GetHandle()); }

const void* CBitmap::GetBitsConst() const { return GetBitmapBits(GetHandle()); }

void* CBitmap::GetBits() { return GetBitmapBits(GetHandle()); }

IDrawSurface* CBitmap::CreateDrawSurfaceConst(const IDrawSurface* reference) const {
  return CreateBitmapSurface(*this, reference);
}

IDrawSurface* CBitmap::CreateDrawSurface(const IDrawSurface* reference) {
  return CreateBitmapSurface(*this, reference);
}

void CBitmap::Clear() {
  BITMAP info;
  // A device-dependent bitmap has null bmBits and cannot be cleared through memory.
  if (!ReadBitmap(GetHandle(), info) || !info.bmBits || info.bmHeight <= 0) return;
  const int64_t rowBytes = DIBRowBytes(GetBitsPerPixel(), info.bmWidth);
  if (rowBytes <= 0) return;
  std::memset(info.bmBits, 0, static_cast<size_t>(rowBytes * info.bmHeight));
}

IImage* CBitmap::CreateImage() { return new CSharedImage(m_record); }

IRGBPixelAccess* CBitmap::CreatePixelAccessConst() const {
  return const_cast<CBitmap*>(this)->CreatePixelAccess();
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() {
  BITMAP info;
  if (!ReadBitmap(GetHandle(), info) || !info.bmBits) return nullptr;
  // The depth picks the iterator that matches the pixel layout; other depths, such as 1 bit, go
  // through the slower general class over the bitmap itself. The caller owns the returned object.
  switch (info.bmBitsPixel) {
    case 32:
      return new TDIBPixelAccess<CDIB32BGRIterator>(info.bmBits, info.bmWidth, info.bmHeight);
    case 24:
      return new TDIBPixelAccess<CDIB24BGRIterator>(info.bmBits, info.bmWidth, info.bmHeight);
    case 16:
      return new TDIBPixelAccess<CDIB16BGRIterator>(info.bmBits, info.bmWidth, info.bmHeight);
    case 8:
      return new TDIBPixelAccess<CDIB8MonoIterator>(info.bmBits, info.bmWidth, info.bmHeight);
    default:
      return new CSysBitmapPixelAccess(*this);
  }
}

ISharedBitmap* CSharedBitmap::CreateSharedCopy() { return new CSharedBitmap(m_record); }

ISharedBitmap* CSharedBitmap::CreateSharedCopyConst() const { return new CSharedBitmap(m_record); }

int CSharedBitmap::GetShareCount() const { return m_record->GetShareCount(); }

// The requested depth is stored before the section is made, so it can still be reported if that
// fails.
CDIBBitmap::CDIBBitmap(int bitsPerPixel, const Core::C2DSize& size) : m_bitsPerPixel(bitsPerPixel) {
  SetHandle(CreateDIBSectionBitmap(size, bitsPerPixel));
}

void CDIBBitmap::Resize(const Core::C2DSize& size) {
  // Read before SetHandle, which drops the old handle the depth comes from.
  const int depth = GetBitsPerPixel();
  SetHandle(size.width > 0 && size.height > 0 ? CreateDIBSectionBitmap(size, depth) : nullptr);
}

int CDIBBitmap::GetBitsPerPixel() const {
  // Refreshes the stored depth while a handle exists; after a Resize to 0 x 0 the last value
  // remains, and a later Resize uses it.
  if (GetHandle()) m_bitsPerPixel = GetBitmapBitsPerPixel(GetHandle());
  return m_bitsPerPixel;
}

HBITMAP CBitmapAdapter::TakeHandle() { return static_cast<HBITMAP>(m_record->TakeHandle()); }

HBITMAP CreateDIBSectionBitmap(const Core::C2DSize& size, int bitsPerPixel) {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  const int colors = bitsPerPixel == 1 ? 2 : bitsPerPixel == 8 ? 256 : 0;
  // BITMAPINFO already contains one colour entry, so room for at least one is kept; 8 bits need 40
  // + 4 * 256 = 1064 bytes.
  std::vector<unsigned char> memory(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * (colors > 0 ? colors : 1),
                                    0);
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(memory.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = size.width;
  info->bmiHeader.biHeight = size.height;  // positive: rows bottom-up
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info->bmiHeader.biCompression = BI_RGB;
  RGBQUAD* table = info->bmiColors;
  for (int i = 0; i < colors; ++i) {
    // Grey ramp: 1-bit indices 0 and 1 become 0 and 255, while an 8-bit index is its own grey
    // level.
    const BYTE grey = static_cast<BYTE>(colors == 2 ? i * 255 : i);
    table[i].rgbBlue = table[i].rgbGreen = table[i].rgbRed = grey;
    table[i].rgbReserved = 0;
  }
  void* bits = nullptr;
  // DIB_RGB_COLORS means the table holds real colours, so no DC is needed. With a null section
  // handle the system allocates the pixel memory and frees it in DeleteObject.
  HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
  return bits ? bitmap : (bitmap ? (DeleteObject(bitmap), nullptr) : nullptr);
}

Core::C2DSize GetBitmapSize(HBITMAP bitmap) {
  BITMAP info;
  return ReadBitmap(bitmap, info) ? Core::C2DSize(info.bmWidth, info.bmHeight) : Core::C2DSize();
}

int GetBitmapBitsPerPixel(HBITMAP bitmap) {
  BITMAP info;
  return ReadBitmap(bitmap, info) ? info.bmBitsPixel : 0;
}

void* GetBitmapBits(HBITMAP bitmap) {
  BITMAP info;
  return ReadBitmap(bitmap, info) ? info.bmBits : nullptr;
}

// Callers must go on with the returned handle only, since on success the one passed in has been
// deleted.
HBITMAP ConvertBitmapTo32Bit(HBITMAP bitmap) {
  BITMAP info;
  if (!ReadBitmap(bitmap, info) || info.bmBitsPixel != 24 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return bitmap;
  HBITMAP converted = CreateDIBSectionBitmap(Core::C2DSize(info.bmWidth, info.bmHeight), 32);
  if (!converted) return bitmap;
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSource = SelectObject(source, bitmap);
  HGDIOBJ oldTarget = SelectObject(target, converted);
  BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  // Both bitmaps leave their DCs before the DCs go, and the source must be deselected before
  // DeleteObject can delete it.
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  DeleteObject(bitmap);
  // GDI may batch the BitBlt; flushing completes it before the pixels are touched directly.
  GdiFlush();
  uint32_t* pixels = static_cast<uint32_t*>(GetBitmapBits(converted));
  const size_t count = static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight);
  // The 24-bit source has no alpha, so it is set here. 32-bit rows have no padding, which lets
  // width * height words cover the whole section.
  for (size_t i = 0; pixels && i < count; ++i) pixels[i] |= 0xFF000000u;
  return converted;
}

HBITMAP LoadBitmapFile(const char* path) {
  if (!path || !*path) return nullptr;
  // The system loader is given only files whose headers make sense.
  FILE* file = std::fopen(path, "rb");
  if (!file) return nullptr;
  uint8_t header[64] = {};
  const size_t read = std::fread(header, 1, sizeof(header), file);
  uint64_t fileSize = 0;
  // If seeking or ftell fails, fileSize stays 0 and the check below gets that value.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long end = std::ftell(file);
    if (end > 0) fileSize = static_cast<uint64_t>(end);
  }
  std::fclose(file);
  if (!IsPlausibleBitmapFile(header, read, fileSize)) return nullptr;
  // LR_CREATEDIBSECTION keeps the file's own depth instead of converting to the display's, so
  // 24-bit files are still recognised as such in the conversion below.
  HANDLE loaded =
      LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
  if (!loaded) return nullptr;
  return ConvertBitmapTo32Bit(static_cast<HBITMAP>(loaded));
}

}  // namespace Vexa::Graphics
