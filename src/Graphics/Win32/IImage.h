#pragma once

#include <windows.h>

#include "Core/C2DSize.h"

namespace Vexa::Graphics {

// Windows only. A picture that surfaces can draw from: its bitmap handle and
// size. Offscreen buffers are images too, so DrawWholeImage copies them.
class IImage {
 public:
  virtual HBITMAP GetHandle() = 0;
  virtual HBITMAP GetHandleConst() const = 0;
  virtual Core::C2DSize GetSize() const = 0;
  // bmBitsPixel of the handle, 0 when it cannot be read.
  virtual int GetBitsPerPixel() const = 0;
  virtual ~IImage() = default;
};

// An image whose bitmap several objects share: copies show the same pixels and
// the bitmap goes with the last of them. Copies belong to the caller.
class ISharedImage : public virtual IImage {
 public:
  virtual ISharedImage* CreateSharedCopy() = 0;
  virtual ISharedImage* CreateSharedCopyConst() const = 0;
  // The number of objects (images and bitmaps) sharing the bitmap.
  virtual int GetShareCount() const = 0;
};

}  // namespace Vexa::Graphics
