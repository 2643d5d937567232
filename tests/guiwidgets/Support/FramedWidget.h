#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWindow.h"
#include "GUI/ILightWidget.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IDrawSurface.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/TestWindow.h"

namespace GUIWidgetsTest {

inline void PumpMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < milliseconds);
}

// A shown frame window whose client area holds, at its corner, an adapter
// over a light widget root (not owned), painted as the toolkit paints it by
// default (unbuffered). A buffered root shows new content in a capture only
// after the widget was invalidated, which the redraw tests rely on; they keep
// to aliased drawing, since the buffer of a transparent root blends GDI text
// and anti-aliased pixels against black.
class CFramedWidget {
 public:
  explicit CFramedWidget(Vexa::GUI::ILightWidget& root, const char* title = "widget", bool buffered = false)
      : m_root(root), m_adapter(root, false) {
    root.SetBuffered(buffered);
    Vexa::Core::C2DSize size;
    root.GetDrawerConst().GetSize(size);
    m_window.SetTitle(title);
    m_window.SetPosition(Vexa::Core::C2DPoint(80, 80));
    m_window.SetSize(Vexa::Core::C2DSize(size.width + 60, size.height + 80));
    // Shown without activation: an activating frame would take the
    // foreground from parallel tests of real input.
    m_window.Show(false);
    if (m_window.Create(nullptr)) {
      ShowWindow(m_window.GetHandle(), SW_SHOWNOACTIVATE);
      if (Vexa::GUI::IWidget* parent = Vexa::GUI::WidgetForHandle(m_window.GetHandle()))
        created = m_adapter.CreateInWidget(*parent);
    }
    PumpMessages(30);
  }
  ~CFramedWidget() {
    m_adapter.Destroy();
    m_window.Destroy();
    PumpMessages(5);
  }

  HWND Handle() const { return m_adapter.GetHandle(); }
  // A press focuses its widget, which activates the frame: done here once,
  // under the foreground lock, the later presses activate nothing.
  void ActivateForFocus() {
    VexaTest::CInputLock lock;
    ::SetFocus(Handle());
    PumpMessages(10);
  }
  // Moves the frame window, without activating it (away from other tests' windows).
  void MoveTo(int x, int y) {
    SetWindowPos(m_window.GetHandle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(10);
  }
  Vexa::GUI::CLightWidgetAdapter& Adapter() { return m_adapter; }

  // Paints what is pending, as the system would.
  void Update() {
    UpdateWindow(Handle());
    PumpMessages(10);
  }
  // True when part of the adapter's window waits to be painted.
  bool HasPendingPaint() const {
    RECT r;
    return GetUpdateRect(Handle(), &r, FALSE) != FALSE;
  }

  // The adapter's window printed into a white 32-bit DIB through its widget
  // drawer (WM_PRINT): 0x00RRGGBB, top row first.
  std::vector<uint32_t> Capture() {
    Vexa::Core::C2DSize size;
    m_adapter.GetSize(size);
    width = size.width;
    height = size.height;
    std::vector<uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    Vexa::Graphics::CDIBBitmap bitmap(32, size);
    uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
    for (int i = 0; i < width * height; ++i) bits[i] = 0xFFFFFFFFu;
    if (Vexa::Graphics::IDrawSurface* surface = bitmap.CreateDrawSurface(nullptr)) {
      m_adapter.GetWidgetDrawer().Draw(*surface, nullptr);
      delete surface;
    }
    GdiFlush();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[static_cast<size_t>(y) * width + x] =
            bits[static_cast<size_t>(height - 1 - y) * width + x] & 0xFFFFFFu;
    return pixels;
  }
  // Captures and writes the picture as a PNG under the build tree; the path, or empty.
  std::string Screenshot(const std::string& name) {
    const std::vector<uint32_t> pixels = Capture();
    if (pixels.empty()) return std::string();
    return VexaTest::SaveScreenshot(name, pixels.data(), width, height);
  }

  bool created = false;
  int width = 0;
  int height = 0;

 private:
  Vexa::GUI::ILightWidget& m_root;
  Vexa::GUI::CFrameWindow m_window;
  Vexa::GUI::CLightWidgetAdapter m_adapter;
};

// What a graphics draws straight into a white 32-bit DIB of its size:
// 0x00RRGGBB, top row first.
template <class Graphics>
std::vector<uint32_t> DrawDirectly(Graphics& graphics) {
  Vexa::Core::C2DSize size;
  graphics.GetSize(size);
  Vexa::Graphics::CDIBBitmap bitmap(32, size);
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  const int n = size.width * size.height;
  for (int i = 0; i < n; ++i) bits[i] = 0xFFFFFFFFu;
  if (Vexa::Graphics::IDrawSurface* surface = bitmap.CreateDrawSurface(nullptr)) {
    surface->SaveState();
    graphics.Draw(*surface, nullptr);
    surface->RestoreState();
    delete surface;
  }
  GdiFlush();
  std::vector<uint32_t> pixels(static_cast<size_t>(n));
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      pixels[static_cast<size_t>(y) * size.width + x] =
          bits[static_cast<size_t>(size.height - 1 - y) * size.width + x] & 0xFFFFFFu;
  return pixels;
}

// The number of pixels that differ between two pictures of one size.
inline int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace GUIWidgetsTest
