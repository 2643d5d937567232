/*
 * Lays out nine pictures as a frame and draws, hit-tests and classifies them as one graphic.
 * SetSize computes a position and a size for each part, and Draw and HitTest use these stored
 * rectangles to move between box and part coordinates. Each part drawer keeps its picture's own
 * size, while the stored rectangle says how far the part reaches in the box.
 */
#include "DataModel/GUIWidgets/CImageGroupBoxGraphics.h"

#include <memory>

#include "DataModel/GUIWidgets/DrawRegions.h"
#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

namespace {
int AtLeastZero(int n) { return n < 1 ? 0 : n; }
}  // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics() {
  // Starts at eTop because the corners come first in the enum and keep their default mode; a
  // reordered enum would break this.
  for (int i = eTop; i < ePartCount; ++i) m_parts[i].SetDrawMode(Graphics::CImageGraphics::eRepeat);
}

void CImageGroupBoxGraphics::SetAlphaImage(int part, const Graphics::ISharedImage& image) {
  if (part < 0 || part >= ePartCount) return;
  m_parts[part].SetAlphaImage(image, nullptr);
  Invalidate();
}

void CImageGroupBoxGraphics::SetNormalImage(int part, const Graphics::ISharedImage& image,
                                            const Graphics::ISharedBitmap* mask) {
  if (part < 0 || part >= ePartCount) return;
  m_parts[part].SetNormalImage(image, mask);
  Invalidate();
}

Core::C2DRectangle CImageGroupBoxGraphics::GetPartRectangle(int part) const {
  if (part < 0 || part >= ePartCount) return Core::C2DRectangle();
  return Core::C2DRectangle(m_positions[part], m_sizes[part]);
}

void CImageGroupBoxGraphics::SetSize(const Graphics::C2DSize& size) {
  C2DGraphicsBase::SetSize(size);
  Graphics::C2DSize box;
  // Read back from the base, so the layout follows the size it holds.
  GetSize(box);
  Graphics::C2DSize s[ePartCount];
  for (int i = 0; i < ePartCount; ++i) {
    s[i] = m_parts[i].GetImageSize();
    m_parts[i].SetSize(s[i]);
    // Starts from the picture's size; only the stretched extents are replaced below, so an edge
    // keeps its own thickness.
    m_sizes[i] = s[i];
  }
  const int W = box.width, H = box.height;
  m_positions[eTopLeft] = Core::C2DPoint(0, 0);
  m_positions[eTop] = Core::C2DPoint(s[eTopLeft].width, 0);
  m_positions[eTopRight] = Core::C2DPoint(W - s[eTopRight].width, 0);
  m_positions[eLeft] = Core::C2DPoint(0, s[eTopLeft].height);
  m_positions[eCenter] = Core::C2DPoint(s[eLeft].width, s[eTop].height);
  m_positions[eRight] = Core::C2DPoint(W - s[eRight].width, s[eTopRight].height);
  m_positions[eBottomLeft] = Core::C2DPoint(0, H - s[eBottomLeft].height);
  m_positions[eBottom] = Core::C2DPoint(s[eBottomLeft].width, H - s[eBottom].height);
  m_positions[eBottomRight] = Core::C2DPoint(W - s[eBottomRight].width, H - s[eBottomRight].height);
  // A box 100 wide with corners of 10 leaves a top edge of 80. At width 15 the result would be -5
  // and becomes 0, and the right corner, at x 5, overlaps the left one.
  m_sizes[eTop].width = AtLeastZero(W - s[eTopLeft].width - s[eTopRight].width);
  m_sizes[eBottom].width = AtLeastZero(W - s[eBottomLeft].width - s[eBottomRight].width);
  m_sizes[eLeft].height = AtLeastZero(H - s[eTopLeft].height - s[eBottomLeft].height);
  m_sizes[eRight].height = AtLeastZero(H - s[eTopRight].height - s[eBottomRight].height);
  m_sizes[eCenter].width = AtLeastZero(W - s[eLeft].width - s[eRight].width);
  m_sizes[eCenter].height = AtLeastZero(H - s[eTop].height - s[eBottom].height);
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  const std::unique_ptr<Graphics::ISimple2DRegion> own = CopyOrWholeRegion(region, *this);
  if (!own) return;
  for (int i = 0; i < ePartCount; ++i) {
    const Core::C2DPoint p = m_positions[i];
    surface.OffsetOrigin(p);
    // Each part needs its own clone, since Intersect narrows the region and the next part must
    // start from the full one.
    std::unique_ptr<Graphics::ISimple2DRegion> part(own->Clone());
    if (part) {
      part->Intersect(GetPartRectangle(i));
      if (!part->IsEmpty()) {
        // The clip was cut in box coordinates, but the part draws from its own corner, so the
        // region moves by -p to match the shifted origin.
        part->Offset(Core::C2DPoint(-p.x, -p.y));
        m_parts[i].Draw(surface, part.get());
      }
    }
    // Runs for skipped parts too; otherwise later parts would be drawn displaced.
    surface.OffsetOrigin(Core::C2DPoint(-p.x, -p.y));
  }
}

bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point) const {
  for (int i = 0; i < ePartCount; ++i) {
    // A tiled part folds any point into a tile: only its rectangle counts.
    if (!GetPartRectangle(i).Contains(point)) continue;
    const Core::C2DPoint p = m_positions[i];
    if (m_parts[i].HitTest(Core::C2DPoint(point.x - p.x, point.y - p.y))) return true;
  }
  return false;
}

// Judges the picture and not the laid-out rectangle, so an edge squeezed to 0 is not empty. The
// index is not checked: callers pass 0..8.
bool CImageGroupBoxGraphics::IsEmptyPart(int part) const {
  const Graphics::C2DSize s = m_parts[part].GetImageSize();
  return s.width == 0 || s.height == 0;
}

bool CImageGroupBoxGraphics::IsTransparent() const {
  int empty = 0;
  for (int i = 0; i < ePartCount; ++i) {
    // An empty part is transparent as a drawer; only its emptiness counts here.
    if (!IsEmptyPart(i) && m_parts[i].IsTransparent()) return true;
    if (IsEmptyPart(i)) ++empty;
  }
  if (empty == ePartCount) return true;
  // Eight empty parts and a filled centre count as opaque, but eight empty parts and a lone corner
  // fall through to true. With no part empty the last line gives false.
  if (empty == ePartCount - 1 && !IsEmptyPart(eCenter)) return false;
  return empty != 0;
}

}  // namespace Vexa::DataModel::GUIWidgets
