/*
 * Shows one frame of one strip by moving the source rectangle along the strip while the
 * destination stays put. Draw and HitTest both take the shift from GetFrameOffset, so what is hit
 * matches what is seen. Changing the frame count, orientation or pictures does not change the
 * drawer's size until UpdateFrameSize is called.
 */
#include "Graphics/Win32/CMultiFilmStripDrawer.h"

#include <cstdint>

#include "Graphics/ImagePixels.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CMultiImageDrawer.h"

namespace Vexa::Graphics {

namespace {

// Coordinate plus a frame offset. Far-out frame indices stay far outside every
// picture without overflowing the rectangle arithmetic that follows.
int Shifted(int coordinate, int offset) {
  const int64_t limit = int64_t(1) << 28;
  // Added in 64 bits: 10 + 2147483647 would overflow an int, and here it is held at 268435456.
  const int64_t sum = static_cast<int64_t>(coordinate) + offset;
  return static_cast<int>(sum > limit ? limit : sum < -limit ? -limit : sum);
}

// The point moved by the frame offset along the strip.
Core::C2DPoint ShiftedAlong(Core::C2DPoint point, int offset, bool vertical) {
  if (vertical)
    point.y = Shifted(point.y, offset);
  else
    point.x = Shifted(point.x, offset);
  return point;
}

}  // namespace

void CMultiFilmStripDrawer::SetFrameCount(int count) { StoreAndInvalidate(m_frameCount, count); }

void CMultiFilmStripDrawer::SetVertical(bool vertical) { StoreAndInvalidate(m_vertical, vertical); }

void CMultiFilmStripDrawer::UpdateFrameSize() {
  // Skins set the count; the division needs at least one frame.
  const int frames = m_frameCount < 1 ? 1 : m_frameCount;
  // Vertical strips of at most 32 x 320 with 10 frames give 32 x 32. The division drops a
  // remainder, so 100 / 3 gives 33.
  C2DSize size = GetCatalogMaxImageSize(m_catalog);
  if (m_vertical)
    size.height /= frames;
  else
    size.width /= frames;
  SetSize(size);
}

void CMultiFilmStripDrawer::SetFrameIndex(int index) { StoreAndInvalidate(m_frameIndex, index); }

void CMultiFilmStripDrawer::SetStripIndex(int index) {
  if (index == m_stripIndex) return;
  // Compared before the index is overwritten. An empty slot never counts as the same, so moving to
  // or from one invalidates.
  const bool same = m_catalog.HaveSameImage(m_stripIndex, index);
  m_stripIndex = index;
  if (!same) Invalidate();
}

int CMultiFilmStripDrawer::GetFrameOffset() const {
  // The current strip's own extent is used, not the largest one: frame 3 of 10 in a strip 320 high
  // starts at 96.
  const C2DSize strip = m_catalog.GetImageSize(m_stripIndex);
  return FilmFrameOffset(m_frameIndex, m_vertical ? strip.height : strip.width, m_frameCount);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
  C2DSize size;
  GetSize(size);
  const Core::C2DRectangle r =
      region ? region->GetBoundingBox() : Core::C2DRectangle(0, 0, size.width, size.height);
  // With a vertical offset of 96, the region (0, 4, 32, 20) reads from (0, 100) and is still drawn
  // at (0, 4).
  const Core::C2DPoint from = ShiftedAlong(Core::C2DPoint(r.x, r.y), GetFrameOffset(), m_vertical);
  const Core::C2DRectangle source(from.x, from.y, r.width, r.height);
  m_catalog.DrawElementPart(m_stripIndex, surface, source, Core::C2DPoint(r.x, r.y));
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point) const {
  return m_catalog.HitTestElement(m_stripIndex, ShiftedAlong(point, GetFrameOffset(), m_vertical),
                                  Core::C2DPoint());
}

}  // namespace Vexa::Graphics
