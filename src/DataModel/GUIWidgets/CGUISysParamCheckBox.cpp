/*
 * Keeps a native check box and a parameter control in step in both directions. A value change
 * reaches Invalidate, which corrects the mark before the base class invalidates; a click reaches
 * OnClick, which reads the mark and writes it to the control.
 */
#include "DataModel/GUIWidgets/CGUISysParamCheckBox.h"

#include <windows.h>

namespace Vexa::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(Objects::ICaptureParam* param)
    : m_control(param), m_refreshListener(this, &CGUISysParamCheckBox::Invalidate), m_eventsHandler(*this) {
  m_control.GetNormalizedValueChangedEvent().AppendListener(&m_refreshListener);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox() {
  m_control.GetNormalizedValueChangedEvent().RemoveListener(&m_refreshListener);
}

void CGUISysParamCheckBox::Invalidate() {
  if (HWND window = GetHandle()) {
    const bool want = m_control.GetNormalizedValue() > 0.5f;
    const bool has = SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // BM_SETCHECK raises no click notification, so correcting the mark does not lead back into
    // OnClick.
    if (want != has) SendMessageA(window, BM_SETCHECK, want ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::CGUISysParamCheckBoxEventsHandler::OnClick() {
  Controls::CParamControl& control = m_owner.m_control;
  control.StartCapture();
  control.SetNormalizedValue(control.GetNormalizedValue());
  // An indeterminate mark counts as cleared.
  const bool checked = SendMessageA(m_owner.GetHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  control.SetNormalizedValue(checked ? 1.f : 0.f);
  control.StopCapture();
}

}  // namespace Vexa::DataModel::GUIWidgets
