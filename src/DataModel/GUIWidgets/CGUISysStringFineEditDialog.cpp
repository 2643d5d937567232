#include "DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

#include "DataModel/GUIWidgets/FineEditDialogLayout.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Objects::ICaptureString& text)
    : m_editBox(&text), m_string(text), m_gestureStarted(false) {}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog() {
  ListenForClosing(m_editBox, false);
  Destroy();
}

bool CGUISysStringFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
  m_gestureStarted = !m_string.IsCaptured();
  m_string.StartCapture();
  SetCloseOnEscape(true);
  if (!CFineEditDialogBase::OnCreate(event)) return false;
  ListenForClosing(m_editBox, false);
  ForgetPendingClose();
  SetTitle(m_string.GetInfo().GetName());
  GUI::IWidget* content = GetContent();
  if (!content) return false;
  m_pLayout = MakeFineEditRow(*content);
  if (!m_editBox.CreateInWidget(*content)) return false;
  m_editBox.SelectAll();
  AddToFineEditRow(*m_pLayout, m_editBox);
  LayOutFineEditRow(*m_pLayout);
  m_editBox.SetFocus(true);
  ListenForClosing(m_editBox, true);
  return true;
}

void CGUISysStringFineEditDialog::OnDestroy(const GUI::IEvent&) {
  ForgetPendingClose();
  if (!m_gestureStarted) return;
  m_gestureStarted = false;
  m_string.StopCapture();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
