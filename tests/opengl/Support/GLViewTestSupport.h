#pragma once

#include <windows.h>

#include <GL/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Core/ICommand.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/OpenGL/CGUI3DObjectViewer.h"
#include "GUI/OpenGL/COpenGLWidget.h"
#include "gui/Support/TestWindow.h"

namespace VexaTest {

// Counts how often an event fired.
class CCountingListener : public Vexa::Core::ICommand {
 public:
  void Execute() override { ++count; }
  int count = 0;
};

// How the WM_CREATE context step of a test view behaves.
enum EContextStep { kContextWorks, kContextAlwaysFails, kContextFailsWithChosenFormat };

// An OpenGL view for tests: reads the back buffer after RenderScene and
// before SwapBuffers, counts its WM_CREATE messages, can report no
// multisample extension and can make the context step fail.
template <class TView>
class TTestView : public TView {
 public:
  template <class... TArgs>
  explicit TTestView(TArgs&&... args) : TView(std::forward<TArgs>(args)...) {}

  bool Place(Vexa::GUI::IWidget& parent, int width, int height) {
    this->SetPosition(Vexa::Core::C2DPoint(0, 0));
    this->SetSize(Vexa::Core::C2DSize(width, height));
    return this->CreateInWidget(parent);
  }

  // Paints now and answers the pixels read back (empty when nothing rendered).
  std::vector<uint32_t> Paint() {
    pixels.clear();
    RedrawWindow(this->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return pixels;
  }

  void HandleNativeEvent(Vexa::GUI::INativeEvent& event) override {
    if (event.GetMessage() == WM_CREATE) ++creates;
    TView::HandleNativeEvent(event);
  }

  void RenderScene() override {
    TView::RenderScene();
    ++renders;
    const Vexa::Core::C2DSize size = this->GetClientSize();
    width = size.width;
    height = size.height;
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    pixels.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
      // OpenGL's rows run bottom-up.
      const unsigned char* row = rgba.data() + size_t(height - 1 - y) * width * 4;
      for (int x = 0; x < width; ++x) {
        const unsigned char* p = row + x * 4;
        pixels[size_t(y) * width + x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
      }
    }
  }

  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }

  bool noExtension = false;
  EContextStep contextStep = kContextWorks;
  int creates = 0;
  int renders = 0;
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, rows top-down.
  std::vector<uint32_t> pixels;

 protected:
  HGLRC CreateRenderingContext(HDC dc) override {
    if (contextStep == kContextAlwaysFails) return nullptr;
    if (contextStep == kContextFailsWithChosenFormat && this->GetPixelFormatIndex() != -1) return nullptr;
    return TView::CreateRenderingContext(dc);
  }
  bool HasExtension(const char* name) const override { return !noExtension && TView::HasExtension(name); }
};

using CTestViewer = TTestView<Vexa::GUI::OpenGL::CGUI3DObjectViewer>;
using CTestWidget = TTestView<Vexa::GUI::OpenGL::COpenGLWidget>;

// A top-level test window to host a view, and its widget.
struct SViewHost {
  explicit SViewHost(int width = 160, int height = 120)
      : window(WindowHandler(), nullptr, Place(width, height)),
        widget(Vexa::GUI::WidgetForHandle(window.Handle())) {}
  static SWindowPlace Place(int width, int height) {
    SWindowPlace place;
    place.width = width + 8;
    place.height = height + 8;
    return place;
  }
  CTestWindow window;
  Vexa::GUI::IWidget* widget;
};

// Sets or clears one key of this thread's keyboard state (what GetKeyState
// reads); the destructor restores the state.
class CKeyDown {
 public:
  explicit CKeyDown(int virtualKey) {
    GetKeyboardState(m_saved);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[virtualKey] = 0x80;
    SetKeyboardState(keys);
  }
  ~CKeyDown() { SetKeyboardState(m_saved); }
  CKeyDown(const CKeyDown&) = delete;
  CKeyDown& operator=(const CKeyDown&) = delete;

 private:
  BYTE m_saved[256];
};

inline LPARAM PointParam(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace VexaTest
