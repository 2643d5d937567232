#pragma once

#include "Core/C2DPoint.h"

namespace Vexa::GUI {

class ILightWidget;

// Light-widget points in screen coordinates, for placing pop-ups and dialogs.

// point (in the widget's coordinates) becomes a screen point: the widget's
// position in window is added and the sum converted with ClientToScreen of
// the host's window. Without a host widget the point is left unchanged.
void LightWidgetToScreen(Core::C2DPoint& point, const ILightWidget& widget);
// The widget's top-left corner on screen; (0, 0) without a host widget.
void GetLightWidgetScreenOrigin(Core::C2DPoint& origin, const ILightWidget& widget);

}  // namespace Vexa::GUI
