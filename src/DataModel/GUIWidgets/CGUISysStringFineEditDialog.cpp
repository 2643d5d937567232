/*
 * Runs the small window in which a string object is edited: OnCreate puts a single edit box into
 * the row, and OnDestroy ends the gesture on the string.
 */
#include "DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

#include "DataModel/GUIWidgets/FineEditDialogLayout.h"

namespace Vexa::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Objects::ICaptureString& text)
    : m_editBox(&text), m_string(text) {}

// Destroy is called here, while the edit box exists and OnDestroy of this class can still be
// reached.
CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog() {
  ListenForClosing(m_editBox, false);
  Destroy();
}

bool CGUISysStringFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
  if (!CreateEditRow(event, m_string, m_string.GetInfo().GetName(), m_editBox, m_pLayout)) return false;
  m_editBox.SelectAll();
  AddToFineEditRow(*m_pLayout, m_editBox);
  FinishEditRow(*m_pLayout, m_editBox);
  return true;
}

void CGUISysStringFineEditDialog::OnDestroy(const GUI::IEvent&) { EndGesture(m_string); }

}  // namespace Vexa::DataModel::GUIWidgets
