#pragma once

#include <windows.h>

#include "Core/C2DPoint.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The one way a widget opens a fine-edit dialog and keeps it:
// the dialog opened before is deleted (its window with it), a new one is made
// on the target (the control or string object), created hidden and owned by
// the opener's top-level window, moved to the screen point, brought to the
// front and shown. The opener owns the last dialog until the next opening,
// Close or its own deletion. GUI thread only.
template <class TDialog>
class TFineEditDialogOpener {
 public:
  TFineEditDialogOpener() = default;
  TFineEditDialogOpener(const TFineEditDialogOpener&) = delete;
  TFineEditDialogOpener& operator=(const TFineEditDialogOpener&) = delete;
  ~TFineEditDialogOpener() { Close(); }

  // owner: the opening widget's GetTopLevelWindowHandle; at: the top-left
  // corner in screen coordinates. Answers the new dialog (also when its
  // window could not be made).
  template <class TTarget>
  TDialog& Open(TTarget& target, HWND owner, const Core::C2DPoint& at) {
    Close();
    m_pDialog = new TDialog(target);
    m_pDialog->Show(false);
    m_pDialog->Create(owner);
    m_pDialog->SetPosition(at);
    m_pDialog->BringToFront();
    m_pDialog->Show(true);
    return *m_pDialog;
  }
  // Deletes the dialog held, if any.
  void Close() {
    TDialog* dialog = m_pDialog;
    m_pDialog = nullptr;
    delete dialog;
  }
  // The dialog held, or null.
  TDialog* Get() const { return m_pDialog; }

 private:
  TDialog* m_pDialog = nullptr;
};

}  // namespace Vexa::DataModel::GUIWidgets
