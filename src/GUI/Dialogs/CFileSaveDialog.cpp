#include "GUI/Dialogs/CFileSaveDialog.h"

#include "GUI/Dialogs/CommonDialogLibrary.h"

namespace Vexa {
namespace GUI {
namespace Dialogs {

BOOL CFileSaveDialog::ShowSystemDialog(OPENFILENAMEA* record) { return CallGetSaveFileNameA(record); }

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Vexa
