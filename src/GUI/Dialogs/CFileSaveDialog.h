#pragma once

#include "GUI/Dialogs/CFileDialog.h"

namespace Vexa {
namespace GUI {
namespace Dialogs {

// The system's Save dialog (GetSaveFileNameA).
class CFileSaveDialog : public CFileDialog {
 protected:
  BOOL ShowSystemDialog(OPENFILENAMEA* record) override;
};

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Vexa
