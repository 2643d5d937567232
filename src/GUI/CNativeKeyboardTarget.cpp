/*
 * Sends key and focus events to the window's default processing, and decides whether the window
 * wants a key by sending it a WM_GETDLGCODE query and testing the flags in the answer.
 */
#include "GUI/CNativeKeyboardTarget.h"

#include "GUI/CWin32NativeEvent.h"

namespace Vexa::GUI {

void CNativeKeyboardTarget::PassOn(const IEvent& event) {
  m_windowProc.CallDefaultProc(event.GetNativeEvent());
}

bool CNativeKeyboardTarget::WantsKey(const IKeyEvent& event) {
  const INativeEvent& native = event.GetNativeEvent();
  CWin32NativeEvent query(native.GetWindowHandle(), WM_GETDLGCODE, native.GetWParam(), 0);
  m_windowProc.CallDefaultProc(query);
  const LRESULT code = query.GetResult();

  // Tested before the edit-control branch, so an edit control that asks for all keys also gets
  // Return and Escape.
  if (code & DLGC_WANTALLKEYS) return true;
  const int key = event.GetKeyCode();
  if (code & DLGC_HASSETSEL) {
    switch (key) {
      case IKeyEvent::kReturn:
      case IKeyEvent::kEscape:
        return false;
      case IKeyEvent::kTab:
        return (code & DLGC_WANTTAB) != 0;
      default:
        return true;
    }
  }
  switch (key) {
    // Without a key code the character flag decides; other keys not listed here are refused, even
    // when that flag is set.
    case IKeyEvent::kNone:
      return (code & DLGC_WANTCHARS) != 0;
    case IKeyEvent::kReturn:
      return (code & DLGC_DEFPUSHBUTTON) != 0;
    // Push buttons (default or not) and radio buttons take Space too.
    case IKeyEvent::kSpace:
      return (code & (DLGC_BUTTON | 0x70)) != 0;
    case IKeyEvent::kTab:
      return (code & DLGC_WANTTAB) != 0;
    case IKeyEvent::kUp:
    case IKeyEvent::kDown:
    case IKeyEvent::kLeft:
    case IKeyEvent::kRight:
      return (code & DLGC_WANTARROWS) != 0;
    default:
      return false;
  }
}

}  // namespace Vexa::GUI
