#include "GUI/CWindowBase.h"

#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "GUI/Widgets/IButton.h"
#include "GUI/WindowProcedures.h"
#include "GUI/WindowProperties.h"

namespace Vexa {
namespace GUI {

namespace {

// A Show or Enable on its way to the window's thread.
using CApplyCommand = Core::TArgCommandWrapper<Core::TArgCommand<CWindowBase, bool>>;

}  // namespace

CWindowBase::CWindowBase() : m_timers(this), m_pOwnWidget(nullptr) { m_size = Core::C2DSize(kUnset, kUnset); }

CWindowBase::~CWindowBase() {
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

CWindowBase* CWindowBase::FromHandle(HWND window) {
  return dynamic_cast<CWindowBase*>(FindWindowObject(window));
}

void CWindowBase::Attach(HWND window) {
  m_pOwnWidget = WidgetForHandle(window);
  if (m_pOwnWidget) m_pOwnWidget->GetSizeChangedEvent().AppendListener(&m_fitCommand);
  // Pointer-sized on 64-bit: GWLP_WNDPROC, and a full pointer in the property.
  WNDPROC previous = SubclassWindow(window, &CWindowBase::WindowSubclassProc);
  SetObjectProperty(static_cast<IWindow*>(this), window, kWindowPropertyName);
  SetWindowHandle(window);
  m_windowInvoker.SetTargetWindow(window);
  if (previous != &CWindowBase::WindowSubclassProc) m_previousProc = previous;
}

void CWindowBase::Detach() {
  if (m_pOwnWidget) m_pOwnWidget->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
  m_pOwnWidget = nullptr;
  HWND window = GetHandle();
  if (window && IsWindow(window)) {
    if (m_previousProc) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    SetObjectProperty(nullptr, window, kWindowPropertyName);
  }
  SetWindowHandle(nullptr);
  m_windowInvoker.Detach();
}

LRESULT CALLBACK CWindowBase::WindowClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWindowBase* object = GetCreatingObject<CWindowBase>(message, lParam);
  if (object) object->Attach(window);
  return DeliverNativeEvent(object, window, message, wParam, lParam);
}

LRESULT CALLBACK CWindowBase::WindowSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DeliverNativeEvent(IsWindow(window) ? FromHandle(window) : nullptr, window, message, wParam, lParam);
}

void CWindowBase::ProcessNativeEvent(INativeEvent& event) {
  bool notifyEnable = false;
  if (PreProcessNativeEvent(event, notifyEnable)) HandleNativeEvent(event);
  PostProcessNativeEvent(notifyEnable, event);
}

bool CWindowBase::PreProcessNativeEvent(INativeEvent& event, bool& notifyEnable) {
  const WPARAM wParam = event.GetWParam();
  switch (event.GetMessage()) {
    case WM_MOVE:
    case WM_SIZE: {
      Core::C2DSize size;
      GetSize(size);
      return true;
    }
    case WM_ENABLE:
      if ((wParam == 1) != m_enabled) {
        m_enabled = wParam == 1;
        notifyEnable = true;
      }
      return true;
    case WM_SHOWWINDOW:
      return true;
    case WM_NCDESTROY:
      if (IWidget* own = WidgetFromHandle(GetHandle()))
        own->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
      return true;
    case WM_KEYDOWN: {
      CWin32KeyEvent key(event);
      IButton* button = m_defaultButtons.GetDefaultButton();
      if (key.GetKeyCode() == IKeyEvent::kReturn && button) {
        button->Click();
        return false;
      }
      if (key.GetKeyCode() == IKeyEvent::kEscape && m_closeOnEscape) {
        Destroy();
        return false;
      }
      return true;
    }
    case WM_TIMER:
      m_timers.RunTimer(wParam);
      return true;
    case kInvocationMessage:
      return !RunWindowInvocation(m_windowInvoker, GetThreadInvoker(), event);
    default:
      return true;
  }
}

void CWindowBase::HandleNativeEvent(INativeEvent& event) {
  if (event.GetMessage() != WM_NCDESTROY) {
    CallDefaultProc(event);
    return;
  }
  HWND window = GetHandle();
  WNDPROC previous = m_previousProc;
  Detach();
  if (window)
    event.SetResult(CallWindowProcA(previous ? previous : &DefWindowProcA, window, event.GetMessage(),
                                    event.GetWParam(), event.GetLParam()));
  m_previousProc = nullptr;
}

void CWindowBase::PostProcessNativeEvent(bool notifyEnable, INativeEvent& event) {
  if (notifyEnable) m_enableEvent.Notify();
  CWin32NativeEvent copy(event);
  NotifyAfterMessage(copy.GetMessage(), m_timers, m_destroyedEvent, m_sizeEvent, m_focusEvent);
  m_inputEvent.Notify(copy);
  // A handler that kept WM_NCDESTROY from the default processing must not
  // leave the object attached to a dead handle.
  if (copy.GetMessage() == WM_NCDESTROY && GetHandle()) Detach();
}

void CWindowBase::ApplyShow(bool show) {
  if (HWND window = GetHandle()) ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
}

void CWindowBase::ApplyEnable(bool enable) {
  if (HWND window = GetHandle()) EnableWindow(window, enable);
}

void CWindowBase::Show(bool show) {
  if (show == m_shown) return;
  m_shown = show;
  if (GetHandle())
    GetThreadInvoker().PostInvoke(new CApplyCommand(this, &CWindowBase::ApplyShow, show), true);
  m_visibilityEvent.Notify();
}

void CWindowBase::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  if (GetHandle())
    GetThreadInvoker().PostInvoke(new CApplyCommand(this, &CWindowBase::ApplyEnable, enable), true);
  m_enableEvent.Notify();
}

}  // namespace GUI
}  // namespace Vexa
