#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "DataModel/GUIWidgets/SystemColors.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(const Objects::IConstCaptureParam* param)
    : TViewerLightWidget(param) {
  m_graphics.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  m_graphics.SetTextColor(SystemColor(COLOR_WINDOWTEXT));
  ConnectGraphics();
  SetMouseSensitive(false);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
