#pragma once

#include "GUI/Dialogs/CFileDialog.h"

namespace Vexa::GUI::Dialogs {

// The system's Open dialog (GetOpenFileNameA).
class CFileOpenDialog : public CFileDialog {
 protected:
  BOOL ShowSystemDialog(OPENFILENAMEA* record) override;
};

}  // namespace Vexa::GUI::Dialogs
