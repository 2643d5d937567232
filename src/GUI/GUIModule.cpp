/*
 * Identifies the module that contains this code, derives its window class names from the handle
 * and tears down its windows before unloading.
 */
#include "GUI/GUIModule.h"

#include <cstdio>

#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32WindowClassManager.h"
#include "System/CModuleInfo.h"

namespace Vexa::GUI {

HINSTANCE GetModuleInstance() {
  System::CModuleInfo module;
  System::GetModuleInfo(module);
  return static_cast<HINSTANCE>(module.handle);
}

std::string MakeWindowClassName(const char* suffix) {
  // Ample for "%p": a 64-bit address takes 16 hex digits, plus any prefix and the NUL.
  char prefix[32];
  std::snprintf(prefix, sizeof(prefix), "%p", static_cast<void*>(GetModuleInstance()));
  return std::string(prefix) + (suffix ? suffix : "");
}

bool ReleaseModuleWindows() {
  if (!ReleaseLiveAdapters()) return false;
  CWin32WindowClassManager::GetInstance().UnregisterAll();
  return true;
}

}  // namespace Vexa::GUI
