#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include <cstring>

#include "DataModel/GUIWidgets/FineEditDialogLayout.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

namespace {

void SetTemplate(Objects::CParamDataToText& converter, const char* text) {
  if (std::strcmp(converter.GetTemplate(), text) != 0) converter.SetTemplate(text);
}

void SetFormat(Objects::CParamDataToText& converter, const char* format) {
  if (std::strcmp(converter.GetFormat(), format) != 0) converter.SetFormat(format);
}

}  // namespace

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_editBox(&control.GetParam()),
      m_unitText(&control.GetParam()),
      m_unitHost(m_unitText, false),
      m_rebindListener(this, &CGUISysParamFineEditDialog::OnParamInfoChanged),
      m_control(control),
      m_gestureStarted(false) {
  m_control.GetParamInfoChangedEvent().AppendListener(&m_rebindListener);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog() {
  m_control.GetParamInfoChangedEvent().RemoveListener(&m_rebindListener);
  ListenForClosing(m_editBox, false);
  Destroy();
}

bool CGUISysParamFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
  // A gesture already running is another party's: the dialog neither
  // starts nor ends it.
  m_gestureStarted = !m_control.IsCaptured();
  m_control.StartCapture();
  SetCloseOnEscape(true);
  if (!CFineEditDialogBase::OnCreate(event)) return false;
  ListenForClosing(m_editBox, false);
  ForgetPendingClose();
  SetTitle(m_control.GetParamInfo().GetName());
  m_unitText.GetTextDrawer().SetTransparent(true);
  GUI::IWidget* content = GetContent();
  if (!content) return false;
  m_pLayout = MakeFineEditRow(*content);
  if (!m_editBox.CreateInWidget(*content)) return false;
  Objects::CParamDataToText& format = m_editBox.GetTextControl().GetConverter();
  SetTemplate(format, "{value}");
  if (m_control.GetParamInfo().GetType() == Objects::kParamTypeFloat) SetFormat(format, "%f");
  m_editBox.SelectAll();
  SetTemplate(m_unitText.GetViewer().GetConverter(), "{unit}");
  m_unitText.GetTextDrawer().SetAutoSize(true, true);
  if (!m_unitHost.CreateInWidget(*content)) return false;
  AddToFineEditRow(*m_pLayout, m_editBox);
  AddToFineEditRow(*m_pLayout, m_unitHost);
  LayOutFineEditRow(*m_pLayout);
  m_editBox.SetFocus(true);
  ListenForClosing(m_editBox, true);
  return true;
}

void CGUISysParamFineEditDialog::OnDestroy(const GUI::IEvent&) {
  ForgetPendingClose();
  if (!m_gestureStarted) return;
  m_gestureStarted = false;
  m_control.StopCapture();
}

void CGUISysParamFineEditDialog::OnParamInfoChanged() {
  // A re-bind ends the control's gesture; a later one is not the dialog's.
  if (!m_control.IsCaptured()) m_gestureStarted = false;
  Objects::ICaptureParam* param = &m_control.GetParam();
  m_unitText.GetViewer().Connect(param);
  m_editBox.GetTextControl().Connect(param);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
