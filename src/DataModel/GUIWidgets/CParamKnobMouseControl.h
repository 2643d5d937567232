#pragma once

#include "DataModel/Controls/IParamControl.h"
#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/TFineEditDialogOpener.h"
#include "GUI/CMouseTarget.h"
#include "GUI/ILightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The mouse half of a knob's editing, the user mouse target
// of the knob, the slider and the parameter text control. Every event goes
// to the next target (not owned) after this control's own work:
//
//   left down    Shift: fine mode; Alt: reset to default inside one capture;
//                otherwise anchor value and point, capture, pushed picture
//   drag         start value + distance * scale / pixel range, measured from
//                the anchor (up increases, or right when horizontal);
//                re-anchored when Shift changes mid-drag
//   left up      ends the drag: capture stopped, picture back
//   wheel        one visible position per notch (steps / pixel range * scale
//                when continuous), inside its own capture
//   right down   reset to default; right up ends that capture
//   double click opens the parameter's fine-edit dialog at the mouse point
//                (the one opened before goes)
//
// A control stops only the capture it started itself, so a release never
// ends a gesture begun by the keyboard or anyone else; one still running at
// destruction is stopped. The last dialog opened is this control's and goes
// with it. The widget, control and state (not owned) outlive it. GUI thread
// only.
class CParamKnobMouseControl : public GUI::CMouseTarget {
 public:
  CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::IParamControl& control,
                         CPushableWidgetState& state);
  ~CParamKnobMouseControl() override;
  CParamKnobMouseControl(const CParamKnobMouseControl&) = delete;
  CParamKnobMouseControl& operator=(const CParamKnobMouseControl&) = delete;

  void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
  void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
  void OnRightButtonDown(const GUI::IMouseEvent& event) override;
  void OnRightButtonUp(const GUI::IMouseEvent& event) override;
  void OnMouseDrag(const GUI::IMouseEvent& event) override;
  void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;
  void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;

  // The dialog opened last, or null.
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }

  // Pixels of drag for the whole range (also the wheel's divisor when
  // continuous); 0 makes drags write nothing. 60 at first.
  void SetPixelRange(int n) { m_pixelRange = static_cast<float>(n); }
  float GetPixelRange() const { return m_pixelRange; }
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
  bool IsHorizontal() const { return m_horizontal; }
  bool IsDragging() const { return m_dragging; }

 protected:
  // 1, or 1 / fine ratio in fine mode with a ratio above 0.
  float GetFineScale() const;
  // Starts the control's capture unless one runs; true when this call started it.
  bool StartOwnCapture();

  Controls::IParamControl& m_control;

 private:
  GUI::ILightWidget& m_widget;
  CPushableWidgetState& m_state;
  bool m_dragging;
  bool m_lastFineMode;
  Core::C2DPoint m_startPoint;
  Core::C2DPoint m_lastPoint;
  float m_startValue;
  float m_pixelRange;
  bool m_horizontal;
  // The captures this control started: the drag's and the right button's.
  bool m_dragStarted;
  bool m_resetStarted;
  TFineEditDialogOpener<CGUISysParamFineEditDialog> m_dialog;
};

}  // namespace Vexa::DataModel::GUIWidgets
