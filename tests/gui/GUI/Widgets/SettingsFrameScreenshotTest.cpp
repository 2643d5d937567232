/*
 * Builds a settings dialog with tabs, an edit box, a list, a scrolled pane of buttons and a
 * tooltip, then puts one picture of it together and saves it. The picture is not grabbed from the
 * screen: a canvas covering both dialog and tip gets a drawn frame, then the dialog's client
 * pixels, then the tip on top. Besides the state of the tabs and scroll bars, a few canvas pixels
 * are sampled to see that the bar and the tip's text were really painted. The windows must be
 * repainted and messages pumped before any pixel is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Widgets/CButton.h"
#include "GUI/Widgets/CDropDownListWidgetBase.h"
#include "GUI/Widgets/CScrollablePane.h"
#include "GUI/Widgets/CTabWidget.h"
#include "GUI/Widgets/CTextEditBoxBase.h"
#include "GUI/Widgets/CTooltipBase.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/ControlFixtures.h"
#include "gui/Support/DibCanvas.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using namespace Vexa::GUI::Widgets;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;

namespace {

// The list base asks for an events handler, so the class is its own, with callbacks that do
// nothing. The private base keeps other code from using it as a handler except through
// GetEventsHandler.
class CPlainList : public CDropDownListWidgetBase, private IDropDownListEventsHandler {
 public:
  IDropDownListEventsHandler& GetEventsHandler() override { return *this; }

 private:
  void OnSelectionConfirmed() override {}
  void OnSelectionChanged(int) override {}
  void OnSelectionCancelled() override {}
};

// A drawn widget of one colour.
class CColorBlock : public CCustomWidget {
 public:
  explicit CColorBlock(const Vexa::Graphics::CRGBColor& color) : m_drawer(color, true) {}
  Vexa::Graphics::I2DGraphics* GetDrawer() const override { return &m_drawer; }

 private:
  mutable Vexa::Graphics::CColorDrawer m_drawer;
};

// Copies a window's client pixels into the canvas at its place relative to the canvas's origin.
void CopyWindow(HWND window, const RECT& canvasOrigin, VexaTest::CDibCanvas& canvas) {
  RECT r = {};
  GetClientRect(window, &r);
  POINT corner = {0, 0};
  ClientToScreen(window, &corner);
  HDC dc = GetDC(window);
  // A DC from GetDC starts at the client corner, so the source is (0, 0) and r.right and r.bottom
  // are the full size. A corner at screen (110, 140) with the canvas origin at (100, 100) lands at
  // (10, 40).
  BitBlt(canvas.Dc(), corner.x - canvasOrigin.left, corner.y - canvasOrigin.top, r.right, r.bottom, dc, 0, 0,
         SRCCOPY);
  ReleaseDC(window, dc);
}

}  // namespace

TEST(SettingsFrameScreenshot, FrameShowsTabsEditBoxListScrolledPaneAndTooltip) {
  VexaTest::CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  VexaTest::CSettingsFrame frame(owner.Handle(), true, 440, 320);
  ASSERT_TRUE(frame.IsCreated());
  IWidget& content = frame.Content();

  CTabWidget tabs;
  ASSERT_TRUE(PlaceWidget(tabs, content, 8, 8, 424, 304));
  // The pages share one rectangle, so they would cover one another if the tab widget did not hide
  // all but the current one.
  CColorBlock general(Vexa::Graphics::CRGBColor(236, 236, 236));
  CColorBlock midi(Vexa::Graphics::CRGBColor(220, 230, 250));
  ASSERT_TRUE(PlaceWidget(general, content, 14, 34, 412, 272));
  ASSERT_TRUE(PlaceWidget(midi, content, 14, 34, 412, 272));
  tabs.AddPage("General", general);
  tabs.AddPage("MIDI input", midi);
  CColorBlock automation(Vexa::Graphics::CRGBColor(250, 230, 220));
  ASSERT_TRUE(PlaceWidget(automation, content, 14, 34, 412, 272));
  tabs.AddPage("Automation", automation);

  VexaTest::CRecordingText gainText("-6.0 dB");
  CTextEditBoxBase edit(gainText);
  ASSERT_TRUE(PlaceWidget(edit, general, 12, 12, 120, 23));
  CPlainList curve;
  ASSERT_TRUE(PlaceWidget(curve, general, 150, 12, 140, 160));
  for (const char* item : {"Linear", "Exponential", "Logarithmic"}) curve.AddString(item);
  curve.SetSelection(1);

  CScrollablePane pane;
  ASSERT_TRUE(PlaceWidget(pane, general, 12, 50, 240, 140));
  pane.ShowVerticalScrollBar();
  pane.ShowHorizontalScrollBar();
  pane.SetVerticalStep(20);
  pane.SetHorizontalStep(5);
  CColorBlock page(Vexa::Graphics::CRGBColor(255, 255, 255));
  ASSERT_TRUE(PlaceWidget(page, general, 0, 0, 400, 400));
  std::vector<std::unique_ptr<CButton>> buttons;
  for (int i = 0; i < 8; ++i) {
    buttons.emplace_back(new CButton);
    buttons.back()->SetText(("Learn CC " + std::to_string(i + 1)).c_str());
    // Two columns 150 apart and rows 40 apart: the sixth button, i = 5, lands at (160, 90).
    ASSERT_TRUE(PlaceWidget(*buttons.back(), page, 10 + (i % 2) * 150, 10 + (i / 2) * 40, 110, 26));
  }
  pane.SetContent(&page);
  pane.ScrollVertical(2);
  pane.ScrollHorizontal(4);

  CTooltip tip;
  tip.GetText().SetValue("Output gain in dB");
  ASSERT_TRUE(tip.CreateInWidget(edit));
  tip.SetDelay(10);
  // Any size: the window fits itself around its content.
  frame.Dialog().SetSize(C2DSize(500, 400));
  RedrawWindow(frame.Dialog().GetHandle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);
  {
    VexaTest::CInputLock input;
    POINT point = {60, 12};
    ClientToScreen(edit.GetHandle(), &point);
    SetCursorPos(point.x, point.y);
    SendMessageA(edit.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 12));
    ASSERT_TRUE(VexaTest::PumpUntil([&] { return IsWindowVisible(tip.GetHandle()) != 0; }, 2000));
    PumpFor(100);
  }
  EXPECT_EQ(0, tabs.GetCurrentPage());
  EXPECT_TRUE(general.IsShown());
  EXPECT_FALSE(midi.IsShown());
  EXPECT_TRUE(pane.HasVerticalScrollBar());
  EXPECT_TRUE(pane.HasHorizontalScrollBar());

  HWND dialog = frame.Dialog().GetHandle();
  RECT top = {};
  GetWindowRect(dialog, &top);
  RECT tipRect = {};
  GetWindowRect(tip.GetHandle(), &tipRect);
  RECT area = top;
  // The tip may reach past the dialog, so the canvas covers both, and screen positions below have
  // the area's corner taken off.
  UnionRect(&area, &top, &tipRect);
  VexaTest::CDibCanvas canvas(area.right - area.left, area.bottom - area.top);
  ASSERT_TRUE(canvas.IsValid());
  canvas.Fill(0x404040);
  // No window manager on the test display: the frame is drawn here, the
  // client area and the tip are read back from their windows.
  RECT outer = {top.left - area.left, top.top - area.top, top.right - area.left, top.bottom - area.top};
  FillRect(canvas.Dc(), &outer, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(canvas.Dc(), &outer, EDGE_RAISED, BF_RECT);
  POINT clientCorner = {0, 0};
  ClientToScreen(dialog, &clientCorner);
  RECT caption = {outer.left + 3, outer.top + 3, outer.right - 3, clientCorner.y - area.top - 1};
  DrawCaption(dialog, canvas.Dc(), &caption, DC_ACTIVE | DC_TEXT | DC_GRADIENT);
  CopyWindow(dialog, area, canvas);
  // GetWindowDC starts at the outer corner, border included, which matches the size from
  // GetWindowRect. The tip is copied last because it lies over the dialog.
  HDC tipDc = GetWindowDC(tip.GetHandle());
  BitBlt(canvas.Dc(), tipRect.left - area.left, tipRect.top - area.top, tipRect.right - tipRect.left,
         tipRect.bottom - tipRect.top, tipDc, 0, 0, SRCCOPY);
  ReleaseDC(tip.GetHandle(), tipDc);
  const std::vector<uint32_t> pixels = canvas.Pixels();
  const std::string path =
      VexaTest::SaveScreenshot("settings-controls", pixels.data(), canvas.Width(), canvas.Height());
  EXPECT_FALSE(path.empty());

  // The vertical bar lies at the pane's right edge and is no page colour.
  RECT paneRect = {};
  GetWindowRect(pane.GetHandle(), &paneRect);
  // Half a bar width in from the right edge is the middle of the bar: with a 16 pixel bar and the
  // edge at 260, x is 252 before the area's offset.
  const int barX = paneRect.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - area.left;
  const int barY = (paneRect.top + paneRect.bottom) / 2 - area.top;
  EXPECT_NE(0xFFFFFFu, canvas.At(barX, barY) & 0xFFFFFF);
  // The tip shows ink of its text over its background.
  const uint32_t tipBackground = canvas.At(tipRect.left - area.left + 2, tipRect.top - area.top + 2);
  int ink = 0;
  const int row = (tipRect.top + tipRect.bottom) / 2 - area.top;
  for (int x = tipRect.left - area.left; x < tipRect.right - area.left; ++x)
    if (canvas.At(x, row) != tipBackground) ++ink;
  // The row also crosses the tip's border, which may differ from the background as well, so a
  // handful of pixels is not taken as text.
  EXPECT_GT(ink, 5);
  // page is declared after pane and so destroyed before it; the pane lets go of it while both
  // still exist.
  pane.SetContent(nullptr);
}
