/*
 * Reads and frees the module path held by a record; the getters turn a null path into an empty
 * string, so callers never receive null.
 */
#include "System/CModuleInfo.h"

#include <cstring>

namespace Vexa::System {

CModuleInfo::~CModuleInfo() { ReleaseModuleInfo(*this); }

const char* CModuleInfo::GetPath() const { return fileName ? fileName : ""; }

const char* CModuleInfo::GetFileNamePart() const {
  const char* path = GetPath();
  const char* last = std::strrchr(path, '\\');
  return last ? last + 1 : path;
}

void ReleaseModuleInfo(CModuleInfo& info) {
  delete[] info.fileName;
  info.fileName = nullptr;
}

}  // namespace Vexa::System
