#pragma once

#include <windows.h>

#include "Core/CEventProvider.h"
#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "GUI/CWin32NativeEvent.h"
#include "GUI/CWin32ThreadInvoker.h"
#include "GUI/WindowProperties.h"

namespace Vexa::GUI {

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

// The subclass procedure: a message of a window attached to a T (found with
// T::FromHandle) goes to that object, any other to default processing.
template <class T>
LRESULT DeliverToAttached(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DeliverNativeEvent(IsWindow(window) ? T::FromHandle(window) : nullptr, window, message, wParam,
                            lParam);
}

// Points the window at procedure (pointer-sized); answers the procedure it had.
inline WNDPROC SubclassWindow(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// Attach's native part: subclasses the window with procedure, stores the
// object in the named property and aims the window invoker at the window.
// Answers the procedure the window had, or null when that was procedure
// already (attached twice: keep the one found first).
template <class TInterface>
WNDPROC BindWindowObject(HWND window, WNDPROC procedure, TInterface* object, const char* property,
                         CWin32WindowThreadInvoker& windowInvoker) {
  const WNDPROC previous = SubclassWindow(window, procedure);
  SetObjectProperty(object, window, property);
  windowInvoker.SetTargetWindow(window);
  return previous == procedure ? nullptr : previous;
}

// Detach's native part: on a live window, puts previous back (when there is
// one) and removes the named property.
inline void UnbindWindowObject(HWND window, WNDPROC previous, const char* property) {
  if (!window || !IsWindow(window)) return;
  if (previous) SubclassWindow(window, previous);
  SetObjectProperty(nullptr, window, property);
}

// Show, and Enable where it is posted: stores value into flag and, when the
// window exists, posts (object.*apply)(value) to the window's thread through
// the object's invoker; then notifies changed. Nothing when flag already
// holds value.
template <class T>
void StoreAndPostApply(T& object, bool& flag, bool value, void (T::*apply)(bool),
                       Core::CEventProvider& changed) {
  if (flag == value) return;
  flag = value;
  if (object.GetHandle())
    object.GetThreadInvoker().PostInvoke(
        new Core::TArgCommandWrapper<Core::TArgCommand<T, bool>>(&object, apply, value), true);
  changed.Notify();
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

// The pre-processing both bases share, before their own: WM_ENABLE stores
// the flag (when it changes, notify becomes the enabled event, for
// post-processing), WM_TIMER runs the timer, an invocation message runs its
// block. False: the message is done (an invocation ran).
template <class Timers>
bool PreProcessSharedMessage(INativeEvent& event, bool& enabled, Core::CEventProvider& enableChanged,
                             Core::INotify*& notify, Timers& timers, CWin32WindowThreadInvoker& windowInvoker,
                             const System::IThreadInvoker& current) {
  switch (event.GetMessage()) {
    case WM_ENABLE:
      if ((event.GetWParam() == 1) != enabled) {
        enabled = event.GetWParam() == 1;
        notify = &enableChanged;
      }
      return true;
    case WM_TIMER:
      timers.RunTimer(event.GetWParam());
      return true;
    case kInvocationMessage:
      return !RunWindowInvocation(windowInvoker, current, event);
    default:
      return true;
  }
}

// The events both bases fire after a message has been handled: first the
// one pre-processing asked for (notify, may be null); then WM_CREATE arms the
// timers added while there was no window; WM_DESTROY, WM_SIZE and the focus
// messages fire their events.
template <class Timers>
void NotifyAfterMessage(Core::INotify* notify, UINT message, Timers& timers, Core::CEventProvider& destroyed,
                        Core::CEventProvider& size, Core::CEventProvider& focus) {
  if (notify) notify->Notify();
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

}  // namespace Vexa::GUI
