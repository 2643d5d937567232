#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CScratchPadKeyboardControl.h"
#include "DataModel/GUIWidgets/CScratchPadMouseControl.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the widgets that edit three writable parameters
// (not owned; null binds the placeholder) with the scratch pad's controls
// (CScratchPadMouseControl, CScratchPadKeyboardControl): the scratch pad and
// the joystick. It takes the focus when the mouse enters it. The derived
// widget owns and connects its graphics. GUI thread only.
class CXYZPadWidgetBase : public GUI::CLightWidget {
 public:
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }

  // Double click and "E" then open nothing.
  void DisableFineEdit();

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouseControl; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

 protected:
  CXYZPadWidgetBase(Objects::ICaptureParam* x, Objects::ICaptureParam* y, Objects::ICaptureParam* z);

  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  CScratchPadMouseControl m_mouseControl;
  CScratchPadKeyboardControl m_keyboardControl;
};

}  // namespace Vexa::DataModel::GUIWidgets
