// Tooltips and action buttons in loaded skins: the look read back from the
// real "tooltips_class32" windows, clicks sent to the buttons, an unknown
// action failing the load, and a tip shown under the real cursor.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/ICommand.h"
#include "DataModel/Objects/CAction.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinTest::CAssetSkinFolder;
using SkinTest::SPixelBox;
using SkinWindowTest::CSkinWindowHost;

// The count lives with the caller and is held by reference, so it must outlive the command.
class CCountingCommand : public Vexa::Core::ICommand {
 public:
  explicit CCountingCommand(int& count) : m_count(count) {}
  void Execute() override { ++m_count; }

 private:
  int& m_count;
};

// The test's action, registered in the skin's model as "ping" before the
// load; counts its runs.
struct SPingAction {
  // runs is declared before action, so it is initialised first and destroyed last, and the
  // command's reference stays valid for as long as the action exists.
  int runs = 0;
  Vexa::DataModel::Objects::CAction action{new CCountingCommand(runs), 1};
};

// The running test's name: tests of one skin run in parallel processes,
// each in a folder of its own.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// The skin in a folder beside the pictures it names.
struct STooltipSkin {
  // The pictures are copied before the skin that names them. ok ends up true only if both copies
  // succeed and CopySkin returns a path that is not empty; the tests check it before they load
  // anything.
  explicit STooltipSkin(const char* fixture) : folder("tooltips_" + TestName()) {
    ok = folder.CopyAsset("state.bmp") && folder.CopyAsset("only.bmp");
    path = folder.CopySkin(std::string("window/") + fixture);
    ok = ok && !path.empty();
  }
  CAssetSkinFolder folder;
  std::string path;
  bool ok = false;
};

BOOL CALLBACK NoteTooltip(HWND window, LPARAM data) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof(name));
  // The class name has 16 characters, so it fits the 32-byte buffer with its terminator. A longer
  // name would be cut to 31 characters and could not match.
  if (std::string(name) == TOOLTIPS_CLASSA) reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// The tooltip windows of this thread owned by the frame.
std::vector<HWND> TooltipsOf(HWND frame) {
  std::vector<HWND> all, owned;
  EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, reinterpret_cast<LPARAM>(&all));
  for (HWND tip : all) {
    HWND owner = GetWindow(tip, GW_OWNER);
    // The owner is followed up to its root window before the comparison, so a tip whose owner lies
    // deeper inside the frame counts too. A tip without an owner is left out.
    if (owner && GetAncestor(owner, GA_ROOT) == frame) owned.push_back(tip);
  }
  return owned;
}

std::string TipText(HWND tip) {
  TOOLINFOA info = {};
  info.cbSize = sizeof(info);
  // The first message fills info with the window and id of the tool at index 0, and the second
  // uses them to ask for that tool's text. cbSize must be set before either, and the text buffer
  // is attached only for the second.
  if (!SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) return "<no tool>";
  char text[256] = {};
  info.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
  return text;
}

// The first tooltip whose text begins with the text.
HWND TipWithText(const std::vector<HWND>& tips, const std::string& text) {
  // Only the beginning is compared, so "25" finds a tip whose text goes on after the number. A tip
  // text shorter than the one wanted does not match.
  for (HWND tip : tips)
    if (TipText(tip).compare(0, text.size(), text) == 0) return tip;
  return nullptr;
}

// A null handle leaves the structure all zero, with an empty face name, instead of failing.
LOGFONTA TipFont(HWND tip) {
  LOGFONTA font = {};
  HFONT handle = reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0));
  if (handle) GetObjectA(handle, sizeof(font), &font);
  return font;
}

// What a plain tooltip answers once told -1 (0xFFFF) for each delay: its
// default on Windows; Wine's control reads the word unsigned and keeps 65535.
// Its font is the system's tooltip font.
struct SControlDefaults {
  explicit SControlDefaults(HWND owner) {
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0,
                               0, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    // On failure the delays keep the -1 of their initialisers, which the test checks for before it
    // uses them.
    if (!tip) return;
    for (WPARAM which : {TTDT_INITIAL, TTDT_RESHOW, TTDT_AUTOPOP})
      SendMessageA(tip, TTM_SETDELAYTIME, which, MAKELPARAM(0xFFFF, 0));
    initial = static_cast<int>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    reshow = static_cast<int>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0));
    autopop = static_cast<int>(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
    // The font is read while the window still exists, as its handle comes from the control.
    font = TipFont(tip);
    DestroyWindow(tip);
  }
  int initial = -1, reshow = -1, autopop = -1;
  LOGFONTA font = {};
};

// The comparison takes in the top byte, so a pixel counts only if that byte is zero and the colour
// is exact.
bool IsBlue(uint32_t pixel) { return pixel == 0x0000FFu; }
bool IsCyan(uint32_t pixel) { return pixel == 0x00FFFFu; }

// The move comes first, so the button sees the mouse arrive before it is pressed. The pumping at
// the end lets queued messages run before the caller reads the count.
void Click(HWND root, POINT at) {
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(10);
}

bool LoadWithPing(CSkinWindowHost& host, SPingAction& ping, const std::string& path) {
  host.skin.SetShowReport(false);
  // The action must be in the model before the load, because an id that is not found there fails
  // the load.
  if (!host.skin.GetSkinModel().AddAction("ping", &ping.action, 0)) return false;
  return host.LoadPath(path);
}

}  // namespace

TEST(TooltipElements, EachTooltipTakesTheLookOfItsElementOrTheControlsDefaults) {
  STooltipSkin skin("tooltips.xml");
  ASSERT_TRUE(skin.ok);
  SPingAction ping;
  CSkinWindowHost host;
  ASSERT_TRUE(LoadWithPing(host, ping, skin.path));
  // The probe tooltip is destroyed inside the constructor, so it is not among the tips collected
  // next, even though it has the same owner.
  const SControlDefaults defaults(host.Frame());
  ASSERT_NE(-1, defaults.initial);
  const std::vector<HWND> tips = TooltipsOf(host.Frame());
  ASSERT_EQ(3u, tips.size()) << "every tooltip attached to its button";
  const COLORREF infoBk = GetSysColor(COLOR_INFOBK), infoText = GetSysColor(COLOR_INFOTEXT);
  const struct {
    const char* text;
    // Delays travel in a 16-bit word: 70000 - 65536 = 4464, while 1500 fits and is kept as it is.
    int initial, reshow, autopop;
    COLORREF background, foreground;
    bool balloon;
    const char* face;  // null: the system's tooltip font
    LONG weight;
  } cases[] = {
      // 70000 keeps its low 16 bits.
      {"25", 4464, 4464, 1500, RGB(0xFF, 0xEE, 0x00), RGB(0x10, 0x20, 0x30), false, nullptr, 0},
      // "string_id" wins over "text" and the balloon style.
      {"From string", defaults.initial, defaults.reshow, defaults.autopop, infoBk, infoText, false, nullptr,
       0},
      // A delay that is not a number is the control's default.
      {"Plain text", defaults.initial, defaults.reshow, defaults.autopop, infoBk, infoText, true, "Tahoma",
       700},
  };
  std::string texts;
  for (HWND tip : tips) texts += "[" + TipText(tip) + "]";
  // No tip may show the "text" value of the element that also has a "string_id".
  EXPECT_EQ(nullptr, TipWithText(tips, "From text")) << texts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HWND tip = TipWithText(tips, c.text);
    ASSERT_NE(nullptr, tip) << texts;
    EXPECT_EQ(c.initial, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    EXPECT_EQ(c.reshow, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0));
    EXPECT_EQ(c.autopop, SendMessageA(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
    EXPECT_EQ(c.background, static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0)));
    EXPECT_EQ(c.foreground, static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0)));
    EXPECT_EQ(c.balloon, (GetWindowLongPtrA(tip, GWL_STYLE) & TTS_BALLOON) != 0);
    const LOGFONTA font = TipFont(tip);
    // In the rows without a face the weight of 0 is not used: face, height and weight are compared
    // with the probe's font instead.
    if (c.face) {
      EXPECT_STREQ(c.face, font.lfFaceName);
      EXPECT_EQ(c.weight, font.lfWeight);
    } else {
      EXPECT_STREQ(defaults.font.lfFaceName, font.lfFaceName);
      EXPECT_EQ(defaults.font.lfHeight, font.lfHeight);
      EXPECT_EQ(defaults.font.lfWeight, font.lfWeight);
    }
  }
}

TEST(TooltipElements, AnActionButtonRunsItsActionOncePerClick) {
  STooltipSkin skin("tooltips.xml");
  ASSERT_TRUE(skin.ok);
  SPingAction ping;
  CSkinWindowHost host;
  ASSERT_TRUE(LoadWithPing(host, ping, skin.path));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  // The buttons are found by the colour of their pictures, which gives the points to click without
  // knowing the layout.
  const SPixelBox image = SkinTest::FindPixels(pixels, width, height, IsBlue);
  const SPixelBox other = SkinTest::FindPixels(pixels, width, height, IsCyan);
  ASSERT_FALSE(image.IsEmpty()) << "the button's normal picture is drawn";
  ASSERT_FALSE(other.IsEmpty());
  EXPECT_EQ(10, image.Width());
  EXPECT_EQ(8, image.Height());
  const HWND root = host.skin.GetHandle();
  for (int click = 1; click <= 3; ++click) {
    Click(root, image.Center());
    // Checking after every click, and not just the sum, catches a click that runs the action twice
    // next to one that does not run it at all.
    EXPECT_EQ(click, ping.runs);
  }
  // The invisible button between the two pictures binds "action", not
  // "action_id" (which names nothing: the load would have failed).
  const POINT between = {(image.right + other.left) / 2, image.Center().y};
  Click(root, between);
  // The count runs on from the loop: 3 + 1 = 4 here, then 5 for the cyan button.
  EXPECT_EQ(4, ping.runs);
  Click(root, other.Center());
  EXPECT_EQ(5, ping.runs) << "\"action_id\" when \"action\" is absent";
}

TEST(TooltipElements, AnUnregisteredActionFailsTheLoadWithTheLookupsMessage) {
  STooltipSkin skin("action_unknown.xml");
  ASSERT_TRUE(skin.ok);
  SPingAction ping;
  CSkinWindowHost host;
  // The watcher must exist before the load, which raises the box itself. The report is left
  // switched on here, unlike in LoadWithPing.
  VexaTest::CBoxWatcher watcher("Skin Parsing Error");
  ASSERT_TRUE(host.skin.GetSkinModel().AddAction("ping", &ping.action, 0));
  EXPECT_FALSE(host.LoadPath(skin.path));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  // The search starts with the line break, so the message must begin a line of its own, while
  // other lines may stand around it.
  EXPECT_NE(std::string::npos,
            watcher.Text().find("\n- error: nope: Unknown identifier (object does not exist)."))
      << watcher.Text();
}

TEST(TooltipElements, TheTipShowsOverItsButtonUnderTheRealCursor) {
  STooltipSkin skin("tooltip_shown.xml");
  ASSERT_TRUE(skin.ok);
  SPingAction ping;
  CSkinWindowHost host;
  ASSERT_TRUE(LoadWithPing(host, ping, skin.path));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox image = SkinTest::FindPixels(pixels, width, height, IsCyan);
  ASSERT_FALSE(image.IsEmpty());
  HWND tip = TipWithText(TooltipsOf(host.Frame()), "Gain: 25 dB");
  ASSERT_NE(nullptr, tip);
  const HWND root = host.skin.GetHandle();
  POINT local = image.Center();
  POINT screen = local;
  ClientToScreen(root, &screen);
  RECT shown = {};
  bool visible = false;
  int yellow = 0;
  {
    // The lock covers just the part that moves the real cursor and raises the frame.
    VexaTest::CInputLock input;
    POINT before = {};
    GetCursorPos(&before);
    // The frame is put above other windows without being activated, so that none of them lies
    // between the cursor and the button.
    SetWindowPos(host.Frame(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetCursorPos(screen.x, screen.y);
    const DWORD start = GetTickCount();
    // The move is repeated every 250 ms for up to 3 seconds, until the tip is visible. Subtracting
    // the unsigned tick counts stays correct when the counter wraps around.
    while (!visible && GetTickCount() - start < 3000) {
      SkinTest::SendMouse(root, local, WM_MOUSEMOVE, 0);
      visible = VexaTest::PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 250);
    }
    if (visible) {
      // A visible window may not be painted yet, so it gets another 100 ms before the screen is
      // copied.
      VexaTest::PumpFor(100);
      GetWindowRect(tip, &shown);
      RECT frame = {};
      GetWindowRect(host.Frame(), &frame);
      RECT area = {};
      // The tip is a window of its own and may reach beyond the frame, so the screen is copied
      // over the rectangle that encloses both.
      UnionRect(&area, &frame, &shown);
      const int w = area.right - area.left, h = area.bottom - area.top;
      VexaTest::CDibCanvas canvas(w, h);
      HDC screenDc = GetDC(nullptr);
      BitBlt(canvas.Dc(), 0, 0, w, h, screenDc, area.left, area.top, SRCCOPY);
      ReleaseDC(nullptr, screenDc);
      std::vector<uint32_t> shot = canvas.Pixels();
      // A screen copy does not give the top byte a dependable value; clearing it lets the count
      // below compare whole pixels.
      for (uint32_t& pixel : shot) pixel &= 0xFFFFFFu;
      yellow = static_cast<int>(std::count(shot.begin(), shot.end(), 0xFFEE00u));
      const std::string png = VexaTest::SaveScreenshot("skin-tooltip-shown", shot.data(), w, h);
      std::printf("screenshot: %s\n", png.c_str());
    }
    SetWindowPos(host.Frame(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetCursorPos(before.x, before.y);
  }
  // The checks wait until the frame and cursor are restored: a failing ASSERT returns at once and
  // would otherwise leave the frame topmost and the cursor moved.
  ASSERT_TRUE(visible) << "the tip shows while the cursor rests on its button";
  EXPECT_GT(shown.right - shown.left, 0);
  // A tip of 80 x 20 pixels has 1600, so more than 400 must show the background colour; text and
  // border may take the rest.
  EXPECT_GT(yellow, (shown.right - shown.left) * (shown.bottom - shown.top) / 4)
      << "the tip's background colour";
}
