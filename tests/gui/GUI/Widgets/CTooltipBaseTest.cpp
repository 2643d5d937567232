/*
 * Drives the real Windows tooltip control behind CTooltip and reads its state back with messages,
 * so the checks rest on the control and not on the wrapper's own account. Tests that need a
 * visible tip hold the shared input lock, move the real cursor and also send WM_MOUSEMOVE to the
 * described window, then pump messages until the tip shows or time runs out. The rest cover style,
 * delays, colours, fonts and the order in which tooltip, described object and host window die. For
 * that order, one party sits in storage that is overwritten on its death.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "GUI/CWindow.h"
#include "GUI/Widgets/CTooltipBase.h"
#include "Graphics/Win32/CFont.h"
#include "gui/Support/ControlFixtures.h"
#include "gui/Support/LightWidgetFixtures.h"

#include <commctrl.h>

using Vexa::Core::C2DRectangle;
using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CTooltip;
using VexaTest::CSettingsFrame;
using VexaTest::CTestContent;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

bool TipVisible(const CTooltip& tip) { return tip.GetHandle() && IsWindowVisible(tip.GetHandle()); }

// Puts the real cursor over the window's point and lets the described object
// hear moves there, as it would from the mouse; waits for the tip to show.
// The window is put on top first: the tip shows only while the cursor is
// really over the tool, and parallel tests place their windows alike.
bool HoverUntilShown(HWND described, POINT clientPoint, const CTooltip& tip, DWORD timeoutMs = 1500) {
  POINT screen = clientPoint;
  ClientToScreen(described, &screen);
  // When an SRealMouse of the same test already holds the lock, it is taken a second time here on
  // the same thread, so it has to allow nesting.
  VexaTest::CInputLock input;
  SetWindowPos(GetAncestor(described, GA_ROOT), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetCursorPos(screen.x, screen.y);
  if (WindowFromPoint(screen) != described) return false;
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32. The time is checked only between rounds of up to 250 ms, so a limit of 400 starts
  // rounds at about 0 and 250 and ends near 500.
  while (GetTickCount() - start < timeoutMs) {
    SendMessageA(described, WM_MOUSEMOVE, 0, MAKELPARAM(clientPoint.x, clientPoint.y));
    if (PumpUntil([&] { return TipVisible(tip); }, 250)) return true;
  }
  return false;
}

// The real cursor for one test: the shared input lock is held and the
// window kept on top (parallel tests place their windows alike) until the
// guard goes, then the window is an ordinary one again and the cursor goes
// back where it was (other tests keep their windows away from it).
class SRealMouse {
 public:
  explicit SRealMouse(HWND window) : m_window(GetAncestor(window, GA_ROOT)) {
    GetCursorPos(&m_cursor);
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ~SRealMouse() {
    SetCursorPos(m_cursor.x, m_cursor.y);
    if (IsWindow(m_window))
      SetWindowPos(m_window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

 private:
  // Being a member, the lock is taken before the constructor's body reads the cursor and let go
  // after the destructor's body has put it back, so no other holder sees the cursor in between.
  VexaTest::CInputLock m_lock;
  HWND m_window;
  POINT m_cursor = {0, 0};
};

std::string ToolText(const CTooltip& tip, HWND tool) {
  char text[256] = {};
  TOOLINFOA info = {};
  info.cbSize = sizeof(info);
  info.hwnd = tool;
  // The control finds a tool by hwnd and uId together. The tool is registered with TTF_IDISHWND,
  // so its id is the window handle itself.
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = text;
  SendMessageA(tip.GetHandle(), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
  return text;
}

// Storage for an object whose bytes are spoilt once it is destroyed, so a
// later call through it faults instead of reading what happens to be left.
template <class T>
class CSpoiltAfterDeath {
 public:
  template <class... A>
  explicit CSpoiltAfterDeath(A&&... arguments) {
    m_object = new (m_storage) T(std::forward<A>(arguments)...);
  }
  ~CSpoiltAfterDeath() { Kill(); }
  T& operator*() { return *m_object; }
  T* operator->() { return m_object; }
  void Kill() {
    // A second call finds null and does nothing, which lets a test kill the object early and the
    // destructor run again later.
    if (!m_object) return;
    m_object->~T();
    m_object = nullptr;
    // Only after the destructor has run may the bytes go. The accessors give null from here on, so
    // what can still meet 0xCC is an address some other object kept.
    std::memset(m_storage, 0xCC, sizeof(m_storage));
  }

 private:
  alignas(16) unsigned char m_storage[sizeof(T)];
  T* m_object = nullptr;
};

}  // namespace

TEST(CTooltipBase, TooltipIsAHiddenControlOwnedByTheDescribedWindow) {
  CSettingsFrame frame(nullptr, true);
  ASSERT_TRUE(frame.IsCreated());
  const struct {
    const char* name;
    int balloon;
    LONG_PTR style;
  } cases[] = {{"plain", 0, TTS_ALWAYSTIP | TTS_NOPREFIX},
               {"balloon", 1, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTestContent described;
    ASSERT_TRUE(PlaceWidget(described, frame.Content(), 10, 10, 80, 30));
    CTooltip tip(c.balloon);
    ASSERT_TRUE(tip.CreateInWidget(described));
    HWND handle = tip.GetHandle();
    char className[32] = {};
    GetClassNameA(handle, className, sizeof(className));
    EXPECT_STREQ("tooltips_class32", className);
    // The TTS_ flags lie in the low byte and the mask drops the WS_ bits above: plain gives 0x01 |
    // 0x02 = 0x03, balloon adds 0x40 for 0x43.
    EXPECT_EQ(c.style, GetWindowLongPtrA(handle, GWL_STYLE) & 0xFF);
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(GetAncestor(described.GetHandle(), GA_ROOT), GetWindow(handle, GW_OWNER))
        << "a pop-up is owned by the described window's top-level window";
    EXPECT_EQ(1, SendMessageA(handle, TTM_GETTOOLCOUNT, 0, 0));
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(SendMessageA(handle, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(UINT(TTF_IDISHWND | TTF_TRANSPARENT), info.uFlags & (TTF_IDISHWND | TTF_TRANSPARENT));
    EXPECT_EQ(described.GetHandle(), info.hwnd);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(described.GetHandle()), info.uId);
    // A maximum width has to be set for the control to break a text into lines; without one it
    // reports -1.
    EXPECT_EQ(4096, SendMessageA(handle, TTM_GETMAXTIPWIDTH, 0, 0));
    EXPECT_EQ(&described, tip.GetToolWidget());
    EXPECT_TRUE(described.IsMouseSensitive());
  }
}

TEST(CTooltipBase, EmptyTextShowsNoTipAndALaterTextShowsWithoutRecreation) {
  CSettingsFrame frame(nullptr, true);
  ASSERT_TRUE(frame.IsCreated());
  CTestContent described;
  ASSERT_TRUE(PlaceWidget(described, frame.Content(), 40, 40, 120, 40));
  CTooltip tip;
  ASSERT_TRUE(tip.CreateInWidget(described));
  // A delay of 10 ms makes the 400 ms wait below long enough to mean that no tip is coming, not
  // that it is late.
  tip.SetDelay(10);
  SRealMouse mouse(described.GetHandle());
  HWND handle = tip.GetHandle();
  EXPECT_EQ("", ToolText(tip, described.GetHandle()));
  EXPECT_FALSE(HoverUntilShown(described.GetHandle(), POINT{20, 20}, tip, 400))
      << "an empty text shows nothing";

  tip.GetText().SetValue("Output gain in dB");
  EXPECT_EQ(handle, tip.GetHandle());
  EXPECT_EQ("Output gain in dB", ToolText(tip, described.GetHandle()));
  // The mouse leaves and comes back.
  SendMessageA(described.GetHandle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(HoverUntilShown(described.GetHandle(), POINT{30, 20}, tip));
}

// One row of the press test; shownWhilePressed is expected both after the button goes down and
// after a move with it held.
struct SPressCase {
  const char* name;
  bool keepActive;
  bool shownWhilePressed;
};

TEST(CTooltipBase, ButtonPressHidesTheTipUntilTheReleaseUnlessKeptActive) {
  const SPressCase cases[] = {{"hidden by a press", false, false}, {"kept active", true, true}};
  CSettingsFrame frame(nullptr, true);
  ASSERT_TRUE(frame.IsCreated());
  for (const SPressCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestContent described;
    ASSERT_TRUE(PlaceWidget(described, frame.Content(), 40, 40, 120, 40));
    CTooltip tip;
    tip.GetText().SetValue("Bypass");
    ASSERT_TRUE(tip.CreateInWidget(described));
    tip.SetDelay(10);
    tip.SetKeepActiveOnClick(c.keepActive);
    SRealMouse mouse(described.GetHandle());
    ASSERT_TRUE(HoverUntilShown(described.GetHandle(), POINT{20, 20}, tip));
    SendMessageA(described.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    // 60 ms is six times the delay set above, so a tip about to come back would have done so
    // before the check.
    PumpFor(60);
    EXPECT_EQ(c.shownWhilePressed, TipVisible(tip));
    // A move while the button is down does not bring it back.
    SendMessageA(described.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(22, 20));
    PumpFor(60);
    EXPECT_EQ(c.shownWhilePressed, TipVisible(tip));
    SendMessageA(described.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(22, 20));
    EXPECT_TRUE(HoverUntilShown(described.GetHandle(), POINT{24, 20}, tip)) << "the release arms it again";
  }
}

TEST(CTooltipBase, SetDelayLeavesTheAutoPopDelay) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CTestContent described;
  ASSERT_TRUE(PlaceWidget(described, frame.Content(), 10, 10, 80, 30));
  CTooltip tip;
  tip.SetDelay(700);  // not created: nothing to set
  ASSERT_TRUE(tip.CreateInWidget(described));
  HWND handle = tip.GetHandle();
  const LRESULT autoPop = SendMessageA(handle, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0);
  // The control keeps three separate times. Setting them through TTDT_AUTOMATIC would derive the
  // others from 500, a fifth or 100 for the reshow time and ten times or 5000 for auto-pop; the
  // reshow check of 500 rules that out.
  tip.SetDelay(500);
  EXPECT_EQ(500, SendMessageA(handle, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
  EXPECT_EQ(500, SendMessageA(handle, TTM_GETDELAYTIME, TTDT_RESHOW, 0));
  EXPECT_EQ(autoPop, SendMessageA(handle, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
  tip.SetAutoPopDelay(9000);
  EXPECT_EQ(9000, SendMessageA(handle, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0));
  EXPECT_EQ(500, SendMessageA(handle, TTM_GETDELAYTIME, TTDT_INITIAL, 0));

  tip.SetTextColor(Vexa::Graphics::CRGBColor(10, 20, 30));
  tip.SetBackgroundColor(Vexa::Graphics::CRGBColor(250, 240, 200));
  // A COLORREF holds red in its lowest byte, so RGB(10, 20, 30) is 0x1E140A; three different
  // values per colour make swapped channels show up.
  EXPECT_EQ(RGB(10, 20, 30), static_cast<COLORREF>(SendMessageA(handle, TTM_GETTIPTEXTCOLOR, 0, 0)));
  EXPECT_EQ(RGB(250, 240, 200), static_cast<COLORREF>(SendMessageA(handle, TTM_GETTIPBKCOLOR, 0, 0)));
}

TEST(CTooltipBase, LeavingTheDescribedLightWidgetHidesTheTip) {
  VexaTest::CTestLight root(0x808080, C2DRectangle(0, 0, 240, 160));
  // There is no delete for this one: AddChild gets true and the root takes it over. The tests
  // below pass false for children whose life they end themselves.
  VexaTest::CTestLight* light = new VexaTest::CTestLight(0x3060C0, C2DRectangle(10, 10, 60, 40));
  root.AddChild(*light, true);
  // Not where the light-widget tests keep their hosts away from the cursor.
  VexaTest::SLightHost host(root, VexaTest::SWindowPlace{420, 380, 240, 160});
  ASSERT_TRUE(host.created);
  CTooltip tip;
  tip.GetText().SetValue("Meter");
  ASSERT_TRUE(tip.CreateAt(*light));
  EXPECT_EQ(&host.adapter, tip.GetToolWidget()) << "the host window is the tool";
  tip.SetDelay(10);
  SRealMouse mouse(host.Handle());
  ASSERT_TRUE(HoverUntilShown(host.Handle(), POINT{30, 30}, tip));
  ASSERT_TRUE(light->IsMouseOver());
  {
    // (150, 120) is outside the light widget but inside the 240 by 160 host, so the window itself
    // is never left and no leave message from it can hide the tip.
    POINT elsewhere = {150, 120};
    ClientToScreen(host.Handle(), &elsewhere);
    SetCursorPos(elsewhere.x, elsewhere.y);
    host.Mouse(WM_MOUSEMOVE, 150, 120);
    PumpFor(30);
  }
  EXPECT_FALSE(light->IsMouseOver());
  EXPECT_FALSE(TipVisible(tip)) << "the tool is the whole host: leaving the light widget must hide it";
}

TEST(CTooltipBase, DescribedObjectsDeletedFirstAreNotTouchedAgain) {
  CSettingsFrame frame(nullptr, true);
  ASSERT_TRUE(frame.IsCreated());
  {
    // A light widget deleted before its tooltip.
    VexaTest::CTestLight root(0x808080, C2DRectangle(0, 0, 240, 160));
    VexaTest::SLightHost host(root);
    ASSERT_TRUE(host.created);
    CSpoiltAfterDeath<VexaTest::CTestLight> light(0x3060C0, C2DRectangle(10, 10, 60, 40));
    root.AddChild(*light, false);
    std::unique_ptr<CTooltip> tip(new CTooltip);
    ASSERT_TRUE(tip->CreateAt(*light));
    light.Kill();
    // The move goes to where the widget used to be. The root and the tooltip must both have
    // dropped its address by now, or they would call through 0xCC bytes.
    host.Mouse(WM_MOUSEMOVE, 30, 30);
    tip->GetText().SetValue("still works");
    tip.reset();
  }
  {
    // A native widget deleted before its tooltip (its window takes the tooltip's along).
    CSpoiltAfterDeath<CTestContent> described;
    ASSERT_TRUE(PlaceWidget(*described, frame.Content(), 10, 10, 80, 30));
    std::unique_ptr<CTooltip> tip(new CTooltip);
    ASSERT_TRUE(tip->CreateInWidget(*described));
    described.Kill();
    EXPECT_EQ(nullptr, tip->GetToolWidget());
    // With its window gone the tooltip is back in the state before creation: the setters have no
    // control to send to and must still return normally.
    tip->SetDelay(20);
    tip->GetText().SetValue("still works");
    tip.reset();
  }
  {
    // The host window destroyed first: the tooltip's window goes with it and
    // the light widget keeps no listener of the tooltip.
    VexaTest::CTestLight root(0x808080, C2DRectangle(0, 0, 240, 160));
    VexaTest::CTestLight light(0x3060C0, C2DRectangle(10, 10, 60, 40));
    root.AddChild(light, false);
    // Here the roles are turned round: the tooltip dies early, while the light widget lives on and
    // gets more mouse input.
    CSpoiltAfterDeath<CTooltip> tip;
    {
      VexaTest::SLightHost host(root);
      ASSERT_TRUE(host.created);
      ASSERT_TRUE(tip->CreateAt(light));
    }
    EXPECT_FALSE(tip->IsCreated());
    tip.Kill();
    // A second host over the same root sends input to the light widget again. Had the tooltip left
    // a listener behind, the moves and clicks would run into its spoilt storage.
    VexaTest::SLightHost again(root);
    ASSERT_TRUE(again.created);
    again.Mouse(WM_MOUSEMOVE, 30, 30);
    again.Mouse(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON);
    again.Mouse(WM_LBUTTONUP, 30, 30);
    again.Mouse(WM_MOUSEMOVE, 200, 140);
    EXPECT_FALSE(light.IsMouseOver());
    root.RemoveChild(light);
  }
}

TEST(CTooltipBase, FontOfATooltipInAHiddenFrameIsTheSystemTooltipFont) {
  CFrameWindow window;
  window.Show(false);
  ASSERT_TRUE(window.Create(nullptr));
  CTooltip tip;
  ASSERT_TRUE(tip.CreateInWindow(window));
  Vexa::Graphics::IFont* font = tip.GetFont();
  ASSERT_NE(nullptr, font);
  const HFONT native = reinterpret_cast<HFONT>(SendMessageA(tip.GetHandle(), WM_GETFONT, 0, 0));
  // A null answer to WM_GETFONT means the control draws with the system font, and then there is no
  // LOGFONT to compare.
  if (native) {
    LOGFONTA control = {};
    ASSERT_TRUE(GetObjectA(native, sizeof(control), &control));
    EXPECT_EQ(std::string(control.lfFaceName), font->GetFaceName() ? font->GetFaceName() : "");
    EXPECT_EQ(font, tip.GetFont()) << "an unchanged control font is not read again";
  }
  Vexa::Graphics::CFont bigger(Vexa::Graphics::GetDefaultFont());
  bigger.SetHeight(24);
  tip.SetFont(bigger);
  LOGFONTA set = {};
  ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(tip.GetHandle(), WM_GETFONT, 0, 0)),
                         sizeof(set), &set));
  // lfHeight is negative when it means character height and positive when it means cell height;
  // only the size is compared, so either form passes.
  EXPECT_EQ(24, std::abs(set.lfHeight)) << "the control uses the font given";
  EXPECT_EQ(24, std::abs(tip.GetFont()->GetHeight()));
  ASSERT_NE(nullptr, tip.GetFont()->GetHandle()) << "the font read back makes a handle of its own";
  // Windows destroys owned pop-ups together with their owner, so the tooltip has to notice the
  // loss of a window it did not destroy itself.
  window.Destroy();
  EXPECT_FALSE(tip.IsCreated());
}
