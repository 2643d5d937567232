/*
 * Forwards file and shell requests to CFileSystem, adding only the buffer for the data folder.
 */
#include "CoreUtilities/FileHelpers.h"

#include "System/CFileSystem.h"

namespace Vexa::CoreUtilities {

bool CreateDirectory(const char* path) { return System::CFileSystem::CreateFolderTree(path); }

bool FileExists(const char* path) { return System::CFileSystem::PathExists(path); }

int GetApplicationDataFolder(char*& folder) {
  // Allocated before the outcome is known, so the caller frees it after a failure too.
  folder = new char[System::CFileSystem::kMaxPathLength];
  folder[0] = '\0';
  return System::CFileSystem::GetUserDataFolder(folder);
}

bool ShellOpen(const char* target) { return System::CFileSystem::OpenWithShell(target); }

}  // namespace Vexa::CoreUtilities
