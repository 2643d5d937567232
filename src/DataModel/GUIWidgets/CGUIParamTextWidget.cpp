#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "DataModel/GUIWidgets/SystemColors.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(const Objects::IConstCaptureParam* param)
    : m_viewer(param), m_drawer(m_viewer) {
  m_drawer.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  m_drawer.SetTextColor(SystemColor(COLOR_WINDOWTEXT));
  ConnectGraphics();
  SetMouseSensitive(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
