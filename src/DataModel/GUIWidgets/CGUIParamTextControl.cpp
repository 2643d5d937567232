#include "DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "DataModel/GUIWidgets/SystemColors.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextControl::CGUIParamTextControl(Objects::ICaptureParam* param, bool transparentBackground)
    : m_control(param),
      m_textViewer(&m_control.GetParam()),
      m_state(*this),
      m_graphics(m_textViewer, m_state),
      m_mouseControl(&CLightWidget::GetUserMouseTarget(), *this, m_control, m_state),
      m_keyboardControl(&CLightWidget::GetUserKeyboardTarget(), m_control, *this) {
  SetAutoFocus(true);
  SetMouseSensitive(true);
  ConnectGraphics();
  Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
  drawer.SetTransparent(transparentBackground);
  drawer.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  drawer.SetTextColor(SystemColor(COLOR_WINDOWTEXT));
}

CGUIParamTextControl::~CGUIParamTextControl() { DisconnectGraphics(); }

void CGUIParamTextControl::SetPixelRange(int n) {
  m_mouseControl.SetPixelRange(n);
  m_keyboardControl.SetPixelRange(n);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
