#pragma once

#include "GUI/IEvent.h"

namespace Vexa::GUI {

// The plain window message: what a window procedure builds from its
// arguments before it hands the message to the targets. Its own native event.
class CWin32NativeEvent : public virtual IEvent, public virtual INativeEvent {
 public:
  CWin32NativeEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Copies message, parameters and window; the result starts at 0.
  explicit CWin32NativeEvent(const INativeEvent& other);
  CWin32NativeEvent(const CWin32NativeEvent& other);
  CWin32NativeEvent& operator=(const CWin32NativeEvent&) = delete;

  INativeEvent& GetNativeEvent() const override;

  UINT GetMessage() const override { return m_message; }
  WPARAM GetWParam() const override { return m_wParam; }
  LPARAM GetLParam() const override { return m_lParam; }
  HWND GetWindowHandle() const override { return m_window; }
  LRESULT GetResult() const override { return m_result; }
  void SetResult(LRESULT result) override { m_result = result; }

 private:
  UINT m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
  HWND m_window;
  LRESULT m_result;
};

}  // namespace Vexa::GUI
