/*
 * Gives tests a bare OpenGL window whose back buffer can be cleared and read as pixels. The
 * constructor goes from window class to window, pixel format and current context, and stops at the
 * first failure with a message in m_error. The destructor then releases whatever was reached.
 */
#include "opengl/Support/GLTestContext.h"

namespace VexaTest {

namespace {

const char kClassName[] = "VexaGLTestWindow";

ATOM RegisterTestClass() {
  // The class is registered once per process; after a failure the value is still 0, so the next
  // call tries again.
  static ATOM atom = 0;
  if (atom) return atom;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kClassName;
  atom = RegisterClassExA(&wc);
  return atom;
}

// Call this straight after the failing function, before another call replaces the error code.
std::string LastError(const char* what) {
  return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

}  // namespace

PIXELFORMATDESCRIPTOR PlainPixelFormat(BYTE depthBits) {
  PIXELFORMATDESCRIPTOR descriptor = {};
  descriptor.nSize = sizeof(descriptor);
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.cColorBits = 32;
  descriptor.cDepthBits = depthBits;
  return descriptor;
}

CGLTestContext::CGLTestContext(int width, int height) : m_width(width), m_height(height) {
  if (!RegisterTestClass()) {
    m_error = LastError("RegisterClassExA");
    return;
  }
  RECT r = {0, 0, width, height};
  // Keeps the client area, which is what gets drawn, at the requested size.
  AdjustWindowRect(&r, WS_POPUP, FALSE);
  m_window = CreateWindowExA(0, kClassName, "GL test", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                             r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
  if (!m_window) {
    m_error = LastError("CreateWindowExA");
    return;
  }
  // Pixels of a hidden window are undefined when read back; this shows it without taking the
  // focus.
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  m_dc = GetDC(m_window);
  PIXELFORMATDESCRIPTOR pfd = PlainPixelFormat(24);
  const int format = ChoosePixelFormat(m_dc, &pfd);
  if (format == 0) {
    m_error = LastError("ChoosePixelFormat");
    return;
  }
  // The format must be set before a context can be created on this DC.
  if (!SetPixelFormat(m_dc, format, &pfd)) {
    m_error = LastError("SetPixelFormat");
    return;
  }
  HGLRC context = wglCreateContext(m_dc);
  if (!context) {
    m_error = LastError("wglCreateContext");
    return;
  }
  if (!wglMakeCurrent(m_dc, context)) {
    m_error = LastError("wglMakeCurrent");
    // m_context is still unset here, so the destructor would not delete this one.
    wglDeleteContext(context);
    return;
  }
  m_context = context;
  glViewport(0, 0, width, height);
  Clear();
}

CGLTestContext::~CGLTestContext() {
  if (m_context) {
    // The context is released before it is deleted, and the DC before its window goes.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(m_context);
  }
  if (m_dc) ReleaseDC(m_window, m_dc);
  if (m_window) DestroyWindow(m_window);
}

void CGLTestContext::Clear() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Without the depth test, later geometry simply covers earlier geometry.
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<uint32_t> CGLTestContext::ReadPixels() const {
  std::vector<unsigned char> rgba(size_t(m_width) * m_height * 4);
  glFinish();
  // Nothing here swaps buffers, so the picture is still in the back buffer.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint32_t> pixels(size_t(m_width) * m_height);
  for (int y = 0; y < m_height; ++y) {
    // OpenGL's rows run bottom-up.
    const unsigned char* row = rgba.data() + size_t(m_height - 1 - y) * m_width * 4;
    for (int x = 0; x < m_width; ++x) {
      const unsigned char* p = row + x * 4;
      // Packed as alpha, red, green, blue from the top byte down: opaque red becomes 0xFFFF0000.
      pixels[size_t(y) * m_width + x] =
          (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  }
  return pixels;
}

}  // namespace VexaTest
