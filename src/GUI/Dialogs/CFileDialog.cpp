/*
 * Turns the stored settings into an OPENFILENAMEA record, shows it through the subclass's
 * ShowSystemDialog and hands back a heap copy of the chosen path. The setters fill the fields
 * beforehand; Run builds the filter list and the text buffers afresh on each call. The record
 * points straight into those buffers and the stored strings, so they must stay alive and
 * unmodified until the dialog returns.
 */
#include "GUI/Dialogs/CFileDialog.h"

#include <cstring>

#include "CoreUtilities/PathHelpers.h"
#include "GUI/Dialogs/CommonDialogLibrary.h"
#include "GUI/IObject.h"

namespace Vexa::GUI::Dialogs {

namespace {

const int kBufferLength = 520;

bool HasText(const Core::CCharString& text) { return text.GetLength() > 0; }

// Each description and pattern with its NUL, then two more NULs. The caller
// frees it with delete[].
char* MakeFilterText(const std::vector<CFileDialog::CFilter>& filters) {
  // Starts at 2 for the closing NULs: one filter "Text" with "*.txt" needs 2 + 5 + 6 = 13 bytes.
  size_t length = 2;
  for (const CFileDialog::CFilter& filter : filters)
    length += filter.description.GetLength() + 1 + filter.pattern.GetLength() + 1;
  char* text = new char[length];
  char* end = text;
  for (const CFileDialog::CFilter& filter : filters) {
    for (const Core::CCharString* part : {&filter.description, &filter.pattern}) {
      const size_t partLength = static_cast<size_t>(part->GetLength());
      if (partLength) memcpy(end, part->GetText(), partLength);
      end += partLength;
      *end++ = '\0';
    }
  }
  // Here end stands two bytes before the end of the allocation; the empty string written there
  // tells the system that the list is over.
  end[0] = '\0';
  end[1] = '\0';
  return text;
}

}  // namespace

CFileDialog::CFileDialog()
    : filterIndex(0), hasTitle(false), addToRecent(true), showReadOnly(false), fileMustExist(true) {}

CFileDialog::~CFileDialog() { filters.clear(); }

void CFileDialog::SetTitle(const char* text) {
  title = text ? text : "";
  // Keeps null apart from "": both store an empty title, but a null one leaves lpstrTitle unset in
  // Run.
  hasTitle = text != nullptr;
}

void CFileDialog::SetDefaultExtension(const char* extension) {
  defaultExtension = extension ? extension : "";
}

void CFileDialog::SetInitialPath(const char* path) {
  fileName = path ? path : "";
  if (path) CoreUtilities::NormalizePath(fileName);
}

void CFileDialog::AddFilter(const char* description, const char* extension) {
  CFilter filter;
  filter.description = description ? description : "";
  filter.pattern = "*.";
  if (extension) filter.pattern.Append(extension);
  filters.push_back(filter);
}

bool CFileDialog::Run(IObject* owner, char** path) {
  if (!path) return false;
  *path = nullptr;
  const HWND ownerWindow = owner ? owner->GetTopLevelWindowHandle() : nullptr;
  // Zeroed because the system reads this buffer as the initial file name; without a stored name it
  // must start with a NUL.
  char file[kBufferLength] = {};
  char fileTitle[kBufferLength] = {};
  char* filterText = filters.empty() ? nullptr : MakeFilterText(filters);

  OPENFILENAMEA record;
  ZeroMemory(&record, sizeof(record));
  // The size of the record without its last three fields, as the target lays it out.
  record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  record.hwndOwner = ownerWindow;
  record.lpstrFilter = filterText;
  // The system counts filters from 1, so index 0 becomes 1, the first pair.
  record.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
  record.lpstrFile = file;
  record.nMaxFile = kBufferLength;
  record.lpstrFileTitle = fileTitle;
  record.nMaxFileTitle = kBufferLength;
  record.lpstrInitialDir = HasText(initialFolder) ? initialFolder.GetText() : nullptr;
  if (hasTitle) record.lpstrTitle = HasText(title) ? title.GetText() : "";
  if (!showReadOnly) record.Flags |= OFN_HIDEREADONLY;
  if (!addToRecent) record.Flags |= OFN_DONTADDTORECENT;
  if (fileMustExist) record.Flags |= OFN_FILEMUSTEXIST;
  record.lpstrDefExt = HasText(defaultExtension) ? defaultExtension.GetText() : nullptr;
  // At most 519 characters, so the buffer keeps its terminator.
  if (HasText(fileName)) lstrcpynA(file, fileName.GetText(), kBufferLength);

  bool chosen = false;
  if (ShowSystemDialog(&record)) {
    file[kBufferLength - 1] = '\0';
    const size_t length = strlen(file);
    *path = new char[length + 1];
    memcpy(*path, file, length + 1);
    chosen = true;
  } else {
    CallCommDlgExtendedError();
  }
  // Freed after the dialog has finished reading it, on both outcomes; without filters this deletes
  // null, which does nothing.
  delete[] filterText;
  return chosen;
}

}  // namespace Vexa::GUI::Dialogs
