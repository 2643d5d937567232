#pragma once

#include "GUI/Dialogs/CFileDialog.h"

namespace Vexa::GUI::Dialogs {

// The system's Save dialog (GetSaveFileNameA).
class CFileSaveDialog : public CFileDialog {
 protected:
  BOOL ShowSystemDialog(OPENFILENAMEA* record) override;
};

}  // namespace Vexa::GUI::Dialogs
