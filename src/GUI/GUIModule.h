#pragma once

#include <windows.h>

#include <string>

namespace Vexa {
namespace GUI {

// The module that holds the toolkit's code: the plug-in DLL, or the
// executable the toolkit was linked into. Window classes are registered for it.
HINSTANCE GetModuleInstance();

// A window class name of this module: the module handle formatted with "%p",
// then the suffix. Each module registers its own classes, so two copies of the
// framework in one process never share a window procedure.
std::string MakeWindowClassName(const char* suffix);

}  // namespace GUI
}  // namespace Vexa
