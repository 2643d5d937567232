#pragma once

#include "DataModel/Controls/IParamControl.h"
#include "GUI/IEvent.h"

namespace Vexa::DataModel::GUIWidgets {

// The capture of one control as far as one input handler started it. Start
// begins the control's capture only when nobody runs one; Stop ends it only
// when this handler began it, so a release never ends a gesture begun by the
// other handler, a dialog or anyone else. A capture still running at
// destruction is stopped (the host must not see an edit that never ends).
// The control (not owned) outlives it. GUI thread only.
class COwnCapture {
 public:
  explicit COwnCapture(Controls::IParamControl& control) : m_control(control), m_started(false) {}
  ~COwnCapture() { Stop(); }
  COwnCapture(const COwnCapture&) = delete;
  COwnCapture& operator=(const COwnCapture&) = delete;

  // True when this call started the capture.
  bool Start() {
    if (m_control.IsCaptured()) return false;
    m_control.StartCapture();
    m_started = true;
    return true;
  }
  void Stop() {
    if (!m_started) return;
    m_started = false;
    m_control.StopCapture();
  }
  bool IsStarted() const { return m_started; }
  Controls::IParamControl& GetControl() const { return m_control; }

 private:
  Controls::IParamControl& m_control;
  bool m_started;
};

// One key press or wheel notch in normalized position for a control and a
// pixel range: 1 / (visible positions - 1) for a discrete control, 0 for a
// single visible position (or fewer, as a zoom can give); when continuous 1
// (1 / fine ratio in fine mode) divided by the range, 0 for a range of 0.
float ComputeNormalizedStep(const Controls::IParamControl& control, float pixelRange);

// Starts (or keeps) the capture and moves its control by count steps of
// ComputeNormalizedStep over range, or by count pages of the control's steps.
void MoveBySteps(COwnCapture& capture, int count, float range);
void MoveByPages(COwnCapture& capture, int count, float range);
// MoveBySteps inside a capture of its own, as a wheel notch: a capture this
// call started ends with it. A character's key-up carries no character, so
// nothing else would end a capture left open by "+" or "-".
void StepInOwnCapture(COwnCapture& capture, int count, float range);

// The four arrows, Page Up and Page Down: every keyboard control steps or
// presses with them.
bool IsArrowOrPageKey(const GUI::IKeyEvent& event);
// The keys the knob's and the scratch pad's keyboard controls edit with: the
// arrows, the page keys and the characters "+", "-", "D", "d", "E", "e".
bool IsEditingKey(const GUI::IKeyEvent& event);

}  // namespace Vexa::DataModel::GUIWidgets
