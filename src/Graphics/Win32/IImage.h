#pragma once

#include <windows.h>

#include "Core/C2DSize.h"

namespace Vexa {
namespace Graphics {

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

}  // namespace Graphics
}  // namespace Vexa
