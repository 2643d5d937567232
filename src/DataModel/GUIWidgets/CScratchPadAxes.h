#pragma once

#include "DataModel/Controls/IParamControl.h"
#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "DataModel/GUIWidgets/COwnCapture.h"
#include "DataModel/GUIWidgets/TFineEditDialogOpener.h"
#include "GUI/ILightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. What the mouse and the keyboard halves of a scratch pad's
// editing keep alike: the widget and the X, Y and Z controls (not owned,
// they outlive it), the range of each axis, whether Z may be fine-edited, a
// capture of each control and the fine-edit dialog. GUI thread only.
class CScratchPadAxes {
 public:
  CScratchPadAxes(const CScratchPadAxes&) = delete;
  CScratchPadAxes& operator=(const CScratchPadAxes&) = delete;

  // Units (drag pixels, wheel notches, key steps) for the whole range of a
  // continuous control; 0 leaves that axis alone. 40 each at first.
  void SetXPixelRange(float range) { m_rangeX = range; }
  void SetYPixelRange(float range) { m_rangeY = range; }
  void SetZPixelRange(float range) { m_rangeZ = range; }
  float GetXPixelRange() const { return m_rangeX; }
  float GetYPixelRange() const { return m_rangeY; }
  float GetZPixelRange() const { return m_rangeZ; }
  // The fine-edit dialog then never opens (no Z parameter to edit).
  void DisableFineEdit() { m_fineEditEnabled = false; }
  bool IsFineEditEnabled() const { return m_fineEditEnabled; }
  // The dialog opened last, or null.
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }

 protected:
  CScratchPadAxes(GUI::ILightWidget& widget, Controls::IParamControl& x, Controls::IParamControl& y,
                  Controls::IParamControl& z)
      : m_widget(widget),
        m_x(x),
        m_y(y),
        m_z(z),
        m_rangeX(40.f),
        m_rangeY(40.f),
        m_rangeZ(40.f),
        m_fineEditEnabled(true),
        m_captureX(x),
        m_captureY(y),
        m_captureZ(z) {}
  ~CScratchPadAxes() = default;

  GUI::ILightWidget& m_widget;
  Controls::IParamControl& m_x;
  Controls::IParamControl& m_y;
  Controls::IParamControl& m_z;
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

}  // namespace Vexa::DataModel::GUIWidgets
