#pragma once

#include <cstdio>

namespace Vexa::System {

// The file-system and shell services the framework needs from the OS. Paths
// use the framework's backslash separators; the POSIX side maps them to "/".
class CFileSystem {
 public:
  // Size of the buffer GetUserDataFolder fills (MAX_PATH).
  static const int kMaxPathLength = 260;

  // Creates the folder and every missing parent; true when it exists afterwards
  // because of this call or before it.
  static bool CreateFolderTree(const char* path);
  // True when a file or folder exists at the path.
  static bool PathExists(const char* path);
  // True when a folder (not a file) exists at the path.
  static bool IsFolder(const char* path);
  // Fills buffer (kMaxPathLength bytes) with the user's application data
  // folder, creating it when missing. Returns 0 on success, else an error code
  // (an HRESULT on Windows).
  static int GetUserDataFolder(char* buffer);
  // Opens a document or web address with the user's default program.
  static bool OpenWithShell(const char* target);
  // fopen with the platform's path form; null when it cannot be opened.
  static std::FILE* OpenFile(const char* path, const char* mode);
  // Moves source onto target in one step, replacing a target that exists:
  // a reader sees the old file or the new one, never a part. The data is
  // flushed to the disk first. Both must lie on one volume (same folder).
  static bool MoveReplacing(const char* source, const char* target);
  // Deletes a file; true when it is gone afterwards (also when it was not there).
  static bool RemoveFile(const char* path);
};

}  // namespace Vexa::System
