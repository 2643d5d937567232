/*
 * Paints a bar by cutting it into four strips along its axis, each taken from one of two full-size
 * picture sets. The setters store a property and invalidate; Draw then works out the strips afresh
 * from value, margins, direction and reverse. HitTest makes a simpler two-way split of its own, so
 * a change to the strip layout in Draw does not carry over to it.
 */
#include "DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CMultiImageDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

CMultiBitmapLinearDrawer::CMultiBitmapLinearDrawer()
    : m_value(0.f),
      m_stateIndex(0),
      m_reverse(false),
      m_horizontal(false),
      m_marginBefore(0),
      m_marginAfter(0) {}

void CMultiBitmapLinearDrawer::SetValue(float value) {
  if (value == m_value) return;
  m_value = value;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetStateIndex(int index) {
  if (index == m_stateIndex) return;
  m_stateIndex = index;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetReverse(bool reverse) {
  if (reverse == m_reverse) return;
  m_reverse = reverse;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal) {
  if (horizontal == m_horizontal) return;
  m_horizontal = horizontal;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int margin) {
  if (margin == m_marginBefore) return;
  m_marginBefore = margin;
  Invalidate();
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int margin) {
  if (margin == m_marginAfter) return;
  m_marginAfter = margin;
  Invalidate();
}

int CMultiBitmapLinearDrawer::GetTrackLength() const {
  Graphics::C2DSize size;
  GetSize(size);
  return (m_horizontal ? size.width : size.height) - m_marginBefore - m_marginAfter;
}

Graphics::C2DSize CMultiBitmapLinearDrawer::GetMaxImageSize() const {
  Graphics::C2DSize a = Graphics::GetCatalogMaxImageSize(m_background);
  // Width and height are maximized separately: 10 x 40 and 30 x 20 give 30 x 40.
  const Graphics::C2DSize b = Graphics::GetCatalogMaxImageSize(m_selected);
  if (b.width > a.width) a.width = b.width;
  if (b.height > a.height) a.height = b.height;
  return a;
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface,
                                    const Graphics::ISimple2DRegion* region) {
  Graphics::C2DSize size;
  GetSize(size);
  const Core::C2DRectangle area(0, 0, size.width, size.height);
  const Core::C2DRectangle box = region ? region->GetBoundingBox().Intersection(area) : area;
  // One rectangle serves as both source and target, because the pictures span the whole bar. Parts
  // outside the redraw box are skipped.
  const auto drawPart = [&](const Graphics::CImageCatalog& set, const Core::C2DRectangle& r) {
    const Core::C2DRectangle part = r.Intersection(box);
    if (part.width > 0 && part.height > 0)
      set.DrawElementPart(m_stateIndex, surface, part, Core::C2DPoint(part.x, part.y));
  };
  const int track = GetTrackLength();
  if (track <= 0) {
    // Margins as large as the bar: no part may get a negative extent.
    drawPart(m_background, area);
    return;
  }
  // Rounds to the nearest pixel: a track of 80 at 0.25 gives 20.
  int covered = static_cast<int>(static_cast<float>(track) * m_value + 0.5f);
  // SetValue accepts numbers outside 0 to 1; without the clamp one of the two track strips would
  // get a negative length.
  if (covered < 0) covered = 0;
  if (covered > track) covered = track;
  // Reverse swaps the sets and leaves the geometry alone: with 20 of 80 pixels covered, those 20
  // show the background and the other 60 the selected picture.
  const Graphics::CImageCatalog& on = m_reverse ? m_background : m_selected;
  const Graphics::CImageCatalog& off = m_reverse ? m_selected : m_background;
  // The margin before switches at any value but 0, even one too small to cover a pixel; the margin
  // after switches at exactly 1.
  const Graphics::CImageCatalog& before = m_value != 0.f ? on : off;
  const Graphics::CImageCatalog& after = m_value == 1.f ? on : off;
  const int m1 = m_marginBefore, m2 = m_marginAfter;
  if (m_horizontal) {
    drawPart(before, Core::C2DRectangle(0, 0, m1, size.height));
    drawPart(on, Core::C2DRectangle(m1, 0, covered, size.height));
    drawPart(off, Core::C2DRectangle(m1 + covered, 0, track - covered, size.height));
    drawPart(after, Core::C2DRectangle(size.width - m2, 0, m2, size.height));
  } else {
    // Vertical strips run from the top, where the high end lies. With height 100, both margins 10
    // and value 0.25 they are rows 0-9, 10-69, 70-89 and 90-99.
    drawPart(after, Core::C2DRectangle(0, 0, size.width, m2));
    drawPart(off, Core::C2DRectangle(0, m2, size.width, track - covered));
    drawPart(on, Core::C2DRectangle(0, m2 + track - covered, size.width, covered));
    drawPart(before, Core::C2DRectangle(0, size.height - m1, size.width, m1));
  }
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point) const {
  // For a picture 100 pixels long at 0.25, the selected set answers for x below 25, or for y from
  // 75 down when vertical.
  const Graphics::C2DSize picture = m_background.GetImageSize(m_stateIndex);
  bool selected;
  if (m_horizontal)
    selected = point.x < static_cast<int>(static_cast<float>(picture.width) * m_value + 0.5f);
  else
    selected = point.y >= static_cast<int>(static_cast<float>(picture.height) * (1.f - m_value) + 0.5f);
  return (selected ? m_selected : m_background).HitTestElement(m_stateIndex, point, Core::C2DPoint());
}

bool CMultiBitmapLinearDrawer::IsTransparent() const {
  const Graphics::CImageElement* background = m_background.GetElement(m_stateIndex);
  const Graphics::CImageElement* selected = m_selected.GetElement(m_stateIndex);
  // Either picture may be showing, so one that is missing or transparent is enough to let the
  // background through.
  return !background || !selected || background->IsTransparent() || selected->IsTransparent();
}

}  // namespace Vexa::DataModel::GUIWidgets
