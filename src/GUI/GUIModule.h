#pragma once

#include <windows.h>

#include <string>

namespace Vexa::GUI {

// The module that holds the toolkit's code: the plug-in DLL, or the
// executable the toolkit was linked into. Window classes are registered for it.
HINSTANCE GetModuleInstance();

// A window class name of this module: the module handle formatted with "%p",
// then the suffix. Each module registers its own classes, so two copies of the
// framework in one process never share a window procedure.
std::string MakeWindowClassName(const char* suffix);
// The module's windows before it unloads, on the host's thread: the live
// widget adapters are released first (a class with live windows cannot be
// unregistered), then the module's window classes. False, with nothing
// released, while an adapter of another thread is still listed: the module
// must not unload then. Both may be used again afterwards, since a host may
// create a new instance before it unloads the module.
bool ReleaseModuleWindows();

}  // namespace Vexa::GUI
