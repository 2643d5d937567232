/*
 * Forwards the record prepared by CFileDialog::Run to the lazily loaded Open entry point.
 */
#include "GUI/Dialogs/CFileOpenDialog.h"

#include "GUI/Dialogs/CommonDialogLibrary.h"

namespace Vexa::GUI::Dialogs {

BOOL CFileOpenDialog::ShowSystemDialog(OPENFILENAMEA* record) { return CallGetOpenFileNameA(record); }

}  // namespace Vexa::GUI::Dialogs
