#pragma once

#include "Graphics/Win32/SystemColor.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

using Graphics::SystemColor;

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
