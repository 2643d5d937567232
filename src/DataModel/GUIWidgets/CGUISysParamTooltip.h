#pragma once

#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/Controls/CStringViewer.h"
#include "DataModel/GUIWidgets/TSysHeldWidget.h"
#include "GUI/Widgets/CTooltipBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A tooltip showing a parameter's text ("PARAM_TOOLTIP"): a
// text viewer on the parameter (not owned; null binds the placeholder
// parameter), so the tip shows the live value in the viewer's format and
// changes at once when the value does. Balloon-shaped when the constructor
// says so. Opened on its target with CreateInWidget or CreateAt. GUI thread
// only.
class CGUISysParamTooltip : public TSysHeldWidget<Controls::CParamTextViewer, GUI::Widgets::CTooltipBase> {
 public:
  CGUISysParamTooltip(const Objects::IConstCaptureParam* param, bool balloon)
      : TSysHeldWidget(param, balloon ? 1 : 0) {}

  // For re-binding (Connect) and the converter's settings.
  Controls::CParamTextViewer& GetViewer() { return GetHeld(); }
};

// Windows only. A tooltip showing a string object ("TOOLTIP" with
// "string_id"; not owned, null binds the placeholder string), always a
// rectangular tip. GUI thread only.
class CGUISysStringTooltip : public TSysHeldWidget<Controls::CStringViewer, GUI::Widgets::CTooltipBase> {
 public:
  explicit CGUISysStringTooltip(const Objects::IConstCaptureString* text) : TSysHeldWidget(text, 0) {}

  Controls::CStringViewer& GetViewer() { return GetHeld(); }
};

}  // namespace Vexa::DataModel::GUIWidgets
