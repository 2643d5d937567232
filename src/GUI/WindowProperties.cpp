/*
 * Keeps framework object pointers as named properties on native windows. The property holds the
 * handle of a memory block with the pointer inside, so replacing or removing one must free the
 * block too.
 */
#include "GUI/WindowProperties.h"

namespace Vexa::GUI {

const char* const kWidgetPropertyName = "_CWidgetBase::Ptr_";
const char* const kWindowPropertyName = "_CWindowBase::Ptr_";

namespace {

void FreeBlock(HANDLE block) {
  if (block) GlobalFree(static_cast<HGLOBAL>(block));
}

}  // namespace

bool SetObjectProperty(void* object, HWND window, const char* name) {
  if (!window || !IsWindow(window)) return false;
  if (!object) {
    // A missing property gives a null handle, which FreeBlock ignores, so removing twice still
    // answers true.
    FreeBlock(RemovePropA(window, name));
    return true;
  }
  // Sized for the pointer: four bytes cannot hold a 64-bit one.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(void*));
  if (!block) return false;
  void** slot = static_cast<void**>(GlobalLock(block));
  if (!slot) {
    GlobalFree(block);
    return false;
  }
  *slot = object;
  GlobalUnlock(block);
  HANDLE previous = GetPropA(window, name);
  if (!SetPropA(window, name, block)) {
    GlobalFree(block);
    return false;
  }
  // Freed only once the new block is in place: when SetPropA fails, the old property still has a
  // valid block.
  if (previous && previous != block) FreeBlock(previous);
  return true;
}

void* GetObjectProperty(HWND window, const char* name) {
  if (!window || !IsWindow(window)) return nullptr;
  HGLOBAL block = static_cast<HGLOBAL>(GetPropA(window, name));
  if (!block) return nullptr;
  void** slot = static_cast<void**>(GlobalLock(block));
  if (!slot) return nullptr;
  void* object = *slot;
  GlobalUnlock(block);
  return object;
}

IWidget* WidgetFromHandle(HWND window) {
  // A cast from void* adjusts nothing, so the pointer must have been stored as exactly an
  // IWidget*.
  return static_cast<IWidget*>(GetObjectProperty(window, kWidgetPropertyName));
}

IWindow* FindWindowObject(HWND window) {
  return static_cast<IWindow*>(GetObjectProperty(window, kWindowPropertyName));
}

}  // namespace Vexa::GUI
