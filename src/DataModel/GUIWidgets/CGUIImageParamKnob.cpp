#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Objects::ICaptureParam* param)
    : m_control(param),
      m_state(*this),
      m_graphics(m_control, m_state),
      m_mouseControl(&CLightWidget::GetUserMouseTarget(), *this, m_control, m_state),
      m_keyboardControl(&CLightWidget::GetUserKeyboardTarget(), m_control, *this) {
  ConnectGraphics();
  SetAutoFocus(true);
  m_graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob() { DisconnectGraphics(); }

void CGUIImageParamKnob::SetPixelRange(int n) {
  m_mouseControl.SetPixelRange(n);
  m_keyboardControl.SetPixelRange(n);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
