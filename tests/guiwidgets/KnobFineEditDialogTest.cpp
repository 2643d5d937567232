/*
 * Opens the parameter edit dialog from a knob and from a text control and follows it until it
 * closes. A double click goes through the widget's mouse control and places the dialog at the
 * pointer; the E key goes through the keyboard control and places it at the widget's corner. Each
 * control keeps its own dialog pointer. The dialog holds a gesture on the parameter while open, so
 * the tests compare starts with stops after it has gone. Messages are pumped after input, because
 * opening and closing need not finish within the call that sends it.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/DialogFixtures.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace GUIWidgetsTest;
using Vexa::DataModel::GUIWidgets::CGUIImageParamKnob;
using Vexa::DataModel::GUIWidgets::CGUIParamTextControl;
using Vexa::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Vexa::DataModel::Objects::kParamTypeFloat;
using VexaTest::CInputLock;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

// The widgets that open the parameter dialog through the knob's controls.
CGUIImageParamKnob* MakeKnob(CRecordingParam& param) {
  // The caller owns the returned widget; SOpener puts it into a unique_ptr.
  CGUIImageParamKnob* knob = new CGUIImageParamKnob(&param);
  knob->GetKnobGraphics().SetImagesCount(11);
  FillKnobStrips(knob->GetKnobGraphics(), 11, 24, 24);
  return knob;
}
CGUIParamTextControl* MakeTextControl(CRecordingParam& param) {
  return new CGUIParamTextControl(&param, false);
}

// A knob or a parameter text control on a recording "Gain" parameter
// 0..10 dB at 2.5, hosted in a shown frame; input goes to the adapter's
// window as real messages. The foreground lock is held throughout: an
// opened dialog activates itself.
template <class TWidget>
struct SOpener {
  // Name and unit are set before the widget is made, so it meets a finished parameter. The dialog
  // later shows the name as its window text.
  explicit SOpener(TWidget* (*make)(CRecordingParam&)) : param(kParamTypeFloat, 0.f, 10.f, 2.5f) {
    param.Info().SetName("Gain");
    param.Info().SetUnit("dB");
    widget.reset(make(param));
    frame.reset(new CFramedWidget(*widget, "opener"));
    input.reset(new CInputSender(frame->Handle()));
  }
  ~SOpener() {
    // The window goes before the widget it hosts, and an open dialog's window goes with it while
    // the controls that own the dialog still exist.
    input.reset();
    frame.reset();
    widget.reset();
  }
  // Follows the order Windows uses: a full first click, then WM_LBUTTONDBLCLK in place of the
  // second press, then the release. The pump afterwards lets the dialog come up before the caller
  // asks for it.
  void DoubleClick(int x, int y) {
    input->Click(x, y);
    input->Mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    input->Mouse(WM_LBUTTONUP, x, y);
    PumpFor(30);
  }
  POINT Screen(int x, int y) const {
    POINT p = {x, y};
    ClientToScreen(frame->Handle(), &p);
    return p;
  }
  CGUISysParamFineEditDialog* MouseDialog() { return widget->GetMouseControl().GetDialog(); }
  CGUISysParamFineEditDialog* KeyDialog() { return widget->GetKeyboardControl().GetDialog(); }

  // First member, so it is taken before any window is shown and released after the rest is gone.
  CInputLock lock;
  CRecordingParam param;
  std::unique_ptr<TWidget> widget;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

template <class TWidget>
void ExpectDoubleClickOpensAtTheMousePointAndASecondReplacesIt(TWidget* (*make)(CRecordingParam&)) {
  SOpener<TWidget> o(make);
  ASSERT_TRUE(o.frame->created);
  o.DoubleClick(5, 7);
  CGUISysParamFineEditDialog* first = o.MouseDialog();
  ASSERT_NE(nullptr, first);
  // The handle is kept apart from the dialog object, because the second double click deletes that
  // object and only the handle can still be tested.
  HWND firstWindow = first->GetHandle();
  ASSERT_TRUE(IsWindow(firstWindow));
  const POINT at = o.Screen(5, 7);
  EXPECT_EQ(at.x, RectOf(firstWindow).left);
  EXPECT_EQ(at.y, RectOf(firstWindow).top);
  // The owner is the top-level window, not the widget's own window; Windows destroys owned windows
  // together with their owner.
  EXPECT_EQ(GetAncestor(o.frame->Handle(), GA_ROOT), GetWindow(firstWindow, GW_OWNER));
  EXPECT_EQ("Gain", TextOf(firstWindow));
  // The starting text is the plain value 2.5 with six decimals.
  EXPECT_EQ("2.500000", TextOf(first->GetEditBox().GetHandle()));

  // A different point, so that the position checks can tell the new dialog from the first.
  o.DoubleClick(9, 3);
  ASSERT_NE(nullptr, o.MouseDialog());
  EXPECT_FALSE(IsWindow(firstWindow)) << "the second double click replaces the first dialog";
  HWND second = o.MouseDialog()->GetHandle();
  EXPECT_EQ(o.Screen(9, 3).x, RectOf(second).left);
  EXPECT_EQ(o.Screen(9, 3).y, RectOf(second).top);
  EXPECT_TRUE(o.param.IsCaptured()) << "the open dialog's gesture";

  // The dialog's window goes with the owner's top-level window, ending its
  // gesture; the widget then deletes the dialog with its controls.
  o.input.reset();
  o.frame.reset();
  EXPECT_FALSE(IsWindow(second));
  o.widget.reset();
  PumpFor(20);
  // Clicks and two dialogs each may open gestures, so balance is checked and not a fixed number.
  EXPECT_EQ(o.param.starts, o.param.stops);
  EXPECT_FALSE(o.param.IsCaptured());
}

}  // namespace

TEST(KnobFineEditDialog, DoubleClickOpensAtTheMousePointAndASecondReplacesIt) {
  ExpectDoubleClickOpensAtTheMousePointAndASecondReplacesIt<CGUIImageParamKnob>(&MakeKnob);
}

TEST(ParamTextControlFineEditDialog, DoubleClickOpensAtTheMousePointAndASecondReplacesIt) {
  ExpectDoubleClickOpensAtTheMousePointAndASecondReplacesIt<CGUIParamTextControl>(&MakeTextControl);
}

TEST(KnobFineEditDialog, TheEKeyOpensAtTheWidgetsTopLeftCorner) {
  // One turn of the foreground queue for both keys.
  CInputLock lock;
  // Each key gets a fresh opener. It takes the input lock again inside the one held above, so the
  // lock has to allow nesting on one thread.
  for (char key : {'E', 'e'}) {
    SOpener<CGUIImageParamKnob> o(&MakeKnob);
    ASSERT_TRUE(o.frame->created);
    // The click gives the knob the keyboard focus that the key needs; the checks after it confirm
    // that a single click opens no dialog for the keyboard control.
    o.input->Click(12, 12);
    ASSERT_TRUE(o.widget->HasFocus());
    ASSERT_EQ(nullptr, o.KeyDialog());
    o.input->Char(key);
    PumpFor(30);
    ASSERT_NE(nullptr, o.KeyDialog()) << key;
    HWND window = o.KeyDialog()->GetHandle();
    EXPECT_TRUE(IsWindowVisible(window)) << key;
    // Client point (0, 0) in screen coordinates, independent of where the click was.
    const POINT corner = o.Screen(0, 0);
    EXPECT_EQ(corner.x, RectOf(window).left) << key;
    EXPECT_EQ(corner.y, RectOf(window).top) << key;
    EXPECT_EQ(nullptr, o.MouseDialog()) << "a dialog per control";
  }
}

TEST(KnobFineEditDialog, TypingThreeAndEnterWritesThreeInsideTheCaptureAndEndsBalanced) {
  SOpener<CGUIImageParamKnob> o(&MakeKnob);
  ASSERT_TRUE(o.frame->created);
  o.DoubleClick(12, 12);
  ASSERT_NE(nullptr, o.MouseDialog());
  HWND window = o.MouseDialog()->GetHandle();
  HWND edit = o.MouseDialog()->GetEditBox().GetHandle();
  ASSERT_EQ(edit, GetFocus());
  // Both records are emptied after the dialog is open, so the checks below see only what typing
  // and Enter cause.
  o.param.writes.clear();
  o.param.inCapture.clear();
  // The digit must replace the initial text: added in front of 2.500000 it would read as 32.5,
  // which is outside 0..10.
  PostMessageA(edit, WM_CHAR, '3', 1);
  PumpFor(20);
  SendMessageA(edit, WM_CHAR, VK_RETURN, 1);
  // Waits on the window handle for up to two seconds, since the close may finish after Enter has
  // been handled. The dialog object is not touched again.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, 2000));
  // Must hold before front() is called on the list.
  ASSERT_FALSE(o.param.writes.empty());
  EXPECT_FLOAT_EQ(3.f, o.param.writes.front());
  EXPECT_FLOAT_EQ(3.f, o.param.GetValue());
  EXPECT_TRUE(o.param.AllWritesCaptured());
  EXPECT_FALSE(o.param.IsCaptured());
  EXPECT_EQ(o.param.starts, o.param.stops);
}
