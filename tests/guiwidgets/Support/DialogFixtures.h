/*
 * Reads a window's class name, text, rectangle and on-screen pixels through plain Win32 calls on
 * its handle. SaveWindowScreenshot gets its picture from ScreenPixels, which gets its area from
 * RectOf, so an empty rectangle becomes an empty pixel list and finally an empty path.
 */
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/TestWindow.h"

namespace GUIWidgetsTest {

inline std::string ClassNameOf(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

inline std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

inline RECT RectOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

// The pixels on screen inside the window's rectangle (children included),
// as the display shows them: 0x00RRGGBB, top row first.
inline std::vector<uint32_t> ScreenPixels(HWND window, int& width, int& height) {
  const RECT r = RectOf(window);
  width = r.right - r.left;
  height = r.bottom - r.top;
  std::vector<uint32_t> pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so the rows can be copied out without flipping them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    // GDI may batch the blit, which has to be complete before the bits are read directly.
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    // Copied now, because deleting the bitmap frees the memory behind bits.
    pixels.assign(p, p + size_t(width) * size_t(height));
    // Clears the unused top byte, so that equal colours compare equal.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    // A bitmap must be out of the device context before it can be deleted.
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Saves what the display shows of the window; the path, or empty.
inline std::string SaveWindowScreenshot(const std::string& name, HWND window) {
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = ScreenPixels(window, width, height);
  if (pixels.empty()) return std::string();
  return VexaTest::SaveScreenshot(name, pixels.data(), width, height);
}

}  // namespace GUIWidgetsTest
