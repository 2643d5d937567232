#pragma once

#include "Graphics/Win32/SystemColor.h"

namespace Vexa::DataModel::GUIWidgets {

using Graphics::SystemColor;

}  // namespace Vexa::DataModel::GUIWidgets
