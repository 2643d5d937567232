/*
 * Drives four image buttons through their five visual states with window input and checks which
 * state picture is shown, then opens a parameter's drop-down menu and reads its pixels off the
 * screen. CaptureStates yields one row of five shots per widget, in the order of kStates, and
 * ScreenUnder supplies the menu. Both end up in one SPicture that is saved as a screenshot. The
 * input lock is taken first and held to the end, because the shots depend on where the mouse and
 * focus are.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"
#include "DataModel/Objects/CAction.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/ButtonTestSupport.h"
#include "guiwidgets/Support/MenuVisit.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using GUIWidgetsTest::CLoggingParam;
using GUIWidgetsTest::kButtonCentre;
using GUIWidgetsTest::kButtonSide;
using GUIWidgetsTest::kOutside;
using Vexa::DataModel::Objects::kParamTypeInteger;

namespace {

// One grid step: the button plus a 6 pixel gap.
constexpr int kCell = kButtonSide + 6;
const PushableWidget::EStateValue kStates[] = {PushableWidget::eDisabled, PushableWidget::eNormal,
                                               PushableWidget::eFocus, PushableWidget::eHover,
                                               PushableWidget::ePushed};

// A white picture that rows of widget pictures and the menu are copied into.
struct SPicture {
  SPicture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0xFFFFFFu) {}
  // Clips at the right and bottom edges, so an oversized source is cut off there; left and top
  // must not be negative. The top byte is dropped to keep the picture in 0x00RRGGBB form.
  void Paste(const std::vector<uint32_t>& source, int w, int h, int left, int top) {
    for (int y = 0; y < h && top + y < height; ++y)
      for (int x = 0; x < w && left + x < width; ++x)
        pixels[static_cast<size_t>(top + y) * width + left + x] =
            source[static_cast<size_t>(y) * w + x] & 0xFFFFFFu;
  }
  int width, height;
  std::vector<uint32_t> pixels;
};

// The five states of a hosted image widget, reached by real input, in the
// order of kStates; disable() greys it as its binding would.
std::vector<std::vector<uint32_t>> CaptureStates(Vexa::GUI::CLightWidget& widget,
                                                 const std::function<void()>& disable) {
  CFramedWidget frame(widget, "states");
  CInputSender input(frame.Handle());
  // The shots are filled in the order 1, 2, 3, 4, 0. Focus, hover and press build on one another,
  // and disabling comes last because it ends the input sequence.
  std::vector<std::vector<uint32_t>> shots(5);
  shots[1] = frame.Capture();
  widget.SetFocus(true);
  shots[2] = frame.Capture();
  input.Mouse(WM_MOUSEMOVE, kButtonCentre, kButtonCentre);
  shots[3] = frame.Capture();
  input.Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON);
  shots[4] = frame.Capture();
  // Out and released there: no step, no action, no menu.
  input.Drag(kOutside, kButtonCentre);
  // The button must go up before disable() runs, so that the press begun for shot 4 is over.
  input.Mouse(WM_LBUTTONUP, kOutside, kButtonCentre);
  disable();
  shots[0] = frame.Capture();
  return shots;
}

// The screen under a window, 0x00RRGGBB, top row first.
std::vector<uint32_t> ScreenUnder(HWND window, int& w, int& h) {
  RECT r = {};
  GetWindowRect(window, &r);
  w = r.right - r.left;
  h = r.bottom - r.top;
  std::vector<uint32_t> pixels;
  // If GetWindowRect fails, the zeroed rectangle gives 0 x 0 and the result is empty, as it is
  // when no bitmap can be created.
  if (w <= 0 || h <= 0) return pixels;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  // A negative height makes the DIB top-down, so row 0 in memory is the top row. At 32 bits a
  // pixel the rows have no padding and can be copied as one block.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GDI may batch drawing calls; the flush completes the BitBlt before the bits are read
    // directly.
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    pixels.assign(p, p + static_cast<size_t>(w) * h);
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

class CEmptyRoot : public Vexa::GUI::CLightWidget {
 public:
  CEmptyRoot() {
    m_graphics.SetHitFlag(false);
    m_graphics.SetSize(Vexa::Core::C2DSize(60, 40));
    ConnectGraphics();
  }
  // Disconnects here because m_graphics is destroyed before the base class destructor runs.
  ~CEmptyRoot() override { DisconnectGraphics(); }
  Vexa::Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

 private:
  Vexa::Graphics::C2DEmptyGraphics m_graphics;
};

TEST(ButtonScreenshot, ImageVariantsInTheirFiveStatesAndAnOpenParameterMenu) {
  VexaTest::CInputLock lock;
  std::vector<std::vector<std::vector<uint32_t>>> rows;
  {
    // The parameter is declared before its widget and so outlives it; the block ends both before
    // the next row is captured.
    CLoggingParam param(kParamTypeInteger, 0.f, 4.f, 0.f);
    CGUIImageParamButton button(&param);
    GUIWidgetsTest::PrepareGraphics(button.GetWidgetGraphics());
    rows.push_back(CaptureStates(button, [&] { button.Enable(false); }));
  }
  {
    CLoggingParam param(kParamTypeInteger, 0.f, 1.f, 0.f);
    CGUIImageParamToggleSwitch toggle(&param);
    GUIWidgetsTest::PrepareGraphics(toggle.GetWidgetGraphics());
    rows.push_back(CaptureStates(toggle, [&] { toggle.Enable(false); }));
  }
  {
    Vexa::DataModel::Objects::CAction action(nullptr, 1);
    CGUIImageActionButton button(&action);
    GUIWidgetsTest::PrepareGraphics(button.GetWidgetGraphics());
    // Here the action is disabled, not the button, so the grey picture has to arrive through the
    // binding. The drop-down row below does the same with its own action.
    rows.push_back(CaptureStates(button, [&] { action.Enable(false); }));
  }
  {
    CLoggingParam param(kParamTypeInteger, 0.f, 4.f, 0.f);
    CGUIImageParamDropDownList list(&param);
    GUIWidgetsTest::PrepareGraphics(list.GetWidgetGraphics());
    rows.push_back(CaptureStates(list, [&] { list.GetAction().Enable(false); }));
  }
  for (size_t row = 0; row < rows.size(); ++row)
    for (int s = 0; s < 5; ++s) {
      const std::vector<uint32_t>& shot = rows[row][s];
      ASSERT_EQ(static_cast<size_t>(kButtonSide * kButtonSide), shot.size()) << row << " " << s;
      // One pixel identifies the state, since StripOfPixel maps a colour back to the strip it came
      // from.
      const uint32_t centre = shot[static_cast<size_t>(kButtonCentre * kButtonSide + kButtonCentre)];
      EXPECT_EQ(kStates[s], GUIWidgetsTest::StripOfPixel(centre)) << "row " << row << ", state " << s;
    }

  // The open menu of a parameter menu button at 2 of 0..4.
  CLoggingParam param(kParamTypeInteger, 0.f, 4.f, 2.f);
  CEmptyRoot root;
  CGUIImageParamDropDownList list(&param);
  GUIWidgetsTest::PrepareGraphics(list.GetWidgetGraphics());
  list.SetPosition(Vexa::Core::C2DPoint(4, 4));
  root.AddChild(list, false);
  CFramedWidget frame(root, "menu");
  CInputSender input(frame.Handle());
  std::vector<uint32_t> menuPixels;
  int menuWidth = 0, menuHeight = 0;
  // Set up before the click, because the menu is open while the click is being handled. The first
  // callback finds the menu's handle, the second captures its window and ends the menu.
  GUIWidgetsTest::CMenuVisit visit(
      [&] {
        Vexa::GUI::IMenu* menu = list.GetAction().GetOpenMenu();
        return menu ? menu->GetHandle() : nullptr;
      },
      [&](HWND window, HMENU) {
        // Paints pending areas at once, so the screen copy below doesn't catch an unpainted menu.
        UpdateWindow(window);
        menuPixels = ScreenUnder(window, menuWidth, menuHeight);
        EndMenu();
      });
  input.Click(4 + kButtonCentre, 4 + kButtonCentre);
  ASSERT_TRUE(visit.Visited());
  ASSERT_FALSE(menuPixels.empty());
  const COLORREF textColor = GetSysColor(COLOR_MENUTEXT);
  // COLORREF keeps red in the low byte, the captured pixels keep it in the third: RGB(1, 2, 3) is
  // 0x030201 there and 0x010203 here.
  const uint32_t text = (GetRValue(textColor) << 16) | (GetGValue(textColor) << 8) | GetBValue(textColor);
  int textPixels = 0;
  for (uint32_t p : menuPixels) textPixels += (p & 0xFFFFFFu) == text;
  EXPECT_GT(textPixels, 0) << "the menu was painted";

  const int gridWidth = 5 * kCell + 6, gridHeight = static_cast<int>(rows.size()) * kCell + 6;
  // Wide enough for the grid or the menu, whichever is wider, with the menu placed below the grid.
  SPicture picture(gridWidth > menuWidth + 6 ? gridWidth : menuWidth + 6, gridHeight + menuHeight + 6);
  for (size_t row = 0; row < rows.size(); ++row)
    for (int s = 0; s < 5; ++s)
      picture.Paste(rows[row][s], kButtonSide, kButtonSide, 6 + s * kCell, 6 + static_cast<int>(row) * kCell);
  picture.Paste(menuPixels, menuWidth, menuHeight, 6, gridHeight);
  const std::string png =
      VexaTest::SaveScreenshot("parameter_buttons", picture.pixels.data(), picture.width, picture.height);
  EXPECT_FALSE(png.empty());
  // The menu was ended without a choice, so the parameter keeps its 2.
  EXPECT_EQ(2.f, param.GetValue());
}

}  // namespace
