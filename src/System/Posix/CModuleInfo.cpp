#include "System/CModuleInfo.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Vexa::System {

namespace {

// Any object of this file lies inside the object that was linked with it.
const char kModuleAnchor = 0;

// The executable's own path: the loader names the main program only by the
// argv[0] it was started with, which may be relative to a folder since left.
std::string ReadExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof(buffer))) return std::string();
  return std::string(buffer, static_cast<size_t>(length));
}

std::string ReadObjectPath(const char* name) {
  char* resolved = realpath(name, nullptr);
  if (!resolved) return std::string(name);
  std::string path(resolved);
  std::free(resolved);
  return path;
}

}  // namespace

void GetModuleInfo(CModuleInfo& info) {
  ReleaseModuleInfo(info);
  info.handle = nullptr;
  std::string path;
  Dl_info object;
  link_map* map = nullptr;
  if (dladdr1(&kModuleAnchor, &object, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0) {
    info.handle = object.dli_fbase;
    const bool isExecutable = !map || !map->l_name || map->l_name[0] == '\0';
    path = isExecutable ? ReadExecutablePath() : ReadObjectPath(object.dli_fname);
  } else {
    path = ReadExecutablePath();
  }
  if (path.empty()) return;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  info.fileName = new char[path.size() + 1];
  std::memcpy(info.fileName, path.c_str(), path.size() + 1);
}

}  // namespace Vexa::System
