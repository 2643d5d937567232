/*
 * Drives frame windows and dialogs through real native windows and compares what the objects say
 * with what Win32 reports. A typical test sets values, creates the window, acts on it and then
 * checks both sides. Work posted to the window's thread shows only after PumpFor or PumpUntil has
 * run messages. Tests that need the focus or show a window activate a CTestWindow first and keep
 * it alive. The creation test shares g_creation with a thread hook, and the modal tests use
 * CWatchdog so that a stuck loop fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>

#include "GUI/CWidgetAdapter.h"
#include "GUI/CWindow.h"
#include "GUI/GUIModule.h"
#include "GUI/Widgets/CButton.h"
#include "GUI/WindowProperties.h"
#include "gui/Support/TestDialogs.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CButton;
using VexaTest::CCountingCommand;
using VexaTest::CRecordingKeyboard;
using VexaTest::CTestContent;
using VexaTest::CTestDialog;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

// What CreateWindowExA was asked for, seen by a CBT hook of this thread.
struct SCreation {
  bool seen = false;
  int x = 0, y = 0, cx = 0, cy = 0;
  LONG style = 0;
  DWORD exStyle = 0;
};

SCreation g_creation;

// Keeps only top-level windows whose class name carries the "::_Vexa_GUI_" mark and leaves out the
// thread invoker's, so helper windows do not overwrite the record. With several matches the last
// one wins. The hook must pass the call on, since a nonzero answer of its own would stop the
// window from being created.
LRESULT CALLBACK RecordTopLevelCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    char name[256] = {};
    GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof(name));
    if (std::string(name).find("::_Vexa_GUI_") != std::string::npos && !(create->style & WS_CHILD) &&
        std::string(name).find("ThreadInvoker") == std::string::npos) {
      g_creation.seen = true;
      g_creation.x = create->x;
      g_creation.y = create->y;
      g_creation.cx = create->cx;
      g_creation.cy = create->cy;
      g_creation.style = create->style;
      g_creation.exStyle = create->dwExStyle;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Records the creation arguments while it lives.
class CCreationRecorder {
 public:
  CCreationRecorder()
      : m_hook(SetWindowsHookExA(WH_CBT, &RecordTopLevelCreation, nullptr, GetCurrentThreadId())) {
    // Cleared here so that seen can only come from a window created during this recorder's life.
    // The record is global, so use one recorder at a time; it stays readable after the hook is
    // gone.
    g_creation = SCreation();
  }
  ~CCreationRecorder() { UnhookWindowsHookEx(m_hook); }
  bool IsHooked() const { return m_hook != nullptr; }

 private:
  HHOOK m_hook;
};

// An events target that refuses or accepts the window's creation.
class CCreateGate : public CNativeWidgetEventsHandler {
 public:
  explicit CCreateGate(IWindowProc& procedure) : CNativeWidgetEventsHandler(procedure) {}
  // Counts each question and answers with m_accept, false until a test sets it, so one gate serves
  // both the refused and the accepted attempt.
  bool OnCreate(const IWindowCreateEvent&) override {
    ++m_asked;
    return m_accept;
  }
  bool m_accept = false;
  int m_asked = 0;
};

// Declared early because DefaultWindowSize uses it before its definition.
C2DSize OuterSize(HWND window);

// The size the system gives an overlapped window created with CW_USEDEFAULT.
C2DSize DefaultWindowSize() {
  // Has no WS_VISIBLE, so it never appears, and it is destroyed as soon as it is measured.
  HWND reference = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                   nullptr, nullptr, nullptr, nullptr);
  const C2DSize size = OuterSize(reference);
  DestroyWindow(reference);
  return size;
}

C2DSize ClientSize(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  // A client rectangle starts at 0,0, so right and bottom are already the size.
  return C2DSize(r.right, r.bottom);
}

C2DSize OuterSize(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  // The window rectangle is in screen coordinates, so the origin must be taken off: left 100 and
  // right 420 give a width of 320.
  return C2DSize(r.right - r.left, r.bottom - r.top);
}

}  // namespace

TEST(CWindow, EveryValueIsKeptBeforeCreation) {
  CFrameWindow window;
  // Starts at a value that is not the expected one, so a GetSize that left its argument untouched
  // would be noticed.
  C2DSize size(7, 7);
  EXPECT_EQ(C2DSize(0, 0), window.GetSize(size)) << "the unset marker must read as 0";
  EXPECT_EQ(C2DSize(0, 0), window.GetClientSize());
  EXPECT_EQ(C2DRectangle(0, 0, 0, 0), window.GetClientArea());
  EXPECT_STREQ("", window.GetTitle());
  EXPECT_EQ(nullptr, window.GetContent());
  EXPECT_EQ(nullptr, window.GetHandle());
  EXPECT_FALSE(window.IsCreated());

  window.SetTitle("Settings");
  window.SetPosition(C2DPoint(40, 30));
  // Moves by an offset, not to a place: 40 + 5 gives 45 and 30 - 10 gives 20.
  window.Move(C2DPoint(5, -10));
  window.SetSize(C2DSize(300, 200));
  window.Enable(false);
  window.Show(false);
  EXPECT_STREQ("Settings", window.GetTitle());
  EXPECT_EQ(C2DPoint(45, 20), window.GetPosition());
  EXPECT_EQ(C2DSize(300, 200), window.GetSize(size));
  // No native frame exists yet to take off, so the client size equals the size that was set.
  EXPECT_EQ(C2DSize(300, 200), window.GetClientSize());
  EXPECT_FALSE(window.IsEnabled());
  EXPECT_FALSE(window.IsShown());
  EXPECT_FALSE(window.IsVisible());
}

// One creation request with its expected outcome. kind, sized, shown and enabled steer the calls;
// exStyle, suffix and brushColor, a system colour index, are what the native window must show.
struct SCreateCase {
  const char* name;
  int kind;  // 0 dialog, 1 frame, 2 tool frame
  bool sized;
  bool shown;
  bool enabled;
  DWORD exStyle;
  const char* suffix;
  int brushColor;
};

TEST(CWindow, CreationUsesTheClassStyleSizeAndTitleAsked) {
  // Shown windows take the foreground: one at a time with the tests of real input.
  CTestWindow foreground;
  ASSERT_TRUE(foreground.Activate());
  const SCreateCase cases[] = {
      {"dialog, sized", 0, true, true, true, 0, CWindow::kDialogClassSuffix, COLOR_BTNFACE},
      {"frame, unsized", 1, false, true, true, 0, CWindow::kFrameClassSuffix, COLOR_WINDOW},
      {"tool frame, hidden", 2, true, false, true, WS_EX_TOOLWINDOW, CWindow::kFrameClassSuffix,
       COLOR_WINDOW},
      {"dialog, disabled", 0, false, true, false, 0, CWindow::kDialogClassSuffix, COLOR_BTNFACE},
  };
  for (const SCreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestDialog window;
    // Kinds 1 and 2 are both frames here; they part only at creation, where 2 goes through
    // CreateToolFrameWindow.
    window.m_frame = c.kind != 0;
    if (c.sized) window.SetSize(C2DSize(320, 240));
    window.Show(c.shown);
    window.Enable(c.enabled);
    window.SetTitle(c.name);
    // Hooked after the setters and just before creation. It still lives when DefaultWindowSize
    // makes its reference window below, but that one's class is STATIC, so the record is kept.
    CCreationRecorder recorder;
    ASSERT_TRUE(recorder.IsHooked());
    ASSERT_TRUE(c.kind == 2 ? window.CreateToolFrameWindow(nullptr) : window.Create(nullptr));
    HWND handle = window.GetHandle();
    ASSERT_NE(nullptr, handle);

    ASSERT_TRUE(g_creation.seen);
    // The disabled dialog is also shown, so it expects WS_VISIBLE and WS_DISABLED together; the
    // hidden tool frame expects neither.
    const LONG expectedStyle =
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (c.shown ? WS_VISIBLE : 0) | (c.enabled ? 0 : WS_DISABLED);
    EXPECT_EQ(expectedStyle, g_creation.style);
    // The system adds WS_EX_WINDOWEDGE to every overlapped window.
    EXPECT_EQ(c.exStyle, g_creation.exStyle & ~static_cast<DWORD>(WS_EX_WINDOWEDGE));
    EXPECT_EQ(0, g_creation.x);
    EXPECT_EQ(0, g_creation.y);
    // The system resolves CW_USEDEFAULT before the hook sees it: compare
    // with what it gives a plain window asked for the default size.
    const C2DSize expected = c.sized ? C2DSize(320, 240) : DefaultWindowSize();
    EXPECT_EQ(expected.width, g_creation.cx);
    EXPECT_EQ(expected.height, g_creation.cy);
    RECT r = {};
    GetWindowRect(handle, &r);
    EXPECT_EQ(0, r.left);
    EXPECT_EQ(0, r.top);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_EQ(c.shown, IsWindowVisible(handle) != FALSE);

    char className[256] = {};
    GetClassNameA(handle, className, sizeof(className));
    EXPECT_EQ(MakeWindowClassName(c.suffix), className);
    // The system hands out one shared brush per system colour, so comparing handles is enough.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(GetSysColorBrush(c.brushColor)),
              GetClassLongPtrA(handle, GCLP_HBRBACKGROUND));
    // The property ties the native handle to its object, and the lookup on the next line must lead
    // back to this very window.
    EXPECT_NE(nullptr, GetPropA(handle, "_CWindowBase::Ptr_"));
    EXPECT_EQ(static_cast<IWindow*>(&window), FindWindowObject(handle));
    EXPECT_EQ(c.name, VexaTest::WindowText(handle));
  }
}

TEST(CWindow, TitleIsReadBackFromTheNativeWindow) {
  CFrameWindow window;
  window.Show(false);
  window.SetTitle("First");
  ASSERT_TRUE(window.Create(nullptr));
  EXPECT_STREQ("First", window.GetTitle());
  // Goes around the object, so the title below can only be right if it is read from the native
  // window and not from a stored copy.
  SetWindowTextA(window.GetHandle(), "Changed elsewhere");
  EXPECT_STREQ("Changed elsewhere", window.GetTitle());
  SetWindowTextA(window.GetHandle(), "");
  // An empty native title is a real answer; falling back to the stored "First" would be wrong.
  EXPECT_STREQ("", window.GetTitle());
  window.SetTitle("Again");
  EXPECT_EQ("Again", VexaTest::WindowText(window.GetHandle()));
}

TEST(CWindow, HiddenWindowIsShownLaterThroughItsThread) {
  // Shown windows take the foreground: one at a time with the tests of real input.
  CTestWindow foreground;
  ASSERT_TRUE(foreground.Activate());
  CFrameWindow window;
  CCountingCommand visibility;
  window.GetVisibilityChangedEvent().AppendListener(&visibility);
  window.Show(false);
  // The listener hears of the change even though no native window exists yet.
  EXPECT_EQ(1, visibility.m_count);
  ASSERT_TRUE(window.Create(nullptr));
  EXPECT_EQ(0, GetWindowLongPtrA(window.GetHandle(), GWL_STYLE) & WS_VISIBLE);

  window.Show(true);
  EXPECT_EQ(2, visibility.m_count) << "notified at once, on the calling thread";
  EXPECT_TRUE(window.IsShown());
  EXPECT_FALSE(IsWindowVisible(window.GetHandle())) << "ShowWindow must be posted, not called";
  EXPECT_TRUE(PumpUntil([&] { return window.IsVisible(); }, 2000));
  // The command is declared after the window and so dies first; it must be taken off before that.
  window.GetVisibilityChangedEvent().RemoveListener(&visibility);
}

namespace {

struct SClassSearch {
  std::string m_class;
  int m_found = 0;
};

// Compares the whole class name. Returning TRUE keeps the enumeration going, so every window is
// counted.
BOOL CALLBACK CountIfOfClass(HWND hwnd, LPARAM param) {
  SClassSearch& search = *reinterpret_cast<SClassSearch*>(param);
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  if (search.m_class == name) ++search.m_found;
  return TRUE;
}

// Visits the calling thread's top-level windows only. The search travels as an address in LPARAM,
// which works because the enumeration finishes before this function returns.
int CountThreadWindowsOfClass(const std::string& className) {
  SClassSearch search{className};
  EnumThreadWindows(GetCurrentThreadId(), CountIfOfClass, reinterpret_cast<LPARAM>(&search));
  return search.m_found;
}

}  // namespace

TEST(CWindow, RefusedCreationLeavesNoWindowAndMayBeRetried) {
  CTestDialog window;
  CCreateGate gate(window);
  // Puts the gate in place of the window's own events target, so the creation question goes to it.
  window.m_pEvents = &gate;
  window.Show(false);
  EXPECT_FALSE(window.Create(nullptr));
  EXPECT_EQ(1, gate.m_asked);
  EXPECT_EQ(nullptr, window.GetHandle());
  EXPECT_FALSE(window.IsCreated());
  // Only this thread's windows: parallel test processes load the same image at
  // the same base, so their dialogs share the class name.
  EXPECT_EQ(0, CountThreadWindowsOfClass(MakeWindowClassName(CWindow::kDialogClassSuffix)));

  gate.m_accept = true;
  // The same object tries again with nothing reset by hand, so the refusal must have left neither
  // a handle nor a link behind.
  EXPECT_TRUE(window.Create(nullptr));
  EXPECT_TRUE(IsWindow(window.GetHandle()));
  EXPECT_EQ(static_cast<IWindow*>(&window), FindWindowObject(window.GetHandle()));
}

TEST(CWindow, DeadOwnerFailsCreation) {
  HWND dead = nullptr;
  {
    // The scope destroys the owner but keeps its handle value, giving a handle that was valid once
    // and no longer is.
    CTestWindow owner;
    dead = owner.Handle();
  }
  ASSERT_FALSE(IsWindow(dead));
  CFrameWindow window;
  window.Show(false);
  EXPECT_FALSE(window.Create(dead));
  EXPECT_FALSE(window.IsCreated());
}

TEST(CWindow, DestroyedWindowDetachesAndIsCreatedAgainWithItsValues) {
  CFrameWindow window;
  window.Show(false);
  window.SetTitle("Twice");
  window.SetSize(C2DSize(260, 180));
  CCountingCommand destroyed;
  window.GetDestroyedEvent().AppendListener(&destroyed);
  ASSERT_TRUE(window.Create(nullptr));
  // Saved now, because the object gives a null handle once it is destroyed.
  HWND first = window.GetHandle();
  window.Destroy();
  EXPECT_EQ(1, destroyed.m_count);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(nullptr, window.GetHandle());

  // Title and size are not set again: the object must have kept them through the destruction and
  // apply them to the new native window.
  ASSERT_TRUE(window.Create(nullptr));
  EXPECT_EQ("Twice", VexaTest::WindowText(window.GetHandle()));
  EXPECT_EQ(C2DSize(260, 180), OuterSize(window.GetHandle()));
  window.GetDestroyedEvent().RemoveListener(&destroyed);
}

TEST(CWindow, ClientAreaFollowsTheContentBothWays) {
  CFrameWindow window;
  window.Show(false);
  window.SetSize(C2DSize(400, 300));
  ASSERT_TRUE(window.Create(nullptr));
  HWND handle = window.GetHandle();
  ASSERT_EQ(C2DSize(400, 300), OuterSize(handle)) << "without content the window keeps its size";
  // Until some content is put in, the window's own widget serves as the content.
  EXPECT_EQ(window.GetOwnWindowWidget(), window.GetContent());

  CTestContent content;
  content.SetSize(C2DSize(200, 120));
  ASSERT_TRUE(content.CreateInWindow(window));
  EXPECT_EQ(static_cast<IWidget*>(&content), window.GetContent());
  EXPECT_EQ(handle, GetParent(content.GetHandle()));

  // Dragging the frame, as the system would size it.
  SetWindowPos(handle, nullptr, 0, 0, 500, 420, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  EXPECT_EQ(C2DSize(200, 120), ClientSize(handle));
  const C2DRectangle area = window.GetClientArea();
  EXPECT_EQ(200, area.width);
  EXPECT_EQ(120, area.height);
  // x is the width of the side border, while y also includes the caption.
  EXPECT_GE(area.y, area.x) << "the client lies below the caption";

  // The other direction: resizing the content makes the window fit its client area to it, again
  // without pumping.
  content.SetSize(C2DSize(150, 90));
  EXPECT_EQ(C2DSize(150, 90), ClientSize(handle));
  C2DSize outer;
  // GetSize must report the outer size after the refit, frame included, not the 150 by 90 of the
  // content.
  window.GetSize(outer);
  EXPECT_EQ(OuterSize(handle), outer);
}

TEST(CWindow, ReplacedOrDestroyedOwnedContentIsDeleted) {
  // Declared outside the window's scope, because the second deletion is notified while the window
  // is being destroyed.
  CCountingCommand deletedFirst, deletedSecond;
  {
    CFrameWindow window;
    CTestContent* first = new CTestContent;
    first->GetDeletionEvent().AppendListener(&deletedFirst);
    // With true the window takes ownership, so the test must not delete the content itself.
    window.SetContent(first, true);
    CTestContent* second = new CTestContent;
    second->GetDeletionEvent().AppendListener(&deletedSecond);
    window.SetContent(second, true);
    // Replacing deletes the old content at once, not when the window ends.
    EXPECT_EQ(1, deletedFirst.m_count);
    EXPECT_EQ(0, deletedSecond.m_count);
  }
  EXPECT_EQ(1, deletedSecond.m_count) << "an owned content must not leak with its window";
}

// One SetOpacity call: the value passed, the value kept after clamping, whether the window must be
// layered, and the native alpha.
struct SOpacityStep {
  float value;
  float stored;
  bool layered;
  int alpha;  // -1: not checked
};

TEST(CWindow, OpacityIsClampedAndLayered) {
  CFrameWindow window;
  window.Show(false);
  ASSERT_TRUE(window.Create(nullptr));
  HWND handle = window.GetHandle();
  CCountingCommand changed;
  window.GetOpacityChangedEvent().AppendListener(&changed);
  // Alpha is the stored opacity times 255 with the fraction dropped: 0.5 gives 127.5, so 127, and
  // 0.999 gives 254.7, so 254. Every step differs from the stored value before it, so each adds
  // one notification.
  const SOpacityStep steps[] = {
      {0.5f, 0.5f, true, 127}, {1.5f, 1.0f, false, -1}, {0.999f, 0.999f, true, 254},
      {-1.0f, 0.0f, true, 0},  {1.0f, 1.0f, false, -1},
  };
  int expectedNotifications = 0;
  for (const SOpacityStep& step : steps) {
    SCOPED_TRACE(step.value);
    window.SetOpacity(step.value);
    ++expectedNotifications;
    EXPECT_EQ(step.stored, window.GetOpacity());
    // Only an opacity below 1 needs layering; at full opacity the style must be removed again.
    EXPECT_EQ(step.layered, (GetWindowLongPtrA(handle, GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
    EXPECT_EQ(step.layered, window.IsTransparent());
    if (step.alpha >= 0) {
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(handle, nullptr, &alpha, &flags));
      EXPECT_EQ(step.alpha, alpha);
      EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);
    }
    EXPECT_EQ(expectedNotifications, changed.m_count);
  }
  // Clamps to 1.0, which the last step already stored, so nothing may be notified.
  window.SetOpacity(2.0f);
  EXPECT_EQ(expectedNotifications, changed.m_count) << "clamped to the stored value: unchanged";
  window.GetOpacityChangedEvent().RemoveListener(&changed);
}

TEST(CWindow, ANaNOpacityIsStoredAsZeroOnceAndLayersAtAlphaZero) {
  CFrameWindow window;
  window.Show(false);
  ASSERT_TRUE(window.Create(nullptr));
  HWND handle = window.GetHandle();
  CCountingCommand changed;
  window.GetOpacityChangedEvent().AppendListener(&changed);
  window.SetOpacity(0.5f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Comparisons with NaN are false, so a clamp made of plain less and greater tests would let it
  // through, and a NaN once stored would look changed on every call.
  window.SetOpacity(nan);
  EXPECT_EQ(0.0f, window.GetOpacity());
  EXPECT_TRUE((GetWindowLongPtrA(handle, GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
  // Starts at 99 so that the 0 checked below must have come from the system.
  BYTE alpha = 99;
  ASSERT_TRUE(GetLayeredWindowAttributes(handle, nullptr, &alpha, nullptr));
  EXPECT_EQ(0, alpha);
  window.SetOpacity(nan);
  // One count is for 0.5 and one for the first NaN.
  EXPECT_EQ(2, changed.m_count) << "a second NaN is the stored 0 again";
  window.GetOpacityChangedEvent().RemoveListener(&changed);
}

// One key press with its setup and outcome: clicks counts the default button's clicks,
// keysAtTarget the key downs that got past the window, and destroyed tells whether the native
// window must be gone.
struct SKeyCase {
  const char* name;
  WPARAM key;
  bool withDefault;
  bool closeOnEscape;
  int clicks;
  int keysAtTarget;
  bool destroyed;
};

TEST(CWindow, ReturnAndEscapeAreHandledBeforeTheKeyboardTarget) {
  const SKeyCase cases[] = {
      {"Return clicks the default button", VK_RETURN, true, false, 1, 0, false},
      {"Return without a default reaches the target", VK_RETURN, false, false, 0, 1, false},
      {"Escape closes when asked", VK_ESCAPE, true, true, 0, 0, true},
      {"Escape without close-on-Escape reaches the target", VK_ESCAPE, true, false, 0, 1, false},
  };
  for (const SKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestDialog window;
    CRecordingKeyboard keyboard;
    // Receives the keys the window does not handle itself, so an empty record means the window
    // kept the key.
    window.m_pKeyboard = &keyboard;
    window.Show(false);
    window.SetCloseOnEscape(c.closeOnEscape);
    ASSERT_TRUE(window.Create(nullptr));
    CTestContent content;
    content.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(content.CreateInWindow(window));
    CButton button;
    ASSERT_TRUE(PlaceWidget(button, content, 10, 10, 75, 23));
    CCountingCommand clicks;
    button.GetClickEvent().AppendListener(&clicks);
    if (c.withDefault) window.GetDefaultButtonManager()->SetDefaultButton(&button);

    // Sent straight to the window, so the case needs no focus and works while the window is
    // hidden.
    SendMessageA(window.GetHandle(), WM_KEYDOWN, c.key, 1);
    // Gives work that the key posted a chance to run before the counts are read.
    PumpFor(20);
    EXPECT_EQ(c.clicks, clicks.m_count);
    EXPECT_EQ(static_cast<size_t>(c.keysAtTarget), keyboard.m_downs.size());
    // Escape takes away only the native window; the object lives on and can still be asked.
    EXPECT_EQ(c.destroyed, !window.IsCreated());
    button.GetClickEvent().RemoveListener(&clicks);
  }
}

TEST(CWindow, CustomKeyboardTargetAsksForAllKeys) {
  CTestDialog window;
  window.Show(false);
  ASSERT_TRUE(window.Create(nullptr));
  const LRESULT plain = SendMessageA(window.GetHandle(), WM_GETDLGCODE, 0, 0);
  EXPECT_EQ(0, plain & DLGC_WANTALLKEYS);
  CRecordingKeyboard keyboard;
  window.m_pKeyboard = &keyboard;
  // The target was replaced after creation and still counts, so the window must decide its answer
  // when the message arrives.
  EXPECT_EQ(DLGC_WANTALLKEYS, SendMessageA(window.GetHandle(), WM_GETDLGCODE, 0, 0));
}

// The window needs the real keyboard focus here, hence the active owner, the topmost state and the
// foreground call.
TEST(CWindow, TabFromTheWindowFocusesItsFirstChild) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CFrameWindow window;
  window.SetSize(C2DSize(300, 200));
  ASSERT_TRUE(window.Create(owner.Handle()));
  window.MakeTopMost();
  SetForegroundWindow(window.GetHandle());
  IWidget* own = window.GetContent();
  ASSERT_NE(nullptr, own);
  // Placed in the window's own widget, so both buttons become direct children of the native
  // window.
  CButton first, last;
  ASSERT_TRUE(PlaceWidget(first, *own, 10, 10, 75, 23));
  ASSERT_TRUE(PlaceWidget(last, *own, 100, 10, 75, 23));
  ASSERT_EQ(last.GetHandle(), GetWindow(window.GetHandle(), GW_CHILD)) << "the newest child is on top";
  window.SetFocus(true);
  ASSERT_TRUE(window.HasFocus());

  SendMessageA(window.GetHandle(), WM_KEYDOWN, VK_TAB, 1);
  // First means first in z-order, not first created: last was made later and lies on top, so Tab
  // goes to it.
  EXPECT_EQ(last.GetHandle(), GetFocus());
}

// from and to are indexes into the test's buttons; shift tells whether the key is held during Tab.
struct STabCase {
  const char* name;
  int from;
  bool shift;
  int to;
};

TEST(CWindow, TabCyclesSiblingsSkippingDisabledAndNonTabStops) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CTestDialog window;
  window.SetSize(C2DSize(420, 200));
  ASSERT_TRUE(window.Create(owner.Handle()));
  window.MakeTopMost();
  SetForegroundWindow(window.GetHandle());
  CTestContent content;
  content.SetSize(C2DSize(400, 100));
  ASSERT_TRUE(content.CreateInWindow(window));
  // Created 0 to 3; the z-order from the top is 3, 2, 1, 0.
  CButton buttons[4];
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(PlaceWidget(buttons[i], content, 10 + 90 * i, 10, 75, 23));
  buttons[1].Enable(false);
  buttons[2].SetTabStop(false);

  // Shift+Tab from 3 passes 2 and 1 and lands on 0; from 0 nothing lies below, so the search
  // starts again at the top with 3. Plain Tab runs the same way upwards.
  const STabCase cases[] = {
      {"Shift+Tab steps down, skipping 2 and 1", 3, true, 0},
      {"Shift+Tab from the bottom wraps to the top", 0, true, 3},
      {"Tab steps up, skipping 1 and 2", 0, false, 3},
      {"Tab from the top wraps to the bottom", 3, false, 0},
  };
  for (const STabCase& c : cases) {
    SCOPED_TRACE(c.name);
    ::SetFocus(buttons[c.from].GetHandle());
    ASSERT_EQ(buttons[c.from].GetHandle(), GetFocus());
    // WM_KEYDOWN for Tab does not carry the Shift state, so the keys have to be marked as held
    // beforehand.
    VexaTest::SetKeysDown(c.shift ? std::initializer_list<int>{VK_SHIFT, VK_LSHIFT}
                                  : std::initializer_list<int>{});
    // The button does not want Tab: it travels up to the window.
    SendMessageA(buttons[c.from].GetHandle(), WM_KEYDOWN, VK_TAB, 1);
    HWND expected = buttons[c.to].GetHandle();
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == expected; }, 1000));
    // Releases Shift, or it would still count as held in the next case and in later tests.
    VexaTest::SetKeysDown({});
  }
}

namespace {

// Runs after the given delay on a thread of its own unless cancelled first;
// answers whether it ran.
class CWatchdog {
 public:
  CWatchdog(DWORD milliseconds, std::function<void()> action)
      : m_cancel(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_fired(false) {
    // Started in the constructor body, once m_cancel and m_fired are set, because the thread uses
    // both at once. The thread holds this, so the watchdog must not be moved or copied.
    m_thread = std::thread([this, milliseconds, action] {
      if (WaitForSingleObject(m_cancel, milliseconds) == WAIT_TIMEOUT) {
        // Set before the action, so the answer is already true when the action lets the waiting
        // test go on.
        m_fired = true;
        action();
      }
    });
  }
  ~CWatchdog() { Stop(); }
  // Cancels the wait, joins, and only then closes the event and reads the result, since the thread
  // uses both until it ends. A second call finds no thread and no event and gives the same answer,
  // so the destructor may follow an explicit Stop.
  bool Stop() {
    SetEvent(m_cancel);
    if (m_thread.joinable()) m_thread.join();
    if (m_cancel) CloseHandle(m_cancel);
    m_cancel = nullptr;
    return m_fired;
  }

 private:
  HANDLE m_cancel;
  std::atomic<bool> m_fired;
  std::thread m_thread;
};

}  // namespace

struct SModalCase {
  const char* name;
  bool ownerEnabled;
};

TEST(CWindow, ModalLoopDisablesTheOwnerAndRestoresItsState) {
  const SModalCase cases[] = {{"enabled owner", true}, {"disabled owner stays disabled", false}};
  for (const SModalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestWindow owner;
    ASSERT_TRUE(owner.Activate());
    EnableWindow(owner.Handle(), c.ownerEnabled);
    CTestDialog dialog;
    dialog.SetSize(C2DSize(200, 120));
    ASSERT_TRUE(dialog.Create(owner.Handle()));
    // Stays -1 if the closer never runs, which is neither of the two real answers.
    int ownerEnabledDuringLoop = -1;
    CCountingCommand closer([&] {
      ownerEnabledDuringLoop = IsWindowEnabled(owner.Handle()) ? 1 : 0;
      dialog.Destroy();
    });
    // Runs inside the modal loop, the only moment at which the owner's disabled state can be seen,
    // and then ends the loop by destroying the dialog.
    dialog.GetTimerProvider().AddTimer(20, &closer);
    HWND ownerHandle = owner.Handle();
    // If the loop hangs, an empty message wakes it so that it can look at its state again. The
    // handle is copied, so the watchdog's thread does not touch the test's objects.
    CWatchdog watchdog(5000, [ownerHandle] { PostMessageA(ownerHandle, WM_NULL, 0, 0); });
    dialog.RunModal();
    EXPECT_FALSE(watchdog.Stop());
    EXPECT_EQ(1, closer.m_count);
    EXPECT_EQ(0, ownerEnabledDuringLoop);
    EXPECT_FALSE(dialog.IsCreated());
    // The loop must put back the state it found, not simply enable the owner.
    EXPECT_EQ(c.ownerEnabled, IsWindowEnabled(owner.Handle()) != FALSE);
    // A disabled window cannot take the focus, so this holds for the enabled case only.
    if (c.ownerEnabled) {
      EXPECT_EQ(owner.Handle(), GetFocus());
    }
  }
}

TEST(CWindow, DialogClosingItselfEndsTheLoopAtOnce) {
  CTestWindow owner;
  // The loop ends by focusing the owner.
  ASSERT_TRUE(owner.Activate());
  CTestDialog dialog;
  dialog.Show(false);
  const UINT kClose = WM_APP + 7;
  int handled = 0;
  // Destroys the dialog from inside its own message handling, the hardest moment for the loop to
  // notice. Returning false leaves other messages to the usual handling.
  dialog.m_onMessage = [&](CTestDialog& self, UINT message) {
    if (message != kClose) return false;
    ++handled;
    self.Destroy();
    return true;
  };
  ASSERT_TRUE(dialog.Create(owner.Handle()));
  // Drain what creation queued, so the close is the last message there is.
  PumpFor(20);
  PostMessageA(dialog.GetHandle(), kClose, 0, 0);
  const DWORD thread = GetCurrentThreadId();
  // Posted to the thread and not to the dialog, whose window is gone by then.
  CWatchdog watchdog(5000, [thread] { PostThreadMessageA(thread, WM_NULL, 0, 0); });
  dialog.RunModal();
  EXPECT_FALSE(watchdog.Stop()) << "the loop waited for another message after the dialog was gone";
  EXPECT_EQ(1, handled);
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

TEST(CWindow, QuitDuringTheModalLoopEndsItAndStaysQueued) {
  CTestWindow owner;
  // The loop ends by focusing the owner.
  ASSERT_TRUE(owner.Activate());
  CTestDialog dialog;
  dialog.Show(false);
  ASSERT_TRUE(dialog.Create(owner.Handle()));
  HWND dialogHandle = dialog.GetHandle();
  HWND ownerHandle = owner.Handle();
  const DWORD thread = GetCurrentThreadId();
  // A helper thread posts the quit once the loop runs (the owner is disabled).
  std::atomic<bool> posted(false);
  std::thread helper([&] {
    // Waits up to 500 times 5 ms, 2.5 seconds, for the owner to be disabled. This stays below the
    // watchdog's 5 seconds, so the quit comes first even if the owner is never disabled.
    for (int i = 0; i < 500 && IsWindowEnabled(ownerHandle); ++i) Sleep(5);
    // Posted as a thread message because PostQuitMessage would reach only the helper's own queue.
    posted = PostThreadMessageA(thread, WM_QUIT, 7, 0) != FALSE;
  });
  // Without the quit handling the loop would swallow it: close it then.
  CWatchdog watchdog(5000, [dialogHandle] { PostMessageA(dialogHandle, WM_CLOSE, 0, 0); });
  dialog.RunModal();
  helper.join();
  EXPECT_FALSE(watchdog.Stop()) << "WM_QUIT did not end the loop";
  EXPECT_TRUE(posted);
  // Nobody closed the dialog, so the loop must have destroyed it on its way out.
  EXPECT_FALSE(dialog.IsCreated());
  EXPECT_FALSE(IsWindow(dialogHandle));
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  MSG message = {};
  // The loop has to leave the quit for the outer message loop. Taking it out here also keeps it
  // from reaching the pumps of later tests.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The exit code must survive being put back.
  EXPECT_EQ(7u, message.wParam);
}

TEST(CWindow, ShowAndEnableFromAnotherThreadRunOnTheWindowThread) {
  // Shown windows take the foreground: one at a time with the tests of real input.
  CTestWindow foreground;
  ASSERT_TRUE(foreground.Activate());
  CFrameWindow window;
  window.Show(false);
  ASSERT_TRUE(window.Create(nullptr));
  HWND handle = window.GetHandle();
  DWORD showThread = 0;
  std::thread worker([&] {
    window.Show(true);
    window.Enable(false);
    showThread = GetCurrentThreadId();
  });
  // This thread runs no messages while it joins, so the worker could not finish if Show or Enable
  // waited for the window's thread.
  worker.join();
  ASSERT_NE(0u, showThread);
  // The stored flags have changed already; the native window follows only once the posted work is
  // pumped below.
  EXPECT_TRUE(window.IsShown());
  EXPECT_FALSE(window.IsEnabled());
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(handle) && !IsWindowEnabled(handle); }, 2000));
}

TEST(CWindow, TimerAddedBeforeCreationRunsOnceTheWindowExists) {
  CFrameWindow window;
  window.Show(false);
  CCountingCommand tick;
  window.GetTimerProvider().AddTimer(10, &tick);
  // Three times the timer's interval passes without a tick, because there is no window yet to run
  // it.
  PumpFor(30);
  EXPECT_EQ(0, tick.m_count);
  ASSERT_TRUE(window.Create(nullptr));
  EXPECT_TRUE(PumpUntil([&] { return tick.m_count > 0; }, 2000));
  Vexa::Core::ICommand* command = &tick;
  // The command dies before the window does, so the timer must not keep it.
  window.GetTimerProvider().RemoveTimer(command, false);
}

TEST(CWindow, CreatedInAnotherWindowOrWidgetIsOwnedByIt) {
  CFrameWindow owner;
  owner.Show(false);
  ASSERT_TRUE(owner.Create(nullptr));
  // Declared after the owner and therefore destroyed before it; the system would otherwise take
  // owned windows down together with their owner.
  CFrameWindow inWindow, inWidget;
  inWindow.Show(false);
  inWidget.Show(false);
  ASSERT_TRUE(inWindow.CreateInWindow(owner));
  EXPECT_EQ(owner.GetHandle(), GetWindow(inWindow.GetHandle(), GW_OWNER));
  // For an owned window the top-level handle is the owner's, not its own.
  EXPECT_EQ(owner.GetHandle(), inWindow.GetTopLevelWindowHandle());
  CTestContent content;
  content.SetSize(C2DSize(50, 50));
  ASSERT_TRUE(content.CreateInWindow(owner));
  ASSERT_TRUE(inWidget.CreateInWidget(content));
  // A child cannot own: the system takes its top-level ancestor.
  EXPECT_EQ(owner.GetHandle(), GetWindow(inWidget.GetHandle(), GW_OWNER));
}
