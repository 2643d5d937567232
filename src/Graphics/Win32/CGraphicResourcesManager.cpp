/*
 * Loads pictures by path and derives masked images and hit bitmaps from them by drawing into DIB
 * bitmaps. Each lookup tries its cache first; on a miss it builds the object, caches one shared
 * copy and returns another to the caller. A share count of 1 therefore means that only the cache
 * holds the object, which is what Purge tests.
 */
#include "Graphics/Win32/CGraphicResourcesManager.h"

#include <memory>

#include "Graphics/ImagePixels.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CImage.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::Graphics {

namespace {

// Draws the image at {0, 0} into the bitmap; false when no surface can be made.
bool DrawInto(CDIBBitmap& bitmap, const IImage& image) {
  if (!bitmap.GetHandle()) return false;
  std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(nullptr));
  if (!surface) return false;
  surface->DrawImage(image, Core::C2DPoint(), Core::C2DPoint(), image.GetSize());
  surface.reset();
  // GDI may batch drawing calls; the flush completes them before the caller reads the bitmap's
  // bits directly.
  GdiFlush();
  return true;
}

}  // namespace

CGraphicResourcesManager::~CGraphicResourcesManager() { Purge(true); }

ISharedImage* CGraphicResourcesManager::LoadImageFile(const char* path) {
  HBITMAP handle = LoadBitmapFile(path);
  return handle ? new CSharedImage(handle) : nullptr;
}

ISharedImage* CGraphicResourcesManager::CreateAlphaImage(const IImage& colour, const IImage& mask) {
  const Core::C2DSize size = colour.GetSize();
  if (size.width <= 0 || size.height <= 0) return nullptr;
  // Both bitmaps have the colour's size and 32 bits, so pixels at the same index belong together.
  CDIBBitmap colourBits(32, size), maskBits(32, size);
  if (!DrawInto(colourBits, colour) || !DrawInto(maskBits, mask)) return nullptr;
  CDIBBitmap combined(32, size);
  const uint32_t* c = static_cast<const uint32_t*>(colourBits.GetBitsConst());
  const uint32_t* m = static_cast<const uint32_t*>(maskBits.GetBitsConst());
  uint32_t* out = static_cast<uint32_t*>(combined.GetBits());
  if (!c || !m || !out) return nullptr;
  // Each side is widened before multiplying: 50000 x 50000 is 2500000000, too much for a 32-bit
  // int.
  CombineColourAndMask(c, m, out, static_cast<size_t>(size.width) * static_cast<size_t>(size.height));
  IImage* image = combined.CreateImage();
  ISharedImage* shared = dynamic_cast<ISharedImage*>(image);
  // An image that isn't a shared one would have no owner after the return, so it is deleted here.
  if (!shared) delete image;
  return shared;
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path) {
  if (!path || !*path) return nullptr;
  auto found = m_images.find(path);
  if (found != m_images.end()) return found->second->CreateSharedCopy();
  ISharedImage* image = LoadImageFile(path);
  // A failed load leaves no entry, so the next request tries the file again.
  if (image) m_images[path] = image->CreateSharedCopy();
  return image;
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, const char* maskPath) {
  if (!maskPath || !*maskPath) return GetImage(path);
  if (!path || !*path) return nullptr;
  // Windows allows neither < nor > in file names, so a combined key can't match a plain path.
  const std::string key = std::string(path) + "<+>" + maskPath;
  auto found = m_images.find(key);
  if (found != m_images.end()) return found->second->CreateSharedCopy();
  // Picture and mask also enter the cache under their own paths; the shares taken here end with
  // the function, except when the plain picture is returned.
  std::unique_ptr<ISharedImage> image(GetImage(path));
  if (!image) return nullptr;
  std::unique_ptr<ISharedImage> mask(GetImage(maskPath));
  if (!mask) return image.release();
  ISharedImage* combined = CreateAlphaImage(*image, *mask);
  if (!combined) return nullptr;
  m_images[key] = combined->CreateSharedCopy();
  return combined;
}

ISharedBitmap* CGraphicResourcesManager::GetHitBitmap(const char* path) {
  if (!path || !*path) return nullptr;
  auto found = m_bitmaps.find(path);
  if (found != m_bitmaps.end()) return found->second->CreateSharedCopy();
  std::unique_ptr<ISharedImage> image(GetImage(path));
  if (!image) return nullptr;
  // Owned here until drawing has succeeded, so a failure deletes it and caches nothing.
  std::unique_ptr<CDIBBitmap> bitmap(new CDIBBitmap(1, image->GetSize()));
  if (!DrawInto(*bitmap, *image)) return nullptr;
  m_bitmaps[path] = bitmap->CreateSharedCopy();
  return bitmap.release();
}

void CGraphicResourcesManager::Purge(bool all) {
  for (auto it = m_bitmaps.begin(); it != m_bitmaps.end();) {
    if (all || it->second->GetShareCount() == 1) {
      delete it->second;
      it = m_bitmaps.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = m_images.begin(); it != m_images.end();) {
    // A picture handed to two callers has a count of 3 and stays unless all is set. Even then the
    // callers' copies keep their own shares.
    if (all || it->second->GetShareCount() == 1) {
      delete it->second;
      it = m_images.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Vexa::Graphics
