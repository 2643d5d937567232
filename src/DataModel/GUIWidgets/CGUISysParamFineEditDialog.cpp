/*
 * Runs the small window in which one parameter is edited as text. OnCreate fills a row with the
 * edit box and the unit, a re-binding of the control reconnects both to the new parameter, and
 * OnDestroy ends the gesture on the control.
 */
#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include <cstring>

#include "DataModel/GUIWidgets/FineEditDialogLayout.h"

namespace Vexa::DataModel::GUIWidgets {

namespace {

void SetTemplate(Objects::CParamDataToText& converter, const char* text) {
  if (std::strcmp(converter.GetTemplate(), text) != 0) converter.SetTemplate(text);
}

void SetFormat(Objects::CParamDataToText& converter, const char* format) {
  if (std::strcmp(converter.GetFormat(), format) != 0) converter.SetFormat(format);
}

}  // namespace

// The widgets are built from the argument because m_control is declared after them and is not
// bound yet at that point.
CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : m_editBox(&control.GetParam()),
      m_unitText(&control.GetParam()),
      m_unitHost(m_unitText, false),
      m_rebindListener(this, &CGUISysParamFineEditDialog::OnParamInfoChanged),
      m_control(control) {
  m_control.GetParamInfoChangedEvent().AppendListener(&m_rebindListener);
}

// The listener goes first, so no re-binding reaches a dialog being torn down. Destroy is called
// here because a virtual call from a base destructor would no longer reach this class's OnDestroy,
// which ends the gesture.
CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog() {
  m_control.GetParamInfoChangedEvent().RemoveListener(&m_rebindListener);
  ListenForClosing(m_editBox, false);
  Destroy();
}

bool CGUISysParamFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
  if (!CreateEditRow(event, m_control, m_control.GetParamInfo().GetName(), m_editBox, m_pLayout))
    return false;
  m_unitText.GetTextDrawer().SetTransparent(true);
  Objects::CParamDataToText& format = m_editBox.GetTextControl().GetConverter();
  // The box holds the bare value, since the unit has its own text beside it.
  SetTemplate(format, "{value}");
  if (m_control.GetParamInfo().GetType() == Objects::kParamTypeFloat) SetFormat(format, "%f");
  m_editBox.SelectAll();
  SetTemplate(m_unitText.GetViewer().GetConverter(), "{unit}");
  m_unitText.GetTextDrawer().SetAutoSize(true, true);
  // The unit's host needs the content widget as its parent, so it can be created only after
  // CreateEditRow has succeeded.
  if (!m_unitHost.CreateInWidget(*GetContent())) return false;
  AddToFineEditRow(*m_pLayout, m_editBox);
  AddToFineEditRow(*m_pLayout, m_unitHost);
  FinishEditRow(*m_pLayout, m_editBox);
  return true;
}

void CGUISysParamFineEditDialog::OnDestroy(const GUI::IEvent&) { EndGesture(m_control); }

void CGUISysParamFineEditDialog::OnParamInfoChanged() {
  // A re-bind ends the control's gesture; a later one is not the dialog's.
  if (!m_control.IsCaptured()) ForgetGesture();
  Objects::ICaptureParam* param = &m_control.GetParam();
  m_unitText.GetViewer().Connect(param);
  m_editBox.GetTextControl().Connect(param);
}

}  // namespace Vexa::DataModel::GUIWidgets
