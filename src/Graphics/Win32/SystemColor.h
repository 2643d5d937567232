#pragma once

#include <windows.h>

#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Windows only. A system colour (COLOR_WINDOW and the like) as read now.
inline CRGBColor SystemColor(int index) {
  const COLORREF color = GetSysColor(index);
  return CRGBColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace Vexa::Graphics
