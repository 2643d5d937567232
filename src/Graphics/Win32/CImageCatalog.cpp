/*
 * Keeps pictures in numbered slots and answers drawing, size, transparency and hit questions by
 * slot index. Setting a picture wraps shared copies of the image and the hit bitmap in an element,
 * which the slot then owns; the element's class decides between plain copying and blending.
 * Readers go through GetElement and turn its null, for a bad index or an unfilled slot, into a
 * neutral answer of their own. Hit tests with a hit bitmap read one pixel through ReadBitmapPixel.
 */
#include "Graphics/Win32/CImageCatalog.h"

#include <memory>

#include "Graphics/ImagePixels.h"

namespace Vexa::Graphics {

CImageElement::CImageElement(const ISharedImage& image, const ISharedBitmap* hitBitmap)
    : m_image(image.CreateSharedCopyConst()),
      m_hitBitmap(hitBitmap ? hitBitmap->CreateSharedCopyConst() : nullptr) {}

CImageElement::~CImageElement() {
  delete m_hitBitmap;
  delete m_image;
}

Core::C2DRectangle CImageElement::ClipToImage(const Core::C2DRectangle& source) const {
  // With a 100 x 50 image, the source (-10, 5, 40, 20) is cut to (0, 5, 30, 20).
  const Core::C2DSize size = m_image->GetSize();
  return source.Intersection(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                                   const Core::C2DPoint& destination) {
  const Core::C2DRectangle part = ClipToImage(source);
  // A source wholly beside the image leaves no area, and the surface is then not called at all.
  if (part.width <= 0 || part.height <= 0) return;
  surface.DrawImage(*m_image, Core::C2DPoint(part.x, part.y), destination,
                    Core::C2DSize(part.width, part.height));
}

void CNormalImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination) {
  surface.DrawImage(*m_image, Core::C2DPoint(), destination, m_image->GetSize());
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                                  const Core::C2DPoint& destination) {
  const Core::C2DRectangle part = ClipToImage(source);
  if (part.width <= 0 || part.height <= 0) return;
  surface.BlendImage(*m_image, Core::C2DPoint(part.x, part.y), destination,
                     Core::C2DSize(part.width, part.height), m_opacity);
}

void CAlphaImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination) {
  surface.BlendImage(*m_image, Core::C2DPoint(), destination, m_image->GetSize(), m_opacity);
}

// A negative count must become 0 before the cast: -1 as size_t would ask the vector for an
// enormous number of slots.
CImageCatalog::CImageCatalog(int count) : m_elements(static_cast<size_t>(count > 0 ? count : 0), nullptr) {}

CImageCatalog::~CImageCatalog() {
  for (CImageElement* element : m_elements) delete element;
}

CImageElement* CImageCatalog::GetElement(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_elements[static_cast<size_t>(index)];
}

// The index is not checked here, so callers do it first. The slot takes ownership and deletes its
// former element, which ends the life of pointers got earlier from GetElement or GetFirstImage for
// that slot.
void CImageCatalog::SetElement(int index, CImageElement* element) {
  CImageElement*& slot = m_elements[static_cast<size_t>(index)];
  delete slot;
  slot = element;
}

void CImageCatalog::SetNormalImage(int index, const ISharedImage& image, const ISharedBitmap* hitBitmap) {
  if (index < 0 || index >= GetCount()) return;
  // The new element takes its shares before SetElement deletes the old one, so the image passed in
  // may be the one this slot holds now.
  SetElement(index, new CNormalImageElement(image, hitBitmap));
}

void CImageCatalog::SetAlphaImage(int index, const ISharedImage& image, const ISharedBitmap* hitBitmap) {
  if (index < 0 || index >= GetCount()) return;
  SetElement(index, new CAlphaImageElement(image, hitBitmap));
}

bool CImageCatalog::HaveSameImage(int i, int j) const {
  const CImageElement* a = GetElement(i);
  const CImageElement* b = GetElement(j);
  // Compares handles, not pixels, and ignores the hit bitmaps. Two empty slots do not count as the
  // same.
  return a && b && a->GetImage().GetHandleConst() == b->GetImage().GetHandleConst();
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const {
  const CImageElement* element = GetElement(index);
  return element ? element->GetImage().GetSize() : Core::C2DSize();
}

bool CImageCatalog::IsTransparent(int index) const {
  const CImageElement* element = GetElement(index);
  return element ? element->IsTransparent() : true;
}

void CImageCatalog::DrawElementPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                                    const Core::C2DPoint& destination) const {
  if (CImageElement* element = GetElement(index)) element->DrawPart(surface, source, destination);
}

bool CImageCatalog::HitTestElement(int index, const Core::C2DPoint& point,
                                   const Core::C2DPoint& origin) const {
  const CImageElement* element = GetElement(index);
  if (!element) return false;
  // From catalog user's coordinates to the picture's: point (15, 8) with origin (10, 5) tests
  // pixel (5, 3).
  const Core::C2DPoint p(point.x - origin.x, point.y - origin.y);
  if (const ISharedBitmap* hit = element->GetHitBitmap()) {
    const Core::C2DSize size = hit->GetSize();
    // The hit bitmap's own size sets the bounds here, even when it differs from the image's.
    if (p.x < 0 || p.x >= size.width || p.y < 0 || p.y >= size.height) return false;
    return IsHitLuminance(ReadBitmapPixel(p, *hit));
  }
  const Core::C2DSize size = element->GetImage().GetSize();
  return p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height;
}

ISharedImage* CImageCatalog::GetFirstImage() const {
  const CImageElement* element = GetElement(0);
  return element ? const_cast<ISharedImage*>(&element->GetImage()) : nullptr;
}

void CDynamicImageCatalog::Truncate(int count) {
  const size_t n = static_cast<size_t>(count <= 0 ? 0 : count > kMaxSlots ? kMaxSlots : count);
  // The slots hold plain pointers, so elements past the new end must be deleted before resize
  // drops them. Going from 5 slots to 3 deletes elements 3 and 4; going from 3 to 5 skips the loop
  // and adds two nulls.
  for (size_t i = n; i < m_elements.size(); ++i) delete m_elements[i];
  m_elements.resize(n, nullptr);
}

CRGBColor ReadBitmapPixel(const Core::C2DPoint& point, const IBitmap& bitmap) {
  const Core::C2DSize size = bitmap.GetSize();
  if (point.x < 0 || point.x >= size.width || point.y < 0 || point.y >= size.height) return CRGBColor();
  // Pixel access is created and released for each call, which suits single hit tests better than
  // loops over a bitmap.
  std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccessConst());
  return access ? access->GetPixel(point) : CRGBColor();
}

}  // namespace Vexa::Graphics
