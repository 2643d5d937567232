#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CImageGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A resizable frame of nine pictures: four corners drawn as
// they are, four edges tiled along the sides and a centre tiled over the
// interior, each tile grid aligned on its part's corner. SetSize lays the
// parts out from their pictures' sizes (stretched extents never below 0);
// a picture set later moves nothing until the next SetSize. Parts are drawn
// in index order, each clipped to its rectangle, so on a box smaller than
// its corners the later part covers the earlier. GUI thread only.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase {
 public:
  enum EPart {
    eTopLeft = 0,
    eTopRight = 1,
    eBottomLeft = 2,
    eBottomRight = 3,
    eTop = 4,
    eLeft = 5,
    eRight = 6,
    eBottom = 7,
    eCenter = 8,
    ePartCount = 9
  };

  CImageGroupBoxGraphics();

  // The part's picture; nothing for an index outside 0..8. Invalidates the box.
  void SetAlphaImage(int part, const Graphics::ISharedImage& image);
  void SetNormalImage(int part, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
  // The part's rectangle in box coordinates after the last SetSize; empty
  // for an index outside 0..8.
  Core::C2DRectangle GetPartRectangle(int part) const;

  void SetSize(const Graphics::C2DSize& size) override;
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  // Some part, in index order, hits the point inside its rectangle.
  bool HitTest(const Core::C2DPoint& point) const override;
  // Any part transparent; else true when all or some (not all) parts are
  // empty, except that a centre alone fills the box and is opaque.
  bool IsTransparent() const override;

 private:
  bool IsEmptyPart(int part) const;

  Graphics::CImageGraphics m_parts[ePartCount];
  Core::C2DPoint m_positions[ePartCount];
  Graphics::C2DSize m_sizes[ePartCount];
};

}  // namespace Vexa::DataModel::GUIWidgets
