#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/IImage.h"

namespace GUIWidgetsTest {

// Knob pictures made by the test: strip s, frame f is one solid colour that
// names both, so one pixel of a drawn knob tells which frame of which strip
// is shown. Blue 0x80 keeps every colour apart from a white background.
inline uint32_t FrameColor(int strip, int frame) {
  return static_cast<uint32_t>(0x20 + strip * 0x30) << 16 | static_cast<uint32_t>(frame * 4 & 0xFF) << 8 |
         0x80u;
}
inline int FrameOfPixel(uint32_t pixel) { return static_cast<int>(pixel >> 8 & 0xFF) / 4; }
inline int StripOfPixel(uint32_t pixel) { return (static_cast<int>(pixel >> 16 & 0xFF) - 0x20) / 0x30; }
inline bool IsFramePixel(uint32_t pixel) { return (pixel & 0xFFu) == 0x80u; }

// A 32-bit film strip of frames w x h, stacked top to bottom or side by side.
inline std::unique_ptr<Vexa::Graphics::ISharedImage> MakeStrip(int strip, int frames, int w, int h,
                                                               bool sideBySide = false) {
  const int width = sideBySide ? w * frames : w;
  const int height = sideBySide ? h : h * frames;
  Vexa::Graphics::CDIBBitmap bitmap(32, Vexa::Core::C2DSize(width, height));
  uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
  for (int y = 0; bits && y < height; ++y)
    for (int x = 0; x < width; ++x)
      bits[(height - 1 - y) * width + x] = FrameColor(strip, sideBySide ? x / w : y / h);
  return std::unique_ptr<Vexa::Graphics::ISharedImage>(
      dynamic_cast<Vexa::Graphics::ISharedImage*>(bitmap.CreateImage()));
}

// Fills the five state slots with strips 0..4 of the frames count and
// sizes the graphics to one frame.
inline void FillKnobStrips(Vexa::DataModel::GUIWidgets::CParamKnobGraphics& graphics, int frames, int w = 24,
                           int h = 24) {
  for (int s = 0; s < 5; ++s) {
    auto strip = MakeStrip(s, frames < 1 ? 1 : frames, w, h);
    if (strip) graphics.SetNormalImage(s, *strip, nullptr);
  }
  graphics.UpdateSize();
}

// Real messages into a widget's window. Shift and Alt go into the thread's
// key state around each message (the events read GetKeyState when asked)
// and are taken out again afterwards.
class CInputSender {
 public:
  explicit CInputSender(HWND window) : m_window(window) {}

  void Hold(bool shift, bool alt) {
    m_shift = shift;
    m_alt = alt;
  }
  void Release() { Hold(false, false); }

  LRESULT Mouse(UINT message, int x, int y, WPARAM buttons = 0) {
    if (m_shift) buttons |= MK_SHIFT;
    return Send(message, buttons, MAKELPARAM(x, y));
  }
  // A press and a release at one point.
  void Click(int x, int y) {
    Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, x, y);
  }
  // A move with the left button down.
  void Drag(int x, int y) { Mouse(WM_MOUSEMOVE, x, y, MK_LBUTTON); }
  // A wheel turn of delta (120 a notch) at a client point, sent in screen
  // coordinates as the system sends it.
  LRESULT Wheel(int delta, int x = 0, int y = 0) {
    POINT p = {x, y};
    ClientToScreen(m_window, &p);
    const WPARAM w =
        static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(delta))) << 16 | (m_shift ? MK_SHIFT : 0);
    return Send(WM_MOUSEWHEEL, w, MAKELPARAM(p.x, p.y));
  }
  LRESULT KeyDown(WPARAM key, int repeat = 1) {
    return Send(WM_KEYDOWN, key, static_cast<LPARAM>(repeat & 0xFFFF));
  }
  LRESULT KeyUp(WPARAM key) { return Send(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u)); }
  LRESULT Char(char c, int repeat = 1) {
    return Send(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)),
                static_cast<LPARAM>(repeat & 0xFFFF));
  }

 private:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    BYTE saved[256];
    GetKeyboardState(saved);
    BYTE state[256];
    for (int i = 0; i < 256; ++i) state[i] = saved[i];
    const BYTE shift = m_shift ? 0x80 : 0, alt = m_alt ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift;
    state[VK_MENU] = state[VK_LMENU] = alt;
    SetKeyboardState(state);
    const LRESULT result = SendMessageA(m_window, message, wParam, lParam);
    SetKeyboardState(saved);
    return result;
  }

  HWND m_window;
  bool m_shift = false;
  bool m_alt = false;
};

}  // namespace GUIWidgetsTest
