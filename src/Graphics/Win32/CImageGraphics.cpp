/*
 * Draws the single picture in slot 0 of a catalog in one of three ways. Plain and tiled drawing go
 * straight to the catalog element, while stretching goes through a cached bitmap that
 * UpdateStretchedCopy rebuilds when the stale flag is set or the size differs. Setters only mark
 * the cache stale, so the stretching cost falls on the next draw or hit test in stretch mode. For
 * pictures with readable 32-bit pixels the rebuild stretches colours and alpha separately and then
 * joins them.
 */
#include "Graphics/Win32/CImageGraphics.h"

#include <memory>

#include "Graphics/ImagePixels.h"
#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::Graphics {

namespace {

Core::C2DRectangle DrawingRectangle(const ISimple2DRegion* region, const C2DSize& size) {
  return region ? region->GetBoundingBox() : Core::C2DRectangle(0, 0, size.width, size.height);
}

// The 32-bit pixels of a DIB section picture, or null.
const uint32_t* PictureWords(const IImage& image) {
  HBITMAP handle = image.GetHandleConst();
  // Only 32-bit pixels can be read as one word each with an alpha byte; for other depths the
  // caller treats the picture as opaque.
  if (GetBitmapBitsPerPixel(handle) != 32) return nullptr;
  return static_cast<const uint32_t*>(GetBitmapBits(handle));
}

}  // namespace

CImageGraphics::CImageGraphics()
    : m_catalog(1), m_drawMode(eNormal), m_stretched(32, C2DSize()), m_stale(false) {}

void CImageGraphics::SetNormalImage(const ISharedImage& image, const ISharedBitmap* hitBitmap) {
  m_catalog.SetNormalImage(0, image, hitBitmap);
  m_stale = true;
}

void CImageGraphics::SetAlphaImage(const ISharedImage& image, const ISharedBitmap* hitBitmap) {
  m_catalog.SetAlphaImage(0, image, hitBitmap);
  m_stale = true;
}

void CImageGraphics::SetDrawMode(int mode) {
  if (mode == m_drawMode) return;
  m_drawMode = mode;
  Invalidate();
}

C2DSize CImageGraphics::GetImageSize() const { return m_catalog.GetImageSize(0); }

void CImageGraphics::SizeToImage() { SetSize(GetImageSize()); }

void CImageGraphics::UpdateStretchedCopy() {
  C2DSize size;
  GetSize(size);
  if (m_stretched.GetSize() != size) {
    m_stretched.Resize(size);
    m_stale = true;
  }
  if (!m_stale) return;
  // Cleared before the work, so a copy that fails is not tried again on every draw, only after a
  // new picture or size.
  m_stale = false;
  CImageElement* element = m_catalog.GetElement(0);
  uint32_t* copy = static_cast<uint32_t*>(m_stretched.GetBits());
  if (!copy) return;
  // Widened before multiplying: 50000 x 50000 is 2500000000, more than an int can hold.
  const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
  // Clearing comes before the test for a picture, so an empty slot does not leave the old picture
  // in the copy.
  m_stretched.Clear();
  if (!element) return;
  const IImage& picture = element->GetImage();
  const C2DSize pictureSize = picture.GetSize();
  const Core::C2DRectangle whole(0, 0, size.width, size.height);
  {
    std::unique_ptr<IDrawSurface> surface(m_stretched.CreateDrawSurface(nullptr));
    if (!surface) return;
    surface->StretchImage(picture, Core::C2DRectangle(0, 0, pictureSize.width, pictureSize.height), whole);
  }
  // GDI may still hold the stretch in its batch. It must be finished before the code below touches
  // the bitmap's memory directly.
  GdiFlush();
  // A halftone stretch leaves alpha 0 under Wine, and blending such a copy adds
  // its colours to the background: stretch the alpha the same way as a grey plane.
  const uint32_t* words = PictureWords(picture);
  if (!words) {
    MakeOpaque(copy, count);
    return;
  }
  CDIBBitmap plane(32, pictureSize);
  CDIBBitmap stretchedPlane(32, size);
  uint32_t* planeWords = static_cast<uint32_t*>(plane.GetBits());
  // The image and the surface are declared after the bitmaps they come from, so they are destroyed
  // first on every way out.
  std::unique_ptr<IImage> planeImage(plane.CreateImage());
  std::unique_ptr<IDrawSurface> surface(stretchedPlane.CreateDrawSurface(nullptr));
  if (!planeWords || !surface || !stretchedPlane.GetBits()) {
    // The colours are already in the copy but their alpha is not, so the copy is emptied rather
    // than left half done.
    m_stretched.Clear();
    return;
  }
  MakeAlphaPlane(words, planeWords,
                 static_cast<size_t>(pictureSize.width) * static_cast<size_t>(pictureSize.height));
  // Same source and target rectangles as the colour stretch, so that each alpha value lands on the
  // pixel it belongs to.
  surface->StretchImage(*planeImage, Core::C2DRectangle(0, 0, pictureSize.width, pictureSize.height), whole);
  surface.reset();
  // The stretched plane is read through its memory next, which again needs GDI's pending work
  // done.
  GdiFlush();
  ApplyAlphaPlane(copy, static_cast<const uint32_t*>(stretchedPlane.GetBitsConst()), count);
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
  C2DSize size;
  GetSize(size);
  const Core::C2DRectangle r = DrawingRectangle(region, size);
  const Core::C2DPoint corner(r.x, r.y);
  switch (m_drawMode) {
    case eRepeat: {
      CImageElement* element = m_catalog.GetElement(0);
      if (!element) return;
      ForEachTile(r, GetImageSize(),
                  [&](const Core::C2DRectangle& source, const Core::C2DPoint& destination) {
                    element->DrawPart(surface, source, destination);
                  });
      return;
    }
    case eStretch: {
      UpdateStretchedCopy();
      // No copy (a size no bitmap can have) or no picture in it: nothing to draw.
      const C2DSize image = GetImageSize();
      if (!m_stretched.GetHandle() || image.width <= 0 || image.height <= 0) return;
      // The copy has the drawer's size, so source and destination corners are equal: a region at
      // (10, 20) of 30 x 40 is taken from (10, 20) in the copy.
      const C2DSize part(r.width, r.height);
      if (!m_catalog.IsTransparent(0))
        surface.DrawBitmap(m_stretched, corner, corner, part);
      else
        surface.BlendBitmap(m_stretched, corner, corner, part, 255);
      return;
    }
    // An unknown mode is stored by SetDrawMode as it is and acts like eNormal here and in HitTest.
    default:
      m_catalog.DrawElementPart(0, surface, r, corner);
  }
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point) const {
  switch (m_drawMode) {
    case eRepeat: {
      const C2DSize image = GetImageSize();
      // Without a picture the size is 0 x 0, and the remainders below would divide by zero.
      if (image.width == 0 || image.height == 0) return false;
      // With a 10 x 10 picture, point (25, 13) is tested at (5, 3).
      return m_catalog.HitTestElement(0, Core::C2DPoint(point.x % image.width, point.y % image.height),
                                      Core::C2DPoint());
    }
    case eStretch:
      const_cast<CImageGraphics*>(this)->UpdateStretchedCopy();
      return true;
    default:
      return m_catalog.HitTestElement(0, point, Core::C2DPoint());
  }
}

bool CImageGraphics::IsTransparent() const { return m_catalog.IsTransparent(0); }

}  // namespace Vexa::Graphics
