/*
 * Ties a window object to its native handle and passes each message through three stages:
 * pre-processing, which may stop it, then the virtual handler, then the notifications. Attach and
 * Detach are counterparts that bind and release the own-window widget, the subclass procedure, the
 * handle and the invoker. WM_NCDESTROY ends the binding, after which the same object can be
 * attached to a new window.
 */
#include "GUI/CWindowBase.h"

#include "Core/TCommand.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "GUI/Widgets/IButton.h"
#include "GUI/WindowProcedures.h"
#include "GUI/WindowProperties.h"

namespace Vexa::GUI {

// The unset size lets the system choose the dimensions when the window is created.
CWindowBase::CWindowBase() : m_timers(this), m_pOwnWidget(nullptr) { m_size = Core::C2DSize(kUnset, kUnset); }

CWindowBase::~CWindowBase() {
  // Runs before Detach, since a hot key can only be unregistered while the handle is known. The
  // atoms are deleted with or without a window.
  for (const SHotKey& hotKey : m_hotKeys) {
    if (GetHandle()) UnregisterHotKey(GetHandle(), hotKey.id);
    GlobalDeleteAtom(hotKey.atom);
  }
  m_hotKeys.clear();
  HWND window = GetHandle();
  Detach();
  if (window && IsWindow(window)) DestroyWindow(window);
  SetWindowHandle(nullptr);
  m_windowInvoker.Detach();
}

// The cast gives null for a window object that is not a CWindowBase.
CWindowBase* CWindowBase::FromHandle(HWND window) {
  return dynamic_cast<CWindowBase*>(FindWindowObject(window));
}

void CWindowBase::Attach(HWND window) {
  m_pOwnWidget = WidgetForHandle(window);
  // Detach has to remove this listener again, as the command is a member of this object.
  if (m_pOwnWidget) m_pOwnWidget->GetSizeChangedEvent().AppendListener(&m_fitCommand);
  if (WNDPROC previous = BindWindowObject(window, &CWindowBase::WindowSubclassProc,
                                          static_cast<IWindow*>(this), kWindowPropertyName, m_windowInvoker))
    m_previousProc = previous;
  SetWindowHandle(window);
}

// Both destructors call this, so it also runs on an object already detached. Unbinding needs the
// handle and therefore comes before the handle is cleared; the invoker then purges commands still
// queued for the window.
void CWindowBase::Detach() {
  if (m_pOwnWidget) m_pOwnWidget->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
  m_pOwnWidget = nullptr;
  UnbindWindowObject(GetHandle(), m_previousProc, kWindowPropertyName);
  SetWindowHandle(nullptr);
  m_windowInvoker.Detach();
}

LRESULT CALLBACK CWindowBase::WindowClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWindowBase* object = GetCreatingObject<CWindowBase>(message, lParam);
  // Attach installs the subclass procedure for later messages, but WM_CREATE is already being
  // handled here and must be delivered by this call.
  if (object) object->Attach(window);
  return DeliverNativeEvent(object, window, message, wParam, lParam);
}

void CWindowBase::ProcessNativeEvent(INativeEvent& event) {
  Core::INotify* notify = nullptr;
  // Post-processing runs even when pre-processing stops the message, so listeners still hear of
  // it.
  if (PreProcessNativeEvent(event, notify)) HandleNativeEvent(event);
  PostProcessNativeEvent(notify, event);
}

bool CWindowBase::PreProcessNativeEvent(INativeEvent& event, Core::INotify*& notify) {
  if (!PreProcessSharedMessage(event, m_enabled, m_enableEvent, notify, m_timers, m_windowInvoker,
                               GetThreadInvoker()))
    return false;
  switch (event.GetMessage()) {
    case WM_MOVE:
    case WM_SIZE: {
      // Only the refresh of the stored size matters; the local value is dropped.
      Core::C2DSize size;
      GetSize(size);
      return true;
    }
    case WM_SHOWWINDOW:
      return true;
    case WM_NCDESTROY:
      if (IWidget* own = WidgetFromHandle(GetHandle()))
        own->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
      return true;
    case WM_KEYDOWN: {
      CWin32KeyEvent key(event);
      IButton* button = m_defaultButtons.GetDefaultButton();
      // Without a default button, Return goes on to the handler like other keys.
      if (key.GetKeyCode() == IKeyEvent::kReturn && button) {
        button->Click();
        return false;
      }
      if (key.GetKeyCode() == IKeyEvent::kEscape && m_closeOnEscape) {
        // The window is destroyed synchronously, so the handle is normally already cleared on
        // return. The false keeps the handler away from it.
        Destroy();
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

void CWindowBase::HandleNativeEvent(INativeEvent& event) {
  if (event.GetMessage() != WM_NCDESTROY) {
    CallDefaultProc(event);
    return;
  }
  // Both values are saved because Detach clears the handle, and CallDefaultProc does nothing
  // without one. The last message is therefore passed to the previous procedure directly.
  HWND window = GetHandle();
  WNDPROC previous = m_previousProc;
  Detach();
  if (window)
    event.SetResult(CallWindowProcA(previous ? previous : &DefWindowProcA, window, event.GetMessage(),
                                    event.GetWParam(), event.GetLParam()));
  m_previousProc = nullptr;
}

void CWindowBase::PostProcessNativeEvent(Core::INotify* notify, INativeEvent& event) {
  // Listeners receive the copy, not the event itself.
  CWin32NativeEvent copy(event);
  NotifyAfterMessage(notify, copy.GetMessage(), m_timers, m_destroyedEvent, m_sizeEvent, m_focusEvent);
  m_inputEvent.Notify(copy);
  // A handler that kept WM_NCDESTROY from the default processing must not
  // leave the object attached to a dead handle.
  if (copy.GetMessage() == WM_NCDESTROY && GetHandle()) Detach();
}

// The handle is tested when the queued command runs, not when it was posted.
void CWindowBase::ApplyShow(bool show) {
  if (HWND window = GetHandle()) ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
}

void CWindowBase::ApplyEnable(bool enable) {
  if (HWND window = GetHandle()) EnableWindow(window, enable);
}

void CWindowBase::Show(bool show) {
  StoreAndPostApply(*this, m_shown, show, &CWindowBase::ApplyShow, m_visibilityEvent);
}

void CWindowBase::Enable(bool enable) {
  StoreAndPostApply(*this, m_enabled, enable, &CWindowBase::ApplyEnable, m_enableEvent);
}

}  // namespace Vexa::GUI
