/*
 * File and folder operations on the ANSI Win32 and shell calls, with the C runtime for opening
 * files and testing paths. Paths are passed on as given, and null ones are refused. Results are
 * success flags or a file, except that GetUserDataFolder returns the shell's HRESULT.
 */
#include "System/CFileSystem.h"

#include <windows.h>

#include <io.h>
#include <shellapi.h>
#include <shlobj.h>

namespace Vexa::System {

bool CFileSystem::CreateFolderTree(const char* path) {
  if (!path || !*path) return false;
  const int result = SHCreateDirectoryExA(nullptr, path, nullptr);
  // A folder that exists already counts as success.
  return result == ERROR_SUCCESS || result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS;
}

bool CFileSystem::PathExists(const char* path) { return path && _access(path, 0) == 0; }

bool CFileSystem::IsFolder(const char* path) {
  if (!path) return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int CFileSystem::GetUserDataFolder(char* buffer) {
  // The shell may write up to MAX_PATH characters, so the buffer must hold that many.
  buffer[0] = '\0';
  return static_cast<int>(
      SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer));
}

bool CFileSystem::OpenWithShell(const char* target) {
  if (!target || !*target) return false;
  const HINSTANCE result = ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
  // The returned value is no real handle: above 32 means success, anything lower is an error code.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::FILE* CFileSystem::OpenFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  return std::fopen(path, mode);
}

bool CFileSystem::MoveReplacing(const char* source, const char* target) {
  if (!source || !*source || !target || !*target) return false;
  // With write-through the call returns only once the move has reached the disk.
  return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool CFileSystem::RemoveFile(const char* path) {
  if (!path || !*path) return false;
  return DeleteFileA(path) != 0 || GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace Vexa::System
