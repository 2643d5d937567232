#pragma once

#include "Core/C2DPoint.h"
#include "DataModel/Controls/IParamControl.h"
#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "DataModel/GUIWidgets/COwnCapture.h"
#include "DataModel/GUIWidgets/TFineEditDialogOpener.h"
#include "GUI/CMouseTarget.h"
#include "GUI/ILightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The mouse half of a scratch pad's (and a joystick's)
// editing of three controls X, Y and Z. Every event goes on to the next
// target (not owned) after this control's own work:
//
//   left down    Alt: X, Y and Z reset to their defaults, each inside a
//                capture; otherwise the drag's anchor, fine mode of X and Y
//                from Shift, X and Y captured
//   drag         X = start + dx / range X, Y = start + (-dy) / range Y (up
//                raises Y), each scaled by 1 / fine ratio in fine mode and
//                only with a range other than 0; re-anchored when the fine
//                state changes; passed on as a mouse move
//   left up      ends the drag's captures; fine mode of X and Y from Shift
//   wheel        Z by one step a notch (ComputeNormalizedStep with range Z),
//                inside its own capture; fine mode of Z off afterwards
//   right down   X, Y and Z reset inside captures that last to right up
//   double click the fine-edit dialog of Z at the mouse point (the one opened
//                before goes), unless DisableFineEdit was called
//
// A control stops only the captures it started itself, so a release never
// ends a keyboard gesture or the gesture of an open dialog; one still running
// at destruction is stopped. The widget and the controls (not owned) outlive
// it. GUI thread only.
class CScratchPadMouseControl : public GUI::CMouseTarget {
 public:
  CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& x,
                          Controls::IParamControl& y, Controls::IParamControl& z);
  CScratchPadMouseControl(const CScratchPadMouseControl&) = delete;
  CScratchPadMouseControl& operator=(const CScratchPadMouseControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseDrag(const GUI::IMouseEvent& event) override;
  void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

  // Units (drag pixels, wheel notches) for the whole range of a continuous
  // control; 0 leaves that axis alone. 40 each at first.
  void SetXPixelRange(float range) { m_rangeX = range; }
  void SetYPixelRange(float range) { m_rangeY = range; }
  void SetZPixelRange(float range) { m_rangeZ = range; }
  float GetXPixelRange() const { return m_rangeX; }
  float GetYPixelRange() const { return m_rangeY; }
  float GetZPixelRange() const { return m_rangeZ; }
  // Double clicks then open nothing (no Z parameter to edit).
  void DisableFineEdit() { m_fineEditEnabled = false; }
  bool IsFineEditEnabled() const { return m_fineEditEnabled; }
  bool IsDragging() const { return m_dragging; }
  // The dialog opened last, or null.
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }

 private:
  void SetFineModeXY(bool fine);
  void StartSegment();

  GUI::ILightWidget& m_widget;
  Controls::IParamControl& m_x;
  Controls::IParamControl& m_y;
  Controls::IParamControl& m_z;
  bool m_dragging;
  bool m_lastFine;
  Core::C2DPoint m_anchor;
  Core::C2DPoint m_last;
  float m_startX;
  float m_startY;
  float m_rangeX;
  float m_rangeY;
  float m_rangeZ;
  bool m_fineEditEnabled;
  COwnCapture m_captureX;
  COwnCapture m_captureY;
  COwnCapture m_captureZ;
  // Declared last: the dialog goes before the captures are settled.
  TFineEditDialogOpener<CGUISysParamFineEditDialog> m_dialog;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
