#pragma once

#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "Core/CCharString.h"

namespace Vexa::GUI {

class IObject;

namespace Dialogs {

// Settings of the system's Open and Save dialogs and the modal run. Build one
// on the stack, set what is needed, Run, destroy; Run reads the settings and
// changes none, so it may run again. CFileOpenDialog and CFileSaveDialog
// choose the system dialog. GUI thread only.
//
//   CFileOpenDialog dialog;
//   dialog.SetTitle("Load Preset");
//   dialog.AddFilter("Presets Files (*.preset)", "preset");
//   char* path = nullptr;
//   if (dialog.Run(owner, &path)) { ...; delete[] path; }
class CFileDialog {
 public:
  // A file-type choice: the text of the type list and its wildcard pattern.
  struct CFilter {
    Core::CCharString description;
    Core::CCharString pattern;
  };

  CFileDialog();
  virtual ~CFileDialog();
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // Null passes no title: the system shows its own caption.
  void SetTitle(const char* text);
  // Appended by the system to a typed name without one; no dot ("preset").
  void SetDefaultExtension(const char* extension);
  // The normalised path ('/' becomes '\', runs of separators collapse) goes
  // whole to the file-name field; null empties it.
  void SetInitialPath(const char* path);
  // Appends {description, "*." + extension}; the first filter is preselected.
  void AddFilter(const char* description, const char* extension);
  // Defaults: true, false, true.
  void SetAddToRecent(bool add) { addToRecent = add; }
  void SetShowReadOnly(bool show) { showReadOnly = show; }
  void SetFileMustExist(bool mustExist) { fileMustExist = mustExist; }

  // Runs the dialog modally, owned by the owner's top-level window (none for
  // null). True with *path = a new text (delete[] by the caller) holding the
  // chosen path; false with *path = null when the user cancelled or the
  // dialog failed, alike.
  bool Run(IObject* owner, char** path);

 protected:
  // Shows the system dialog over the filled record; nonzero when a file was chosen.
  virtual BOOL ShowSystemDialog(OPENFILENAMEA* record) = 0;

 private:
  int filterIndex;
  Core::CCharString initialFolder;
  Core::CCharString fileName;
  Core::CCharString title;
  Core::CCharString defaultExtension;
  bool hasTitle;
  bool addToRecent;
  bool showReadOnly;
  bool fileMustExist;
  std::vector<CFilter> filters;
};

}  // namespace Dialogs
}  // namespace Vexa::GUI
