/*
 * File and folder operations on POSIX calls, for callers that may write paths with backslashes.
 * ToNativePath turns these into forward slashes before a path reaches the system, while a web
 * address for OpenWithShell keeps its spelling. Null paths are refused with false or a null file.
 * GetUserDataFolder alone reports by number: 0 for success, E_FAIL otherwise.
 */
#include "System/CFileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Vexa::System {

namespace {

std::string ToNativePath(const char* path) {
  std::string native(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the parents first: /a/b is made as /a, then /a/b. Starting at 1 skips the root slash,
// which would give an empty name.
bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes back when a plain file has the name, so only this check proves that a folder
  // is there.
  return IsFolder(path);
}

}  // namespace

bool CFileSystem::CreateFolderTree(const char* path) {
  if (!path || !*path) return false;
  return MakeFolders(ToNativePath(path));
}

bool CFileSystem::PathExists(const char* path) {
  return path && access(ToNativePath(path).c_str(), F_OK) == 0;
}

bool CFileSystem::IsFolder(const char* path) {
  struct stat info;
  return path && stat(ToNativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int CFileSystem::GetUserDataFolder(char* buffer) {
  const int failure = static_cast<int>(0x80004005u);  // E_FAIL
  buffer[0] = '\0';
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Only an absolute value counts; a relative one falls through to the next choice.
  if (config && config[0] == '/')
    folder = config;
  else if (home && home[0] == '/')
    folder = std::string(home) + "/.config";
  else
    return failure;
  // At most kMaxPathLength bytes are written, terminating zero included, so the buffer must hold
  // that many.
  if (folder.size() >= static_cast<size_t>(kMaxPathLength) || !MakeFolders(folder)) return failure;
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return 0;
}

bool CFileSystem::OpenWithShell(const char* target) {
  if (!target || !*target) return false;
  const bool isAddress = std::strstr(target, "://") != nullptr;
  const std::string argument = isAddress ? std::string(target) : ToNativePath(target);
  if (!isAddress && access(argument.c_str(), F_OK) != 0) return false;
  char program[] = "xdg-open";
  char* const arguments[] = {program, const_cast<char*>(argument.c_str()), nullptr};
  pid_t child;
  if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0) return false;
  int status = 0;
  // Blocks until xdg-open has ended, which also reaps the child; only exit status 0 counts as
  // success.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::FILE* CFileSystem::OpenFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  return std::fopen(ToNativePath(path).c_str(), mode);
}

bool CFileSystem::MoveReplacing(const char* source, const char* target) {
  if (!source || !*source || !target || !*target) return false;
  const std::string from = ToNativePath(source);
  const std::string to = ToNativePath(target);
  // Without the flush a crash right after the rename can leave an empty file.
  const int file = open(from.c_str(), O_RDONLY);
  if (file < 0) return false;
  const bool flushed = fsync(file) == 0;
  close(file);
  if (!flushed || std::rename(from.c_str(), to.c_str()) != 0) return false;
  const size_t slash = to.rfind('/');
  // The folder that holds the target: /a/b gives /a, /b gives / and a bare b gives the current
  // folder.
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : to.substr(0, slash));
  // Flushes the folder entry as well, so that the rename itself reaches the disk. The move has
  // already happened, so the result does not depend on this step.
  const int directory = open(folder.c_str(), O_RDONLY);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return true;
}

bool CFileSystem::RemoveFile(const char* path) {
  if (!path || !*path) return false;
  const std::string native = ToNativePath(path);
  // A file that is already gone counts as removed.
  return unlink(native.c_str()) == 0 || errno == ENOENT;
}

}  // namespace Vexa::System
