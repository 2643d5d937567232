#include "DataModel/GUIWidgets/CParamKnobKeyboardControl.h"

#include "DataModel/GUIWidgets/COwnCapture.h"
#include "GUI/LightWidgetCoordinates.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

using GUI::IKeyEvent;

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next,
                                                     Controls::IParamControl& control,
                                                     GUI::ILightWidget& widget)
    : GUI::CKeyboardTarget(next),
      m_control(control),
      m_pixelRange(60.f),
      m_widget(widget),
      m_started(false) {}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() { StopOwnCapture(); }

void CParamKnobKeyboardControl::StartOwnCapture() {
  if (m_control.IsCaptured()) return;
  m_control.StartCapture();
  m_started = true;
}

void CParamKnobKeyboardControl::StopOwnCapture() {
  if (!m_started) return;
  m_started = false;
  m_control.StopCapture();
}

float CParamKnobKeyboardControl::GetStepSize() const {
  return ComputeNormalizedStep(m_control, m_pixelRange);
}

void CParamKnobKeyboardControl::StepBy(int n) {
  StartOwnCapture();
  m_control.SetNormalizedValue(m_control.GetNormalizedValue() + GetStepSize() * static_cast<float>(n));
}

void CParamKnobKeyboardControl::PageBy(int n) {
  StartOwnCapture();
  m_control.SetNormalizedValue(m_control.GetNormalizedValue() +
                               GetStepSize() * m_control.GetPageSteps() * static_cast<float>(n));
}

void CParamKnobKeyboardControl::StepInOwnCapture(int n) {
  // A key-up carries no character, so nothing would end a capture left open here.
  const bool running = m_started;
  StepBy(n);
  if (!running) StopOwnCapture();
}

void CParamKnobKeyboardControl::OnKeyDown(const IKeyEvent& event) {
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
          StepInOwnCapture(reverse ? -r : r);
          break;
        case '-':
          StepInOwnCapture(reverse ? r : -r);
          break;
        case 'D':
        case 'd':
          m_control.ResetToDefault();
          break;
        case 'E':
        case 'e': {
          Core::C2DPoint at;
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
  if (WantsKey(event)) StopOwnCapture();
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::WantsKey(const IKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case IKeyEvent::kShift:
    case IKeyEvent::kUp:
    case IKeyEvent::kDown:
    case IKeyEvent::kLeft:
    case IKeyEvent::kRight:
    case IKeyEvent::kPageUp:
    case IKeyEvent::kPageDown:
      return true;
    case IKeyEvent::kNone:
      switch (event.GetCharacter()) {
        case '+':
        case '-':
        case 'D':
        case 'd':
        case 'E':
        case 'e':
          return true;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return GUI::CKeyboardTarget::WantsKey(event);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
