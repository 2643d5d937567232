#include "GUI/LightWidgetCoordinates.h"

#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"

namespace Vexa::GUI {

void LightWidgetToScreen(Core::C2DPoint& point, const ILightWidget& widget) {
  const IWidget* host = widget.GetHostWidget();
  if (!host) return;
  point += widget.GetPositionInWindow();
  POINT screen = {point.x, point.y};
  // A host without a window leaves the point in window coordinates.
  if (ClientToScreen(host->GetHandle(), &screen)) point = Core::C2DPoint(screen.x, screen.y);
}

void GetLightWidgetScreenOrigin(Core::C2DPoint& origin, const ILightWidget& widget) {
  origin = Core::C2DPoint(0, 0);
  LightWidgetToScreen(origin, widget);
}

}  // namespace Vexa::GUI
