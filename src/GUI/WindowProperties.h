#pragma once

#include <windows.h>

namespace Vexa::GUI {

class IWidget;
class IWindow;

// The window properties that lead from a native window back to its framework
// object. The property's value is a movable global memory block holding the
// object pointer; "_CWidgetBase::Ptr_" holds the widget as its IWidget,
// "_CWindowBase::Ptr_" the top-level window as its IWindow. GUI thread only.
extern const char* const kWidgetPropertyName;
extern const char* const kWindowPropertyName;

// Stores the pointer under the name (a fresh block; an older block of the
// same name is freed). A null object removes the property and frees its
// block. False when the handle is dead or the block cannot be made.
bool SetObjectProperty(void* object, HWND window, const char* name);
// The stored pointer; null unless the window is alive, the property exists
// and its block can be locked.
void* GetObjectProperty(HWND window, const char* name);

// The framework widget of a window, or null (dead, null or foreign window).
IWidget* WidgetFromHandle(HWND window);
// The framework top-level window of a handle, or null.
IWindow* FindWindowObject(HWND window);

}  // namespace Vexa::GUI
