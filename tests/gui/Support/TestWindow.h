#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace VexaTest {

// A real top-level or child window for the GUI tests, with a procedure the
// test scripts. The handler sees every message from WM_NCCREATE on and
// answers true when it handled it (then *result is returned); otherwise the
// message gets DefWindowProcA.
using WindowHandler =
    std::function<bool(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

// Where a test window goes: screen coordinates for a top-level window, the
// parent's client coordinates for a child.
struct SWindowPlace {
  int x = 100;
  int y = 100;
  int width = 240;
  int height = 160;
};

// Parallel test processes share one Wine desktop: a test that activates or
// shows an activating window holds this named lock, so one such test runs
// at a time across processes. ctest queues the tests known to take it (the
// foreground lists in tests/ForegroundTests.cmake, which set
// VEXA_FOREGROUND_QUEUED=1), so their wait here stays short and outside
// their timeout; the others (=0) say so when they take it.
class CInputLock {
 public:
  CInputLock() : m_lock(CreateMutexA(nullptr, FALSE, "VexaTests.Foreground")) {
    char queued[4] = {};
    if (GetEnvironmentVariableA("VEXA_FOREGROUND_QUEUED", queued, sizeof queued) == 1 && queued[0] == '0')
      fputs(
          "CInputLock: this test takes the foreground lock but ctest does not queue it for the lock: "
          "add it to its suite's foreground list\n",
          stderr);
    // An abandoned lock (a test process that crashed) is granted too.
    if (m_lock && !Wait()) {
      fputs("CInputLock: not granted after 60 s, going on without it\n", stderr);
      CloseHandle(m_lock);
      m_lock = nullptr;
    }
  }
  ~CInputLock() {
    if (!m_lock) return;
    ReleaseMutex(m_lock);
    CloseHandle(m_lock);
  }
  CInputLock(const CInputLock&) = delete;
  CInputLock& operator=(const CInputLock&) = delete;

 private:
  // Messages sent to this thread's windows are answered while it waits: the
  // holder's common dialog broadcasts to every top-level window and would
  // otherwise wait for this thread while this thread waits for it.
  bool Wait() {
    const DWORD start = GetTickCount();
    for (;;) {
      const DWORD waited = GetTickCount() - start;
      if (waited >= 60000) return false;
      const DWORD result = MsgWaitForMultipleObjects(1, &m_lock, FALSE, 60000 - waited, QS_SENDMESSAGE);
      if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0) return true;
      if (result != WAIT_OBJECT_0 + 1) return false;
      MSG message;
      PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
  }

  HANDLE m_lock;
};

class CTestWindow {
 public:
  explicit CTestWindow(WindowHandler handler = WindowHandler(), HWND parent = nullptr,
                       SWindowPlace place = SWindowPlace())
      : m_handler(std::move(handler)), m_window(nullptr) {
    const DWORD style = parent ? (WS_CHILD | WS_VISIBLE) : (WS_POPUP | WS_BORDER);
    m_window = CreateWindowExA(0, ClassName(), "Vexa test", style, place.x, place.y, place.width,
                               place.height, parent, nullptr, GetModuleHandleA(nullptr), this);
    // Shown without activation: Wine (without a window manager) waits two
    // seconds when an active window is destroyed.
    if (m_window && !parent) ShowWindow(m_window, SW_SHOWNOACTIVATE);
  }

  ~CTestWindow() { Destroy(); }

  CTestWindow(const CTestWindow&) = delete;
  CTestWindow& operator=(const CTestWindow&) = delete;

  HWND Handle() const { return m_window; }

  // Foreground, active and focused, for tests of real input (capture and
  // keyboard input follow the foreground window). Destroying an active
  // window costs two seconds under Wine: use it only where input needs it.
  // Parallel test processes share one Wine desktop and would take the
  // foreground from each other: a named lock, held until the window goes,
  // lets one activating test run at a time.
  bool Activate() {
    if (!m_foregroundLock) m_foregroundLock.reset(new CInputLock);
    // Topmost, so the windows of parallel tests (placed alike) never lie
    // over it where real input lands.
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(m_window);
    SetActiveWindow(m_window);
    ::SetFocus(m_window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return GetForegroundWindow() == m_window && GetFocus() == m_window;
  }

  void Destroy() {
    if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
    m_window = nullptr;
    m_foregroundLock.reset();
  }

 private:
  static const char* ClassName() {
    static const char* const name = [] {
      WNDCLASSA windowClass = {};
      windowClass.style = CS_DBLCLKS;
      windowClass.lpfnWndProc = &CTestWindow::Procedure;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
      windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      windowClass.lpszClassName = "VexaGuiTestWindow";
      RegisterClassA(&windowClass);
      return "VexaGuiTestWindow";
    }();
    return name;
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    CTestWindow* self = reinterpret_cast<CTestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    LRESULT result = 0;
    if (self && self->m_handler && self->m_handler(window, message, wParam, lParam, result)) return result;
    return DefWindowProcA(window, message, wParam, lParam);
  }

  WindowHandler m_handler;
  HWND m_window;
  std::unique_ptr<CInputLock> m_foregroundLock;
};

// Dispatches this thread's messages until done() is true or the time is up;
// answers done().
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      if (done()) return true;
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

inline void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

}  // namespace VexaTest
