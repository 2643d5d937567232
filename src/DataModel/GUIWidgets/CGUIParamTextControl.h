#pragma once

#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/GUIWidgets/CKnobEditedWidgetBase.h"
#include "DataModel/GUIWidgets/CTextControlGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A parameter shown as text and edited exactly like a knob
// ("PARAM_TEXT_CONTROL"): drag, wheel and keys through the knob's controls;
// the text colour follows the state (pushed while the left button drags).
// The parameter is not owned (null binds the placeholder). Starts on the
// system window colours, with the background drawn unless transparent; the
// window-text colour holds until the state or a state colour first changes.
// To rebind, connect both GetControl() and GetTextViewer(). GUI thread only.
class CGUIParamTextControl : public CKnobEditedWidgetBase {
 public:
  CGUIParamTextControl(Objects::ICaptureParam* param, bool transparentBackground);
  ~CGUIParamTextControl() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
  CTextControlGraphics& GetTextGraphics() { return m_graphics; }

 private:
  Controls::CParamTextViewer m_textViewer;
  CTextControlGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
