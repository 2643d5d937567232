/*
 * Takes a picture of a knob and of a text control in five states and saves them as one sheet, with
 * a row for each widget. Real mouse messages lead the widget from state to state, and each state
 * is confirmed before its picture is copied. The test fails on a wrong state or a missing file; it
 * does not compare the image with a reference.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "graphics/Support/ScreenshotFile.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::Graphics::CRGBColor;

namespace {

// One column per state: disabled, normal, focus, hover, pushed.
class CSheet {
 public:
  static constexpr int kColumn = 90;
  static constexpr int kRow = 50;
  // Five columns by two rows, 450 x 100 pixels, filled white so that gaps and smaller widgets
  // leave a plain background.
  CSheet() : pixels(static_cast<size_t>(5 * kColumn * 2 * kRow), 0xFFFFFFu) {}
  // Copies a capture into its cell with a 5-pixel border, cutting it to 80 x 40. State must be 0
  // to 4 and row 0 or 1, as the index is not checked: state 3 in row 1 starts at x 275, y 55,
  // which is index 55 * 450 + 275 = 25025.
  void Put(int state, int row, CFramedWidget& frame) {
    const std::vector<uint32_t> shot = frame.Capture();
    for (int y = 0; y < frame.height && y < kRow - 10; ++y)
      for (int x = 0; x < frame.width && x < kColumn - 10; ++x)
        pixels[static_cast<size_t>((row * kRow + 5 + y) * Width() + state * kColumn + 5 + x)] =
            shot[static_cast<size_t>(y * frame.width + x)];
  }
  static int Width() { return 5 * kColumn; }
  static int Height() { return 2 * kRow; }
  std::vector<uint32_t> pixels;
};

// Drives a widget through the five states with real messages, putting a
// picture of each into its column.
template <class Widget>
void ShootStates(Widget& widget, CFramedWidget& frame, CSheet& sheet, int row) {
  CInputSender input(frame.Handle());
  // Normal comes first because the click further down leaves the focus on the widget, after which
  // it no longer returns to this state.
  sheet.Put(PushableWidget::eNormal, row, frame);
  input.Mouse(WM_MOUSEMOVE, 10, 10);
  // The check stands before the copy so that no picture lands in another state's column. A failed
  // ASSERT leaves only this function; the caller still goes on to save the sheet.
  ASSERT_EQ(PushableWidget::eHover, widget.GetWidgetState().GetValue());
  sheet.Put(PushableWidget::eHover, row, frame);
  input.Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  ASSERT_EQ(PushableWidget::ePushed, widget.GetWidgetState().GetValue());
  sheet.Put(PushableWidget::ePushed, row, frame);
  input.Mouse(WM_LBUTTONUP, 10, 10);
  // After the release the pointer still counts as being over the widget. The leave message ends
  // the hover and lets the focus show.
  SendMessageA(frame.Handle(), WM_MOUSELEAVE, 0, 0);
  ASSERT_EQ(PushableWidget::eFocus, widget.GetWidgetState().GetValue());
  sheet.Put(PushableWidget::eFocus, row, frame);
  // Disabling comes last, since the earlier steps need a widget that reacts to the mouse.
  widget.Enable(false);
  ASSERT_EQ(PushableWidget::eDisabled, widget.GetWidgetState().GetValue());
  sheet.Put(PushableWidget::eDisabled, row, frame);
}

TEST(KnobScreenshot, KnobAndTextControlInEachState) {
  CSheet sheet;
  {
    CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
    CGUIImageParamKnob knob(&param);
    knob.GetKnobGraphics().SetImagesCount(16);
    // Frames of 40 x 40 just fit the 40-pixel height that Put copies.
    GUIWidgetsTest::FillKnobStrips(knob.GetKnobGraphics(), 16, 40, 40);
    CFramedWidget frame(knob, "knob states");
    ASSERT_TRUE(frame.created);
    ShootStates(knob, frame, sheet, 0);
  }
  {
    CRecordingParam param(kParamTypeFloat, 0.f, 100.f, 42.f);
    CGUIParamTextControl text(&param, false);
    // Indexed by state in the sheet's column order: grey disabled, black normal, blue focus, green
    // hover, red pushed.
    const CRGBColor colors[5] = {CRGBColor(150, 150, 150), CRGBColor(0, 0, 0), CRGBColor(0, 0, 200),
                                 CRGBColor(0, 140, 0), CRGBColor(200, 0, 0)};
    for (int s = 0; s < 5; ++s) text.GetTextGraphics().SetStateTextColor(s, colors[s]);
    CFramedWidget frame(text, "text states");
    ASSERT_TRUE(frame.created);
    ShootStates(text, frame, sheet, 1);
  }
  const std::string path = VexaTest::SaveScreenshot("knob_and_text_control_states", sheet.pixels.data(),
                                                    CSheet::Width(), CSheet::Height());
  // An empty path means that saving failed; the next line then opens the file to confirm that it
  // can be read.
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::ifstream(path).good()) << path;
}

}  // namespace
