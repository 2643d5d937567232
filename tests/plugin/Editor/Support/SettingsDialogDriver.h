#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/Support/TestWindow.h"

namespace EditorTest {

// Drives a modal loop from inside: a thread timer runs the queued steps on
// the GUI thread, one per tick, while the loop pumps. A step answers false
// to be tried again at the next tick. Whatever is left when the time is up
// is dropped and every dialog of the thread is closed, so a failing test
// never hangs in the loop.
class CModalScript {
 public:
  using Step = std::function<bool()>;

  explicit CModalScript(DWORD timeoutMs = 30000) : m_deadline(GetTickCount() + timeoutMs) {
    s_pCurrent = this;
    m_timer = SetTimer(nullptr, 0, 40, &CModalScript::Tick);
  }
  ~CModalScript() {
    KillTimer(nullptr, m_timer);
    s_pCurrent = nullptr;
  }
  CModalScript(const CModalScript&) = delete;
  CModalScript& operator=(const CModalScript&) = delete;

  void Then(Step step) { m_steps.push_back(std::move(step)); }
  bool Finished() const { return m_steps.empty(); }
  bool TimedOut() const { return m_timedOut; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    CModalScript* script = s_pCurrent;
    if (!script || script->m_running) return;
    script->m_running = true;
    script->RunStep();
    script->m_running = false;
  }
  void RunStep();

  static inline CModalScript* s_pCurrent = nullptr;
  std::deque<Step> m_steps;
  UINT_PTR m_timer = 0;
  DWORD m_deadline;
  bool m_running = false;
  bool m_timedOut = false;
};

inline std::string TextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

inline std::string ClassOf(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

struct STitleSearch {
  const char* title;
  HWND found;
};

// Callbacks of the window walks: stdcall on 32-bit, so no lambdas.
inline BOOL CALLBACK MatchTitle(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<STitleSearch*>(data);
  if (IsWindowVisible(window) && TextOf(window) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of this thread with that title, or null.
inline HWND FindThreadWindow(const char* title) {
  STitleSearch search = {title, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void CModalScript::RunStep() {
  if (GetTickCount() > m_deadline) {
    m_timedOut = true;
    m_steps.clear();
    for (const char* title : {"Global Settings", "Current Preset Settings"})
      if (HWND dialog = FindThreadWindow(title)) PostMessageA(dialog, WM_CLOSE, 0, 0);
    return;
  }
  if (!m_steps.empty() && m_steps.front()()) m_steps.pop_front();
}

struct SClassSearch {
  const char* className;
  std::vector<HWND> found;
};

inline BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<SClassSearch*>(data);
  if (!search->className || _stricmp(ClassOf(window).c_str(), search->className) == 0)
    search->found.push_back(window);
  return TRUE;
}

// Every descendant of the window of the class (any class for null).
inline std::vector<HWND> Descendants(HWND root, const char* className = nullptr) {
  SClassSearch search = {className, {}};
  EnumChildWindows(root, &MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline HWND FindButton(HWND root, const char* text) {
  for (HWND button : Descendants(root, "Button"))
    if (TextOf(button) == text) return button;
  return nullptr;
}

// Check boxes, push-like ones included, top to bottom, then left to right.
inline std::vector<HWND> CheckBoxes(HWND root) {
  std::vector<HWND> boxes;
  for (HWND button : Descendants(root, "Button")) {
    const LONG_PTR type = GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) boxes.push_back(button);
  }
  std::stable_sort(boxes.begin(), boxes.end(), [](HWND a, HWND b) {
    RECT ra = {}, rb = {};
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return boxes;
}

inline bool IsChecked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

inline std::vector<std::string> TabTitles(HWND tabs) {
  std::vector<std::string> titles;
  const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[128] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    titles.push_back(text);
  }
  return titles;
}

// Moves the selection with the control's own arrow keys, which notify as a
// user's choice does.
inline bool SelectTab(HWND tabs, int index) {
  for (int guard = 0; guard < 10; ++guard) {
    const int current = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    if (current == index) return true;
    SendMessageA(tabs, WM_KEYDOWN, current < index ? VK_RIGHT : VK_LEFT, 1);
  }
  return static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) == index;
}

// The page shown over the tab control: its visible direct child.
inline HWND ShownPage(HWND tabs) {
  for (HWND child = GetWindow(tabs, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) return child;
  return nullptr;
}

// Replaces the text of an edit control as typing over a selection does.
inline void ReplaceEditText(HWND edit, const char* text) {
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

}  // namespace EditorTest
