/*
 * Translates between the selected item of a native drop-down list and the normalized value of a
 * parameter. Value changes select an item through Invalidate; the events handler carries the
 * user's choice back to the control.
 */
#include "DataModel/GUIWidgets/CGUISysParamDropDownList.h"

#include <windows.h>

namespace Vexa::DataModel::GUIWidgets {

CGUISysParamDropDownList::CGUISysParamDropDownList(Objects::ICaptureParam* param)
    : m_control(param),
      m_eventsHandler(*this),
      m_pRefreshListener(
          new Core::TCommand<CGUISysParamDropDownList>(this, &CGUISysParamDropDownList::Invalidate)) {
  m_control.GetNormalizedValueChangedEvent().AppendListener(m_pRefreshListener);
}

CGUISysParamDropDownList::~CGUISysParamDropDownList() {
  m_control.GetNormalizedValueChangedEvent().ReleaseListener(m_pRefreshListener, true);
}

void CGUISysParamDropDownList::Invalidate() {
  if (HWND window = GetHandle()) {
    const int n = static_cast<int>(SendMessageA(window, CB_GETCOUNT, 0, 0));
    if (n > 0) {
      // Adding 0.5 before the truncation rounds to the nearest item: of 5 items, 0.6 gives 2.9 and
      // selects item 2, 0.7 gives 3.3 and selects item 3.
      const int index = static_cast<int>(m_control.GetNormalizedValue() * float(n - 1) + 0.5f);
      SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
  }
  CDropDownListWidgetBase::Invalidate();
}

// Opens the capture that OnSelectionChanged or OnSelectionCancelled closes.
void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionConfirmed() {
  m_owner.m_control.StartCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionChanged(int index) {
  Controls::CParamControl& control = m_owner.m_control;
  const int n = static_cast<int>(SendMessageA(m_owner.GetHandle(), CB_GETCOUNT, 0, 0));
  // Index 3 of 5 items writes 0.75. A single item would divide by zero, so it stands for 0; an
  // empty list writes nothing.
  if (n > 1)
    control.SetNormalizedValue(float(index) / float(n - 1));
  else if (n == 1)
    control.SetNormalizedValue(0.f);
  control.StopCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionCancelled() {
  m_owner.m_control.StopCapture();
}

}  // namespace Vexa::DataModel::GUIWidgets
