/*
 * Checks native controls bound to a parameter in both directions: a value set in code must show in
 * the control, and a user's action must reach the parameter as a write inside a capture.
 * CRecordingParam is the witness, as its writes, starts and stops tell what arrived and whether
 * each capture also ended. The parameter is declared before its control, so the control is
 * destroyed first. Tests that give a control the focus activate an owner window beforehand. Most
 * input is sent as window messages, but the last test moves and clicks the real mouse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "gui/Support/ControlFixtures.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace GUIWidgetsTest;
using Vexa::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Vexa::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Vexa::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using VexaTest::CSettingsFrame;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::WindowText;

namespace {

using Writes = std::vector<float>;

LRESULT Check(const CGUISysParamCheckBox& box) { return SendMessageA(box.GetHandle(), BM_GETCHECK, 0, 0); }

// An empty list has no selection, and the message then returns CB_ERR instead of an index.
int Selection(const CGUISysParamDropDownList& list) {
  return static_cast<int>(SendMessageA(list.GetHandle(), CB_GETCURSEL, 0, 0));
}

// A notification as the list's parent gets it from the control; the parent
// reflects it back to the list.
void Notify(const CGUISysParamDropDownList& list, WORD code) {
  SendMessageA(GetParent(list.GetHandle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.GetHandle()), code),
               reinterpret_cast<LPARAM>(list.GetHandle()));
}

// The position an item stands for depends on the number of items, so the refresh comes once, after
// the last one. The control must have its window by then, because callers read the selection from
// it right away.
void AddItems(CGUISysParamDropDownList& list, int n) {
  for (int i = 0; i < n; ++i) list.AddString(("item " + std::to_string(i)).c_str());
  list.Invalidate();
}

}  // namespace

TEST(SysParamCheckBox, MarkIsSetOnlyStrictlyAboveOneHalfAndFollowsTheValue) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  struct SCase {
    const char* name;
    int type;
    float value;
    LRESULT mark;
  } cases[] = {{"boolean at its maximum", kParamTypeBoolean, 1.f, BST_CHECKED},
               {"boolean at its minimum", kParamTypeBoolean, 0.f, BST_UNCHECKED},
               {"float at one half", kParamTypeFloat, 0.5f, BST_UNCHECKED},
               {"float just above one half", kParamTypeFloat, 0.51f, BST_CHECKED}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingParam param(Vexa::DataModel::Objects::EParamType(c.type), 0.f, 1.f, c.value);
    CGUISysParamCheckBox box(&param);
    ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 20));
    EXPECT_EQ(c.mark, Check(box));
    // Moved in code, the mark follows without a click.
    param.SetValue(c.mark == BST_CHECKED ? 0.f : 1.f);
    EXPECT_EQ(c.mark == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, Check(box));
    // Following a value set in code is not an edit by the user, so it must not open a capture.
    EXPECT_EQ(0, param.starts);
  }
}

TEST(SysParamCheckBox, ClickWritesThePositionAgainAndThenTheMarkInsideOneCapture) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.3f);
  CGUISysParamCheckBox box(&param);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 20));
  ASSERT_EQ(BST_UNCHECKED, Check(box));

  SendMessageA(box.GetHandle(), BM_CLICK, 0, 0);
  PumpFor(20);
  EXPECT_EQ(BST_CHECKED, Check(box));
  // One click makes two writes: first the position held before it, 0.3, then 1 for the new mark.
  // Both fall between the same start and stop.
  ASSERT_EQ(2u, param.writes.size());
  EXPECT_FLOAT_EQ(0.3f, param.writes[0]);
  EXPECT_FLOAT_EQ(1.f, param.writes[1]);
  EXPECT_TRUE(param.AllWritesCaptured());
  EXPECT_EQ(1, param.starts);
  EXPECT_EQ(1, param.stops);

  SendMessageA(box.GetHandle(), BM_CLICK, 0, 0);
  PumpFor(20);
  EXPECT_EQ(BST_UNCHECKED, Check(box));
  // The list still holds the first click's writes. The second click repeats 1, the position the
  // first one left, and then writes 0 for the cleared mark.
  EXPECT_EQ((Writes{0.3f, 1.f, 1.f, 0.f}), param.writes);
  EXPECT_EQ(2, param.starts);
  EXPECT_EQ(2, param.stops);
}

TEST(SysParamDropDownList, SelectsTheItemNearestTheNormalizedValue) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  struct SCase {
    int items;
    float value;
    int selected;
  } cases[] = {{3, 0.5f, 1}, {3, 0.75f, 2}, {3, 0.24f, 0}, {3, 0.25f, 1}, {1, 0.9f, 0}, {0, 0.5f, CB_ERR}};
  // The expected index is trunc(value * (items - 1) + 0.5), so a half goes up: with three items
  // 0.25 gives trunc(1.0) = 1, while 0.24 gives trunc(0.98) = 0. A single item is chosen at
  // whatever value, here 0.9.
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items at " + std::to_string(c.value));
    CRecordingParam param(kParamTypeFloat, 0.f, 1.f, c.value);
    CGUISysParamDropDownList list(&param);
    ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 120, 120));
    AddItems(list, c.items);
    EXPECT_EQ(c.selected, Selection(list));
  }
  // Moved in code, the selection follows.
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.f);
  CGUISysParamDropDownList list(&param);
  ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 120, 120));
  AddItems(list, 3);
  EXPECT_EQ(0, Selection(list));
  param.SetValue(1.f);
  EXPECT_EQ(2, Selection(list));
  EXPECT_EQ(0, param.starts);
}

TEST(SysParamDropDownList, ChoosingAnItemWritesItsPositionInsideOneCapture) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CGUISysParamDropDownList list(&param);
  ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 120, 120));
  AddItems(list, 3);
  ASSERT_EQ(1, Selection(list));
  list.SetFocus(true);
  ASSERT_TRUE(list.HasFocus());

  // The user confirms, and the selection moves down to item 2.
  Notify(list, CBN_SELENDOK);
  EXPECT_EQ(1, param.starts);
  // The arrow key moves the selection of the closed list, which makes the control report a change.
  // The list then writes 2 / (3 - 1) = 1 and ends the capture opened above, so starts stays at 1.
  SendMessageA(list.GetHandle(), WM_KEYDOWN, VK_DOWN, 1);
  PumpFor(20);
  EXPECT_EQ(2, Selection(list));
  EXPECT_EQ((Writes{1.f}), param.writes);
  EXPECT_TRUE(param.AllWritesCaptured());
  EXPECT_EQ(1, param.starts);
  EXPECT_EQ(1, param.stops);

  // A cancelled choice ends its capture and writes nothing.
  Notify(list, CBN_SELENDOK);
  // No selection change follows a cancel, so this notification alone has to end the capture;
  // otherwise the parameter would stay captured.
  Notify(list, CBN_SELENDCANCEL);
  EXPECT_EQ(2, param.starts);
  EXPECT_EQ(2, param.stops);
  EXPECT_EQ(1u, param.writes.size());
}

TEST(SysParamDropDownList, TheOnlyItemOfAListWritesZero) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.8f);
  CGUISysParamDropDownList list(&param);
  ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 120, 120));
  AddItems(list, 1);
  // There is no other item to move to, so both notifications are sent by hand: the first opens the
  // capture, the second writes and closes it. With one item, items - 1 is zero and cannot be a
  // divisor; the position written is 0, which differs from the starting 0.8.
  Notify(list, CBN_SELENDOK);
  Notify(list, CBN_SELCHANGE);
  EXPECT_EQ((Writes{0.f}), param.writes);
  EXPECT_TRUE(param.AllWritesCaptured());
  EXPECT_EQ(1, param.starts);
  EXPECT_EQ(1, param.stops);
}

TEST(SysParamTextEditBox, TypingWritesOnlyAtEnterWhichStartsTheNextCapture) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 100.f, 0.f);
  CGUISysParamTextEditBox box(&param);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 100, 20));
  box.SetFocus(true);
  ASSERT_TRUE(box.HasFocus());
  EXPECT_EQ(1, param.starts);
  // Selects the whole text, so the typed characters replace it instead of being added to it.
  SendMessageA(box.GetHandle(), EM_SETSEL, 0, -1);
  VexaTest::PostChars(box.GetHandle(), "12");
  EXPECT_EQ("12", WindowText(box.GetHandle()));
  EXPECT_TRUE(param.writes.empty());

  // Enter writes 12 and closes the capture that the focus had opened. The box keeps the focus, so
  // the next capture opens at once: two starts, one stop, still captured.
  VexaTest::PostChars(box.GetHandle(), "\r");
  EXPECT_EQ((Writes{12.f}), param.writes);
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_EQ(2, param.starts);
  EXPECT_EQ(1, param.stops);
  // The box shows the formatted value again.
  EXPECT_EQ(std::string(box.GetTextControl().GetValue()), WindowText(box.GetHandle()));
  EXPECT_NE("12", WindowText(box.GetHandle()));
}

TEST(SysParamTextEditBox, AValueMovedInCodeReplacesTheTypedText) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 100.f, 0.f);
  CGUISysParamTextEditBox box(&param);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 100, 20));
  box.SetFocus(true);
  ASSERT_TRUE(box.HasFocus());
  SendMessageA(box.GetHandle(), EM_SETSEL, 0, -1);
  VexaTest::PostChars(box.GetHandle(), "5");
  // The 5 is typed but not entered. The new value has to wipe it out, or the box would commit 5
  // when the focus leaves.
  param.SetValue(40.f);
  EXPECT_EQ(std::string(box.GetTextControl().GetValue()), WindowText(box.GetHandle()));
  EXPECT_EQ(0u, WindowText(box.GetHandle()).find("40"));

  // The focus leaving commits what the box shows and ends the capture.
  SetFocus(frame.Content().GetHandle());
  PumpFor(20);
  EXPECT_EQ(param.starts, param.stops);
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_FLOAT_EQ(40.f, param.GetValue());
}

TEST(SysParamDropDownList, AMousePickEndsTheCaptureItStarted) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.f);
  CGUISysParamDropDownList list(&param);
  // The height given to a drop-down list includes its opened part, so 200 leaves room for the
  // items.
  ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 140, 200));
  AddItems(list, 4);
  list.SetFocus(true);
  SendMessageA(list.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
  PumpFor(30);
  COMBOBOXINFO info = {};
  // GetComboBoxInfo fails unless cbSize is set first. The opened list is a window of its own, and
  // its item rectangles are in its client coordinates; the mouse works in screen coordinates,
  // hence the conversion below.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(list.GetHandle(), &info));
  ASSERT_TRUE(IsWindowVisible(info.hwndList));
  RECT item = {};
  SendMessageA(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(info.hwndList, &centre);
  SetCursorPos(centre.x, centre.y);
  PumpFor(20);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(2u, SendInput(2, click, sizeof(INPUT)));
  // SendInput only queues the click, so the closing of the list is waited for, with a limit.
  EXPECT_TRUE(VexaTest::PumpUntil([&] { return !IsWindowVisible(info.hwndList); }, 2000));
  PumpFor(30);
  EXPECT_EQ(2, Selection(list));
  // Reading back() of an empty vector is undefined, so the test stops here if nothing was written.
  // Item 2 of 4 stands at 2 / (4 - 1).
  ASSERT_FALSE(param.writes.empty());
  EXPECT_FLOAT_EQ(2.f / 3.f, param.writes.back());
  EXPECT_EQ(param.starts, param.stops);
  EXPECT_FALSE(param.IsCaptured());
}
