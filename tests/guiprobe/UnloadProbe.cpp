// A module of its own with the widget toolkit inside, for the tests of what
// unloading a module does to the windows it still adapts.
#include <windows.h>

#include "GUI/CWidgetAdapter.h"
#include "GUI/GUIModule.h"

// Adapts the window with this module's own adapter list; true when adapted.
extern "C" __declspec(dllexport) BOOL VexaProbeAdapt(HWND window) {
  return Vexa::GUI::WidgetForHandle(window) != nullptr;
}

// The number of adapters this module still lists.
extern "C" __declspec(dllexport) int VexaProbeCountAdapters() {
  return static_cast<int>(Vexa::GUI::CountLiveAdapters());
}
