/*
 * Converts key presses and wheel notches into changes of a normalized value. ComputeNormalizedStep
 * sizes one step, the move functions start the capture and then write the value, and the key tests
 * tell handlers which events edit.
 */
#include "DataModel/GUIWidgets/COwnCapture.h"

namespace Vexa::DataModel::GUIWidgets {

float ComputeNormalizedStep(const Controls::IParamControl& control, float pixelRange) {
  // Five visible positions give a step of 0.25. A count of 0 or less means continuous and falls
  // through to the pixel range.
  const float n = control.GetVisiblePositionsCount();
  // At most one visible position has no step: no division by 0.
  if (n > 1.f) return 1.f / (n - 1.f);
  if (n > 0.f) return 0.f;
  if (pixelRange == 0.f) return 0.f;
  const int ratio = control.GetFineRatio();
  // With range 60 and fine ratio 10 the step is 1/60, or 1/600 in fine mode.
  const float scale = control.IsFineMode() && ratio > 0 ? 1.f / static_cast<float>(ratio) : 1.f;
  return scale / pixelRange;
}

void MoveBySteps(COwnCapture& capture, int count, float range) {
  capture.Start();
  Controls::IParamControl& k = capture.GetControl();
  k.SetNormalizedValue(k.GetNormalizedValue() + static_cast<float>(count) * ComputeNormalizedStep(k, range));
}

void MoveByPages(COwnCapture& capture, int count, float range) {
  capture.Start();
  Controls::IParamControl& k = capture.GetControl();
  k.SetNormalizedValue(k.GetNormalizedValue() +
                       static_cast<float>(count) * ComputeNormalizedStep(k, range) * k.GetPageSteps());
}

void StepInOwnCapture(COwnCapture& capture, int count, float range) {
  // Read before the move, which may start the capture itself; otherwise a gesture already held by
  // an arrow key would be ended here.
  const bool running = capture.IsStarted();
  MoveBySteps(capture, count, range);
  if (!running) capture.Stop();
}

bool IsArrowOrPageKey(const GUI::IKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case GUI::IKeyEvent::kUp:
    case GUI::IKeyEvent::kDown:
    case GUI::IKeyEvent::kLeft:
    case GUI::IKeyEvent::kRight:
    case GUI::IKeyEvent::kPageUp:
    case GUI::IKeyEvent::kPageDown:
      return true;
    default:
      return false;
  }
}

bool IsEditingKey(const GUI::IKeyEvent& event) {
  if (IsArrowOrPageKey(event)) return true;
  // Characters count just when the event has no key code.
  if (event.GetKeyCode() != GUI::IKeyEvent::kNone) return false;
  switch (event.GetCharacter()) {
    case '+':
    case '-':
    case 'D':
    case 'd':
    case 'E':
    case 'e':
      return true;
    default:
      return false;
  }
}

}  // namespace Vexa::DataModel::GUIWidgets
