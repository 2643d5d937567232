#pragma once

#include <windows.h>

#include "Graphics/CRGBColor.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. A system colour (COLOR_WINDOW and the like) as read now.
inline Graphics::CRGBColor SystemColor(int index) {
  const COLORREF color = GetSysColor(index);
  return Graphics::CRGBColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
