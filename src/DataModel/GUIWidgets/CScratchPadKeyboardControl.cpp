/*
 * Turns key events into moves, resets and a fine-edit dialog for three parameter controls, then
 * passes each event on. A key down sets fine mode first and then picks the action by key code, or
 * by character when the code is kNone. Arrow and page keys work through the capture objects, which
 * OnKeyUp stops, so a held key and its repeats can form one edit.
 */
#include "DataModel/GUIWidgets/CScratchPadKeyboardControl.h"

#include "GUI/LightWidgetCoordinates.h"

namespace Vexa::DataModel::GUIWidgets {

using GUI::IKeyEvent;

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                       Controls::IParamControl& x, Controls::IParamControl& y,
                                                       Controls::IParamControl& z)
    : GUI::CKeyboardTarget(next), CScratchPadAxes(widget, x, y, z) {}

void CScratchPadKeyboardControl::OpenDialog() {
  Core::C2DPoint at;
  GUI::GetLightWidgetScreenOrigin(at, m_widget);
  Core::C2DSize size;
  m_widget.GetDrawerConst().GetSize(size);
  // A key event brings no mouse point, so half the size is added to the widget's screen origin: a
  // width of 200 moves the point 100 to the right.
  at.x += size.width / 2;
  at.y += size.height / 2;
  m_dialog.Open(m_z, m_widget.GetTopLevelWindowHandle(), at);
}

void CScratchPadKeyboardControl::OnKeyDown(const IKeyEvent& event) {
  // Set on all three before the switch, so that the action below already runs in the right mode.
  const bool fine = event.IsModifierDown(GUI::kModifierShift);
  m_x.SetFineMode(fine);
  m_y.SetFineMode(fine);
  m_z.SetFineMode(fine);
  const int r = event.GetRepeatCount();
  switch (event.GetKeyCode()) {
    case IKeyEvent::kUp:
      MoveBySteps(m_captureY, r, m_rangeY);
      break;
    case IKeyEvent::kDown:
      // The sign carries the direction and the repeat count the distance: a Down event with a
      // count of 3 moves Y by -3 steps.
      MoveBySteps(m_captureY, -r, m_rangeY);
      break;
    case IKeyEvent::kLeft:
      MoveBySteps(m_captureX, -r, m_rangeX);
      break;
    case IKeyEvent::kRight:
      MoveBySteps(m_captureX, r, m_rangeX);
      break;
    case IKeyEvent::kPageUp:
      MoveByPages(m_captureY, r, m_rangeY);
      break;
    case IKeyEvent::kPageDown:
      MoveByPages(m_captureY, -r, m_rangeY);
      break;
    case IKeyEvent::kNone: {
      const int c = event.GetCharacter();
      if (c == '+' || c == '-') {
        // The comparison flips the sign for a reversed control: "+" gives r normally and -r when
        // reversed, "-" gives -r and r.
        StepInOwnCapture(m_captureZ, (c == '+') != m_z.IsReverse() ? r : -r, m_rangeZ);
      } else if (c == 'D' || c == 'd') {
        m_x.ResetToDefault();
        m_y.ResetToDefault();
        m_z.ResetToDefault();
      } else if ((c == 'E' || c == 'e') && m_fineEditEnabled) {
        OpenDialog();
      }
      break;
    }
    default:
      break;
  }
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const IKeyEvent& event) {
  // WantsKey also holds for keys that only the next target wants, so their release stops the
  // captures too.
  if (WantsKey(event)) {
    m_captureX.Stop();
    m_captureY.Stop();
    m_captureZ.Stop();
  }
  // Done for every key, outside the test above, so that letting go of Shift alone also updates the
  // mode.
  const bool fine = event.IsModifierDown(GUI::kModifierShift);
  m_x.SetFineMode(fine);
  m_y.SetFineMode(fine);
  m_z.SetFineMode(fine);
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::WantsKey(const IKeyEvent& event) {
  return IsEditingKey(event) || GUI::CKeyboardTarget::WantsKey(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
