#pragma once

#include <vector>

#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "Graphics/Win32/IBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"
#include "Graphics/Win32/IImage.h"

namespace Vexa::Graphics {

// Windows only. One picture of a catalog: its own shared copy of the image
// and, optionally, of a hit bitmap that decides where the picture is hit.
class CImageElement {
 public:
  CImageElement(const ISharedImage& image, const ISharedBitmap* hitBitmap);
  CImageElement(const CImageElement&) = delete;
  CImageElement& operator=(const CImageElement&) = delete;
  virtual ~CImageElement();

  // The part of the source inside the image, drawn at the destination. The
  // destination does not move when the source was cut on its left or top.
  virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                        const Core::C2DPoint& destination) = 0;
  // The whole image at the destination.
  virtual void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) = 0;
  virtual bool IsTransparent() const = 0;

  const ISharedImage& GetImage() const { return *m_image; }
  // Null without a hit bitmap.
  const ISharedBitmap* GetHitBitmap() const { return m_hitBitmap; }

 protected:
  // The source cut to the image: the source point and the size to copy.
  Core::C2DRectangle ClipToImage(const Core::C2DRectangle& source) const;

  ISharedImage* m_image;
  ISharedBitmap* m_hitBitmap;
};

// Copied with IDrawSurface::DrawImage; opaque.
class CNormalImageElement : public CImageElement {
 public:
  using CImageElement::CImageElement;
  void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                const Core::C2DPoint& destination) override;
  void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) override;
  bool IsTransparent() const override { return false; }
};

// Blended with its per-pixel (premultiplied) alpha and a constant opacity of
// 255 through IDrawSurface::BlendImage; transparent.
class CAlphaImageElement : public CImageElement {
 public:
  CAlphaImageElement(const ISharedImage& image, const ISharedBitmap* hitBitmap)
      : CImageElement(image, hitBitmap), m_opacity(255) {}
  void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                const Core::C2DPoint& destination) override;
  void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) override;
  bool IsTransparent() const override { return true; }

 private:
  uint8_t m_opacity;
};

// A fixed number of picture slots. An index outside the slots, or a slot
// without a picture, is an empty slot: it draws nothing, is transparent, has
// size 0 x 0 and never hits. The catalog owns its elements. GUI thread only.
class CImageCatalog {
 public:
  explicit CImageCatalog(int count);
  CImageCatalog(const CImageCatalog&) = delete;
  CImageCatalog& operator=(const CImageCatalog&) = delete;
  virtual ~CImageCatalog();

  int GetCount() const { return static_cast<int>(m_elements.size()); }
  // Replace the slot's element by one on shared copies of the image and of the
  // hit bitmap (when given); nothing for an index outside the slots.
  void SetNormalImage(int index, const ISharedImage& image, const ISharedBitmap* hitBitmap);
  void SetAlphaImage(int index, const ISharedImage& image, const ISharedBitmap* hitBitmap);
  // True when both slots hold pictures with the same bitmap handle.
  bool HaveSameImage(int i, int j) const;
  Core::C2DSize GetImageSize(int index) const;
  bool IsTransparent(int index) const;
  void DrawElementPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                       const Core::C2DPoint& destination) const;
  // The point, minus the origin, inside the hit bitmap on a pixel of enough
  // luminance, or (without a hit bitmap) inside the image.
  bool HitTestElement(int index, const Core::C2DPoint& point, const Core::C2DPoint& origin) const;
  // The picture of slot 0, owned by the catalog; null when slot 0 is empty.
  ISharedImage* GetFirstImage() const;
  // The slot's element, or null for an empty slot.
  CImageElement* GetElement(int index) const;

 protected:
  CImageCatalog() = default;
  void SetElement(int index, CImageElement* element);

  std::vector<CImageElement*> m_elements;
};

// A catalog whose number of slots the owner sets; it starts with none.
class CDynamicImageCatalog : public CImageCatalog {
 public:
  CDynamicImageCatalog() = default;
  // The most slots a catalog takes; larger counts are cut to it.
  static constexpr int kMaxSlots = 4096;
  // Deletes the elements from count on and leaves count slots, new ones
  // empty. A negative count counts as 0.
  void Truncate(int count);
};

// The pixel at the point, black outside the bitmap or when it cannot be read.
CRGBColor ReadBitmapPixel(const Core::C2DPoint& point, const IBitmap& bitmap);

}  // namespace Vexa::Graphics
