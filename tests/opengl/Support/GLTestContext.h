#pragma once

#include <windows.h>

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace VexaTest {

// A plain top-level window with a double-buffered RGBA pixel format and an
// OpenGL context made current on the calling thread, for tests that render
// and read the pixels back. Raw Win32, no widget classes. Check IsReady (and
// Error) before use; the destructor releases and deletes everything.
class CGLTestContext {
 public:
  CGLTestContext(int width, int height);
  ~CGLTestContext();
  CGLTestContext(const CGLTestContext&) = delete;
  CGLTestContext& operator=(const CGLTestContext&) = delete;

  bool IsReady() const { return m_context != nullptr; }
  const std::string& Error() const { return m_error; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Identity projection and model-view, colour cleared to (0, 0, 0, 0).
  void Clear();
  // The back buffer after glFinish, as 0xAARRGGBB words, rows top-down.
  std::vector<uint32_t> ReadPixels() const;

 private:
  int m_width;
  int m_height;
  HWND m_window = nullptr;
  HDC m_dc = nullptr;
  HGLRC m_context = nullptr;
  std::string m_error;
};

// A double-buffered RGBA window format of 32 colour bits and the given depth.
PIXELFORMATDESCRIPTOR PlainPixelFormat(BYTE depthBits);

// The red, green and blue bytes of a pixel word.
inline int Red(uint32_t p) { return int((p >> 16) & 0xFF); }
inline int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
inline int Blue(uint32_t p) { return int(p & 0xFF); }

}  // namespace VexaTest
