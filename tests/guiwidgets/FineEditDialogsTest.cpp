#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"
#include "DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "DataModel/GUIWidgets/TFineEditDialogOpener.h"
#include "gui/Support/ControlFixtures.h"
#include "gui/Support/LightWidgetFixtures.h"
#include "guiwidgets/Support/DialogFixtures.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace GUIWidgetsTest;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::DataModel::Controls::CParamControl;
using Vexa::DataModel::GUIWidgets::CGUIStringEditableViewer;
using Vexa::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Vexa::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using Vexa::DataModel::GUIWidgets::TFineEditDialogOpener;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;
using VexaTest::CInputLock;
using VexaTest::CTestWindow;
using VexaTest::PostChars;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

const char* const kFrameSuffix = "::_Vexa_GUI_FrameWindowClass_";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The "Gain" parameter at 2.5 dB, its control, an owner window and the
// opener. The foreground lock is held for the fixture's life: opening a
// dialog activates it.
struct SParamDialogHost {
  SParamDialogHost(int type = kParamTypeFloat, float value = 2.5f)
      : param(Vexa::DataModel::Objects::EParamType(type), -60.f, 6.f, value), control(&param) {
    param.Info().SetName("Gain");
    param.Info().SetUnit("dB");
  }
  CGUISysParamFineEditDialog& Open(C2DPoint at = C2DPoint(300, 260)) {
    CGUISysParamFineEditDialog& dialog = opener.Open(control, owner.Handle(), at);
    PumpUntil([&] { return dialog.GetHandle() && IsWindowVisible(dialog.GetHandle()); }, 2000);
    PumpFor(30);
    return dialog;
  }
  HWND Edit() { return opener.Get() ? opener.Get()->GetEditBox().GetHandle() : nullptr; }
  // Pumps until the window is gone; answers whether it went.
  static bool Gone(HWND window) {
    return PumpUntil([&] { return !IsWindow(window); }, 2000);
  }

  CInputLock input;
  CRecordingParam param;
  CParamControl control;
  CTestWindow owner;
  TFineEditDialogOpener<CGUISysParamFineEditDialog> opener;
};

}  // namespace

TEST(ParamFineEditDialog, OpensAsAToolFrameWithTheNameTheSelectedValueAndTheUnitRightOfIt) {
  SParamDialogHost host;
  // Apart from where the other tests place their windows, for the screenshot.
  CGUISysParamFineEditDialog& dialog = host.Open(C2DPoint(960, 780));
  HWND window = dialog.GetHandle();
  ASSERT_TRUE(window);
  char prefix[32];
  std::snprintf(prefix, sizeof(prefix), "%p", static_cast<void*>(GetModuleHandleA(nullptr)));
  EXPECT_EQ(std::string(prefix) + kFrameSuffix, ClassNameOf(window));
  EXPECT_TRUE(EndsWith(ClassNameOf(window), kFrameSuffix));
  EXPECT_NE(0, GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(LONG_PTR(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN),
            GetWindowLongPtrA(window, GWL_STYLE) & LONG_PTR(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN));
  EXPECT_EQ(GetWindow(window, GW_OWNER), host.owner.Handle());
  EXPECT_EQ("Gain", TextOf(window));
  EXPECT_TRUE(IsWindowVisible(window));
  const RECT frame = RectOf(window);
  EXPECT_EQ(960, frame.left);
  EXPECT_EQ(780, frame.top);

  HWND edit = host.Edit();
  EXPECT_EQ("Edit", ClassNameOf(edit));
  EXPECT_EQ("2.500000", TextOf(edit));
  DWORD start = 1, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(0u, start);
  EXPECT_EQ(8u, end);
  EXPECT_EQ(edit, GetFocus());

  EXPECT_STREQ("dB", dialog.GetUnitText().GetViewer().GetValue());
  HWND unit = dialog.GetUnitHost().GetHandle();
  ASSERT_TRUE(IsWindow(unit));
  const RECT editRect = RectOf(edit), unitRect = RectOf(unit);
  EXPECT_EQ(editRect.right + 2, unitRect.left);
  EXPECT_GT(unitRect.right, unitRect.left);
  EXPECT_LE(unitRect.right, frame.right);
  EXPECT_LE(editRect.bottom, frame.bottom);
  EXPECT_TRUE(host.control.IsCaptured()) << "the dialog's life is one gesture";

  const std::string path = SaveWindowScreenshot("param_fine_edit_dialog", window);
  EXPECT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
}

TEST(ParamFineEditDialog, TypingAndEnterSetsTheValueAndTheWindowGoesAfterThePump) {
  SParamDialogHost host;
  HWND window = host.Open().GetHandle();
  PostChars(host.Edit(), "3");
  EXPECT_FLOAT_EQ(2.5f, host.param.GetValue()) << "typing alone writes nothing";
  SendMessageA(host.Edit(), WM_CHAR, VK_RETURN, 1);
  EXPECT_FLOAT_EQ(3.f, host.param.GetValue());
  EXPECT_TRUE(IsWindow(window)) << "closed after the current message, not inside it";
  EXPECT_TRUE(SParamDialogHost::Gone(window));
  EXPECT_FLOAT_EQ(3.f, host.param.GetValue());
  EXPECT_FALSE(host.control.IsCaptured());
  EXPECT_FALSE(host.param.IsCaptured());
  EXPECT_EQ(host.param.starts, host.param.stops);
  EXPECT_TRUE(host.param.AllWritesCaptured());
}

TEST(ParamFineEditDialog, EscapeAndFocusLossCloseIt) {
  struct SCase {
    const char* name;
    bool escape;
  } cases[] = {{"escape", true}, {"focus moved to another window", false}};
  // One turn of the foreground queue for both cases.
  CInputLock input;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SParamDialogHost host;
    HWND window = host.Open().GetHandle();
    PostChars(host.Edit(), "4");
    if (c.escape)
      SendMessageA(host.Edit(), WM_KEYDOWN, VK_ESCAPE, 1);
    else
      SetFocus(host.owner.Handle());
    EXPECT_TRUE(SParamDialogHost::Gone(window));
    // What the box held is committed: the dialog discards nothing.
    EXPECT_FLOAT_EQ(4.f, host.param.GetValue());
    EXPECT_FALSE(host.control.IsCaptured());
    EXPECT_EQ(host.param.starts, host.param.stops);
  }
}

TEST(ParamFineEditDialog, EnterEscapeAndFocusLossInOneTurnCloseOnceWithoutFault) {
  SParamDialogHost host;
  CGUISysParamFineEditDialog& dialog = host.Open();
  HWND window = dialog.GetHandle();
  HWND edit = host.Edit();
  PostChars(edit, "5");
  // All before the next message turn: the destruction is posted once and
  // the later requests find it pending or the window gone.
  SendMessageA(edit, WM_CHAR, VK_RETURN, 1);
  EXPECT_TRUE(dialog.IsClosePending());
  dialog.CloseNow();
  dialog.CloseIfUnfocused();
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
  SetFocus(host.owner.Handle());
  EXPECT_TRUE(SParamDialogHost::Gone(window));
  EXPECT_FALSE(dialog.IsClosePending());
  dialog.CloseNow();
  PumpFor(20);
  EXPECT_FLOAT_EQ(5.f, host.param.GetValue());
  EXPECT_EQ(host.param.starts, host.param.stops);
  EXPECT_FALSE(host.control.IsCaptured());
}

TEST(ParamFineEditDialog, ReBindingTheControlShowsTheNewParameterUnderTheOldTitle) {
  SParamDialogHost host;
  CGUISysParamFineEditDialog& dialog = host.Open();
  CRecordingParam width(kParamTypeFloat, 0.f, 100.f, 50.f);
  width.Info().SetName("Width");
  width.Info().SetUnit("%");
  host.control.Connect(&width);
  EXPECT_EQ("50.000000", TextOf(host.Edit()));
  EXPECT_STREQ("%", dialog.GetUnitText().GetViewer().GetValue());
  EXPECT_EQ("Gain", TextOf(dialog.GetHandle()));
  // The dialog's and the edit box's gestures end on the first parameter;
  // their later stops reach neither.
  EXPECT_FALSE(host.param.IsCaptured());
  EXPECT_EQ(host.param.starts, host.param.stops);
  host.opener.Close();
  PumpFor(20);
  EXPECT_FALSE(host.param.IsCaptured());
  EXPECT_EQ(host.param.starts, host.param.stops);
  EXPECT_EQ(width.starts, width.stops);
  EXPECT_FALSE(width.IsCaptured());
  host.control.Connect(&host.param);
}

TEST(ParamFineEditDialog, AnIntegerParameterShowsItsOwnFormat) {
  SParamDialogHost host(kParamTypeInteger, 3.f);
  host.Open();
  EXPECT_EQ("3", TextOf(host.Edit()));
}

TEST(ParamFineEditDialog, ANewOpeningDeletesTheOldDialogAndItsWindow) {
  SParamDialogHost host;
  HWND first = host.Open(C2DPoint(300, 260)).GetHandle();
  HWND second = host.Open(C2DPoint(340, 280)).GetHandle();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(second));
  EXPECT_EQ(340, RectOf(second).left);
  host.opener.Close();
  EXPECT_FALSE(IsWindow(second));
  PumpFor(20);
  EXPECT_EQ(host.param.starts, host.param.stops);
  EXPECT_FALSE(host.control.IsCaptured());
}

TEST(ParamFineEditDialog, AGestureRunningBeforeTheOpeningOutlivesTheDialog) {
  SParamDialogHost host;
  host.control.StartCapture();
  HWND window = host.Open().GetHandle();
  SendMessageA(host.Edit(), WM_CHAR, VK_RETURN, 1);
  EXPECT_TRUE(SParamDialogHost::Gone(window));
  EXPECT_TRUE(host.control.IsCaptured()) << "another party's gesture is not the dialog's to end";
  host.control.StopCapture();
  EXPECT_EQ(host.param.starts, host.param.stops);
}

TEST(StringFineEditDialog, EditsTheStringInOneGestureAndClosesOnEnter) {
  CInputLock input;
  CRecordingString string("old", "");
  string.GetWritableInfo().SetName("Preset name");
  CTestWindow owner;
  TFineEditDialogOpener<CGUISysStringFineEditDialog> opener;
  CGUISysStringFineEditDialog& dialog = opener.Open(string, owner.Handle(), C2DPoint(320, 240));
  HWND window = dialog.GetHandle();
  ASSERT_TRUE(window);
  PumpUntil([&] { return IsWindowVisible(window) != FALSE; }, 2000);
  EXPECT_TRUE(EndsWith(ClassNameOf(window), kFrameSuffix));
  EXPECT_NE(0, GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ("Preset name", TextOf(window));
  HWND edit = dialog.GetEditBox().GetHandle();
  EXPECT_EQ("old", TextOf(edit));
  EXPECT_EQ(edit, GetFocus());
  string.writes.clear();
  PostChars(edit, "ab");
  EXPECT_EQ((std::vector<std::string>{"a", "ab"}), string.writes) << "every keystroke writes";
  SendMessageA(edit, WM_CHAR, VK_RETURN, 1);
  EXPECT_TRUE(SParamDialogHost::Gone(window));
  EXPECT_STREQ("ab", string.GetValue());
  EXPECT_FALSE(string.IsCaptured());
  EXPECT_EQ(string.starts, string.stops);
  for (bool captured : string.inCapture) EXPECT_TRUE(captured);
}

namespace {

// A text field at (20, 10) on a root light widget in a test window.
struct STextFieldHost {
  STextFieldHost()
      : string("field text", "default"),
        field(new CGUIStringEditableViewer(&string)),
        root(0xFFFFFF, C2DRectangle(0, 0, 200, 60)) {
    string.GetWritableInfo().SetName("Label");
    field->SetPosition(C2DPoint(20, 10));
    root.AddChild(*field, false);
    host.reset(new VexaTest::SLightHost(root));
  }
  ~STextFieldHost() {
    field.reset();
    host.reset();
  }
  // A left click at the point of the field (its own coordinates).
  void Click(int x, int y) {
    host->Mouse(WM_MOUSEMOVE, 20 + x, 10 + y);
    host->Mouse(WM_LBUTTONDOWN, 20 + x, 10 + y, MK_LBUTTON);
    host->Mouse(WM_LBUTTONUP, 20 + x, 10 + y);
  }
  POINT Screen(int x, int y) {
    POINT p = {20 + x, 10 + y};
    ClientToScreen(host->Handle(), &p);
    return p;
  }
  CGUISysStringFineEditDialog* Dialog() { return field->GetMouseEvents().GetDialog(); }

  CInputLock input;
  CRecordingString string;
  std::unique_ptr<CGUIStringEditableViewer> field;
  VexaTest::CTestLight root;
  std::unique_ptr<VexaTest::SLightHost> host;
};

}  // namespace

TEST(TextField, AClickOpensTheStringDialogAtTheClickPointAndASecondReplacesIt) {
  STextFieldHost text;
  ASSERT_TRUE(text.host->created);
  text.Click(5, 4);
  CGUISysStringFineEditDialog* first = text.Dialog();
  ASSERT_NE(nullptr, first);
  HWND firstWindow = first->GetHandle();
  ASSERT_TRUE(IsWindow(firstWindow));
  EXPECT_EQ(GetAncestor(text.host->Handle(), GA_ROOT), GetWindow(firstWindow, GW_OWNER));
  const POINT at = text.Screen(5, 4);
  EXPECT_EQ(at.x, RectOf(firstWindow).left);
  EXPECT_EQ(at.y, RectOf(firstWindow).top);
  EXPECT_EQ("Label", TextOf(firstWindow));
  EXPECT_EQ("field text", TextOf(first->GetEditBox().GetHandle()));

  text.Click(30, 8);
  ASSERT_NE(nullptr, text.Dialog());
  EXPECT_FALSE(IsWindow(firstWindow)) << "the old dialog went with the new click";
  HWND last = text.Dialog()->GetHandle();
  const POINT next = text.Screen(30, 8);
  EXPECT_EQ(next.x, RectOf(last).left);
  EXPECT_EQ(next.y, RectOf(last).top);

  // The dialog goes with its widget, and no gesture stays open.
  text.field.reset();
  EXPECT_FALSE(IsWindow(last));
  PumpFor(20);
  EXPECT_EQ(text.string.starts, text.string.stops);
  EXPECT_FALSE(text.string.IsCaptured());
}

TEST(TextField, ADoubleClickOpensNothingBeyondItsFirstClick) {
  STextFieldHost text;
  ASSERT_TRUE(text.host->created);
  text.Click(5, 4);
  CGUISysStringFineEditDialog* opened = text.Dialog();
  ASSERT_NE(nullptr, opened);
  HWND window = opened->GetHandle();
  text.host->Mouse(WM_LBUTTONDBLCLK, 25, 14, MK_LBUTTON);
  text.host->Mouse(WM_LBUTTONUP, 25, 14);
  EXPECT_EQ(opened, text.Dialog());
  EXPECT_TRUE(IsWindow(window));
}
