#include "DataModel/GUIWidgets/CGUIStringEditableViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIStringEditableViewer::CGUIStringEditableViewer(Objects::ICaptureString* text)
    : m_control(text), m_drawer(m_control), m_mouse(CLightWidget::GetUserMouseTarget(), *this) {
  m_drawer.SetTransparent(true);
  ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer() { DisconnectGraphics(); }

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(GUI::IMouseTarget& next, CGUIStringEditableViewer& owner)
    : GUI::CMouseTarget(&next), m_owner(owner) {}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&) {
  Controls::CStringControl& control = m_owner.m_control;
  control.StartCapture();
  control.SetValue(control.GetInfo().GetDefaultValue());
  control.StopCapture();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
