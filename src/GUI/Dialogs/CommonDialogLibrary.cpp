/*
 * Resolves each common-dialog function by name at call time and runs it within an activation
 * scope. The two file dialogs share one helper, while the error query has its own signature and
 * repeats the same steps.
 */
#include "GUI/Dialogs/CommonDialogLibrary.h"

#include <cstring>

#include "GUI/CActivationContextScope.h"

namespace Vexa::GUI::Dialogs {

namespace {

// Looked up once; the library stays loaded for the life of the process.
FARPROC CommonDialogEntry(const char* name) {
  // A failed load is remembered too: later calls get null without trying again.
  static const HMODULE library = [] {
    CActivationContextScope scope;
    return LoadLibraryA("comdlg32.dll");
  }();
  return library ? GetProcAddress(library, name) : nullptr;
}

using FileNameFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

BOOL CallFileNameFunction(const char* name, OPENFILENAMEA* record) {
  static_assert(sizeof(FARPROC) == sizeof(FileNameFunction), "entry point size");
  const FARPROC entry = CommonDialogEntry(name);
  if (!entry) return FALSE;
  FileNameFunction function;
  // Copies the pointer's bytes to change its function type without a cast; the assertion above
  // guarantees equal sizes.
  memcpy(&function, &entry, sizeof(function));
  BOOL result;
  DWORD lastError;
  {
    CActivationContextScope scope;
    result = function(record);
    // Read before the scope ends, since leaving it may overwrite the thread's last error.
    lastError = GetLastError();
  }
  SetLastError(lastError);
  return result;
}

}  // namespace

BOOL CallGetOpenFileNameA(OPENFILENAMEA* record) { return CallFileNameFunction("GetOpenFileNameA", record); }

BOOL CallGetSaveFileNameA(OPENFILENAMEA* record) { return CallFileNameFunction("GetSaveFileNameA", record); }

DWORD CallCommDlgExtendedError() {
  using ErrorFunction = DWORD(WINAPI*)();
  const FARPROC entry = CommonDialogEntry("CommDlgExtendedError");
  if (!entry) return 0;
  ErrorFunction function;
  memcpy(&function, &entry, sizeof(function));
  DWORD result;
  DWORD lastError;
  {
    CActivationContextScope scope;
    result = function();
    lastError = GetLastError();
  }
  SetLastError(lastError);
  return result;
}

}  // namespace Vexa::GUI::Dialogs
