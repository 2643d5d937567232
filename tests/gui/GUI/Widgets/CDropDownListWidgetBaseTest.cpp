/*
 * Drives a drop-down list through real combo box windows and checks both what Windows holds and
 * what the list tells its handler. The recording list is its own events handler and appends one
 * string per call, so a test clears that log, acts, pumps messages and then compares entries and
 * counts. One test covers creation, strings and font; the other contrasts a selection set by code
 * with picks by key and mouse and with Escape. That second test needs an activated owner window
 * and the focus on the list before its input steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "GUI/Widgets/CDropDownListWidgetBase.h"
#include "Graphics/Win32/CFont.h"
#include "gui/Support/ControlFixtures.h"

using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CDropDownListWidgetBase;
using Vexa::GUI::Widgets::IDropDownListEventsHandler;
using VexaTest::CSettingsFrame;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

// A list whose handler writes down each call ("changed:<index>", "confirmed", "cancelled").
class CRecordingList : public CDropDownListWidgetBase, private IDropDownListEventsHandler {
 public:
  // The handler interface is a private base, so outside code gets at the callbacks only through
  // the reference returned here.
  IDropDownListEventsHandler& GetEventsHandler() override { return *this; }
  std::vector<std::string> m_calls;

 private:
  void OnSelectionConfirmed() override { m_calls.push_back("confirmed"); }
  void OnSelectionChanged(int index) override { m_calls.push_back("changed:" + std::to_string(index)); }
  void OnSelectionCancelled() override { m_calls.push_back("cancelled"); }
};

using Calls = std::vector<std::string>;

// Asks the combo box itself, not the list's own methods. CB_GETLBTEXT takes no buffer size, so a
// string used in these tests must fit in 63 characters plus the terminator.
std::string ItemText(const CDropDownListWidgetBase& list, int index) {
  char text[64] = {};
  SendMessageA(list.GetHandle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace

TEST(CDropDownListWidgetBase, ListIsAnUnsortedDropDownComboBox) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingList list;
  EXPECT_EQ(0, list.GetCount());
  EXPECT_EQ(-1, list.GetSelection());
  VexaTest::CCreationRecorder creations;
  ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 120, 200));
  creations.Stop();
  char className[32] = {};
  GetClassNameA(list.GetHandle(), className, sizeof(className));
  EXPECT_STREQ("ComboBox", className);
  ASSERT_FALSE(creations.m_windows.empty());  // the list box inside comes after
  // The module's activation context names the version 6 class ("6.0...!Combobox").
  std::string created = creations.m_windows[0].className;
  // Window class names ignore case, so the comparison does too. The cast to unsigned char keeps
  // tolower defined for characters that are negative as char.
  for (char& ch : created) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
  // With no '!' in the name, find returns npos and npos + 1 wraps to 0, so a plain "ComboBox" is
  // compared whole.
  EXPECT_EQ("combobox", created.substr(created.find('!') + 1));
  // Apart from the two masked bits the style must match exactly, so an added CBS_SORT would fail
  // here.
  EXPECT_EQ(LONG(WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST),
            creations.m_windows[0].style & ~LONG(WS_VISIBLE | WS_CLIPSIBLINGS));
  EXPECT_EQ(DWORD(WS_EX_CLIENTEDGE), creations.m_windows[0].exStyle);
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)),
            SendMessageA(list.GetHandle(), WM_GETFONT, 0, 0));

  // Reserving room for 13 strings must add no items: the count below is 4, from the four strings
  // alone.
  list.InitStorage(13, 13 * 16);
  for (const char* text : {"Linear", "Exponential", "Logarithmic", "Bypass"}) list.AddString(text);
  EXPECT_EQ(4, list.GetCount());
  // The strings are added out of alphabetical order on purpose; a sorting list would put "Bypass"
  // at index 0.
  EXPECT_EQ("Linear", ItemText(list, 0));
  EXPECT_EQ("Exponential", ItemText(list, 1));
  EXPECT_EQ("Logarithmic", ItemText(list, 2));
  EXPECT_EQ("Bypass", ItemText(list, 3));

  Vexa::Graphics::CFont source(Vexa::Graphics::GetDefaultFont());
  source.SetHeight(20);
  list.SetFont(source);
  const HFONT shown = reinterpret_cast<HFONT>(SendMessageA(list.GetHandle(), WM_GETFONT, 0, 0));
  EXPECT_NE(nullptr, shown);
  EXPECT_NE(source.GetHandle(), shown) << "the list keeps a clone, not the caller's font";
  LOGFONTA described = {};
  GetObjectA(shown, sizeof(described), &described);
  // A LOGFONT height is negative when it means character height, hence the absolute value.
  EXPECT_EQ(20, std::abs(described.lfHeight));
  EXPECT_TRUE(list.m_calls.empty());
}

TEST(CDropDownListWidgetBase, SetSelectionIsSilentWhileTheUsersPicksReachTheHandler) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingList list;
  ASSERT_TRUE(PlaceWidget(list, frame.Content(), 10, 10, 140, 200));
  for (const char* text : {"Off", "Channel 1", "Channel 2", "Omni"}) list.AddString(text);

  list.SetSelection(2);
  PumpFor(20);
  EXPECT_EQ(2, list.GetSelection());
  EXPECT_TRUE(list.m_calls.empty()) << "an owner's SetSelection is no user pick";

  list.SetFocus(true);
  ASSERT_TRUE(list.HasFocus());
  // The closed list: an arrow key changes the selection alone.
  SendMessageA(list.GetHandle(), WM_KEYDOWN, VK_UP, 1);
  PumpFor(20);
  EXPECT_EQ(1, list.GetSelection());
  // Wine's list also confirms a key change; the change itself comes last.
  ASSERT_FALSE(list.m_calls.empty());
  EXPECT_EQ("changed:1", list.m_calls.back());
  // The count catches a change reported twice, which a look at the last entry alone would miss.
  EXPECT_EQ(1, std::count(list.m_calls.begin(), list.m_calls.end(), "changed:1"));

  // Opened, a pick with the real mouse: the change, then the confirmation.
  list.m_calls.clear();
  SendMessageA(list.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
  PumpFor(30);
  // GetComboBoxInfo fails unless cbSize is set first. Its hwndList is the separate drop-down
  // window, needed for the item's position and for seeing the list close.
  COMBOBOXINFO info = {};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(list.GetHandle(), &info));
  ASSERT_TRUE(IsWindowVisible(info.hwndList));
  RECT item = {};
  SendMessageA(info.hwndList, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
  POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  // The item rectangle is in the list window's client coordinates, while SetCursorPos wants screen
  // coordinates.
  ClientToScreen(info.hwndList, &centre);
  {
    VexaTest::CInputLock input;
    SetCursorPos(centre.x, centre.y);
    PumpFor(20);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(2u, SendInput(2, click, sizeof(INPUT)));
    // Injected input arrives through the message queue, so the test pumps until the list closes,
    // for at most 2000 ms, before it reads any result.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(info.hwndList); }, 2000));
  }
  PumpFor(20);
  EXPECT_EQ(3, list.GetSelection());
  // Both reach the handler once; Wine confirms before it reports the change.
  EXPECT_EQ(1, std::count(list.m_calls.begin(), list.m_calls.end(), "changed:3"));
  EXPECT_EQ(1, std::count(list.m_calls.begin(), list.m_calls.end(), "confirmed"));
  // With one change and one confirmation counted, a total of 2 rules out a stray cancellation
  // while leaving their order open.
  EXPECT_EQ(2u, list.m_calls.size());

  // Opened and closed with Escape: cancelled.
  list.m_calls.clear();
  SendMessageA(list.GetHandle(), CB_SHOWDROPDOWN, TRUE, 0);
  PumpFor(20);
  {
    VexaTest::CInputLock input;
    ASSERT_TRUE(VexaTest::TypeKeys({VK_ESCAPE}));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(info.hwndList); }, 2000));
  }
  PumpFor(20);
  ASSERT_FALSE(list.m_calls.empty());
  EXPECT_EQ("cancelled", list.m_calls.back());
  // Escape keeps the selection made by the mouse pick before it.
  EXPECT_EQ(3, list.GetSelection());
}
