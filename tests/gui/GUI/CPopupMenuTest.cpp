/*
 * Opens real popup menus and also builds menu messages by hand, to check which action runs, which
 * position is returned and what is left to the owner window. Track does not return while its menu
 * is open, so a CMenuKeys helper thread is started before it to post the keys and is joined before
 * any results are read. COwner records the commands that reach the owner. Tests that open a menu
 * take a CInputLock first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GUI/CMenu.h"
#include "GUI/CPopupMenu.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/MenuFixtures.h"
#include "gui/Support/ProcessWindows.h"
#include "gui/Support/TestWindow.h"
#include "gui/Support/WindowStandIn.h"

using Vexa::Core::C2DPoint;
using Vexa::DataModel::Objects::CAction;
using Vexa::GUI::CMenu;
using Vexa::GUI::CPopupMenu;
using VexaTest::CInputLock;
using VexaTest::CTestWindow;
using VexaTest::CWindowStandIn;
using VexaTest::NewLoggedAction;
using VexaTest::SCommandLog;

namespace {

// Closes the menu that the test thread tracks, as a user at the keyboard
// would: a helper thread waits for the menu window, runs whileOpen on it,
// then posts the keys to it. A menu that never shows gets the owner
// cancelled, so the test cannot hang in the menu loop.
class CMenuKeys {
 public:
  // The arguments are captured by value because the thread goes on running after the constructor
  // has returned. The object must be created before Track is called, as the calling thread is then
  // busy in the menu loop.
  CMenuKeys(HWND owner, std::vector<WPARAM> keys, std::function<void(HWND)> whileOpen = {})
      : m_thread([this, owner, keys, whileOpen] {
          HWND menu = nullptr;
          for (int i = 0; i < 1000 && !menu; ++i) {
            // "#32768" is the window class Windows uses for menus. With 1000 tries and 10 ms
            // between them, the search gives up after about ten seconds.
            menu = VexaTest::FindVisibleProcessWindow("#32768");
            if (!menu) Sleep(10);
          }
          m_found = menu != nullptr;
          if (!menu) {
            PostMessageA(owner, WM_CANCELMODE, 0, 0);
            return;
          }
          // A visible menu window need not be painted or ready for keys yet, so it gets a short
          // pause first.
          Sleep(100);
          // Runs on the helper thread while the test thread is inside Track. What it writes may be
          // read by the test only after Join.
          if (whileOpen) whileOpen(menu);
          for (WPARAM key : keys) {
            PostMessageA(menu, WM_KEYDOWN, key, 1);
            // A key release carries the repeat count 1 with the two top bits set, for a key that
            // was down and is now going up.
            PostMessageA(menu, WM_KEYUP, key, 0xC0000001);
            Sleep(30);
          }
        }) {}
  ~CMenuKeys() { Join(); }

  // May be called more than once: tests join explicitly to read results, and the destructor joins
  // again in case a test left early. Destroying a thread that is still joinable would end the
  // program.
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }
  bool FoundMenu() const { return m_found; }

 private:
  // Declared before m_thread because members are built in this order: the thread may write the
  // flag as soon as it starts.
  std::atomic<bool> m_found{false};
  std::thread m_thread;
};

struct SMenuCommand {
  // Needed beside the position, as 0 is both the initial value and a valid first position.
  int count = 0;
  WPARAM position = 0;
  HMENU menu = nullptr;
};

// An owner window recording the WM_MENUCOMMAND messages dispatched to it.
class COwner {
 public:
  COwner()
      : m_window([this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          // Other messages are declined, so the recorder counts nothing but menu commands.
          if (message != WM_MENUCOMMAND) return false;
          ++m_command.count;
          m_command.position = wParam;
          m_command.menu = reinterpret_cast<HMENU>(lParam);
          result = 0;
          return true;
        }) {
    m_standIn.m_owner = m_window.Handle();
  }
  HWND Handle() const { return m_window.Handle(); }
  CWindowStandIn& Object() { return m_standIn; }
  const SMenuCommand& Command() const { return m_command; }

 private:
  // Declared before m_window because the window's handler writes to it: it exists before the
  // window is created and until after the window is gone.
  SMenuCommand m_command;
  CTestWindow m_window;
  CWindowStandIn m_standIn;
};

const C2DPoint kMenuPoint = {300, 200};

}  // namespace

TEST(CPopupMenu, TrackGivesMinusOneForATextItemAndTheOwnerGetsTheCommand) {
  CInputLock lock;
  COwner owner;
  ASSERT_NE(nullptr, owner.Handle());
  CPopupMenu menu;
  SCommandLog log;
  ASSERT_NE(0, menu.AddTextItem("Plain"));
  ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Act", log), true));

  // Down highlights the first item, position 0, and Return chooses it.
  CMenuKeys keys(owner.Handle(), {VK_DOWN, VK_RETURN});
  // A text item has no record and no action, so Track has nothing to run. It answers -1 and leaves
  // the command to the owner.
  EXPECT_EQ(-1, menu.Track(&owner.Object(), kMenuPoint));
  keys.Join();
  ASSERT_TRUE(keys.FoundMenu());
  EXPECT_EQ(1, owner.Command().count);
  EXPECT_EQ(0u, owner.Command().position);
  EXPECT_EQ(menu.GetHandle(), owner.Command().menu);
  EXPECT_EQ(0, log.runs.load());
}

TEST(CPopupMenu, TrackRunsTheChosenActionAndGivesItsPosition) {
  CInputLock lock;
  COwner owner;
  CPopupMenu menu;
  SCommandLog log;
  SCommandLog otherLog;
  ASSERT_NE(0, menu.AddTextItem("Plain"));
  ASSERT_NE(0, menu.AddSeparator());
  ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Other", otherLog), true));
  ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Act", log), true));

  // The separator is skipped: the third Down reaches position 3.
  CMenuKeys keys(owner.Handle(), {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  // Choosing an action gives its position. The command is used up by running the action, so the
  // owner's count below stays 0.
  EXPECT_EQ(3, menu.Track(&owner.Object(), kMenuPoint));
  keys.Join();
  ASSERT_TRUE(keys.FoundMenu());
  EXPECT_EQ(1, log.runs.load());
  EXPECT_EQ(0, otherLog.runs.load());
  EXPECT_EQ(0, owner.Command().count);
}

TEST(CPopupMenu, TrackGivesMinusOneAndDispatchesNothingWhenDismissed) {
  CInputLock lock;
  COwner owner;
  CPopupMenu menu;
  SCommandLog log;
  ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Act", log), true));

  // Down highlights the action first, so this shows that Escape drops a selection and does not
  // merely close a menu without one.
  CMenuKeys keys(owner.Handle(), {VK_DOWN, VK_ESCAPE});
  EXPECT_EQ(-1, menu.Track(&owner.Object(), kMenuPoint));
  keys.Join();
  ASSERT_TRUE(keys.FoundMenu());
  EXPECT_EQ(0, log.runs.load());
  EXPECT_EQ(0, owner.Command().count);
}

TEST(CPopupMenu, HandleMenuCommandRunsTheActionOfTheNamedItem) {
  CPopupMenu menu;
  CMenu* sub = new CMenu("Sub");
  SCommandLog log;
  SCommandLog subLog;
  ASSERT_NE(0, menu.AddActionItem(NewLoggedAction("Act", log), true));
  ASSERT_NE(0, menu.AddSubMenu(sub, true));
  ASSERT_NE(0, menu.AddTextItem("Plain"));
  ASSERT_NE(0, sub->AddTextItem("Plain"));
  ASSERT_NE(0, sub->AddActionItem(NewLoggedAction("Inner", subLog), true));

  // One message with its expected answer: the item's position when the item has a record,
  // otherwise -1. The last two fields tell how often the actions of the menu and of the sub-menu
  // run in this case alone.
  struct SCase {
    UINT message;
    HMENU menu;
    WPARAM position;
    int result;
    int runs;
    int subRuns;
  };
  // The position is looked up in the menu named by the message: 1 in the sub-menu is Inner, while
  // 1 in the outer menu is the sub-menu's own item and runs nothing. Text items, position 9 beyond
  // the end, a null menu and WM_COMMAND all give -1.
  const SCase cases[] = {
      {WM_MENUCOMMAND, menu.GetHandle(), 0, 0, 1, 0},
      // A sub-menu record has no action, but it is a record of ours.
      {WM_MENUCOMMAND, menu.GetHandle(), 1, 1, 0, 0},
      {WM_MENUCOMMAND, menu.GetHandle(), 2, -1, 0, 0},
      {WM_MENUCOMMAND, menu.GetHandle(), 9, -1, 0, 0},
      {WM_MENUCOMMAND, sub->GetHandle(), 1, 1, 0, 1},
      {WM_MENUCOMMAND, nullptr, 0, -1, 0, 0},
      {WM_COMMAND, menu.GetHandle(), 0, -1, 0, 0},
  };
  for (const SCase& c : cases) {
    MSG message = {};
    message.message = c.message;
    message.wParam = c.position;
    message.lParam = reinterpret_cast<LPARAM>(c.menu);
    // The logs keep counting across the cases, so each case compares the increase and not the
    // total.
    const int runs = log.runs, subRuns = subLog.runs;
    EXPECT_EQ(c.result, CPopupMenu::HandleMenuCommand(message)) << c.position;
    EXPECT_EQ(c.runs, log.runs - runs) << c.position;
    EXPECT_EQ(c.subRuns, subLog.runs - subRuns) << c.position;
  }
}

TEST(CPopupMenu, HandleMenuCommandIgnoresAHostMenusItemData) {
  const HMENU host = CreatePopupMenu();
  ASSERT_NE(nullptr, host);
  // A host's item data: a small integer, and a block that merely begins with the magic.
  unsigned int lookalike[16] = {Vexa::GUI::CMenuBase::CItemData::kMagic, 0x7, 0x7, 0x7};
  const ULONG_PTR data[] = {7, reinterpret_cast<ULONG_PTR>(lookalike)};
  for (ULONG_PTR itemData : data) {
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_DATA;
    item.wID = 1;
    // The structure's text pointer is not const because it also serves for reading; inserting an
    // item only reads the text.
    item.dwTypeData = const_cast<char*>("Host item");
    item.dwItemData = itemData;
    // Each item is inserted at position 0, so the second pushes the first down: the lookalike ends
    // up at 0 and the item with 7 at 1. Both positions are tried below.
    ASSERT_TRUE(InsertMenuItemA(host, 0, TRUE, &item));
  }
  for (WPARAM position : {0, 1}) {
    MSG message = {};
    message.message = WM_MENUCOMMAND;
    message.wParam = position;
    message.lParam = reinterpret_cast<LPARAM>(host);
    EXPECT_EQ(-1, CPopupMenu::HandleMenuCommand(message)) << position;
  }
  DestroyMenu(host);
}

// Rows of the open menu, read back from the screen.
class CMenuPicture {
 public:
  // Copies the menu window from the screen and stores the row rectangles. It must run while the
  // menu is open, and on a fresh object, since the rows are appended. If it fails early, the
  // pixels stay empty and Captured answers false.
  void Capture(HWND menuWindow, HMENU menu) {
    RECT frame;
    if (!GetWindowRect(menuWindow, &frame)) return;
    m_left = frame.left;
    m_top = frame.top;
    m_width = frame.right - frame.left;
    m_height = frame.bottom - frame.top;
    if (m_width <= 0 || m_height <= 0) return;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    // A negative height makes the bitmap start with its top row, so y counts downwards as on the
    // screen. With 32 bits per pixel the rows have no padding, and a pixel's index is simply y
    // times width plus x.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
      const HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, m_width, m_height, screen, m_left, m_top, SRCCOPY);
      // GDI may batch drawing calls. The copy has to be finished before the pixels are read
      // straight from memory.
      GdiFlush();
      const uint32_t* pixels = static_cast<const uint32_t*>(bits);
      m_pixels.assign(pixels, pixels + m_width * m_height);
      // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
      // back first.
      SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      RECT item = {};
      // Without a window handle Windows finds the popup's window itself. The rectangle is in
      // screen coordinates, and if the call fails it stays empty and counts no pixels.
      GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item);
      m_items.push_back(item);
    }
  }

  bool Captured() const { return !m_pixels.empty(); }
  const std::vector<uint32_t>& Pixels() const { return m_pixels; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Pixels of the colour (0xRRGGBB) inside the item's row, from its left
  // edge over the given width (the whole row for 0).
  int CountInItem(int position, uint32_t color, int width = 0) const {
    return CountInItemIf(
        position, [color](uint32_t pixel) { return pixel == color; }, width);
  }
  template <class Test>
  int CountInItemIf(int position, Test test, int width = 0) const {
    // An unknown position gives -1, so it cannot be mistaken for a row that has no matching pixel.
    if (position < 0 || position >= static_cast<int>(m_items.size())) return -1;
    const RECT& item = m_items[position];
    int count = 0;
    const int right = width ? item.left + width : item.right;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = item.left; x < right; ++x) {
        // Rows are in screen coordinates and pixels are relative to the window's corner: with
        // m_left 300, screen x 310 is column 10. Anything outside the picture is skipped.
        const int px = x - m_left, py = y - m_top;
        if (px < 0 || py < 0 || px >= m_width || py >= m_height) continue;
        // The top byte of a 32-bit pixel is not part of the colour and is masked off before the
        // test.
        if (test(m_pixels[py * m_width + px] & 0xFFFFFF)) ++count;
      }
    return count;
  }

 private:
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  std::vector<uint32_t> m_pixels;
  std::vector<RECT> m_items;
};

// COLORREF keeps red in the lowest byte, the pixels keep blue there, so the parts are put in
// reverse order: 0x112233 becomes 0x332211.
uint32_t SystemColor(int index) {
  const COLORREF color = GetSysColor(index);
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

TEST(CPopupMenu, OpenMenuShowsTheGreyedActionAndTheCheckMark) {
  CInputLock lock;
  COwner owner;
  CPopupMenu menu;
  SCommandLog log;
  CAction* greyed = NewLoggedAction("Greyed action", log);
  greyed->Enable(false);
  ASSERT_NE(0, menu.AddTextItem("Plain item"));
  ASSERT_NE(0, menu.AddActionItem(greyed, true));
  ASSERT_NE(0, menu.AddSeparator());
  ASSERT_NE(0, menu.AddTextItem("Checked item"));
  ASSERT_NE(0, menu.CheckItem(3, true));

  const uint32_t text = SystemColor(COLOR_MENUTEXT);
  const uint32_t grey = SystemColor(COLOR_GRAYTEXT);
  CMenuPicture picture;
  // On a loaded machine the menu may not be painted yet: read it again
  // until its first item shows text, for up to three seconds.
  CMenuKeys keys(owner.Handle(), {VK_ESCAPE}, [&](HWND window) {
    for (int attempt = 0; attempt < 30; ++attempt) {
      // Starts from an empty picture on each attempt, or the rows of earlier attempts would pile
      // up.
      picture = CMenuPicture();
      picture.Capture(window, menu.GetHandle());
      // An unpainted row gives 0 and a failed capture gives -1, so only a positive count ends the
      // waiting.
      if (picture.CountInItem(0, text) > 0) break;
      Sleep(100);
    }
  });
  EXPECT_EQ(-1, menu.Track(&owner.Object(), kMenuPoint));
  // The helper thread fills the picture, so it has to be finished before the checks below read it.
  keys.Join();
  ASSERT_TRUE(keys.FoundMenu());
  ASSERT_TRUE(picture.Captured());
  const std::string png =
      VexaTest::SaveScreenshot("popup_menu", picture.Pixels().data(), picture.Width(), picture.Height());
  EXPECT_FALSE(png.empty());

  // A visual theme may report another grey than the one the menu draws
  // with (Wine's light theme: GetSysColor says A6A6A6, menus draw 808080):
  // a greyed row has neutral grey pixels lighter than the text, and no
  // pixel of the text colour.
  const auto greyish = [text](uint32_t p) {
    const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    // With black text, r must lie between 0x41 and 0xDF. Both 0x80 and 0xA6 pass, while text
    // pixels and very light backgrounds do not.
    return r == g && g == b && r > (text & 0xFF) + 0x40 && r < 0xE0;
  };
  EXPECT_GT(picture.CountInItem(0, text), 0);
  EXPECT_EQ(0, picture.CountInItem(0, grey));
  // Either kind of grey is enough: the exact system colour or one in the accepted range.
  EXPECT_GT(picture.CountInItem(1, grey) + picture.CountInItemIf(1, greyish), 0);
  EXPECT_EQ(0, picture.CountInItem(1, text));
  // The check mark sits in the left margin, where a plain item has nothing.
  const int margin = GetSystemMetrics(SM_CXMENUCHECK);
  // The width limits the count to the left margin, so the item's caption cannot pass for a check
  // mark.
  EXPECT_GT(picture.CountInItem(3, text, margin), 0);
  EXPECT_EQ(0, picture.CountInItem(0, text, margin));
}
