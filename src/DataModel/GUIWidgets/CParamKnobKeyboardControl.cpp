/*
 * Translates key events into steps, pages, a reset or a dialog for one parameter control. Key down
 * sets fine mode, acts, and forwards the event; arrow and page moves leave m_capture running, and
 * OnKeyUp stops it. WantsKey decides which releases count for that.
 */
#include "DataModel/GUIWidgets/CParamKnobKeyboardControl.h"

#include "DataModel/GUIWidgets/COwnCapture.h"
#include "GUI/LightWidgetCoordinates.h"

namespace Vexa::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next,
                                                     Controls::IParamControl& control,
                                                     GUI::ILightWidget& widget)
    : GUI::CKeyboardTarget(next),
      m_control(control),
      m_pixelRange(60.f),
      m_widget(widget),
      m_capture(control) {}

float CParamKnobKeyboardControl::GetStepSize() const {
  return ComputeNormalizedStep(m_control, m_pixelRange);
}

void CParamKnobKeyboardControl::StepBy(int n) { MoveBySteps(m_capture, n, m_pixelRange); }

void CParamKnobKeyboardControl::PageBy(int n) { MoveByPages(m_capture, n, m_pixelRange); }

void CParamKnobKeyboardControl::OnKeyDown(const IKeyEvent& event) {
  // This must precede the switch, because the step size depends on fine mode when the control is
  // continuous.
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  const int r = event.GetRepeatCount();
  const bool reverse = m_control.IsReverse();
  switch (event.GetKeyCode()) {
    case IKeyEvent::kUp:
    case IKeyEvent::kRight:
      StepBy(r);
      break;
    case IKeyEvent::kDown:
    case IKeyEvent::kLeft:
      StepBy(-r);
      break;
    case IKeyEvent::kPageUp:
      PageBy(r);
      break;
    case IKeyEvent::kPageDown:
      PageBy(-r);
      break;
    case IKeyEvent::kNone:
      switch (event.GetCharacter()) {
        case '+':
          // Stepping the position backward raises the value of a reversed control: a repeat count
          // of 3 becomes -3.
          StepInOwnCapture(m_capture, reverse ? -r : r, m_pixelRange);
          break;
        case '-':
          StepInOwnCapture(m_capture, reverse ? r : -r, m_pixelRange);
          break;
        case 'D':
        case 'd':
          m_control.ResetToDefault();
          break;
        case 'E':
        case 'e': {
          Core::C2DPoint at;
          // The dialog gets a screen position, so the widget's origin is converted first.
          GUI::GetLightWidgetScreenOrigin(at, m_widget);
          m_dialog.Open(m_control, m_widget.GetTopLevelWindowHandle(), at);
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const IKeyEvent& event) {
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  // Releasing Shift also ends the capture, even with an arrow still held; the next repeated arrow
  // press starts another.
  if (WantsKey(event)) m_capture.Stop();
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::WantsKey(const IKeyEvent& event) {
  // Shift is claimed so that pressing or releasing it alone updates fine mode.
  if (event.GetKeyCode() == IKeyEvent::kShift || IsEditingKey(event)) return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
