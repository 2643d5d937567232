#include "System/CModuleInfo.h"

#include <windows.h>

#include <cstring>

namespace Vexa::System {

namespace {

// Any object of this file lies inside the module that was linked with it.
const char kModuleAnchor = 0;

const int kFileNameBufferLength = 2048;

}  // namespace

void GetModuleInfo(CModuleInfo& info) {
  ReleaseModuleInfo(info);
  HMODULE module = nullptr;
  MEMORY_BASIC_INFORMATION memory;
  if (VirtualQuery(&kModuleAnchor, &memory, sizeof(memory)) != 0)
    module = static_cast<HMODULE>(memory.AllocationBase);
  if (!module) module = GetModuleHandleA(nullptr);
  info.handle = module;

  char buffer[kFileNameBufferLength];
  const DWORD length = GetModuleFileNameA(module, buffer, kFileNameBufferLength);
  // A length equal to the buffer means a cut path: a wrong folder is worse than none.
  if (length == 0 || length >= static_cast<DWORD>(kFileNameBufferLength)) return;
  info.fileName = new char[length + 1];
  std::memcpy(info.fileName, buffer, length);
  info.fileName[length] = '\0';
}

}  // namespace Vexa::System
