/*
 * Builds a display-only text widget: the system window colours are set before the graphics is
 * connected, and mouse sensitivity is turned off.
 */
#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "DataModel/GUIWidgets/SystemColors.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(const Objects::IConstCaptureParam* param)
    : TViewerLightWidget(param) {
  m_graphics.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  m_graphics.SetTextColor(SystemColor(COLOR_WINDOWTEXT));
  ConnectGraphics();
  SetMouseSensitive(false);
}

}  // namespace Vexa::DataModel::GUIWidgets
