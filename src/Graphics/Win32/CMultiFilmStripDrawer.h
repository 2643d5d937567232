#pragma once

#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CImageCatalog.h"

namespace Vexa::Graphics {

// Windows only. Several film strips (pictures of equal frames stacked top to
// bottom, or side by side when not vertical), of which one frame of one strip
// is drawn. The owner fills the catalog, sets the frame count and the
// orientation, then calls UpdateFrameSize. A frame count below 1 acts as 1.
// The frame index is not limited: past the last frame whatever part of the
// picture lies there is drawn, or nothing. GUI thread only.
class CMultiFilmStripDrawer : public C2DGraphicsBase {
 public:
  CMultiFilmStripDrawer() : m_frameCount(1), m_vertical(true), m_stripIndex(0), m_frameIndex(0) {}

  CDynamicImageCatalog& GetCatalog() { return m_catalog; }
  const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }
  void SetFrameCount(int count);
  int GetFrameCount() const { return m_frameCount; }
  void SetVertical(bool vertical);
  bool IsVertical() const { return m_vertical; }
  // The largest picture divided along the strip by the frame count.
  void UpdateFrameSize();
  void SetFrameIndex(int index);
  int GetFrameIndex() const { return m_frameIndex; }
  // Invalidates only when the two strips hold different bitmaps.
  void SetStripIndex(int index);
  int GetStripIndex() const { return m_stripIndex; }
  // (frame index x strip extent) / frame count, along the strip.
  int GetFrameOffset() const;

  void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override { return m_catalog.IsTransparent(m_stripIndex); }

 private:
  CDynamicImageCatalog m_catalog;
  int m_frameCount;
  bool m_vertical;
  int m_stripIndex;
  int m_frameIndex;
};

}  // namespace Vexa::Graphics
