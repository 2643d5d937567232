#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CImageCatalog.h"

namespace Vexa::Graphics {

// Windows only. Several pictures, of which the one at the current index is
// drawn 1:1 from the top-left corner and limited to the area. The owner fills
// the catalog; state catalogs of the skins have five slots: 0 "_disabled",
// 1 the plain picture, 2 "_focus", 3 "_hover", 4 "_pushed". An empty slot at
// the index draws nothing, is transparent and never hits. GUI thread only.
class CMultiImageDrawer : public C2DGraphicsBase {
 public:
  enum EStateSlot { eDisabled = 0, ePlain = 1, eFocus = 2, eHover = 3, ePushed = 4, eStateSlotCount = 5 };

  CMultiImageDrawer() : m_index(0) {}

  CDynamicImageCatalog& GetCatalog() { return m_catalog; }
  const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }
  void SetIndex(int index);
  int GetIndex() const { return m_index; }
  // The largest width and, independently, the largest height of the pictures.
  C2DSize GetMaxImageSize() const;
  void SizeToImages();

  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override { return m_catalog.IsTransparent(m_index); }

 private:
  CDynamicImageCatalog m_catalog;
  int m_index;
};

// The largest width and, independently, the largest height over all slots.
C2DSize GetCatalogMaxImageSize(const CImageCatalog& catalog);

}  // namespace Vexa::Graphics
