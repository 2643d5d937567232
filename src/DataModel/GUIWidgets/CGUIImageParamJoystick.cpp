/*
 * Keeps the drag and key ranges of an image joystick equal to the distance its thumb can travel.
 * The graphics raises size and margin events, one command listens to both, and UpdatePixelRanges
 * passes the new ranges to the mouse and keyboard controls.
 */
#include "DataModel/GUIWidgets/CGUIImageParamJoystick.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamJoystick::CGUIImageParamJoystick(Objects::ICaptureParam* x, Objects::ICaptureParam* y,
                                               Objects::ICaptureParam* z)
    : CXYZPadWidgetBase(x, y, z),
      m_state(*this),
      m_graphics(m_state, m_x, m_y),
      m_rangeCommand(this, &CGUIImageParamJoystick::UpdatePixelRanges) {
  m_graphics.GetSizeChangedEvent().AppendListener(&m_rangeCommand);
  m_graphics.GetMarginsChangedEvent().AppendListener(&m_rangeCommand);
  ConnectGraphics();
}

CGUIImageParamJoystick::~CGUIImageParamJoystick() {
  DisconnectGraphics();
  // m_rangeCommand is destroyed before m_graphics, so both events must let go of it here.
  m_graphics.GetSizeChangedEvent().RemoveListener(&m_rangeCommand);
  m_graphics.GetMarginsChangedEvent().RemoveListener(&m_rangeCommand);
}

void CGUIImageParamJoystick::UpdatePixelRanges() {
  Core::C2DSize size;
  m_graphics.GetSize(size);
  // Margins past half the size would reverse the drag: no range instead.
  const int rx = size.width - 2 * m_graphics.GetHMargin(), ry = size.height - 2 * m_graphics.GetVMargin();
  // A width of 100 with a margin of 10 gives 80; a margin of 60 gives -20, which becomes 0.
  const float x = static_cast<float>(rx > 0 ? rx : 0), y = static_cast<float>(ry > 0 ? ry : 0);
  m_mouseControl.SetXPixelRange(x);
  m_mouseControl.SetYPixelRange(y);
  m_keyboardControl.SetXPixelRange(x);
  m_keyboardControl.SetYPixelRange(y);
}

}  // namespace Vexa::DataModel::GUIWidgets
