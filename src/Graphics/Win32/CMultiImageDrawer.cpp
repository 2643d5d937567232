/*
 * Draws and hit-tests whichever catalog picture the index selects, leaving empty slots to the
 * catalog. The size is taken from the pictures only when SizeToImages is called, so it must be
 * called again after they change.
 */
#include "Graphics/Win32/CMultiImageDrawer.h"

#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::Graphics {

C2DSize GetCatalogMaxImageSize(const CImageCatalog& catalog) {
  C2DSize largest;
  for (int i = 0; i < catalog.GetCount(); ++i) {
    const C2DSize size = catalog.GetImageSize(i);
    // Width and height may come from different pictures: 20 x 50 and 40 x 10 give 40 x 50. Empty
    // slots count as 0 x 0.
    if (size.width > largest.width) largest.width = size.width;
    if (size.height > largest.height) largest.height = size.height;
  }
  return largest;
}

void CMultiImageDrawer::SetIndex(int index) {
  if (index == m_index) return;
  m_index = index;
  Invalidate();
}

C2DSize CMultiImageDrawer::GetMaxImageSize() const { return GetCatalogMaxImageSize(m_catalog); }

void CMultiImageDrawer::SizeToImages() { SetSize(GetMaxImageSize()); }

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
  C2DSize size;
  GetSize(size);
  const Core::C2DRectangle r =
      region ? region->GetBoundingBox() : Core::C2DRectangle(0, 0, size.width, size.height);
  m_catalog.DrawElementPart(m_index, surface, r, Core::C2DPoint(r.x, r.y));
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point) const {
  return m_catalog.HitTestElement(m_index, point, Core::C2DPoint());
}

}  // namespace Vexa::Graphics
