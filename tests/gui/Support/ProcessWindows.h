#pragma once

#include <windows.h>

namespace VexaTest {

namespace Detail {

struct SWindowSearch {
  const char* className;
  bool thisProcessOnly;
  HWND found;
};

inline BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam) {
  SWindowSearch& search = *reinterpret_cast<SWindowSearch*>(lParam);
  if (search.thisProcessOnly) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  }
  char name[64] = {};
  if (!GetClassNameA(window, name, sizeof(name)) || lstrcmpiA(name, search.className) != 0) return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace Detail

// A visible top-level window of the class ("#32768" for an open menu,
// "#32770" for a dialog) that belongs to this process, or null. Parallel
// test processes share the desktop, so their windows are skipped.
inline HWND FindVisibleProcessWindow(const char* className) {
  Detail::SWindowSearch search = {className, true, nullptr};
  EnumWindows(&Detail::MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first window of the class inside the parent, at any depth, or null.
inline HWND FindDescendant(HWND parent, const char* className) {
  Detail::SWindowSearch search = {className, false, nullptr};
  EnumChildWindows(parent, &Detail::MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace VexaTest
