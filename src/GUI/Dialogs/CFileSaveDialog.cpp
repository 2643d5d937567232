/*
 * Forwards the record prepared by CFileDialog::Run to the lazily loaded Save entry point.
 */
#include "GUI/Dialogs/CFileSaveDialog.h"

#include "GUI/Dialogs/CommonDialogLibrary.h"

namespace Vexa::GUI::Dialogs {

BOOL CFileSaveDialog::ShowSystemDialog(OPENFILENAMEA* record) { return CallGetSaveFileNameA(record); }

}  // namespace Vexa::GUI::Dialogs
