#pragma once

#include "Core/C2DPoint.h"
#include "DataModel/GUIWidgets/CScratchPadAxes.h"
#include "GUI/CMouseTarget.h"

namespace Vexa::DataModel::GUIWidgets {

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
class CScratchPadMouseControl : public GUI::CMouseTarget, public CScratchPadAxes {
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

  bool IsDragging() const { return m_dragging; }

 private:
  void SetFineModeXY(bool fine);
  void StartSegment();

  bool m_dragging;
  bool m_lastFine;
  Core::C2DPoint m_anchor;
  Core::C2DPoint m_last;
  float m_startX;
  float m_startY;
};

}  // namespace Vexa::DataModel::GUIWidgets
