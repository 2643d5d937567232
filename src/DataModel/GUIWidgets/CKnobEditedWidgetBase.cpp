/*
 * Wires one parameter control and its pushable state into mouse and keyboard targets; the
 * qualified base calls chain these to the widget's own targets, not to themselves.
 */
#include "DataModel/GUIWidgets/CKnobEditedWidgetBase.h"

namespace Vexa::DataModel::GUIWidgets {

CKnobEditedWidgetBase::CKnobEditedWidgetBase(Objects::ICaptureParam* param)
    : m_control(param),
      m_state(*this),
      m_mouseControl(&CLightWidget::GetUserMouseTarget(), *this, m_control, m_state),
      m_keyboardControl(&CLightWidget::GetUserKeyboardTarget(), m_control, *this) {
  SetAutoFocus(true);
}

void CKnobEditedWidgetBase::SetPixelRange(int n) {
  m_mouseControl.SetPixelRange(n);
  m_keyboardControl.SetPixelRange(n);
}

}  // namespace Vexa::DataModel::GUIWidgets
