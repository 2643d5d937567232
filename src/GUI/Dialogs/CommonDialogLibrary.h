#pragma once

#include <windows.h>

#include <commdlg.h>

namespace Vexa::GUI::Dialogs {

// The common-dialog entry points, each run inside the module's activation
// context (so the dialogs use the version 6 controls of our manifest).
// comdlg32 is loaded on first use rather than linked: the module loads no
// dialog library until a dialog is wanted. The thread's last error is kept
// across the deactivation. Without the library each call answers 0.
BOOL CallGetOpenFileNameA(OPENFILENAMEA* record);
BOOL CallGetSaveFileNameA(OPENFILENAMEA* record);
DWORD CallCommDlgExtendedError();

}  // namespace Vexa::GUI::Dialogs
