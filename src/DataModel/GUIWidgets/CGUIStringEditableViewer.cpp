/*
 * Shows a string and turns mouse gestures on it into edits of the string control, which the nested
 * mouse target reaches through its owner.
 */
#include "DataModel/GUIWidgets/CGUIStringEditableViewer.h"

#include "GUI/LightWidgetCoordinates.h"

namespace Vexa::DataModel::GUIWidgets {

// The qualified call gives the base class's target to chain to; the override would return m_mouse
// itself.
CGUIStringEditableViewer::CGUIStringEditableViewer(Objects::ICaptureString* text)
    : m_control(text), m_drawer(m_control), m_mouse(CLightWidget::GetUserMouseTarget(), *this) {
  m_drawer.SetTransparent(true);
  ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer() { DisconnectGraphics(); }

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(GUI::IMouseTarget& next, CGUIStringEditableViewer& owner)
    : GUI::CMouseTarget(&next), m_owner(owner) {}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event) {
  Core::C2DPoint at = event.GetPosition();
  // Converts the point in place, since the dialog is opened at a screen position.
  GUI::LightWidgetToScreen(at, m_owner);
  m_dialog.Open(m_owner.m_control, m_owner.GetTopLevelWindowHandle(), at);
  // The click still travels on to the next target, unlike the right press below, which makes no
  // base call.
  GUI::CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&) {
  Controls::CStringControl& control = m_owner.m_control;
  control.StartCapture();
  control.SetValue(control.GetInfo().GetDefaultValue());
  control.StopCapture();
}

}  // namespace Vexa::DataModel::GUIWidgets
