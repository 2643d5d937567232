#include "GUI/Dialogs/CFileOpenDialog.h"

#include "GUI/Dialogs/CommonDialogLibrary.h"

namespace Vexa {
namespace GUI {
namespace Dialogs {

BOOL CFileOpenDialog::ShowSystemDialog(OPENFILENAMEA* record) { return CallGetOpenFileNameA(record); }

}  // namespace Dialogs
}  // namespace GUI
}  // namespace Vexa
