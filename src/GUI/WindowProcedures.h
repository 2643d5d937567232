#pragma once

#include <windows.h>

#include "Core/CEventProvider.h"
#include "GUI/CWin32NativeEvent.h"
#include "GUI/CWin32ThreadInvoker.h"

namespace Vexa {
namespace GUI {

// Windows only. The steps the framework's window procedures share, for an
// object type T with ProcessNativeEvent(INativeEvent&) (CWidgetBase,
// CWindowBase). GUI thread only.

// The object a WM_CREATE carries as its creation parameter; null for any
// other message or a creation without one.
template <class T>
T* GetCreatingObject(UINT message, LPARAM lParam) {
  if (message != WM_CREATE) return nullptr;
  const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  return create ? static_cast<T*>(create->lpCreateParams) : nullptr;
}

// Runs one message through the object's ProcessNativeEvent and answers the
// event's result; without an object, default processing.
template <class T>
LRESULT DeliverNativeEvent(T* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!object) return DefWindowProcA(window, message, wParam, lParam);
  CWin32NativeEvent event(window, message, wParam, lParam);
  object->ProcessNativeEvent(event);
  return event.GetResult();
}

// Points the window at procedure (pointer-sized); answers the procedure it had.
inline WNDPROC SubclassWindow(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// Runs the block an invocation message carries when the object's thread
// invoker is its window invoker, and answers 0 for it: true when it ran
// (the message is done), false to let the message go on.
inline bool RunWindowInvocation(CWin32WindowThreadInvoker& windowInvoker,
                                const System::IThreadInvoker& current, INativeEvent& event) {
  if (&current != &windowInvoker ||
      !CWin32ThreadInvokerBase::IsInvocationMessage(event.GetMessage(), event.GetLParam()) ||
      !windowInvoker.Run(reinterpret_cast<CInvocationBlock*>(event.GetWParam())))
    return false;
  event.SetResult(0);
  return true;
}

// The events both bases fire after a message has been handled: WM_CREATE
// arms the timers added while there was no window; WM_DESTROY, WM_SIZE and
// the focus messages fire their events.
template <class Timers>
void NotifyAfterMessage(UINT message, Timers& timers, Core::CEventProvider& destroyed,
                        Core::CEventProvider& size, Core::CEventProvider& focus) {
  switch (message) {
    case WM_CREATE:
      timers.RearmTimers();
      break;
    case WM_DESTROY:
      destroyed.Notify();
      break;
    case WM_SIZE:
      size.Notify();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focus.Notify();
      break;
    default:
      break;
  }
}

}  // namespace GUI
}  // namespace Vexa
