#pragma once

#include <memory>

#include "DataModel/GUIWidgets/CFineEditDialogBase.h"
#include "DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "GUI/CWidgetLayoutCell.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The small floating window in which a string object (not
// owned; it must outlive the dialog) is typed: an edit box alone, every
// keystroke written to the string, the string's name as title. The window's
// life is one edit gesture of the string (begun at creation unless the
// string was captured already); it closes like the parameter dialog.
// Opened by a click on a text field, through TFineEditDialogOpener. GUI
// thread only.
class CGUISysStringFineEditDialog : public CFineEditDialogBase {
 public:
  explicit CGUISysStringFineEditDialog(Objects::ICaptureString& text);
  ~CGUISysStringFineEditDialog() override;

  bool OnCreate(const GUI::IWindowCreateEvent& event) override;
  void OnDestroy(const GUI::IEvent& event) override;

  CGUISysStringEditBox& GetEditBox() { return m_editBox; }

 private:
  CGUISysStringEditBox m_editBox;
  Objects::ICaptureString& m_string;
  std::unique_ptr<GUI::CWidgetLayoutCell> m_pLayout;
};

}  // namespace Vexa::DataModel::GUIWidgets
