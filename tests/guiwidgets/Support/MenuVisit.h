#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "gui/Support/ProcessWindows.h"

namespace GUIWidgetsTest {

// Visits a pop-up menu that this thread is about to track: a thread timer,
// set before the click that opens the menu, runs inside the menu's modal
// loop; once the menu window ("#32768" of this process) shows and open()
// answers the menu's handle, it kills itself and runs whileOpen there.
// A menu still open after ten seconds (it never showed, or the visit left
// it open) gets an Escape from a watchdog, so a test cannot hang in the
// loop. One visit at a time per process.
class CMenuVisit {
 public:
  using Visit = std::function<void(HWND window, HMENU menu)>;

  CMenuVisit(std::function<HMENU()> open, Visit whileOpen)
      : m_open(std::move(open)), m_whileOpen(std::move(whileOpen)) {
    Current() = this;
    m_timer = SetTimer(nullptr, 0, 30, &CMenuVisit::OnTimer);
    m_done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_watchdog = std::thread([this] {
      if (WaitForSingleObject(m_done, 10000) == WAIT_OBJECT_0) return;
      if (HWND menu = VexaTest::FindVisibleProcessWindow("#32768"))
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
    });
  }
  ~CMenuVisit() {
    if (m_timer) KillTimer(nullptr, m_timer);
    SetEvent(m_done);
    if (m_watchdog.joinable()) m_watchdog.join();
    CloseHandle(m_done);
    Current() = nullptr;
  }
  CMenuVisit(const CMenuVisit&) = delete;
  CMenuVisit& operator=(const CMenuVisit&) = delete;

  bool Visited() const { return m_visited; }
  // The watchdog had to close the menu.
  bool Escaped() const { return m_escaped; }

 private:
  static CMenuVisit*& Current() {
    static CMenuVisit* current = nullptr;
    return current;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    CMenuVisit* visit = Current();
    if (!visit || visit->m_visited) return;
    const HWND window = VexaTest::FindVisibleProcessWindow("#32768");
    const HMENU menu = window ? visit->m_open() : nullptr;
    if (!menu) return;
    KillTimer(nullptr, visit->m_timer);
    visit->m_timer = 0;
    visit->m_visited = true;
    visit->m_whileOpen(window, menu);
  }

  std::function<HMENU()> m_open;
  Visit m_whileOpen;
  UINT_PTR m_timer = 0;
  HANDLE m_done = nullptr;
  std::atomic<bool> m_visited{false};
  std::atomic<bool> m_escaped{false};
  std::thread m_watchdog;
};

// Keys posted to the open menu window, each a down and an up.
inline void PostMenuKeys(HWND window, std::initializer_list<WPARAM> keys) {
  for (WPARAM key : keys) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
}

}  // namespace GUIWidgetsTest
