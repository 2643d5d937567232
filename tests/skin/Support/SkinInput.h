#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SkinTest {

// The smallest rectangle holding every pixel the test accepts; empty
// (right <= left) when none does.
struct SPixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  POINT Center() const { return POINT{(left + right) / 2, (top + bottom) / 2}; }
};

inline SPixelBox FindPixels(const std::vector<uint32_t>& pixels, int width, int height,
                            const std::function<bool(uint32_t)>& accept) {
  SPixelBox box;
  bool any = false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!accept(pixels[static_cast<size_t>(y) * width + x])) continue;
      if (!any) box = SPixelBox{x, y, x + 1, y + 1};
      any = true;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x + 1 > box.right) box.right = x + 1;
      if (y + 1 > box.bottom) box.bottom = y + 1;
    }
  return box;
}

inline int CountPixels(const std::vector<uint32_t>& pixels, int width, const SPixelBox& box,
                       const std::function<bool(uint32_t)>& accept) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (accept(pixels[static_cast<size_t>(y) * width + x])) ++count;
  return count;
}

// The deepest visible child of root under a point of root's client area,
// and the point in that window's client coordinates.
inline HWND WindowAt(HWND root, POINT clientPoint, POINT& local) {
  POINT screen = clientPoint;
  ClientToScreen(root, &screen);
  HWND window = root;
  for (;;) {
    POINT inside = screen;
    ScreenToClient(window, &inside);
    HWND child = ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (!child || child == window) break;
    window = child;
  }
  local = screen;
  ScreenToClient(window, &local);
  return window;
}

// A mouse message as the window under the point gets it, or the window
// that captured the mouse, as the system would route it.
inline void SendMouse(HWND root, POINT clientPoint, UINT message, WPARAM keys) {
  POINT local;
  HWND target = WindowAt(root, clientPoint, local);
  if (HWND capture = GetCapture()) {
    target = capture;
    local = clientPoint;
    ClientToScreen(root, &local);
    ScreenToClient(capture, &local);
  }
  SendMessageA(target, message, keys, MAKELPARAM(local.x, local.y));
}

struct SClassSearch {
  const char* name;
  std::vector<HWND> found;
};

inline BOOL CALLBACK NoteChildOfClass(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<SClassSearch*>(data);
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  if (lstrcmpiA(name, search->name) == 0) search->found.push_back(window);
  return TRUE;
}

// The descendants of the class, in the order of a depth-first walk.
inline std::vector<HWND> ChildrenOfClass(HWND parent, const char* className) {
  SClassSearch search{className, {}};
  EnumChildWindows(parent, &NoteChildOfClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Characters typed into a window as the keyboard would give them.
inline void TypeInto(HWND window, const std::string& text) {
  for (char c : text) {
    SendMessageA(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  }
}

}  // namespace SkinTest
