#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace VexaTest {

// A 32-bit top-down DIB section selected into a memory device context, for
// drawing with GDI and reading the pixels back (blue in bits 0-7, green 8-15,
// red 16-23; GDI under Wine leaves the top byte 0, so compare RGB only).
class CDibCanvas {
 public:
  CDibCanvas(int width, int height) : m_width(width), m_height(height), m_pixels(nullptr) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
    m_previous = SelectObject(m_dc, m_bitmap);
  }

  ~CDibCanvas() {
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }

  CDibCanvas(const CDibCanvas&) = delete;
  CDibCanvas& operator=(const CDibCanvas&) = delete;

  HDC Dc() const { return m_dc; }
  bool IsValid() const { return m_pixels != nullptr; }

  void Fill(uint32_t rgb) {
    GdiFlush();
    for (int i = 0; i < m_width * m_height; ++i) m_pixels[i] = rgb;
  }

  uint32_t At(int x, int y) const {
    GdiFlush();
    return m_pixels[y * m_width + x] & 0xFFFFFF;
  }

  std::vector<uint32_t> Pixels() const {
    GdiFlush();
    return std::vector<uint32_t>(m_pixels, m_pixels + m_width * m_height);
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  int m_width;
  int m_height;
  uint32_t* m_pixels;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
};

}  // namespace VexaTest
