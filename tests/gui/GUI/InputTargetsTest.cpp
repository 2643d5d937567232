/*
 * Checks the mouse, keyboard and widget event targets in two groups: native ones, which hand
 * events to an IWindowProc, and forwarding ones, which pass calls to an inner target. A test wraps
 * one native message in SEvents, calls an operation with the event kind it takes, and compares
 * what a recording double logged. For native targets the log holds the messages that reached
 * default processing; for forwarding targets it holds operation names in call order. WantsKey is
 * tested against scripted dialog codes and then against real controls that report their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"
#include "GUI/CNativeKeyboardTarget.h"
#include "GUI/CNativeMouseTarget.h"
#include "GUI/CNativeWidgetEventsHandler.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "gui/Support/TestWindow.h"

using namespace Vexa::GUI;
using VexaTest::CTestWindow;

namespace {

// Records which messages reach default processing and answers the ones the
// test scripted (WM_GETDLGCODE, for instance).
class CRecordingWindowProc : public IWindowProc {
 public:
  // Logs the message first, then sets a result only for WM_GETDLGCODE; for other messages the
  // event's result stays as it was.
  void CallDefaultProc(INativeEvent& event) override {
    passed.push_back(event.GetMessage());
    if (event.GetMessage() == WM_GETDLGCODE) event.SetResult(dialogCode);
  }
  std::vector<UINT> passed;
  // Zero means no DLGC flags, the answer of a window that asks for no keys.
  LRESULT dialogCode = 0;
};

// Default processing as it is for a window the framework did not make: the
// window's own procedure.
class CControlWindowProc : public IWindowProc {
 public:
  // Keeps the handle without owning it, so the window has to live as long as this object is used.
  explicit CControlWindowProc(HWND window) : m_window(window) {}
  void CallDefaultProc(INativeEvent& event) override {
    // An event for another window, or for none, gets code 0. A target that asked for the dialog
    // code without the control's handle would therefore see no flags, and the rows that expect
    // true would fail.
    if (event.GetWindowHandle() != m_window) {
      event.SetResult(0);
      return;
    }
    // Read at each call, so a procedure installed later is used too. The value may be a special
    // handle instead of a plain function address, which is why it goes through CallWindowProcA and
    // is not called directly.
    WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_window, GWLP_WNDPROC));
    event.SetResult(
        CallWindowProcA(procedure, m_window, event.GetMessage(), event.GetWParam(), event.GetLParam()));
  }

 private:
  HWND m_window;
};

// One event of every kind over one native event.
struct SEvents {
  // The defaults leave the window null and both parameters zero, enough for tests that look only
  // at the message or the operation called.
  explicit SEvents(UINT message, HWND window = nullptr, WPARAM wParam = 0, LPARAM lParam = 0)
      : native(window, message, wParam, lParam),
        plain(native),
        mouse(native),
        wheel(native),
        key(native),
        hotKey(native),
        size(native),
        enable(native),
        open(native),
        position(native) {}
  // Has to stay the first member: members are initialized in declaration order, and the wrappers
  // below are built from it. They refer to this object, so a copied SEvents would have wrappers
  // that still point at the native event of the source.
  CWin32NativeEvent native;
  Private::CEvent plain;
  CWin32MouseEvent mouse;
  CWin32MouseWheelEvent wheel;
  CWin32KeyEvent key;
  CWin32HotKeyEvent hotKey;
  CWin32SizeEvent size;
  CWin32EnableEvent enable;
  CWin32OpenEvent open;
  CWin32PositionEvent position;
};

// One row of the mouse table: an operation and a message it belongs to. The call chooses the
// wrapper that the operation takes, so one loop can run them all through the same signature.
struct SMouseOperation {
  // Also the expected log entry: it must match the text that CRecordingMouseTarget records and,
  // for synthesized events, the list in the native mouse test.
  const char* name;
  // Not unique: OnLeftButtonUp and OnLeftClick both use WM_LBUTTONUP, so the message alone does
  // not tell which operation ran.
  UINT message;
  std::function<void(IMouseTarget&, const SEvents&)> call;
};

// Built on the first call and shared by the native and the forwarding mouse tests. An operation
// missing here is skipped by both without any failure.
const std::vector<SMouseOperation>& MouseOperations() {
  static const std::vector<SMouseOperation> operations = {
      {"OnLeftButtonDown", WM_LBUTTONDOWN,
       [](IMouseTarget& t, const SEvents& e) { t.OnLeftButtonDown(e.mouse); }},
      {"OnLeftButtonUp", WM_LBUTTONUP, [](IMouseTarget& t, const SEvents& e) { t.OnLeftButtonUp(e.mouse); }},
      {"OnLeftClick", WM_LBUTTONUP, [](IMouseTarget& t, const SEvents& e) { t.OnLeftClick(e.mouse); }},
      {"OnLeftDoubleClick", WM_LBUTTONDBLCLK,
       [](IMouseTarget& t, const SEvents& e) { t.OnLeftDoubleClick(e.mouse); }},
      {"OnRightButtonDown", WM_RBUTTONDOWN,
       [](IMouseTarget& t, const SEvents& e) { t.OnRightButtonDown(e.mouse); }},
      {"OnRightButtonUp", WM_RBUTTONUP,
       [](IMouseTarget& t, const SEvents& e) { t.OnRightButtonUp(e.mouse); }},
      {"OnRightClick", WM_RBUTTONUP, [](IMouseTarget& t, const SEvents& e) { t.OnRightClick(e.mouse); }},
      {"OnRightDoubleClick", WM_RBUTTONDBLCLK,
       [](IMouseTarget& t, const SEvents& e) { t.OnRightDoubleClick(e.mouse); }},
      {"OnMouseEnter", WM_MOUSEMOVE, [](IMouseTarget& t, const SEvents& e) { t.OnMouseEnter(e.mouse); }},
      {"OnMouseMove", WM_MOUSEMOVE, [](IMouseTarget& t, const SEvents& e) { t.OnMouseMove(e.mouse); }},
      {"OnMouseHover", WM_MOUSEHOVER, [](IMouseTarget& t, const SEvents& e) { t.OnMouseHover(e.mouse); }},
      {"OnMouseLeave", WM_MOUSELEAVE, [](IMouseTarget& t, const SEvents& e) { t.OnMouseLeave(e.plain); }},
      {"OnMouseDrag", WM_MOUSEMOVE, [](IMouseTarget& t, const SEvents& e) { t.OnMouseDrag(e.mouse); }},
      {"OnMouseWheel", WM_MOUSEWHEEL, [](IMouseTarget& t, const SEvents& e) { t.OnMouseWheel(e.wheel); }},
  };
  return operations;
}

// Records the operations called on it and the native event they carried.
class CRecordingMouseTarget : public IMouseTarget {
 public:
  void OnLeftButtonDown(const IMouseEvent& e) override { Log("OnLeftButtonDown", e); }
  void OnLeftButtonUp(const IMouseEvent& e) override { Log("OnLeftButtonUp", e); }
  void OnLeftClick(const IMouseEvent& e) override { Log("OnLeftClick", e); }
  void OnLeftDoubleClick(const IMouseEvent& e) override { Log("OnLeftDoubleClick", e); }
  void OnRightButtonDown(const IMouseEvent& e) override { Log("OnRightButtonDown", e); }
  void OnRightButtonUp(const IMouseEvent& e) override { Log("OnRightButtonUp", e); }
  void OnRightClick(const IMouseEvent& e) override { Log("OnRightClick", e); }
  void OnRightDoubleClick(const IMouseEvent& e) override { Log("OnRightDoubleClick", e); }
  void OnMouseEnter(const IMouseEvent& e) override { Log("OnMouseEnter", e); }
  void OnMouseMove(const IMouseEvent& e) override { Log("OnMouseMove", e); }
  void OnMouseHover(const IMouseEvent& e) override { Log("OnMouseHover", e); }
  void OnMouseLeave(const IEvent& e) override { Log("OnMouseLeave", e); }
  void OnMouseDrag(const IMouseEvent& e) override { Log("OnMouseDrag", e); }
  void OnMouseWheel(const IMouseWheelEvent& e) override { Log("OnMouseWheel", e); }

  std::vector<std::string> calls;
  // Runs parallel to calls: entry i belongs to calls[i]. The pointers lead into the test's SEvents
  // and are valid only while that lives.
  std::vector<const INativeEvent*> natives;

 private:
  // Takes the base IEvent, so that mouse, wheel and plain events can share one log.
  void Log(const char* name, const IEvent& e) {
    calls.push_back(name);
    natives.push_back(&e.GetNativeEvent());
  }
};

// Logs names only, without the events. WantsKey returns whatever the test put in wants, which
// shows whether a forwarder hands the answer back.
class CRecordingKeyboardTarget : public IKeyboardTarget {
 public:
  void OnKeyDown(const IKeyEvent&) override { calls.push_back("OnKeyDown"); }
  void OnKeyUp(const IKeyEvent&) override { calls.push_back("OnKeyUp"); }
  void OnHotKey(const IHotKeyEvent&) override { calls.push_back("OnHotKey"); }
  bool WantsKey(const IKeyEvent&) override {
    calls.push_back("WantsKey");
    return wants;
  }
  void OnFocusGained(const IEvent&) override { calls.push_back("OnFocusGained"); }
  void OnFocusLost(const IEvent&) override { calls.push_back("OnFocusLost"); }
  std::vector<std::string> calls;
  bool wants = true;
};

// Logs names only. OnCreate answers with accept, which starts as false so that a forwarder with a
// fixed true answer would be noticed.
class CRecordingWidgetEventsTarget : public IWidgetEventsTarget {
 public:
  void OnSize(const ISizeEvent&) override { calls.push_back("OnSize"); }
  void OnMove(const IPositionEvent&) override { calls.push_back("OnMove"); }
  void OnEnable(const IEnableEvent&) override { calls.push_back("OnEnable"); }
  void OnNativeEvent(const IEvent&) override { calls.push_back("OnNativeEvent"); }
  bool OnCreate(const IWindowCreateEvent&) override {
    calls.push_back("OnCreate");
    return accept;
  }
  void OnDestroy(const IEvent&) override { calls.push_back("OnDestroy"); }
  void OnOtherEvent(const IEvent&) override { calls.push_back("OnOtherEvent"); }
  std::vector<std::string> calls;
  bool accept = false;
};

// The four synthesized events share their message with another operation: a click comes with
// WM_LBUTTONUP, as OnLeftButtonUp does. If both were passed on, default processing would see that
// one message twice.
TEST(NativeMouseTargetTest, PassesRealMessagesOnAndIgnoresTheSynthesizedEvents) {
  const std::vector<std::string> synthesized = {"OnLeftClick", "OnRightClick", "OnMouseEnter", "OnMouseDrag"};
  for (const SMouseOperation& operation : MouseOperations()) {
    // A new recorder for each operation, so passed holds the messages of this call alone.
    CRecordingWindowProc procedure;
    CNativeMouseTarget target(procedure);
    SEvents events(operation.message);
    operation.call(target, events);
    const bool isSynthesized =
        std::find(synthesized.begin(), synthesized.end(), operation.name) != synthesized.end();
    if (isSynthesized) {
      EXPECT_TRUE(procedure.passed.empty()) << operation.name;
    } else {
      // Comparing whole vectors demands exactly one message and the right one. The braces matter:
      // for WM_LBUTTONDOWN they give one element of value 513, while parentheses would give 513
      // zeros.
      EXPECT_EQ(std::vector<UINT>{operation.message}, procedure.passed) << operation.name;
    }
  }
}

// WantsKey is left out because it answers a question instead of passing its event on; the dialog
// code tests below cover it.
TEST(NativeKeyboardTargetTest, PassesKeysHotKeysAndFocusChangesOn) {
  struct SCase {
    const char* name;
    UINT message;
    std::function<void(IKeyboardTarget&, const SEvents&)> call;
  };
  const SCase cases[] = {
      {"OnKeyDown", WM_KEYDOWN, [](IKeyboardTarget& t, const SEvents& e) { t.OnKeyDown(e.key); }},
      {"OnKeyUp", WM_KEYUP, [](IKeyboardTarget& t, const SEvents& e) { t.OnKeyUp(e.key); }},
      {"OnHotKey", WM_HOTKEY, [](IKeyboardTarget& t, const SEvents& e) { t.OnHotKey(e.hotKey); }},
      {"OnFocusGained", WM_SETFOCUS, [](IKeyboardTarget& t, const SEvents& e) { t.OnFocusGained(e.plain); }},
      {"OnFocusLost", WM_KILLFOCUS, [](IKeyboardTarget& t, const SEvents& e) { t.OnFocusLost(e.plain); }},
  };
  for (const SCase& c : cases) {
    CRecordingWindowProc procedure;
    CNativeKeyboardTarget target(procedure);
    SEvents events(c.message);
    c.call(target, events);
    EXPECT_EQ(std::vector<UINT>{c.message}, procedure.passed) << c.name;
  }
}

// The calls take the concrete handler, not the interface, because CallDefault is not among the
// operations an IWidgetEventsTarget has to implement here.
TEST(NativeWidgetEventsHandlerTest, AcceptsCreationIgnoresOtherEventsAndPassesTheRestOn) {
  struct SCase {
    const char* name;
    UINT message;
    std::function<void(CNativeWidgetEventsHandler&, const SEvents&)> call;
    // False means that nothing at all may reach default processing.
    bool passed;
  };
  // OnOtherEvent and OnCreate are the two rows that stop at the handler. OnCreate also checks its
  // answer inside the call, since the loop sees only the recorded messages.
  const SCase cases[] = {
      {"OnSize", WM_SIZE, [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.OnSize(e.size); }, true},
      {"OnMove", WM_MOVE, [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.OnMove(e.position); },
       true},
      {"OnEnable", WM_ENABLE, [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.OnEnable(e.enable); },
       true},
      {"OnNativeEvent", WM_USER,
       [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.OnNativeEvent(e.plain); }, true},
      {"OnDestroy", WM_DESTROY, [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.OnDestroy(e.plain); },
       true},
      {"CallDefault", WM_USER + 1,
       [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.CallDefault(e.plain); }, true},
      {"OnOtherEvent", WM_USER + 2,
       [](CNativeWidgetEventsHandler& t, const SEvents& e) { t.OnOtherEvent(e.plain); }, false},
      {"OnCreate", WM_CREATE,
       [](CNativeWidgetEventsHandler& t, const SEvents& e) { EXPECT_TRUE(t.OnCreate(e.open)); }, false},
  };
  for (const SCase& c : cases) {
    CRecordingWindowProc procedure;
    CNativeWidgetEventsHandler handler(procedure);
    // Only the message is set, so the WM_CREATE row has a zero lParam and no CREATESTRUCT behind
    // it; OnCreate has to accept without one.
    SEvents events(c.message);
    c.call(handler, events);
    EXPECT_EQ(c.passed ? std::vector<UINT>{c.message} : std::vector<UINT>{}, procedure.passed) << c.name;
  }
}

// The key event WantsKey is asked about: WM_CHAR for code 0, else WM_KEYDOWN.
bool AskWantsKey(IKeyboardTarget& target, HWND window, WPARAM virtualKeyOrChar, bool character = false) {
  // The flag decides how the number is read: 'x' is 0x78, which as a WM_KEYDOWN would be VK_F9.
  // The last argument is an lParam with a repeat count of one.
  CWin32NativeEvent native(window, character ? WM_CHAR : WM_KEYDOWN, virtualKeyOrChar, 1);
  CWin32KeyEvent event(native);
  return target.WantsKey(event);
}

// Each dialog code is scripted through the recorder, so no window is needed and the handle stays
// null.
TEST(NativeKeyboardTargetTest, WantsKeyFollowsTheDialogCodeRules) {
  struct SKey {
    const char* name;
    WPARAM key;
    bool character;
  };
  // The order is fixed by the wants columns below. Another key needs another column in every row,
  // a larger array and a higher loop limit.
  const SKey keys[] = {{"char", 'x', true},        {"Return", VK_RETURN, false}, {"Space", VK_SPACE, false},
                       {"Tab", VK_TAB, false},     {"Escape", VK_ESCAPE, false}, {"Up", VK_UP, false},
                       {"Right", VK_RIGHT, false}, {"Delete", VK_DELETE, false}, {"F5", VK_F5, false}};
  struct SCase {
    const char* name;
    LRESULT code;
    // In the order of keys.
    bool wants[9];
  };
  // DLGC_WANTALLKEYS claims everything. DLGC_HASSETSEL claims characters, Space, arrows and other
  // keys such as Delete and F5, but leaves out Return, Escape and, without DLGC_WANTTAB, Tab.
  // DLGC_WANTCHARS alone covers WM_CHAR but not the Space key-down. Any of the button flags claims
  // Space, and DLGC_DEFPUSHBUTTON adds Return: DLGC_BUTTON | DLGC_DEFPUSHBUTTON gives true for the
  // second and third columns only.
  const SCase cases[] = {
      {"no flags", 0, {false, false, false, false, false, false, false, false, false}},
      {"all keys", DLGC_WANTALLKEYS, {true, true, true, true, true, true, true, true, true}},
      {"edit control",
       DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS,
       {true, false, true, false, false, true, true, true, true}},
      {"edit control with tabs",
       DLGC_HASSETSEL | DLGC_WANTTAB,
       {true, false, true, true, false, true, true, true, true}},
      {"characters", DLGC_WANTCHARS, {true, false, false, false, false, false, false, false, false}},
      {"default push button",
       DLGC_BUTTON | DLGC_DEFPUSHBUTTON,
       {false, true, true, false, false, false, false, false, false}},
      {"check box", DLGC_BUTTON, {false, false, true, false, false, false, false, false, false}},
      {"radio button alone",
       DLGC_RADIOBUTTON,
       {false, false, true, false, false, false, false, false, false}},
      {"push button alone",
       DLGC_UNDEFPUSHBUTTON,
       {false, false, true, false, false, false, false, false, false}},
      {"tab", DLGC_WANTTAB, {false, false, false, true, false, false, false, false, false}},
      {"arrows", DLGC_WANTARROWS, {false, false, false, false, false, true, true, false, false}},
      {"static", DLGC_STATIC, {false, false, false, false, false, false, false, false, false}},
  };
  for (const SCase& c : cases) {
    CRecordingWindowProc procedure;
    procedure.dialogCode = c.code;
    CNativeKeyboardTarget target(procedure);
    // The 9 is the length of both keys and wants. One target answers all nine questions, so an
    // answer must not depend on the keys asked before.
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(c.wants[k], AskWantsKey(target, nullptr, keys[k].key, keys[k].character))
          << c.name << ", " << keys[k].name;
    }
  }
}

TEST(NativeKeyboardTargetTest, WantsKeyAsksTheRealControlForItsDialogCode) {
  CTestWindow parent;
  // Makes the control a child of parent, so Windows destroys it together with that window.
  auto control = [&](const char* className, DWORD style) {
    return CreateWindowExA(0, className, "x", WS_CHILD | WS_VISIBLE | style, 5, 5, 80, 24, parent.Handle(),
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  };
  // A child that is not a standard control: it is expected to want none of the keys, like the row
  // without flags above.
  CTestWindow plainChild(VexaTest::WindowHandler(), parent.Handle());
  struct SCase {
    const char* name;
    HWND window;
    bool space;
    bool returnKey;
    bool character;
    bool tab;
  };
  // The controls are created while this array is filled. Their expected answers follow the flag
  // table: buttons want Space, the default one Return as well, and the edit box Space and
  // characters but neither Return nor Tab.
  const SCase cases[] = {
      {"push button", control("Button", BS_PUSHBUTTON), true, false, false, false},
      {"default push button", control("Button", BS_DEFPUSHBUTTON), true, true, false, false},
      {"check box", control("Button", BS_AUTOCHECKBOX), true, false, false, false},
      {"edit box", control("Edit", ES_LEFT), true, false, true, false},
      {"plain child", plainChild.Handle(), false, false, false, false},
  };
  for (const SCase& c : cases) {
    // A failed creation gives a null handle; the test ends here before it asks a window that does
    // not exist.
    ASSERT_TRUE(IsWindow(c.window)) << c.name;
    CControlWindowProc procedure(c.window);
    CNativeKeyboardTarget target(procedure);
    EXPECT_EQ(c.space, AskWantsKey(target, c.window, VK_SPACE)) << c.name;
    EXPECT_EQ(c.returnKey, AskWantsKey(target, c.window, VK_RETURN)) << c.name;
    EXPECT_EQ(c.character, AskWantsKey(target, c.window, 'q', true)) << c.name;
    EXPECT_EQ(c.tab, AskWantsKey(target, c.window, VK_TAB)) << c.name;
    // Needs no column, because Escape is wanted only under DLGC_WANTALLKEYS and no control in the
    // table is expected to report that.
    EXPECT_FALSE(AskWantsKey(target, c.window, VK_ESCAPE)) << c.name;
  }
}

TEST(ForwardingTargetsTest, MouseTargetForwardsEachOperationToTheSameOneOfItsInnerTarget) {
  for (const SMouseOperation& operation : MouseOperations()) {
    CRecordingMouseTarget inner;
    CMouseTarget forwarder(&inner);
    SEvents events(operation.message);
    operation.call(forwarder, events);
    // The name catches crossed wiring, such as OnLeftClick sent on as OnLeftButtonUp, which the
    // shared message would hide.
    EXPECT_EQ(std::vector<std::string>{operation.name}, inner.calls);
    // Must stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(1u, inner.natives.size());
    // Compares addresses: the inner target has to receive the very same native event, not an equal
    // copy.
    EXPECT_EQ(&events.native, inner.natives[0]) << operation.name;
    // Without an inner target nothing happens.
    CMouseTarget alone;
    // There is no result to compare; the call passes by returning without touching the null inner
    // target.
    operation.call(alone, events);
  }
}

TEST(ForwardingTargetsTest, KeyboardTargetForwardsAndWantsNoKeyWithoutInnerTarget) {
  // One WM_KEYDOWN serves even the hot key and focus calls, because the forwarder hands events on
  // and the recorder ignores their content.
  SEvents events(WM_KEYDOWN, nullptr, VK_SPACE, 1);
  CRecordingKeyboardTarget inner;
  CKeyboardTarget forwarder(&inner);
  forwarder.OnKeyDown(events.key);
  forwarder.OnKeyUp(events.key);
  forwarder.OnHotKey(events.hotKey);
  EXPECT_TRUE(forwarder.WantsKey(events.key));
  // Changed between two equal questions, so that only a forwarder returning the inner answer
  // passes both.
  inner.wants = false;
  EXPECT_FALSE(forwarder.WantsKey(events.key));
  forwarder.OnFocusGained(events.plain);
  forwarder.OnFocusLost(events.plain);
  // WantsKey appears twice because it was asked twice. The extra parentheses keep the commas in
  // the list from splitting the macro's arguments.
  EXPECT_EQ((std::vector<std::string>{"OnKeyDown", "OnKeyUp", "OnHotKey", "WantsKey", "WantsKey",
                                      "OnFocusGained", "OnFocusLost"}),
            inner.calls);

  CKeyboardTarget alone;
  // With nobody to ask, the answer is false, so the key is not claimed; the two calls after it
  // only have to return.
  EXPECT_FALSE(alone.WantsKey(events.key));
  alone.OnKeyDown(events.key);
  alone.OnFocusLost(events.plain);
}

TEST(ForwardingTargetsTest, WidgetEventsTargetForwardsAllSevenWithTheCreationAnswer) {
  SEvents events(WM_SIZE);
  CRecordingWidgetEventsTarget inner;
  // Takes a reference, unlike the mouse and keyboard forwarders, so there is no case without an
  // inner target to test.
  CWidgetEventsTarget forwarder(inner);
  forwarder.OnSize(events.size);
  forwarder.OnMove(events.position);
  forwarder.OnEnable(events.enable);
  forwarder.OnNativeEvent(events.plain);
  EXPECT_FALSE(forwarder.OnCreate(events.open));
  // Switching the answer shows that OnCreate returns the inner target's decision both ways. It
  // also makes eight log entries out of seven operations.
  inner.accept = true;
  EXPECT_TRUE(forwarder.OnCreate(events.open));
  forwarder.OnDestroy(events.plain);
  forwarder.OnOtherEvent(events.plain);
  EXPECT_EQ((std::vector<std::string>{"OnSize", "OnMove", "OnEnable", "OnNativeEvent", "OnCreate", "OnCreate",
                                      "OnDestroy", "OnOtherEvent"}),
            inner.calls);
}

}  // namespace
