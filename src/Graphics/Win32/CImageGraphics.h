#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CImageCatalog.h"

namespace Vexa::Graphics {

// Windows only. One picture over the drawer's area: mode 0 drawn 1:1 from the
// top-left corner, 1 tiled from the drawer's origin, 2 stretched to the area.
// Stretching keeps one 32-bit copy at the drawer's size, redrawn only after
// the picture was replaced or the size changed; the copy keeps the picture's
// alpha. A copy that cannot be made (a huge size) draws nothing. Setting a
// picture does not invalidate: the owner redraws or resizes. GUI thread only.
class CImageGraphics : public C2DGraphicsBase {
 public:
  enum EDrawMode { eNormal = 0, eRepeat = 1, eStretch = 2 };

  CImageGraphics();

  void SetNormalImage(const ISharedImage& image, const ISharedBitmap* hitBitmap);
  void SetAlphaImage(const ISharedImage& image, const ISharedBitmap* hitBitmap);
  void SetDrawMode(int mode);
  int GetDrawMode() const { return m_drawMode; }
  // The picture's size, 0 x 0 without one.
  C2DSize GetImageSize() const;
  void SizeToImage();
  const CImageCatalog& GetCatalog() const { return m_catalog; }

  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  // Tiled: the picture's hit test at the point folded into one tile;
  // stretched: every point; otherwise the picture's hit test.
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override;

 private:
  // Brings the stretched copy to the drawer's size and the current picture.
  void UpdateStretchedCopy();

  CImageCatalog m_catalog;
  int m_drawMode;
  CDIBBitmap m_stretched;
  bool m_stale;
};

}  // namespace Vexa::Graphics
