/*
 * Turns raw window messages into typed events and hands the focus, hot key and enable messages to
 * their targets. An event object decodes nothing when built: each getter reads the wrapped
 * message's wParam or lParam when called. Modifier keys are the exception, as they come from the
 * thread's keyboard state and not from the message.
 */
#include "GUI/CWin32Events.h"

#include "GUI/IKeyboardTarget.h"
#include "GUI/IWidgetEventsTarget.h"

namespace Vexa::GUI {

namespace {

// The step through short restores the sign: 0xFFFB becomes -5, as for a point left of the client
// area.
int SignedLowWord(LONG_PTR value) { return static_cast<short>(static_cast<unsigned short>(value & 0xFFFF)); }

int SignedHighWord(LONG_PTR value) {
  return static_cast<short>(static_cast<unsigned short>((value >> 16) & 0xFFFF));
}

}  // namespace

bool DispatchFocusAndEnable(INativeEvent& event, IKeyboardTarget& keyboard, IWidgetBaseEventsTarget& events) {
  switch (event.GetMessage()) {
    case WM_SETFOCUS:
      // The event is a temporary that ends with this statement, so a target must not keep a
      // reference to it.
      keyboard.OnFocusGained(Private::CEvent(event));
      return true;
    case WM_KILLFOCUS:
      keyboard.OnFocusLost(Private::CEvent(event));
      return true;
    case WM_HOTKEY:
      keyboard.OnHotKey(CWin32HotKeyEvent(event));
      return true;
    case WM_ENABLE:
      events.OnEnable(CWin32EnableEvent(event));
      return true;
    default:
      return false;
  }
}

int TranslateVirtualKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:
      return IKeyEvent::kReturn;
    case VK_SPACE:
      return IKeyEvent::kSpace;
    case VK_TAB:
      return IKeyEvent::kTab;
    case VK_ESCAPE:
      return IKeyEvent::kEscape;
    case VK_SHIFT:
      return IKeyEvent::kShift;
    // Windows names the Alt key VK_MENU, and Page Up and Page Down VK_PRIOR and VK_NEXT.
    case VK_MENU:
      return IKeyEvent::kAlt;
    case VK_UP:
      return IKeyEvent::kUp;
    case VK_DOWN:
      return IKeyEvent::kDown;
    case VK_LEFT:
      return IKeyEvent::kLeft;
    case VK_RIGHT:
      return IKeyEvent::kRight;
    case VK_PRIOR:
      return IKeyEvent::kPageUp;
    case VK_NEXT:
      return IKeyEvent::kPageDown;
    case VK_DELETE:
      return IKeyEvent::kDelete;
    case VK_BACK:
      return IKeyEvent::kBackspace;
    default:
      return IKeyEvent::kOther;
  }
}

namespace Private {

// A state of 0x0001, toggled but not held, gives false; 0xFF80 gives true. An unknown key counts
// as not pressed.
bool IsModifierKeyDown(int key) {
  int virtualKey;
  switch (key) {
    case kModifierAlt:
      virtualKey = VK_MENU;
      break;
    case kModifierShift:
      virtualKey = VK_SHIFT;
      break;
    case kModifierControl:
      virtualKey = VK_CONTROL;
      break;
    default:
      return false;
  }
  // Pressed: a bit at or above bit 7 of the state (the toggle bit is bit 0).
  return (static_cast<unsigned short>(GetKeyState(virtualKey)) & 0xFF80) != 0;
}

}  // namespace Private

CWin32PositionEvent::CWin32PositionEvent(INativeEvent& native, const Core::C2DPoint& origin)
    : TWin32Event<IPositionEvent>(native), m_origin(origin) {}

Core::C2DPoint CWin32PositionEvent::GetPosition() const {
  const LPARAM lParam = m_native.GetLParam();
  return Core::C2DPoint(SignedLowWord(lParam) + m_origin.x, SignedHighWord(lParam) + m_origin.y);
}

CWin32MouseEvent::CWin32MouseEvent(INativeEvent& native, const Core::C2DPoint& origin)
    : CWin32PositionEvent(native, origin) {}

bool CWin32MouseEvent::IsModifierDown(int key) const { return Private::IsModifierKeyDown(key); }

bool CWin32MouseEvent::IsButtonDown(int button) const {
  const WPARAM flags = GetNativeEvent().GetWParam();
  switch (button) {
    case 0:
      return (flags & MK_LBUTTON) != 0;
    case 1:
      return (flags & MK_RBUTTON) != 0;
    case 2:
      return (flags & MK_MBUTTON) != 0;
    // Both X buttons share number 3, so either one held is enough.
    case 3:
      return (flags & (MK_XBUTTON1 | MK_XBUTTON2)) != 0;
    default:
      return false;
  }
}

// The mask leaves out MK_SHIFT (0x04) and MK_CONTROL (0x08), which share wParam with the buttons:
// 0x0C gives false, 0x0D true.
bool CWin32MouseEvent::IsAnyButtonDown() const { return (GetNativeEvent().GetWParam() & 0x73) != 0; }

// A delta of -180 gives -1 and one of 60 gives 0; the remainder is not carried to the next event.
int CWin32MouseWheelEvent::GetWheelSteps() const {
  // C++ division truncates toward zero, as a partial notch must.
  return SignedHighWord(static_cast<LONG_PTR>(m_native.GetWParam())) / WHEEL_DELTA;
}

bool CWin32MouseWheelEvent::IsModifierDown(int key) const { return Private::IsModifierKeyDown(key); }

int CWin32KeyEvent::GetKeyCode() const {
  // WM_CHAR carries a character, not a virtual key. A full stop is 0x2E, the same number as
  // VK_DELETE, and would otherwise read as the Delete key.
  if (m_native.GetMessage() == WM_CHAR) return kNone;
  return TranslateVirtualKey(m_native.GetWParam());
}

int CWin32KeyEvent::GetCharacter() const {
  if (m_native.GetMessage() != WM_CHAR) return -1;
  // Unsigned, so that the byte 0xFF stays apart from the -1 of "no character".
  return static_cast<unsigned char>(m_native.GetWParam() & 0xFF);
}

bool CWin32KeyEvent::IsModifierDown(int key) const { return Private::IsModifierKeyDown(key); }

int CWin32KeyEvent::GetRepeatCount() const { return static_cast<int>(m_native.GetLParam() & 0xFFFF); }

int CWin32HotKeyEvent::GetVirtualKey() const {
  // Masking after the shift drops the copies of the sign bit that a negative lParam brings in.
  return static_cast<int>((m_native.GetLParam() >> 16) & 0xFFFF);
}

int CWin32HotKeyEvent::GetModifiers() const { return static_cast<int>(m_native.GetLParam() & 0xFFFF); }

Core::C2DSize CWin32SizeEvent::GetSize() const {
  const LPARAM lParam = m_native.GetLParam();
  return Core::C2DSize(SignedLowWord(lParam), SignedHighWord(lParam));
}

bool CWin32EnableEvent::IsEnabled() const { return m_native.GetWParam() == 1; }

Core::C2DRectangle CWin32OpenEvent::GetRectangle() const {
  // The structure belongs to the sender of the message, so its numbers are copied into the
  // returned rectangle.
  const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(m_native.GetLParam());
  if (!create) return Core::C2DRectangle();
  return Core::C2DRectangle(create->x, create->y, create->cx, create->cy);
}

}  // namespace Vexa::GUI
