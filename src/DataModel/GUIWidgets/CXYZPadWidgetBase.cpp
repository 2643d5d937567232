/*
 * Binds three parameters to controls and gives the same three to a mouse and a keyboard part, so
 * both edit shared values and fine editing has to be disabled in each.
 */
#include "DataModel/GUIWidgets/CXYZPadWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

CXYZPadWidgetBase::CXYZPadWidgetBase(Objects::ICaptureParam* x, Objects::ICaptureParam* y,
                                     Objects::ICaptureParam* z)
    : m_x(x),
      m_y(y),
      m_z(z),
      m_mouseControl(&CLightWidget::GetUserMouseTarget(), *this, m_x, m_y, m_z),
      m_keyboardControl(&CLightWidget::GetUserKeyboardTarget(), *this, m_x, m_y, m_z) {
  SetAutoFocus(true);
}

void CXYZPadWidgetBase::DisableFineEdit() {
  m_mouseControl.DisableFineEdit();
  m_keyboardControl.DisableFineEdit();
}

}  // namespace Vexa::DataModel::GUIWidgets
