#pragma once

#include "DataModel/Controls/CParamTextViewer.h"
#include "GUI/CLightWidget.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. A parameter shown as one line of text ("PARAM_TEXT"): a text
// viewer on the parameter (not owned; null binds the placeholder parameter)
// and a text drawer on its text, in the system window colours read once at
// construction, opaque until an owner makes it transparent. Display only:
// not mouse sensitive, so a click reaches the widget below. Each dimension
// that is automatic (the drawer's default) follows the measured text. Font,
// format and sizing are set on GetTextDrawer, template and number format on
// GetViewer().GetConverter(). GUI thread only.
class CGUIParamTextWidget : public GUI::CLightWidget {
 public:
  explicit CGUIParamTextWidget(const Objects::IConstCaptureParam* param);
  ~CGUIParamTextWidget() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_drawer; }

  // For re-binding (Connect) and the converter's settings.
  Controls::CParamTextViewer& GetViewer() { return m_viewer; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

 private:
  // Declared before the drawer, which reads its text for its whole life.
  Controls::CParamTextViewer m_viewer;
  Graphics::CTextDrawer m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
