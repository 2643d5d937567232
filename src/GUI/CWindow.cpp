/*
 * Builds top-level windows and routes their messages. The creation helpers end in
 * CreateWithWindowClass, where CreateWindowExA sends WM_CREATE back into HandleNativeEvent before
 * it returns, so the events target can still refuse the window. Later messages go to the events
 * target, the keyboard target or default processing. The stored position, size, title and flags
 * outlive the native window and shape the next one. RunModal pumps the thread's messages until the
 * handle is cleared.
 */
#include "GUI/CWindow.h"

#include <string>

#include "GUI/CWin32Events.h"
#include "GUI/CWin32WindowClassManager.h"
#include "GUI/GUIModule.h"
#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"
#include "GUI/Widgets/IButton.h"

namespace Vexa::GUI {

const char* const CWindow::kDialogClassSuffix = "::_Vexa_GUI_DialogWindowClass64_";
const char* const CWindow::kFrameClassSuffix = "::_Vexa_GUI_FrameWindowClass_";

namespace {

// GetKeyState's bits for a key held down.
const SHORT kKeyDownMask = static_cast<SHORT>(0xFF80);

bool IsTabStopWindow(HWND window) {
  return window && IsWindowEnabled(window) && (GetWindowLongPtrA(window, GWL_STYLE) & WS_TABSTOP) != 0;
}

}  // namespace

CWindow::CWindow() : m_eventsTarget(*this), m_keyboardTarget(*this) {}

CWindow::~CWindow() {
  // The window goes first, while the targets still exist.
  HWND window = GetHandle();
  // Detach clears the handle, so it has to be read first. The base destructor then finds none and
  // does not destroy the window a second time.
  Detach();
  if (window && IsWindow(window)) DestroyWindow(window);
}

bool CWindow::CreateAt(ILightWidget& host) {
  IWidget* hostWidget = host.GetHostWidget();
  if (!hostWidget) return false;
  // Move is relative: with no window yet, a stored position of (100, 50) and a light widget at
  // (10, 20) give (110, 70).
  Move(host.GetPositionInWindow());
  return Create(hostWidget->GetHandle());
}

bool CWindow::CreateInWindow(IWindow& other) { return Create(other.GetHandle()); }

bool CWindow::CreateInWidget(IWidget& widget) { return Create(widget.GetHandle()); }

bool CWindow::CreateDialogWindow(HWND owner) {
  return CreateWithWindowClass(kDialogClassSuffix, COLOR_BTNFACE, owner, 0);
}

bool CWindow::CreateFrameWindow(HWND owner, DWORD exStyle) {
  return CreateWithWindowClass(kFrameClassSuffix, COLOR_WINDOW, owner, exStyle);
}

bool CWindow::CreateWithWindowClass(const char* suffix, int brushColor, HWND owner, DWORD exStyle) {
  // Destroying sends WM_NCDESTROY, which detaches this object so that it can be bound again. The
  // old window is gone even when the owner check below then fails.
  if (GetHandle()) Destroy();
  // A destroyed owner would leave the window ownerless (or fail deep in the
  // system); say no at once.
  if (owner && !IsWindow(owner)) return false;
  const std::string name = MakeWindowClassName(suffix);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &CWindowBase::WindowClassProc;
  windowClass.hInstance = GetModuleInstance();
  windowClass.hbrBackground = GetSysColorBrush(brushColor);
  windowClass.lpszClassName = name.c_str();
  // A class already registered simply fails to register again.
  CWin32WindowClassManager::GetInstance().RegisterWindowClass(windowClass);
  // The stored flags become styles, so a Show or Enable made before creation takes effect here.
  // The creation parameter below is cast to CWindowBase because WindowClassProc reads the untyped
  // pointer back as that type; another base's address would be wrong.
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  if (m_shown) style |= WS_VISIBLE;
  if (!m_enabled) style |= WS_DISABLED;
  const Core::C2DPoint position = GetPosition();
  // The unset marker has CW_USEDEFAULT's bit pattern.
  HWND window =
      CreateWindowExA(exStyle, name.c_str(), nullptr, style, position.x, position.y, m_size.width,
                      m_size.height, owner, nullptr, GetModuleInstance(), static_cast<CWindowBase*>(this));
  if (!window) {
    // A refused WM_CREATE destroys the window; make sure nothing of it stays.
    if (GetHandle() && !IsWindow(GetHandle())) Detach();
    return false;
  }
  // The window is created without a title, so the stored one is set once creation has succeeded.
  SetWindowTextA(window, m_title.GetText() ? m_title.GetText() : "");
  return true;
}

void CWindow::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case WM_CREATE: {
      CWin32OpenEvent open(event);
      // A result of -1 for WM_CREATE makes the system destroy the window and CreateWindowExA
      // return null, which is how a refusal reaches the caller of Create.
      if (GetEventsTarget().OnCreate(open)) {
        event.SetResult(0);
        // A default chosen before the window existed gets its style now.
        m_defaultButtons.SetDefaultButton(m_defaultButtons.GetDefaultButton());
      } else {
        event.SetResult(-1);
      }
      break;
    }
    case WM_DESTROY:
      GetEventsTarget().OnDestroy(Private::CEvent(event));
      break;
    case WM_MOVE:
      // Called for its side effect: it stores the window's present place in m_position, which a
      // later creation uses.
      GetPosition();
      GetEventsTarget().OnMove(CWin32PositionEvent(event));
      break;
    case WM_SIZE: {
      // The local value is not used; GetSize refreshes the stored size before the target is told.
      Core::C2DSize size;
      GetSize(size);
      GetEventsTarget().OnSize(CWin32SizeEvent(event));
      break;
    }
    case WM_PAINT:
    case WM_NCHITTEST:
    case WM_PRINTCLIENT:
      CallDefaultProc(event);
      break;
    case WM_GETDLGCODE:
      // The addresses differ only when a subclass overrides GetKeyboardTarget. Such a target asks
      // for all keys, so that dialog-style key handling does not take Tab, Return or the arrows.
      if (&GetKeyboardTarget() != &m_keyboardTarget)
        event.SetResult(DLGC_WANTALLKEYS);
      else
        CallDefaultProc(event);
      break;
    case WM_KEYDOWN:
    case WM_CHAR: {
      CWin32KeyEvent key(event);
      // Only WM_KEYDOWN is tested for Tab, since the same press can also produce a WM_CHAR and the
      // focus could move twice.
      if (event.GetMessage() == WM_KEYDOWN && key.GetKeyCode() == IKeyEvent::kTab)
        CycleFocus();
      else if (GetKeyboardTarget().WantsKey(key))
        GetKeyboardTarget().OnKeyDown(key);
      else
        CallDefaultProc(event);
      break;
    }
    case WM_KEYUP: {
      CWin32KeyEvent key(event);
      if (GetKeyboardTarget().WantsKey(key))
        GetKeyboardTarget().OnKeyUp(key);
      else
        CallDefaultProc(event);
      break;
    }
    // WM_NCDESTROY has no case of its own and must reach CWindowBase through here, as that is
    // where the object detaches.
    default:
      // Focus, hot keys and enable go to the targets.
      if (!DispatchFocusAndEnable(event, GetKeyboardTarget(), GetEventsTarget()) && GetHandle())
        CWindowBase::HandleNativeEvent(event);
      break;
  }
}

// Walks the siblings in Z order. With A, B, C from top to bottom and the focus on B, Tab goes to
// A, and from A it wraps to C; Shift reverses the direction. When the window itself has the focus,
// the walk starts at its first child. Without any focus window nothing happens.
void CWindow::CycleFocus() {
  const bool shift =
      (GetKeyState(VK_LSHIFT) & kKeyDownMask) != 0 || (GetKeyState(VK_RSHIFT) & kKeyDownMask) != 0;
  const UINT step = shift ? GW_HWNDNEXT : GW_HWNDPREV;
  const UINT wrap = shift ? GW_HWNDFIRST : GW_HWNDLAST;
  HWND focus = GetFocus();
  HWND start = nullptr;
  if (focus == GetHandle()) {
    start = GetWindow(focus, GW_CHILD);
  } else if (focus) {
    start = GetWindow(focus, step);
    if (!start) start = GetWindow(focus, wrap);
  }
  HWND candidate = start;
  while (candidate && !IsTabStopWindow(candidate)) {
    HWND next = GetWindow(candidate, step);
    candidate = next ? next : GetWindow(candidate, wrap);
    // Back at the start means a full round. Wrapping never yields null, so without this test
    // siblings with no tab stop would loop forever.
    if (candidate == start) break;
  }
  if (candidate) ::SetFocus(candidate);
}

// The loop reads this object after each dispatched message, so no handler may delete it while
// RunModal runs.
void CWindow::RunModal() {
  HWND window = GetHandle();
  if (!window) return;
  HWND owner = GetWindow(window, GW_OWNER);
  bool ownerEnabled = false;
  if (owner) {
    // Remembered so that an owner already disabled, for instance by an outer modal window, stays
    // disabled afterwards.
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    EnableWindow(owner, FALSE);
  }
  bool quit = false;
  WPARAM quitCode = 0;
  while (GetHandle() && !quit) {
    MSG message;
    // The null filter takes messages for all windows of the thread, so the others keep working.
    // The handle is tested before each message because the last one may have destroyed the window.
    while (GetHandle() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Dispatching WM_QUIT would drop it and a host that is shutting down
      // would hang in the dialog: it ends the loop and goes back in the queue.
      if (message.message == WM_QUIT) {
        quit = true;
        quitCode = message.wParam;
        break;
      }
      if (!TranslateAcceleratorA(message.hwnd, nullptr, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
    // Waiting after the window is gone could block until some unrelated message arrives.
    if (GetHandle() && !quit) WaitMessage();
  }
  if (quit) {
    PostQuitMessage(static_cast<int>(quitCode));
    Destroy();
  }
  if (owner) {
    // Enabling comes before the focus call, because a disabled window cannot take the keyboard
    // focus.
    EnableWindow(owner, ownerEnabled ? TRUE : FALSE);
    ::SetFocus(owner);
  }
}

}  // namespace Vexa::GUI
