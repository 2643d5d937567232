#pragma once

namespace Vexa::System {

// Which module holds the running code: the DLL that contains this code (not
// the host's executable), or natively the shared object or executable it was
// linked into. The path is in the framework's form (backslash separators).
//
//   CModuleInfo module;
//   GetModuleInfo(module);
//   use(module.GetPath(), module.GetFileNamePart());
struct CModuleInfo {
  CModuleInfo() = default;
  ~CModuleInfo();
  CModuleInfo(const CModuleInfo&) = delete;
  CModuleInfo& operator=(const CModuleInfo&) = delete;

  // The full path; "" when there is none.
  const char* GetPath() const;
  // The text after the last backslash: the whole path when it has none, ""
  // when there is no path.
  const char* GetFileNamePart() const;

  // The module's handle (an HMODULE on Windows, the load address natively).
  void* handle = nullptr;
  // Owned new[] text, null when unknown.
  char* fileName = nullptr;
};

// Fills the record (an earlier file name is freed first). When the path cannot
// be read in full, the file name stays null.
void GetModuleInfo(CModuleInfo& info);
// Frees the file name; the handle stays.
void ReleaseModuleInfo(CModuleInfo& info);

}  // namespace Vexa::System
