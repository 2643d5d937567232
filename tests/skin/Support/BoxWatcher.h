/*
 * Gets a test past a modal box that blocks its own thread: the constructor starts a worker that
 * polls until it has handled one box or run out of time. The worker stores its results without a
 * lock, so they may be read only after Wait, whose join makes them visible.
 */
#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace VexaTest {

// Reads and closes one message box of this process: a thread looks among the
// top-level windows of the process for a dialog with the caption, reads its
// text and presses OK. Start it before the call that shows the box; Wait
// joins it.
class CBoxWatcher {
 public:
  explicit CBoxWatcher(std::string caption, DWORD timeoutMs = 15000)
      : m_caption(std::move(caption)), m_thread(&CBoxWatcher::Run, this, timeoutMs) {}
  ~CBoxWatcher() { Wait(); }
  CBoxWatcher(const CBoxWatcher&) = delete;
  CBoxWatcher& operator=(const CBoxWatcher&) = delete;

  void Wait() {
    // Once joined the thread is no longer joinable, so the destructor may follow an explicit Wait.
    if (m_thread.joinable()) m_thread.join();
  }
  bool Found() const { return m_found; }
  const std::string& Text() const { return m_text; }
  HWND Owner() const { return m_owner; }

 private:
  struct SSearch {
    const std::string* caption;
    HWND found;
  };

  static BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    SSearch& search = *reinterpret_cast<SSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    // \"#32770\" is the window class Windows gives to dialogs, message boxes included.
    if (lstrcmpA(className, "#32770") != 0) return TRUE;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof(caption));
    if (*search.caption != caption) return TRUE;
    search.found = window;
    return FALSE;
  }

  static BOOL CALLBACK ReadText(HWND control, LPARAM param) {
    std::string& text = *reinterpret_cast<std::string*>(param);
    char className[16] = {};
    GetClassNameA(control, className, sizeof(className));
    if (lstrcmpiA(className, "Static") != 0) return TRUE;
    // The icon of a message box is a Static control too and carries no message.
    if ((GetWindowLongPtrA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return TRUE;
    char buffer[4096] = {};
    GetWindowTextA(control, buffer, sizeof(buffer));
    if (buffer[0]) text = buffer;
    return TRUE;
  }

  void Run(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (GetTickCount() - start < timeoutMs) {
      SSearch search = {&m_caption, nullptr};
      EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
      if (search.found && IsWindowVisible(search.found)) {
        EnumChildWindows(search.found, &ReadText, reinterpret_cast<LPARAM>(&m_text));
        m_owner = GetWindow(search.found, GW_OWNER);
        m_found = true;
        // Posted, not sent, so the worker does not wait for the dialog to handle it.
        PostMessageA(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
      }
      Sleep(20);
    }
  }

  std::string m_caption;
  std::string m_text;
  HWND m_owner = nullptr;
  bool m_found = false;
  // Must stay the last member: the thread starts during construction and uses the ones above.
  std::thread m_thread;
};

}  // namespace VexaTest
