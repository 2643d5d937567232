/*
 * Shows a parameter as text while the knob base edits it, with the colours set on the text drawer
 * after connection.
 */
#include "DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "DataModel/GUIWidgets/SystemColors.h"

namespace Vexa::DataModel::GUIWidgets {

// The viewer takes its parameter from m_control, not from param, so both start on the same object
// even when param is null.
CGUIParamTextControl::CGUIParamTextControl(Objects::ICaptureParam* param, bool transparentBackground)
    : CKnobEditedWidgetBase(param), m_textViewer(&m_control.GetParam()), m_graphics(m_textViewer, m_state) {
  SetMouseSensitive(true);
  ConnectGraphics();
  Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
  drawer.SetTransparent(transparentBackground);
  drawer.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  drawer.SetTextColor(SystemColor(COLOR_WINDOWTEXT));
}

CGUIParamTextControl::~CGUIParamTextControl() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
