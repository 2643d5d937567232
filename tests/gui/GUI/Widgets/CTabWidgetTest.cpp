/*
 * Checks that a tab control shows the page of its selected tab and hides the others, although the
 * pages are siblings of the control and not its children. Three pages with a counter on each
 * visibility event let the tests see which pages were shown and how often each one was touched.
 * Selection is changed through the system control's own key and mouse handling, so its
 * notifications drive the switch. Further tests cover the new control's window, pages added before
 * a window exists, and notifications that arrive with no tab selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/Widgets/CTabWidget.h"
#include "gui/Support/ControlFixtures.h"

using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CTabWidget;
using VexaTest::CCountingCommand;
using VexaTest::CSettingsFrame;
using VexaTest::CTestContent;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;

namespace {

// Three pages placed under the tab control's parent, each counting how often
// its visibility was set.
struct SPages {
  CTestContent page[3];
  CCountingCommand changes[3];
  SPages() {
    for (int i = 0; i < 3; ++i) page[i].GetVisibilityChangedEvent().AppendListener(&changes[i]);
  }
  // The counters are declared after the pages and so are destroyed first; removing them here keeps
  // the pages' events from holding pointers to dead listeners.
  ~SPages() {
    for (int i = 0; i < 3; ++i) page[i].GetVisibilityChangedEvent().RemoveListener(&changes[i]);
  }
  bool Create(IWidget& parent) {
    for (int i = 0; i < 3; ++i)
      if (!PlaceWidget(page[i], parent, 20, 40, 160, 100)) return false;
    return true;
  }
  std::vector<bool> Shown() const { return {page[0].IsShown(), page[1].IsShown(), page[2].IsShown()}; }
  std::vector<int> Changes() const { return {changes[0].m_count, changes[1].m_count, changes[2].m_count}; }
};

int TabCount(const CTabWidget& tabs) {
  return static_cast<int>(SendMessageA(tabs.GetHandle(), TCM_GETITEMCOUNT, 0, 0));
}

// Returns "title/image". The image field starts at 7, so the -1 expected for a tab without an
// image must have been written by the control.
std::string TabTitle(const CTabWidget& tabs, int index) {
  char text[64] = {};
  TCITEMA item = {};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  item.iImage = 7;
  SendMessageA(tabs.GetHandle(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
  return std::string(text) + "/" + std::to_string(item.iImage);
}

}  // namespace

TEST(CTabWidget, NewTabControlIsASystemTabControlOfItsSize) {
  CTabWidget tabs;
  C2DSize size;
  // The default size is there before any window is and becomes the window's size below.
  EXPECT_EQ(C2DSize(200, 200), tabs.GetSize(size));
  EXPECT_EQ(-1, tabs.GetCurrentPage()) << "no selection without a window";
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  ASSERT_TRUE(tabs.CreateInWidget(frame.Content()));
  char className[32] = {};
  GetClassNameA(tabs.GetHandle(), className, sizeof(className));
  EXPECT_STREQ("SysTabControl32", className);
  EXPECT_EQ(LONG_PTR(WS_CHILD | WS_TABSTOP),
            GetWindowLongPtrA(tabs.GetHandle(), GWL_STYLE) & ~LONG_PTR(WS_VISIBLE | WS_CLIPSIBLINGS));
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)),
            SendMessageA(tabs.GetHandle(), WM_GETFONT, 0, 0));
  RECT r = {};
  GetWindowRect(tabs.GetHandle(), &r);
  EXPECT_EQ(200, r.right - r.left);
  EXPECT_EQ(200, r.bottom - r.top);
}

// The shown flags are expected twice: after the pages are added and again after the tabs are
// removed.
struct SAddCase {
  const char* name;
  bool created;
  std::vector<bool> shown;
};

TEST(CTabWidget, OnlyTheSelectedPageOfACreatedControlIsShown) {
  const SAddCase cases[] = {{"created", true, {true, false, false}},
                            {"not yet created", false, {false, false, false}}};
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  for (const SAddCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the tab control, so the pages outlive it in each round.
    SPages pages;
    ASSERT_TRUE(pages.Create(frame.Content()));
    CTabWidget tabs;
    if (c.created) {
      ASSERT_TRUE(PlaceWidget(tabs, frame.Content(), 10, 10, 300, 200));
    }
    // The first tab added to an existing control becomes its selection, so page 0 stays visible.
    // Without a window no tab is selected, and all three pages end up hidden.
    tabs.AddPage("Skin", pages.page[0]);
    tabs.AddPage("MIDI input", pages.page[1]);
    tabs.AddPage("MIDI output", pages.page[2]);
    EXPECT_EQ(c.shown, pages.Shown());
    EXPECT_EQ(3, tabs.GetPageCount());
    if (c.created) {
      EXPECT_EQ(3, TabCount(tabs));
      EXPECT_EQ("MIDI input/-1", TabTitle(tabs, 1)) << "a text tab without an image";
      EXPECT_EQ(0, tabs.GetCurrentPage());
    }
    tabs.RemoveAllPages();
    EXPECT_EQ(0, tabs.GetPageCount());
    EXPECT_EQ(0, TabCount(tabs));
    EXPECT_EQ(c.shown, pages.Shown()) << "removing the tabs leaves the pages as they were";
  }
}

TEST(CTabWidget, SelectingAnotherTabHidesExactlyTheOldPageAndShowsTheNewOne) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  SPages pages;
  ASSERT_TRUE(pages.Create(frame.Content()));
  CTabWidget tabs;
  // The control starts at y = 10 and is 30 high, so it ends at 40, where the pages begin. That
  // keeps the tabs uncovered for the click further down.
  ASSERT_TRUE(PlaceWidget(tabs, frame.Content(), 10, 10, 300, 30));
  tabs.AddPage("Skin", pages.page[0]);
  tabs.AddPage("MIDI input", pages.page[1]);
  tabs.AddPage("MIDI output", pages.page[2]);
  // Placing and adding pages may already have raised the events, so later counts are compared with
  // this state and not with zero.
  const std::vector<int> before = pages.Changes();
  tabs.SetFocus(true);
  ASSERT_TRUE(tabs.HasFocus());

  // The control's own keyboard handling selects the next tab and notifies.
  SendMessageA(tabs.GetHandle(), WM_KEYDOWN, VK_RIGHT, 1);
  PumpFor(20);
  EXPECT_EQ(1, tabs.GetCurrentPage());
  EXPECT_EQ((std::vector<bool>{false, true, false}), pages.Shown());
  // One switch costs one hide of page 0 and one show of page 1. Comparing counts also catches a
  // page that is hidden and shown again, which the flags alone would miss.
  EXPECT_EQ((std::vector<int>{before[0] + 1, before[1] + 1, before[2]}), pages.Changes())
      << "the third page is not touched";
  PumpFor(20);
  // IsShown reports the widget's state; these checks ask Windows whether the page windows really
  // are visible.
  EXPECT_TRUE(IsWindowVisible(pages.page[1].GetHandle()));
  EXPECT_FALSE(IsWindowVisible(pages.page[0].GetHandle()));

  // A real click on the third tab.
  RECT third = {};
  SendMessageA(tabs.GetHandle(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
  POINT centre = {(third.left + third.right) / 2, (third.top + third.bottom) / 2};
  // TCM_GETITEMRECT answers in client coordinates, while the cursor and WindowFromPoint use screen
  // coordinates.
  ClientToScreen(tabs.GetHandle(), &centre);
  ASSERT_EQ(tabs.GetHandle(), WindowFromPoint(centre)) << "something lies over the tabs";
  {
    VexaTest::CInputLock input;
    SetCursorPos(centre.x, centre.y);
    INPUT click[2] = {};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(2u, SendInput(2, click, sizeof(INPUT)));
    // The click arrives through the message queue, so the test pumps until the selection has moved
    // to index 2 or 2000 ms have passed.
    EXPECT_TRUE(VexaTest::PumpUntil([&] { return tabs.GetCurrentPage() == 2; }, 2000));
  }
  PumpFor(20);
  EXPECT_EQ((std::vector<bool>{false, false, true}), pages.Shown());
  // Page 1 was shown by the key and hidden by the click, so it has two changes; page 0 stays at
  // the one from the first switch.
  EXPECT_EQ((std::vector<int>{before[0] + 1, before[1] + 2, before[2] + 1}), pages.Changes());
}

TEST(CTabWidget, NotificationsWithoutASelectionTouchNoPage) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  SPages pages;
  ASSERT_TRUE(pages.Create(frame.Content()));
  CTabWidget tabs;
  ASSERT_TRUE(PlaceWidget(tabs, frame.Content(), 10, 10, 300, 30));
  tabs.AddPage("Skin", pages.page[0]);
  // Clears the selection. A tab control sends no notification for TCM_SETCURSEL, which is why the
  // loop below sends both by hand.
  SendMessageA(tabs.GetHandle(), TCM_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ASSERT_EQ(-1, tabs.GetCurrentPage());
  const std::vector<int> before = pages.Changes();
  const UINT codes[] = {static_cast<UINT>(TCN_SELCHANGING), static_cast<UINT>(TCN_SELCHANGE)};
  for (UINT code : codes) {
    // Both codes are tried because one announces leaving a tab and the other arriving at one. In
    // either case the current page is -1, which must not be used as an index.
    NMHDR header = {tabs.GetHandle(), 0, code};
    EXPECT_EQ(0, SendMessageA(tabs.GetHandle(), 0xBC00 + WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)));
  }
  EXPECT_EQ(before, pages.Changes());
}
