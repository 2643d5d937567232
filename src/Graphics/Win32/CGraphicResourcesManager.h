#pragma once

#include <string>
#include <unordered_map>

#include "Graphics/Win32/IBitmap.h"
#include "Graphics/Win32/IImage.h"

namespace Vexa::Graphics {

// Windows only. Loads skin pictures by path, once per manager, and hands out
// shared copies: plain pictures, pictures combined with a mask into per-pixel
// alpha, and black-and-white hit bitmaps. Every object returned is a new copy
// owned by the caller; the manager keeps one copy of each in its caches until
// Purge or its destruction. A file that cannot be loaded (missing, broken, not
// a bitmap) gives null and caches nothing. GUI thread only.
class CGraphicResourcesManager {
 public:
  CGraphicResourcesManager() = default;
  CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
  CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;
  virtual ~CGraphicResourcesManager();

  // The bitmap file as a new image (24-bit files become opaque 32-bit); null
  // for a null or empty path or a file that cannot be loaded. Caches nothing.
  static ISharedImage* LoadImageFile(const char* path);
  // A new image combining the colour with the mask: alpha (B + 2G + R) / 4 of
  // the mask, colour premultiplied by it, at the colour's size. Mask pixels
  // beyond a smaller mask are transparent. Null when a bitmap cannot be made.
  static ISharedImage* CreateAlphaImage(const IImage& colour, const IImage& mask);

  // The picture of the path, loaded on the first request; null when it cannot be loaded.
  ISharedImage* GetImage(const char* path);
  // The picture combined with its mask, cached under path + "<+>" + mask. A
  // null or empty mask path is GetImage(path); a mask that cannot be loaded
  // gives the plain picture (not cached under the combined key).
  ISharedImage* GetImage(const char* path, const char* maskPath);
  // A 1-bit black-and-white bitmap of the picture, for hit tests; null when
  // the picture cannot be loaded or the bitmap cannot be made.
  ISharedBitmap* GetHitBitmap(const char* path);
  // all: empties both caches; otherwise drops only the cached objects nobody
  // else shares any more.
  void Purge(bool all);

  // Number of cached images and hit bitmaps.
  int GetCachedImageCount() const { return static_cast<int>(m_images.size()); }
  int GetCachedBitmapCount() const { return static_cast<int>(m_bitmaps.size()); }

 private:
  std::unordered_map<std::string, ISharedBitmap*> m_bitmaps;
  std::unordered_map<std::string, ISharedImage*> m_images;
};

}  // namespace Vexa::Graphics
