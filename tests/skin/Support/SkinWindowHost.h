#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CWindow.h"
#include "SkinEngine/UI/CGUISkinWindow.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"
#include "skin/Support/SkinFixtures.h"

namespace SkinWindowTest {

inline std::string WindowFixture(const char* name) {
  return SkinTest::NativeFixturePath(std::string("window/") + name);
}

// A shown frame window (not activated) whose client area hosts a skin
// window; Load creates the skin window's native window, which loads the
// skin file.
class CSkinWindowHost {
 public:
  CSkinWindowHost() {
    m_frame.SetTitle("skin window");
    m_frame.SetPosition(Vexa::Core::C2DPoint(60, 60));
    m_frame.SetSize(Vexa::Core::C2DSize(320, 240));
    m_frame.Show(false);
    if (m_frame.Create(nullptr)) ShowWindow(m_frame.GetHandle(), SW_SHOWNOACTIVATE);
    VexaTest::PumpFor(20);
  }
  ~CSkinWindowHost() {
    skin.Destroy();
    m_frame.Destroy();
    VexaTest::PumpFor(5);
  }
  CSkinWindowHost(const CSkinWindowHost&) = delete;
  CSkinWindowHost& operator=(const CSkinWindowHost&) = delete;

  HWND Frame() const { return m_frame.GetHandle(); }
  Vexa::GUI::CFrameWindow& FrameWindow() { return m_frame; }

  bool Load(const char* fixture) { return LoadPath(WindowFixture(fixture)); }
  // A skin file anywhere (a generated one).
  bool LoadPath(const std::string& path) {
    skin.SetSkinFilePath(path.c_str());
    skin.Show(true);
    Vexa::GUI::IWidget* content = m_frame.GetContent();
    const bool ok = content && skin.CreateInWidget(*content);
    VexaTest::PumpFor(30);
    return ok;
  }
  void Unload() {
    skin.Destroy();
    VexaTest::PumpFor(5);
  }

  Vexa::Core::C2DSize Size() {
    Vexa::Core::C2DSize size;
    skin.GetSize(size);
    return size;
  }

  // The skin window's pixels as painted, copied from the frame's window
  // into a 32-bit DIB (0x00RRGGBB, top row first).
  std::vector<uint32_t> Capture(int& width, int& height) {
    RedrawWindow(Frame(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    VexaTest::PumpFor(60);
    RECT place = {};
    GetWindowRect(skin.GetHandle(), &place);
    MapWindowPoints(nullptr, Frame(), reinterpret_cast<POINT*>(&place), 2);
    width = place.right - place.left;
    height = place.bottom - place.top;
    if (width <= 0 || height <= 0) return {};
    VexaTest::CDibCanvas canvas(width, height);
    HDC dc = GetDC(Frame());
    BitBlt(canvas.Dc(), 0, 0, width, height, dc, place.left, place.top, SRCCOPY);
    ReleaseDC(Frame(), dc);
    std::vector<uint32_t> pixels = canvas.Pixels();
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    return pixels;
  }

  Vexa::SkinEngine::CGUISkinWindow skin;

 private:
  Vexa::GUI::CFrameWindow m_frame;
};

}  // namespace SkinWindowTest
