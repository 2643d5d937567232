/*
 * Exercises a text control that shows a parameter's value and edits it by drag, wheel and keys.
 * The interactive tests share a fixture that puts the control in a frame with a different text
 * colour per state, so the drawn pixels tell which state is showing. Recorded capture starts and
 * stops prove that a gesture is opened and closed once. The remaining tests build the control
 * without a window and ask its graphics for colours, repaint requests and size.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/GraphTestSupport.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

using namespace Vexa::DataModel::GUIWidgets;
using ControlsTest::CRecordingParam;
using GraphTest::CInvalidateCounter;
using GUIWidgetsTest::CFramedWidget;
using GUIWidgetsTest::CInputSender;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::Graphics::CRGBColor;

namespace {

// Text colours by state: disabled, normal, focus, hover, pushed.
const CRGBColor kStateColors[5] = {CRGBColor(150, 150, 150), CRGBColor(0, 0, 0), CRGBColor(0, 0, 200),
                                   CRGBColor(0, 140, 0), CRGBColor(200, 0, 0)};

// Unpacks channel by channel, because a COLORREF keeps red in its lowest byte.
CRGBColor SystemColor(int index) {
  const COLORREF c = GetSysColor(index);
  return CRGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// An opaque text control on a recording, continuous float parameter
// 0..100, with the five state colours, in a shown frame window.
struct STextControl {
  // The member order matters: control points at param, and frame and input depend on control, so
  // destruction in reverse order takes the dependants down first. The colours are set before the
  // frame shows the control.
  STextControl() : param(kParamTypeFloat, 0.f, 100.f, 0.f), control(&param, false) {
    for (int s = 0; s < 5; ++s) control.GetTextGraphics().SetStateTextColor(s, kStateColors[s]);
    frame.reset(new CFramedWidget(control, "text"));
    input.reset(new CInputSender(frame->Handle()));
    C2DSize size;
    // Measured once, with the text of value 0. The control's size follows its text, so the centre
    // is not updated while a test changes the value.
    control.GetSize(size);
    centreX = size.width / 2;
    centreY = size.height / 2;
  }
  // The pixels of the drawn control that have exactly the state's colour.
  int InkOf(int state) {
    int n = 0;
    // The comparison is exact, so a blended edge pixel counts for no state; each match adds 1.
    for (uint32_t p : frame->Capture()) n += p == kStateColors[state].ToPacked();
    return n;
  }
  // The only state colour found among the drawn pixels; -1 for none or several.
  int ShownState() {
    int shown = -1;
    for (int s = 0; s < 5; ++s) {
      // Black is held back as a fallback. Hover ink beside black pixels still gives hover, two
      // other state colours give -1, and normal is reported when black is the one state colour
      // found.
      if (s == PushableWidget::eNormal || InkOf(s) == 0) continue;
      if (shown != -1) return -1;
      shown = s;
    }
    if (shown == -1 && InkOf(PushableWidget::eNormal) > 0) shown = PushableWidget::eNormal;
    return shown;
  }

  CRecordingParam param;
  CGUIParamTextControl control;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
  int centreX = 0;
  int centreY = 0;
};

TEST(ParamTextControl, DragsAContinuousParameterAcrossItsRangeIn60Pixels) {
  for (bool horizontal : {false, true}) {
    // A fresh fixture per direction keeps the value and the capture counts from carrying over.
    STextControl t;
    ASSERT_TRUE(t.frame->created);
    t.control.SetHorizontal(horizontal);
    const int x = t.centreX, y = t.centreY;
    t.input->Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    t.input->Drag(horizontal ? x + 30 : x, horizontal ? y : y - 30);
    // 30 of 60 pixels is half the range, 0.5 * 100 = 50. Moving right raises the value in
    // horizontal mode, moving up does so in vertical mode.
    EXPECT_NEAR(50.f, t.param.GetValue(), 1e-3f) << horizontal;
    t.input->Drag(horizontal ? x + 60 : x, horizontal ? y : y - 60);
    EXPECT_NEAR(100.f, t.param.GetValue(), 1e-3f) << horizontal;
    t.input->Mouse(WM_LBUTTONUP, x, y);
    EXPECT_EQ(1, t.param.starts);
    EXPECT_EQ(1, t.param.stops);
  }
}

TEST(ParamTextControl, TextShowsPushedWhileDraggingAndHoverAfterReleaseOverIt) {
  STextControl t;
  const int x = t.centreX, y = t.centreY;
  t.input->Mouse(WM_MOUSEMOVE, x, y);
  EXPECT_EQ(PushableWidget::eHover, t.ShownState());
  t.input->Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  t.input->Drag(x, y - 60);
  EXPECT_EQ(PushableWidget::ePushed, t.control.GetWidgetState().GetValue());
  EXPECT_EQ(PushableWidget::ePushed, t.ShownState()) << "the text of the maximum, in the pushed colour";
  EXPECT_GT(t.InkOf(PushableWidget::ePushed), 5);
  // Returns to the press point, so the release happens over the control and leaves it hovered. At
  // the far end of the drag the state could differ.
  t.input->Drag(x, y);
  t.input->Mouse(WM_LBUTTONUP, x, y);
  EXPECT_EQ(PushableWidget::eHover, t.control.GetWidgetState().GetValue());
  EXPECT_EQ(PushableWidget::eHover, t.ShownState());
  // Sent directly, so the result does not depend on where the real cursor is.
  SendMessageA(t.frame->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(PushableWidget::eFocus, t.ShownState()) << "the press focused it";
  t.control.Enable(false);
  EXPECT_EQ(PushableWidget::eDisabled, t.ShownState());
}

TEST(ParamTextControl, WheelAndKeysEditLikeTheKnob) {
  STextControl t;
  t.input->Click(t.centreX, t.centreY);
  ASSERT_TRUE(t.control.HasFocus());
  // Clears what the focusing click recorded, so the counts at the end belong to the wheel and the
  // keys.
  t.param.starts = t.param.stops = 0;
  t.input->Wheel(120);
  EXPECT_NEAR(100.f / 60.f, t.param.GetValue(), 1e-3f);
  // The repeat count 2 makes two steps. With the wheel notch that is three steps of 100 / 60, a
  // value of 5; the '+' below adds a fourth.
  t.input->KeyDown(VK_UP, 2);
  t.input->KeyUp(VK_UP);
  EXPECT_NEAR(300.f / 60.f, t.param.GetValue(), 1e-3f);
  t.input->Char('+');
  EXPECT_NEAR(400.f / 60.f, t.param.GetValue(), 1e-3f);
  t.input->Char('D');
  EXPECT_EQ(0.f, t.param.GetValue());
  // The wheel, the held arrow and '+' account for one capture apiece; the reset by 'D' adds none.
  EXPECT_EQ(3, t.param.starts);
  EXPECT_EQ(3, t.param.stops);
}

TEST(ParamTextControl, StartsOnTheSystemColoursWithTheBackgroundFlag) {
  for (bool transparent : {false, true}) {
    CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
    CGUIParamTextControl control(&param, transparent);
    const Vexa::Graphics::CTextDrawer& drawer = control.GetTextGraphics().GetTextDrawer();
    EXPECT_EQ(transparent, drawer.IsTransparent());
    EXPECT_EQ(transparent, control.GetTextGraphics().IsTransparent());
    EXPECT_EQ(SystemColor(COLOR_WINDOW), drawer.GetBackgroundColor());
    EXPECT_EQ(SystemColor(COLOR_WINDOWTEXT), drawer.GetTextColor());
    EXPECT_TRUE(control.IsAutoFocus());
    EXPECT_TRUE(control.IsMouseSensitive());
    // Without state colours, the first state change shows the table's black.
    control.Enable(false);
    EXPECT_EQ(CRGBColor(0, 0, 0), drawer.GetTextColor());
  }
}

TEST(ParamTextControl, StateColourReappliesOnlyWhenItChanges) {
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f);
  CGUIParamTextControl control(&param, true);
  CTextControlGraphics& graphics = control.GetTextGraphics();
  // Attached after construction, so it counts the requests caused by the calls below and not those
  // of the set-up.
  CInvalidateCounter invalidations(graphics);
  graphics.SetStateTextColor(PushableWidget::eHover, CRGBColor(0, 0, 0));
  EXPECT_EQ(0, invalidations.count) << "the stored colour again";
  // A colour of another state re-applies the current one (normal, black),
  // which replaces the system window-text colour.
  graphics.SetStateTextColor(PushableWidget::eHover, CRGBColor(1, 2, 3));
  EXPECT_EQ(CRGBColor(0, 0, 0), graphics.GetTextDrawer().GetTextColor());
  // Normal is the current state, so its new colour reaches the drawer at once, without a state
  // change.
  graphics.SetStateTextColor(PushableWidget::eNormal, CRGBColor(9, 8, 7));
  EXPECT_EQ(CRGBColor(9, 8, 7), graphics.GetTextDrawer().GetTextColor());
  const int afterNormal = invalidations.count;
  EXPECT_GE(afterNormal, 1);
  // Neither the stored colour again nor state 7, which lies outside the five states 0 to 4, may
  // ask for a repaint.
  graphics.SetStateTextColor(PushableWidget::eNormal, CRGBColor(9, 8, 7));
  graphics.SetStateTextColor(7, CRGBColor(1, 1, 1));
  EXPECT_EQ(afterNormal, invalidations.count);
}

TEST(ParamTextControl, SizeFollowsTheMeasuredText) {
  CRecordingParam param(kParamTypeFloat, 0.f, 100000.f);
  CGUIParamTextControl control(&param, true);
  C2DSize before, after, drawer;
  control.GetSize(before);
  // The size is asked for again without any redraw or window, so the new text must be measured by
  // the time GetSize answers.
  param.SetValue(99999.f);
  control.GetSize(after);
  EXPECT_GT(after.width, before.width);
  // The control's size equals the drawer's own, so no margin is added around the text.
  EXPECT_EQ(control.GetTextGraphics().GetTextDrawer().GetSize(drawer), after);
}

}  // namespace
