/*
 * Holds one window message by value, along with the result a handler sets for it.
 */
#include "GUI/CWin32NativeEvent.h"

namespace Vexa::GUI {

CWin32NativeEvent::CWin32NativeEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    : m_message(message), m_wParam(wParam), m_lParam(lParam), m_window(window), m_result(0) {}

CWin32NativeEvent::CWin32NativeEvent(const INativeEvent& other)
    : m_message(other.GetMessage()),
      m_wParam(other.GetWParam()),
      m_lParam(other.GetLParam()),
      m_window(other.GetWindowHandle()),
      m_result(0) {}

CWin32NativeEvent::CWin32NativeEvent(const CWin32NativeEvent& other)
    : CWin32NativeEvent(static_cast<const INativeEvent&>(other)) {}

// Callers need a mutable reference for SetResult, even from a const event.
INativeEvent& CWin32NativeEvent::GetNativeEvent() const { return const_cast<CWin32NativeEvent&>(*this); }

}  // namespace Vexa::GUI
