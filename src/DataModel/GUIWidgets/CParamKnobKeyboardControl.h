#pragma once

#include "DataModel/Controls/IParamControl.h"
#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "DataModel/GUIWidgets/COwnCapture.h"
#include "DataModel/GUIWidgets/TFineEditDialogOpener.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/ILightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The keyboard half of a knob's editing, the user keyboard
// target of the knob, the slider and the parameter text control. Shift
// held is fine mode at every key down and up. With r the repeat count:
//
//   Up, Right / Down, Left    StepBy(r) / StepBy(-r)    position; reverse ignored
//   Page Up / Page Down       PageBy(r) / PageBy(-r)    page steps of the control
//   "+" / "-"                 one step up / down in value (follows reverse),
//                             each inside its own capture
//   "D", "d"                  reset to default, without capture
//   "E", "e"                  the parameter's fine-edit dialog at the
//                             widget's top-left corner (the one opened
//                             before goes; the last one goes with this
//                             control)
//
// Arrows and pages keep one capture from the first key down to the release
// of a claimed key. The control stops only a capture it started itself.
// Every event goes on to the next target (not owned) afterwards. GUI
// thread only.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget {
 public:
  CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, Controls::IParamControl& control,
                            GUI::ILightWidget& widget);
  CParamKnobKeyboardControl(const CParamKnobKeyboardControl&) = delete;
  CParamKnobKeyboardControl& operator=(const CParamKnobKeyboardControl&) = delete;

  void OnKeyDown(const GUI::IKeyEvent& event) override;
  void OnKeyUp(const GUI::IKeyEvent& event) override;
  // Shift and the editing keys (IsEditingKey); else the next target's answer.
  bool WantsKey(const GUI::IKeyEvent& event) override;

  // One step in normalized position: 1 / (visible positions - 1); 0 for a
  // single visible position; when continuous, 1 (or 1 / fine ratio in fine
  // mode) divided by the pixel range, or 0 for a pixel range of 0.
  float GetStepSize() const;
  // Start (or keep) the capture and move by n steps, or n pages.
  void StepBy(int n);
  void PageBy(int n);

  void SetPixelRange(int n) { m_pixelRange = static_cast<float>(n); }
  float GetPixelRange() const { return m_pixelRange; }
  // The dialog opened last, or null.
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }

 private:
  Controls::IParamControl& m_control;
  float m_pixelRange;
  GUI::ILightWidget& m_widget;
  TFineEditDialogOpener<CGUISysParamFineEditDialog> m_dialog;
  // Last: a capture still running stops before the dialog goes.
  COwnCapture m_capture;
};

}  // namespace Vexa::DataModel::GUIWidgets
