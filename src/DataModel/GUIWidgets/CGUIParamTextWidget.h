#pragma once

#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A parameter shown as one line of text ("PARAM_TEXT"): a text
// viewer on the parameter (not owned; null binds the placeholder parameter)
// and a text drawer on its text, in the system window colours read once at
// construction, opaque until an owner makes it transparent. Display only:
// not mouse sensitive, so a click reaches the widget below. Each dimension
// that is automatic (the drawer's default) follows the measured text. Font,
// format and sizing are set on GetTextDrawer, template and number format on
// GetViewer().GetConverter(). GUI thread only.
// GetViewer is for re-binding (Connect) and the converter's settings.
class CGUIParamTextWidget : public TViewerLightWidget<Controls::CParamTextViewer, Graphics::CTextDrawer> {
 public:
  explicit CGUIParamTextWidget(const Objects::IConstCaptureParam* param);

  Graphics::CTextDrawer& GetTextDrawer() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
