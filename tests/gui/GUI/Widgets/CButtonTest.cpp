/*
 * Tests push buttons, check boxes and the manager of the default button on real system controls.
 * CDialogWithContent supplies a dialog with a content widget, and the controls are placed in that
 * content. Some tests send messages directly and work with a hidden dialog; those about focus,
 * keys or the mouse first activate an owner window, because real input goes to the foreground.
 * Counting commands attached to events show how often something was notified, and they are
 * detached before they go out of scope. One test compares the behaviour with a dialog run by the
 * system itself, and the last one saves a screenshot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUI/CWindow.h"
#include "GUI/Widgets/CButton.h"
#include "GUI/Widgets/CDefaultButtonManager.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestDialogs.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CButton;
using VexaTest::CCountingCommand;
using VexaTest::CRecordingKeyboard;
using VexaTest::CTestCheckBox;
using VexaTest::CTestContent;
using VexaTest::CTestDialog;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

// The message in which a parent hands WM_COMMAND back to the control that sent it: 0xBC00 + 0x0111
// = 0xBD11.
const UINT kReflectedCommand = 0xBC00 + WM_COMMAND;

// Meant for push buttons: BS_DEFPUSHBUTTON is the value 1 of the type field, and that bit is also
// set in BS_AUTOCHECKBOX, which is 3.
bool IsDrawnDefault(const IWidget& button) {
  return (GetWindowLongPtrA(button.GetHandle(), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
}

C2DSize WindowSize(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return C2DSize(r.right - r.left, r.bottom - r.top);
}

// A dialog with a content widget for the controls. With an owner that was
// activated, the dialog is made the foreground window, for focus and real
// input.
class CDialogWithContent {
 public:
  // The content is created only when the dialog was, and m_created tells whether both succeeded.
  // Without an owner the dialog is never brought to the foreground, so such a scene suits tests
  // that send messages themselves.
  explicit CDialogWithContent(HWND owner = nullptr, bool shown = true) {
    m_dialog.SetTitle("Vexa buttons");
    m_dialog.Show(shown);
    m_dialog.SetPosition(Vexa::Core::C2DPoint(120, 120));
    m_created = m_dialog.Create(owner);
    m_content.SetSize(C2DSize(320, 120));
    m_created = m_created && m_content.CreateInWindow(m_dialog);
    if (m_created && owner) {
      // Topmost and foreground, so that other windows do not cover the controls or take the keys;
      // the pump lets the activation messages arrive.
      m_dialog.MakeTopMost();
      SetForegroundWindow(m_dialog.GetHandle());
      PumpFor(30);
    }
  }
  bool IsCreated() const { return m_created; }
  CTestDialog& Dialog() { return m_dialog; }
  CTestContent& Content() { return m_content; }
  CDefaultButtonManager& Manager() { return *m_dialog.GetDefaultButtonManager(); }

 private:
  // The content is declared after the dialog and is therefore destroyed first.
  CTestDialog m_dialog;
  CTestContent m_content;
  bool m_created;
};

// An activated owner whose dialog holds a check box, for keys and focus.
struct SCheckBoxDialog {
  // Check both activated and placed before using the scene; a failed dialog leaves placed false.
  SCheckBoxDialog() : activated(owner.Activate()), dialog(owner.Handle()) {
    placed = dialog.IsCreated() && PlaceWidget(box, dialog.Content(), 10, 10, 120, 20);
  }
  // The order of these members matters: they are initialised as declared, so the owner is
  // activated before the dialog is created with its handle. On the way out the box goes first and
  // the owner last.
  CTestWindow owner;
  bool activated;
  CDialogWithContent dialog;
  CTestCheckBox box;
  bool placed = false;
};

}  // namespace

TEST(CButton, NewControlsHaveTheirNaturalSizes) {
  CButton button;
  CTestCheckBox box;
  C2DSize size;
  // The sizes are known before a window exists, and creating the window must keep them.
  EXPECT_EQ(C2DSize(75, 23), button.GetSize(size));
  EXPECT_EQ(C2DSize(13, 13), box.GetSize(size));
  CDialogWithContent dialog(nullptr, false);
  ASSERT_TRUE(dialog.IsCreated());
  ASSERT_TRUE(button.CreateInWidget(dialog.Content()));
  ASSERT_TRUE(box.CreateInWidget(dialog.Content()));
  EXPECT_EQ(C2DSize(75, 23), WindowSize(button.GetHandle()));
  EXPECT_EQ(C2DSize(13, 13), WindowSize(box.GetHandle()));
}

struct SControlCase {
  const char* name;
  int kind;  // 0 push button, 1 check box, 2 push-like check box
  // The expected style without WS_VISIBLE and WS_CLIPSIBLINGS, which the test masks out before
  // comparing.
  LONG_PTR style;
};

TEST(CButton, ControlsAreSystemButtonsWithStyleFontAndEarlyText) {
  CDialogWithContent dialog(nullptr, false);
  ASSERT_TRUE(dialog.IsCreated());
  const SControlCase cases[] = {
      {"push button", 0, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON},
      {"check box", 1, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX},
      {"push-like check box", 2, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE},
  };
  for (const SControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    CButton button;
    CTestCheckBox box;
    // The cast gives both branches the common type CWidget, so the reference binds to the control
    // itself and the checks below are written once. The unused control of a round never gets a
    // window.
    CWidget& control = c.kind == 0 ? static_cast<CWidget&>(button) : box;
    if (c.kind == 0)
      button.SetText("Early");
    else
      box.SetText("Early");
    // Set before creation, so the style read below shows that it was taken over into the new
    // window.
    box.SetPushLike(c.kind == 2);
    ASSERT_TRUE(control.CreateInWidget(dialog.Content()));
    HWND handle = control.GetHandle();
    char className[64] = {};
    GetClassNameA(handle, className, sizeof(className));
    EXPECT_STREQ("Button", className);
    const LONG_PTR style = GetWindowLongPtrA(handle, GWL_STYLE) & ~LONG_PTR(WS_VISIBLE | WS_CLIPSIBLINGS);
    EXPECT_EQ(c.style, style);
    // WM_GETFONT returns the font handle itself, so equality means the very same stock font and
    // not just a similar one.
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)),
              SendMessageA(handle, WM_GETFONT, 0, 0));
    EXPECT_EQ("Early", VexaTest::WindowText(handle)) << "a label set before creation must not be lost";
    if (c.kind == 0)
      button.SetText("Later");
    else
      box.SetText("Later");
    EXPECT_EQ("Later", VexaTest::WindowText(handle));
  }
}

struct SNotificationCase {
  const char* name;
  WORD code;
  int clicks;
};

TEST(CButton, OnlyReflectedClicksNotifyTheClickEvent) {
  CDialogWithContent dialog(nullptr, false);
  ASSERT_TRUE(dialog.IsCreated());
  CButton button;
  ASSERT_TRUE(button.CreateInWidget(dialog.Content()));
  const SNotificationCase cases[] = {{"click", BN_CLICKED, 1},
                                     {"double click is swallowed", BN_DOUBLECLICKED, 0},
                                     {"focus", BN_SETFOCUS, 0}};
  for (const SNotificationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new counter for each case, so the expected number is that of this one notification. It
    // lives for one round, hence the removal at the end.
    CCountingCommand clicks;
    button.GetClickEvent().AppendListener(&clicks);
    // Skips the parent and sends the button what it would get back from it: the notification code
    // in the high word of wParam, a control identifier of 0 in the low word, and the button's
    // handle in lParam.
    SendMessageA(button.GetHandle(), kReflectedCommand, MAKEWPARAM(0, c.code),
                 reinterpret_cast<LPARAM>(button.GetHandle()));
    EXPECT_EQ(c.clicks, clicks.m_count);
    button.GetClickEvent().RemoveListener(&clicks);
  }
  // The whole road: BM_CLICK, the parent's WM_COMMAND, its reflection.
  CCountingCommand clicks;
  button.GetClickEvent().AppendListener(&clicks);
  button.Click();
  EXPECT_EQ(1, clicks.m_count);
  button.GetClickEvent().RemoveListener(&clicks);
}

TEST(CButton, ReturnOnAFocusedCheckBoxTogglesAndNotifiesOnce) {
  SCheckBoxDialog scene;
  ASSERT_TRUE(scene.activated);
  ASSERT_TRUE(scene.placed);
  CTestCheckBox& box = scene.box;
  std::vector<int> handlerCountAtChange;
  // Notes how often the box's own handler had run when the changed event came. A recorded 1 means
  // the handler was first; 0 would mean the event overtook it.
  CCountingCommand changed([&] { handlerCountAtChange.push_back(box.m_clicks); });
  box.GetChangedEvent().AppendListener(&changed);
  box.SetFocus(true);
  ASSERT_TRUE(box.HasFocus());

  // Sent straight to the box, so this path does not depend on the input queue.
  SendMessageA(box.GetHandle(), WM_KEYDOWN, VK_RETURN, 1);
  PumpFor(30);
  EXPECT_TRUE(box.IsChecked());
  EXPECT_EQ(1, box.m_clicks);
  EXPECT_EQ(1, changed.m_count);
  EXPECT_EQ(std::vector<bool>{true}, box.m_checkedAtClick) << "the handler hears the toggled state";
  EXPECT_EQ(std::vector<int>{1}, handlerCountAtChange) << "the handler hears it before the changed event";

  // Setting the state from code changes what IsChecked answers but must leave both counters at 1,
  // unlike Click below, which raises them to 2.
  box.SetChecked(false);
  EXPECT_FALSE(box.IsChecked());
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  PumpFor(20);
  EXPECT_EQ(1, box.m_clicks) << "SetChecked is no click";
  EXPECT_EQ(1, changed.m_count);

  box.Click();
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(2, box.m_clicks);
  EXPECT_EQ(2, changed.m_count);
  box.GetChangedEvent().RemoveListener(&changed);
}

// The IDOK commands that the system dialog of ReturnInASystemDialog got.
int g_systemDialogOkCommands = 0;

// The result tells the system whether a message was handled. TRUE for WM_INITDIALOG also lets it
// choose the first focus.
INT_PTR CALLBACK SystemDialogProcedure(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) ++g_systemDialogOkCommands;
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

// How often the system's own dialog manager clicks the default button when
// Return reaches a focused auto check box.
int ReturnInASystemDialog() {
  // The procedure has no other place for its count, so the global is reset for each call.
  g_systemDialogOkCommands = 0;
  // In memory a dialog template goes on after its header with menu, window class and title. Three
  // zero words say no menu, the standard class and an empty title. The item count in the header is
  // zero as well, so the controls are created by hand below.
  struct {
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
  } dialogTemplate = {};
  dialogTemplate.header.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  dialogTemplate.header.cx = 120;
  dialogTemplate.header.cy = 60;
  HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialogTemplate.header, nullptr,
                                           SystemDialogProcedure, 0);
  // -1 cannot be mistaken for a count, so a dialog that failed to open fails the caller's
  // assertion.
  if (!dialog) return -1;
  // The identifier IDOK is what the procedure counts, and BS_DEFPUSHBUTTON makes this the button
  // that Return should click.
  CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 60, 20,
                  dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
  HWND box =
      CreateWindowExA(0, "Button", "Box", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 40, 60,
                      20, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), nullptr, nullptr);
  // The message is built by hand and addressed to the box, so neither focus nor real input is
  // needed here.
  MSG message = {};
  message.hwnd = box;
  message.message = WM_KEYDOWN;
  message.wParam = VK_RETURN;
  message.lParam = 1;
  // IsDialogMessage dispatches what it handles; sending the message on in that case too would
  // process the key twice.
  if (!IsDialogMessageA(dialog, &message)) DispatchMessageA(&message);
  DestroyWindow(dialog);
  return g_systemDialogOkCommands;
}

TEST(CButton, ReturnOnAFocusedCheckBoxClicksTheDefaultButtonOnceAsASystemDialogDoes) {
  // The system's behaviour is measured first and then serves as the expected count for the
  // toolkit's own dialog.
  const int systemClicks = ReturnInASystemDialog();
  ASSERT_EQ(1, systemClicks) << "the system's dialog manager hands Return to the default button";
  SCheckBoxDialog scene;
  ASSERT_TRUE(scene.activated);
  ASSERT_TRUE(scene.placed);
  CDialogWithContent& dialog = scene.dialog;
  CTestCheckBox& box = scene.box;
  CButton ok;
  ASSERT_TRUE(PlaceWidget(ok, dialog.Content(), 10, 40, 75, 23));
  dialog.Manager().SetDefaultButton(&ok);
  CCountingCommand okClicks;
  ok.GetClickEvent().AppendListener(&okClicks);
  box.SetFocus(true);
  ASSERT_TRUE(box.HasFocus());
  ASSERT_EQ(&ok, dialog.Manager().GetDefaultButton()) << "a check box is no default button";

  // The real key, through the thread's input queue as a user presses it.
  INPUT keys[2] = {};
  // Both entries are the same key, first down and then up. SendInput returns how many events it
  // inserted and delivers them to the foreground window, which is why the scene had to be
  // activated.
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(2u, SendInput(2, keys, sizeof(INPUT)));
  PumpFor(60);
  EXPECT_EQ(systemClicks, okClicks.m_count);
  EXPECT_EQ(1, box.m_clicks) << "Return toggles the box, like Space";
  EXPECT_TRUE(box.IsChecked());
  ok.GetClickEvent().RemoveListener(&okClicks);
}

TEST(CButton, IndeterminateReadsAsNotChecked) {
  CDialogWithContent dialog(nullptr, false);
  ASSERT_TRUE(dialog.IsCreated());
  CTestCheckBox box;
  ASSERT_TRUE(box.CreateInWidget(dialog.Content()));
  // An automatic check box knows just two states, so the type in the low four bits is exchanged: 3
  // (BS_AUTOCHECKBOX) is cleared and 6 (BS_AUTO3STATE) put in, with the other style bits kept.
  SetWindowLongPtrA(box.GetHandle(), GWL_STYLE,
                    (GetWindowLongPtrA(box.GetHandle(), GWL_STYLE) & ~LONG_PTR(0xF)) | BS_AUTO3STATE);
  SendMessageA(box.GetHandle(), BM_SETCHECK, BST_INDETERMINATE, 0);
  // Makes sure the control really holds the third state, or the next check would pass for a plain
  // unchecked box.
  ASSERT_EQ(BST_INDETERMINATE, SendMessageA(box.GetHandle(), BM_GETCHECK, 0, 0));
  EXPECT_FALSE(box.IsChecked());
}

TEST(CDefaultButtonManager, SettingTheSameButtonTwiceKeepsOneRegistration) {
  CDialogWithContent dialog(nullptr, false);
  ASSERT_TRUE(dialog.IsCreated());
  CButton first, second;
  ASSERT_TRUE(PlaceWidget(first, dialog.Content(), 10, 10, 75, 23));
  ASSERT_TRUE(PlaceWidget(second, dialog.Content(), 100, 10, 75, 23));
  CDefaultButtonManager& manager = dialog.Manager();

  manager.SetDefaultButton(&first);
  // A repeated call must not register the button again: the count stays 1, and a different button
  // raises it to 2.
  manager.SetDefaultButton(&first);
  EXPECT_EQ(1, manager.GetRegistrationCount());
  EXPECT_EQ(&first, manager.GetDefaultButton());
  EXPECT_TRUE(IsDrawnDefault(first));

  manager.SetDefaultButton(&second);
  EXPECT_EQ(2, manager.GetRegistrationCount());
  // Choosing another button takes the default look from the previous one, so one of the two is
  // drawn as default at a time.
  EXPECT_FALSE(IsDrawnDefault(first));
  EXPECT_TRUE(IsDrawnDefault(second));

  manager.SetDefaultButton(nullptr);
  EXPECT_EQ(nullptr, manager.GetDefaultButton());
  EXPECT_TRUE(IsDrawnDefault(second)) << "null changes no style";
}

TEST(CDefaultButtonManager, FocusMovesTheDefaultAndMarksUnknownButtons) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CDialogWithContent dialog(owner.Handle());
  ASSERT_TRUE(dialog.IsCreated());
  CButton first, second, unknown;
  ASSERT_TRUE(PlaceWidget(first, dialog.Content(), 10, 10, 75, 23));
  ASSERT_TRUE(PlaceWidget(second, dialog.Content(), 100, 10, 75, 23));
  ASSERT_TRUE(PlaceWidget(unknown, dialog.Content(), 190, 10, 75, 23));
  CDefaultButtonManager& manager = dialog.Manager();
  manager.SetDefaultButton(&first);
  // Leaves the second button as default, so that focus on the first one visibly moves it. Both
  // calls also register their buttons, which the third one never is.
  manager.SetDefaultButton(&second);

  first.SetFocus(true);
  ASSERT_TRUE(first.HasFocus());
  // Focus alone moved the default back to a registered button, without a call of SetDefaultButton.
  EXPECT_EQ(&first, manager.GetDefaultButton());
  EXPECT_TRUE(IsDrawnDefault(first));
  EXPECT_FALSE(IsDrawnDefault(second));

  unknown.SetFocus(true);
  ASSERT_TRUE(unknown.HasFocus());
  EXPECT_TRUE(IsDrawnDefault(unknown)) << "its own focus handling marks it";
  EXPECT_EQ(&first, manager.GetDefaultButton()) << "the manager never heard of it";
  EXPECT_EQ(2, manager.GetRegistrationCount());
}

TEST(CDefaultButtonManager, DeletedDefaultButtonIsForgotten) {
  // Declared before the dialog, which is given its address, so that it outlives the dialog.
  CRecordingKeyboard keyboard;
  CDialogWithContent dialog(nullptr, false);
  ASSERT_TRUE(dialog.IsCreated());
  dialog.Dialog().m_pKeyboard = &keyboard;
  // On the heap, so that one button can be deleted while the dialog and its manager live on.
  std::unique_ptr<CButton> kept(new CButton), doomed(new CButton);
  ASSERT_TRUE(PlaceWidget(*kept, dialog.Content(), 10, 10, 75, 23));
  ASSERT_TRUE(PlaceWidget(*doomed, dialog.Content(), 100, 10, 75, 23));
  CDefaultButtonManager& manager = dialog.Manager();
  manager.SetDefaultButton(kept.get());
  manager.SetDefaultButton(doomed.get());
  ASSERT_EQ(2, manager.GetRegistrationCount());

  doomed.reset();
  // Deleting the default button leaves no default; the manager does not fall back to the button
  // set before it.
  EXPECT_EQ(nullptr, manager.GetDefaultButton());
  EXPECT_EQ(1, manager.GetRegistrationCount()) << "nothing of the deleted button may be released later";
  // Return must not click a freed button; with no default it reaches the target.
  SendMessageA(dialog.Dialog().GetHandle(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(1u, keyboard.m_downs.size());

  manager.SetDefaultButton(kept.get());
  // Focus on a button already registered must not add a second registration.
  kept->SetFocus(true);
  EXPECT_EQ(1, manager.GetRegistrationCount());
  dialog.Dialog().Destroy();
  // Destroying the dialog's window leaves the manager and its default in place, since the button
  // object still exists.
  EXPECT_EQ(kept.get(), manager.GetDefaultButton());
}

TEST(CButton, ClickWithTheRealMouseNotifiesOnce) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CDialogWithContent dialog(owner.Handle());
  ASSERT_TRUE(dialog.IsCreated());
  CButton button;
  button.SetText("Press");
  ASSERT_TRUE(PlaceWidget(button, dialog.Content(), 40, 30, 75, 23));
  CCountingCommand clicks;
  button.GetClickEvent().AppendListener(&clicks);
  PumpFor(30);
  // The middle of a 75 by 23 button in its own coordinates, 75 / 2 = 37 and 23 / 2 = 11, turned
  // into screen coordinates for the cursor.
  POINT centre = {37, 11};
  ClientToScreen(button.GetHandle(), &centre);
  // Real mouse input goes to whatever window lies under the cursor, so a covered button has to
  // stop the test here.
  ASSERT_EQ(button.GetHandle(), WindowFromPoint(centre)) << "something lies over the button";

  SetCursorPos(centre.x, centre.y);
  PumpFor(30);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(2u, SendInput(2, inputs, sizeof(INPUT)));
  EXPECT_TRUE(PumpUntil([&] { return clicks.m_count > 0; }, 2000));
  // The wait above ends at the first click; pumping on gives a second, unwanted one time to
  // arrive.
  PumpFor(30);
  EXPECT_EQ(1, clicks.m_count);
  EXPECT_TRUE(button.HasFocus());
  EXPECT_TRUE(IsDrawnDefault(button));
  button.GetClickEvent().RemoveListener(&clicks);
}

namespace {

// The window as a person sees it. The test display has no window manager
// and Wine leaves the frame and the caption to it, so both are drawn here
// with the system's own routines; the client area with every control in it
// is read back from the window.
void CaptureDialog(IWindow& window, VexaTest::CDibCanvas& canvas) {
  // Expects a canvas as large as the whole window, frame included, because the client area is
  // copied to the offset it has inside the window.
  HWND handle = window.GetHandle();
  RECT outer = {0, 0, canvas.Width(), canvas.Height()};
  FillRect(canvas.Dc(), &outer, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(canvas.Dc(), &outer, EDGE_RAISED, BF_RECT);
  const Vexa::Core::C2DRectangle client = window.GetClientArea();
  // The width of the left border also serves as the top one. With a client area at (3, 22) and a
  // canvas 326 wide, the caption runs from (3, 3) to (323, 21), one row short of the client area.
  RECT caption = {client.x, client.x, canvas.Width() - client.x, client.y - 1};
  DrawCaption(handle, canvas.Dc(), &caption, DC_ACTIVE | DC_TEXT | DC_GRADIENT);
  HDC dc = GetDC(handle);
  // Copies what is on the window now, so the caller must have it painted beforehand.
  BitBlt(canvas.Dc(), client.x, client.y, client.width, client.height, dc, 0, 0, SRCCOPY);
  ReleaseDC(handle, dc);
}

}  // namespace

TEST(CButton, DialogScreenshotShowsTheDefaultFrameAndCheckBoxes) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CDialogWithContent dialog(owner.Handle());
  ASSERT_TRUE(dialog.IsCreated());
  dialog.Dialog().SetTitle("Vantrel's Gain settings");
  CButton ok, cancel;
  ok.SetText("OK");
  cancel.SetText("Cancel");
  CTestCheckBox plain, pushLike;
  plain.SetText("Plain check box");
  pushLike.SetText("Push-like");
  pushLike.SetPushLike(true);
  ASSERT_TRUE(PlaceWidget(plain, dialog.Content(), 16, 16, 140, 20));
  ASSERT_TRUE(PlaceWidget(pushLike, dialog.Content(), 170, 12, 100, 26));
  ASSERT_TRUE(PlaceWidget(ok, dialog.Content(), 150, 80, 75, 23));
  ASSERT_TRUE(PlaceWidget(cancel, dialog.Content(), 235, 80, 75, 23));
  pushLike.SetChecked(true);
  // The default frame checked below comes from this call, as neither button is given the focus.
  dialog.Manager().SetDefaultButton(&ok);
  // Any size: the window fits itself around its content.
  dialog.Dialog().SetSize(C2DSize(500, 400));
  // Repaints frame, background and child controls before the call returns, so the later copy does
  // not catch a half-drawn dialog.
  RedrawWindow(dialog.Dialog().GetHandle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_TRUE(IsDrawnDefault(ok));
  EXPECT_FALSE(IsDrawnDefault(cancel));
  EXPECT_TRUE(pushLike.IsChecked());
  EXPECT_FALSE(plain.IsChecked());

  HWND handle = dialog.Dialog().GetHandle();
  RECT top = {};
  GetWindowRect(handle, &top);
  // Sized from the outer window rectangle, as CaptureDialog needs it.
  VexaTest::CDibCanvas canvas(top.right - top.left, top.bottom - top.top);
  ASSERT_TRUE(canvas.IsValid());
  canvas.Fill(0xFF00FF);
  CaptureDialog(dialog.Dialog(), canvas);
  const std::vector<uint32_t> pixels = canvas.Pixels();
  const std::string path =
      VexaTest::SaveScreenshot("dialog-buttons", pixels.data(), canvas.Width(), canvas.Height());
  EXPECT_FALSE(path.empty());

  // The default button has a dark outer frame the other one lacks.
  auto at = [&](const IWidget& widget, int x, int y) {
    // Turns a point inside a control into a canvas point by way of screen coordinates: the
    // control's corner minus the dialog's corner plus the offset.
    RECT r = {};
    GetWindowRect(widget.GetHandle(), &r);
    return canvas.At(r.left - top.left + x, r.top - top.top + y);
  };
  auto darkness = [](uint32_t rgb) {
    // 765 is 3 * 255, so black gives 765 and white 0.
    return 765 - ((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF));
  };
  // Column 0 at row 11 is the left edge at half the height of 23, where the frame is and no text.
  // The margin of 60 keeps small shade differences from passing as a frame.
  EXPECT_GT(darkness(at(ok, 0, 11)), darkness(at(cancel, 0, 11)) + 60);
  // The title is drawn in the caption: some pixels there differ from its
  // background, and the client area carries the content.
  const Vexa::Core::C2DRectangle client = dialog.Dialog().GetClientArea();
  // The size of the content, not the 500 by 400 asked for above.
  EXPECT_EQ(320, client.width);
  EXPECT_EQ(120, client.height);
  int captionInk = 0;
  // Sampled near the right end of the caption, away from the title, at the same height as the
  // scan.
  const uint32_t captionBackground = canvas.At(canvas.Width() - client.x - 2, client.y / 2);
  // Walks one row through the left half of the caption and counts pixels that differ from that
  // sample; more than 3 are needed to count as a title.
  for (int x = client.x; x < canvas.Width() / 2; ++x)
    if (canvas.At(x, client.y / 2) != captionBackground) ++captionInk;
  EXPECT_GT(captionInk, 3);
}
