#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/CTextControlGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. A parameter shown as text and edited exactly like a knob
// ("PARAM_TEXT_CONTROL"): drag, wheel and keys through the knob's controls;
// the text colour follows the state (pushed while the left button drags).
// The parameter is not owned (null binds the placeholder). Starts on the
// system window colours, with the background drawn unless transparent; the
// window-text colour holds until the state or a state colour first changes.
// To rebind, connect both GetControl() and GetTextViewer(). GUI thread only.
class CGUIParamTextControl : public GUI::CLightWidget {
 public:
  CGUIParamTextControl(Objects::ICaptureParam* param, bool transparentBackground);
  ~CGUIParamTextControl() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }

  // Both controls' pixel ranges.
  void SetPixelRange(int n);
  void SetHorizontal(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

  Controls::CParamControl& GetControl() { return m_control; }
  Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  CTextControlGraphics& GetTextGraphics() { return m_graphics; }
  CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

 private:
  Controls::CParamControl m_control;
  Controls::CParamTextViewer m_textViewer;
  CPushableWidgetState m_state;
  CTextControlGraphics m_graphics;
  CParamKnobMouseControl m_mouseControl;
  CParamKnobKeyboardControl m_keyboardControl;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
