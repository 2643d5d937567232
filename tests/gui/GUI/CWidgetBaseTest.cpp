/*
 * Runs the widget base against real Win32 windows: state kept before a window exists, creation,
 * attaching and detaching by subclassing, opacity, showing and enabling, cursors, message
 * reflection and invalidation. The usual setup is a popup from CreateTop with children from
 * CreateChild; a test then acts through the widget's setters and reads the outcome back from
 * Windows with raw calls. Messages pass through the subclass procedure into CBaseWidget's handler,
 * which logs them and hands them on, so the counts tell what reached the handler. Queued changes
 * take effect only once the test pumps messages, so where a pump stands, or is absent, is part of
 * the check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <limits>
#include <thread>
#include <vector>

#include "Core/TCommand.h"
#include "GUI/CWidgetBase.h"
#include "GUI/CWin32NativeEvent.h"
#include "GUI/ICursor.h"
#include "GUI/WindowProperties.h"
#include "gui/Support/TestWidgets.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::SWindowPlace;

namespace {

// A widget base with the handler recording which messages reached it and on
// which thread.
class CBaseWidget : public CWidgetBase {
 public:
  void SetEraseBackground(bool) override {}
  void SetBuffered(int) override {}

  void HandleNativeEvent(INativeEvent& event) override {
    m_handled.push_back(event.GetMessage());
    // These two messages mark the moment an enable or show change lands on the window, so the
    // thread noted here is the one that applied it. Later messages of either kind overwrite it.
    if (event.GetMessage() == WM_ENABLE || event.GetMessage() == WM_SHOWWINDOW)
      m_applyThread = GetCurrentThreadId();
    // Logged first, then forwarded: without the base call the message would not get to the
    // control's own procedure, and WM_SETTEXT, for one, would leave the text unchanged.
    CWidgetBase::HandleNativeEvent(event);
  }
  int Count(UINT message) const {
    int n = 0;
    for (UINT m : m_handled) n += m == message;
    return n;
  }

  // In order of arrival and never emptied by the class itself. It includes the messages of window
  // creation, so a test that counts from a later point clears it first.
  std::vector<UINT> m_handled;
  DWORD m_applyThread = 0;
};

// Counts notifications and remembers the thread of the last one.
struct SNotifyProbe {
  // Plain fields without synchronization: a test that lets a worker thread write them has to join
  // that thread before it reads them.
  int count = 0;
  DWORD thread = 0;
  void Hit() {
    ++count;
    thread = GetCurrentThreadId();
  }
};

// Position, size, visibility and enabled state are not arguments here; they come from what the
// widget stored earlier, so a test sets them before this call. Fails when the parent has no
// window.
bool CreateChild(CBaseWidget& widget, CBaseWidget& parent, DWORD style = WS_CHILD) {
  return widget.CreateWithClass(0, "Static", "", style, &parent);
}

// Shown without activation: Wine waits two seconds when an active window
// is destroyed.
bool CreateTop(CBaseWidget& widget) {
  // Stored while there is no window yet and used by the creation below.
  widget.SetPosition(C2DPoint(40, 40));
  widget.SetSize(C2DSize(300, 200));
  // The window is created hidden and shown afterwards by the raw call. It has to end up visible,
  // because IsWindowVisible on a child also asks whether its ancestors are visible.
  widget.Show(false);
  if (!widget.CreateWithClass(0, "Static", "", WS_POPUP, nullptr)) return false;
  ShowWindow(widget.GetHandle(), SW_SHOWNOACTIVATE);
  return true;
}

TEST(CWidgetBase, WithoutWindowSettersOnlyStoreAndNeverSetSizeReadsZero) {
  CBaseWidget widget;
  // Starts at a value other than zero, so a GetSize that left its argument alone would be noticed.
  C2DSize size(7, 7);
  EXPECT_EQ(C2DSize(0, 0), widget.GetSize(size));
  EXPECT_EQ(C2DSize(0, 0), widget.GetClientSize());
  // A size that was never set appears here as INT_MIN in width and height, although GetSize and
  // GetClientSize read it as zero.
  EXPECT_EQ(C2DRectangle(0, 0, INT_MIN, INT_MIN), widget.GetClientArea());

  widget.SetPosition(C2DPoint(5, 6));
  // Move is relative: (5, 6) plus (1, 2) gives the (6, 8) expected below, while SetPosition is
  // absolute.
  widget.Move(C2DPoint(1, 2));
  widget.SetSize(C2DSize(30, 40));
  // Above the range, so it is stored as 1.0.
  widget.SetOpacity(2.0f);
  widget.Enable(false);
  widget.Show(false);
  widget.Invalidate();
  EXPECT_EQ(C2DPoint(6, 8), widget.GetPosition());
  EXPECT_EQ(C2DSize(30, 40), widget.GetSize(size));
  EXPECT_EQ(C2DRectangle(0, 0, 30, 40), widget.GetClientArea());
  EXPECT_EQ(1.0f, widget.GetOpacity());
  EXPECT_FALSE(widget.IsEnabled());
  EXPECT_FALSE(widget.IsShown());
  EXPECT_FALSE(widget.IsVisible());
  EXPECT_FALSE(widget.HitTest(C2DPoint(0, 0)));
}

TEST(CWidgetBase, CreatingUnderADestroyedParentAnswersFalseAndKeepsTheWidgetUsable) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  // The parent object lives on without a window, which is the state the creation below has to cope
  // with. The failed attempt must leave the child's stored size intact and its setters working.
  parent.Destroy();
  EXPECT_FALSE(parent.IsCreated());
  child.SetSize(C2DSize(20, 10));
  EXPECT_FALSE(CreateChild(child, parent));
  EXPECT_FALSE(child.IsCreated());
  child.SetPosition(C2DPoint(3, 4));
  C2DSize size;
  EXPECT_EQ(C2DSize(20, 10), child.GetSize(size));
  EXPECT_EQ(C2DPoint(3, 4), child.GetPosition());
}

struct SFlagsCase {
  bool shown;
  bool enabled;
};

TEST(CWidgetBase, CreateWithClassTakesTheStoredFlagsAndSubclassesTheWindow) {
  CBaseWidget parent;
  ASSERT_TRUE(CreateTop(parent));
  // All four combinations, since each flag maps to its own style bit: shown sets WS_VISIBLE, while
  // enabled works inversely and leaves WS_DISABLED out.
  const SFlagsCase cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const SFlagsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", enabled " << c.enabled);
    CBaseWidget widget;
    widget.Show(c.shown);
    widget.Enable(c.enabled);
    widget.SetPosition(C2DPoint(10, 20));
    widget.SetSize(C2DSize(50, 30));
    ASSERT_TRUE(CreateChild(widget, parent));
    HWND window = widget.GetHandle();
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_EQ(c.shown, (style & WS_VISIBLE) != 0);
    EXPECT_EQ(!c.enabled, (style & WS_DISABLED) != 0);
    EXPECT_EQ(C2DPoint(10, 20), widget.GetPositionInParent());
    C2DSize size;
    EXPECT_EQ(C2DSize(50, 30), widget.GetSize(size));
    // The cast gives the address of the IWidget part, which is what the lookup returns and may
    // differ from the address of the whole object.
    EXPECT_EQ(static_cast<IWidget*>(&widget), WidgetFromHandle(window));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&CWidgetBase::WidgetSubclassProc),
              GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(GetTopWindow(parent.GetHandle()), window);

    // Messages pass through the handler to the control's own procedure.
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    char text[8] = {};
    GetWindowTextA(window, text, sizeof(text));
    EXPECT_STREQ("abc", text);
    // Exactly one: the message is not handled twice on its way to the control, and creation with
    // an empty title added none.
    EXPECT_EQ(1, widget.Count(WM_SETTEXT));

    widget.Destroy();
    EXPECT_FALSE(widget.IsCreated());
    EXPECT_FALSE(IsWindow(window));
  }
}

TEST(CWidgetBase, DetachRestoresTheProcedureAndRemovesTheProperty) {
  CTestWindow foreign;
  ASSERT_TRUE(foreign.Handle());
  // Read before attaching, as the reference for both comparisons: different while attached, the
  // same again after Detach.
  const LONG_PTR original = GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC);
  {
    CBaseWidget widget;
    widget.Attach(foreign.Handle());
    EXPECT_NE(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
    // WM_NULL has no effect on a window, so it shows that messages are routed through the widget
    // without changing anything else.
    SendMessageA(foreign.Handle(), WM_NULL, 0, 0);
    EXPECT_EQ(1, widget.Count(WM_NULL));
    widget.Detach();
    EXPECT_EQ(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
    EXPECT_EQ(nullptr, GetPropA(foreign.Handle(), kWidgetPropertyName));
  }
  // The widget is destroyed at the end of the inner scope. Having been detached, it must not take
  // the foreign window with it.
  EXPECT_TRUE(IsWindow(foreign.Handle()));
}

TEST(CWidgetBase, OpacityLayersOnlyAnAdaptedTopLevelWindow) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(child, parent));
  auto layered = [](HWND h) { return (GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
  // Opacity is stored for a child as for any widget, but the layered style stays off at every
  // value. The list ends at 1.0, which leaves the child opaque again.
  for (float opacity : {0.999f, 0.5f, 0.0f, 1.0f}) {
    child.SetOpacity(opacity);
    EXPECT_FALSE(layered(child.GetHandle())) << opacity;
    EXPECT_EQ(opacity, child.GetOpacity());
  }
  parent.SetOpacity(0.999f);
  ASSERT_TRUE(layered(parent.GetHandle()));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(parent.GetHandle(), nullptr, &alpha, &flags));
  // 0.999 x 255 is 254.745, and the fraction is dropped: 254, not 255. So any opacity short of 1
  // keeps a layered window, and only exactly 1.0 takes the style off again.
  EXPECT_EQ(254, alpha);
  parent.SetOpacity(1.0f);
  EXPECT_FALSE(layered(parent.GetHandle()));
}

TEST(CWidgetBase, ANaNOpacityIsStoredAsZeroOnceOnChildAndAdaptedTopLevelWindows) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(child, parent));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (CBaseWidget* widget : {&child, &parent}) {
    const bool top = widget == &parent;
    SCOPED_TRACE(top ? "top-level" : "child");
    SNotifyProbe probe;
    Vexa::Core::TCommand<SNotifyProbe> onOpacity(&probe, &SNotifyProbe::Hit);
    widget->GetOpacityChangedEvent().AddListener(&onOpacity);
    widget->SetOpacity(nan);
    // NaN compares unequal even to itself, so a plain comparison with the stored value would
    // notify on each call. Since the first call stores 0, the second finds nothing changed and the
    // count stays at 1.
    widget->SetOpacity(nan);
    EXPECT_EQ(0.0f, widget->GetOpacity());
    EXPECT_EQ(1, probe.count);
    const bool layered = (GetWindowLongPtrA(widget->GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(top, layered);
    if (top) {
      // A start value other than 0 proves that the 0 checked below was really read from the
      // window.
      BYTE alpha = 99;
      ASSERT_TRUE(GetLayeredWindowAttributes(widget->GetHandle(), nullptr, &alpha, nullptr));
      EXPECT_EQ(0, alpha);
    }
    widget->SetOpacity(1.0f);
    // The command and the probe end with this round of the loop while the widget lives on, so the
    // listener has to go before they do.
    widget->GetOpacityChangedEvent().RemoveListener(&onOpacity);
  }
}

TEST(CWidgetBase, ShowAndEnableFromAWorkerStoreThereAndApplyOnTheGuiThread) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(child, parent));
  SNotifyProbe visibility, enabling;
  Vexa::Core::TCommand<SNotifyProbe> onVisibility(&visibility, &SNotifyProbe::Hit);
  Vexa::Core::TCommand<SNotifyProbe> onEnable(&enabling, &SNotifyProbe::Hit);
  child.GetVisibilityChangedEvent().AddListener(&onVisibility);
  child.GetEnableChangedEvent().AddListener(&onEnable);

  DWORD worker = 0;
  std::thread thread([&] {
    worker = GetCurrentThreadId();
    child.Show(false);
    child.Enable(false);
  });
  // This thread waits here without handling messages. A worker that sent a message to the window
  // would block on it for good, so Show and Enable must store, notify and post without waiting for
  // the window's thread.
  thread.join();
  EXPECT_FALSE(child.IsShown());
  EXPECT_FALSE(child.IsEnabled());
  EXPECT_EQ(1, visibility.count);
  // The listener runs inside the setter, on the thread that called it, and not later when the
  // window changes.
  EXPECT_EQ(worker, visibility.thread);
  EXPECT_EQ(1, enabling.count);
  EXPECT_EQ(worker, enabling.thread);
  // Nothing touched the window yet: the changes wait for this thread.
  EXPECT_TRUE(IsWindowVisible(child.GetHandle()));
  EXPECT_TRUE(IsWindowEnabled(child.GetHandle()));

  // Pumping delivers the posted changes. Both are awaited together, because they were made by two
  // separate calls.
  ASSERT_TRUE(PumpUntil(
      [&] { return !IsWindowVisible(child.GetHandle()) && !IsWindowEnabled(child.GetHandle()); }, 2000));
  EXPECT_EQ(GetCurrentThreadId(), child.m_applyThread);
  // The WM_ENABLE the posted change caused finds the flag already stored.
  EXPECT_EQ(1, enabling.count);
  child.GetVisibilityChangedEvent().RemoveListener(&onVisibility);
  child.GetEnableChangedEvent().RemoveListener(&onEnable);
}

TEST(CWidgetBase, EnableOnTheGuiThreadAppliesOnceAtOnce) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(child, parent));
  child.Enable(false);
  EXPECT_FALSE(IsWindowEnabled(child.GetHandle()));
  // Unlike a call from a worker, this one has changed the window before it returns, with no pump
  // in between.
  EXPECT_EQ(1, child.Count(WM_ENABLE));
  // A posted copy of the change would disable the window again.
  EnableWindow(child.GetHandle(), TRUE);
  PumpFor(50);
  EXPECT_TRUE(IsWindowEnabled(child.GetHandle()));
  // One WM_ENABLE from the widget's call and one from the raw call above. A third would betray a
  // posted duplicate.
  EXPECT_EQ(2, child.Count(WM_ENABLE));
}

TEST(CWidgetBase, QueuedShowOfAGoneWindowDoesNothing) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(child, parent));
  // The hide is still waiting in the queue when the window is destroyed on the next line. No pump
  // may stand between them, or the test would no longer cover a stale request.
  child.Show(false);
  child.Destroy();
  // A new window of the same widget, made visible by hand: the old queued
  // hide must not reach it.
  ASSERT_TRUE(CreateChild(child, parent));
  // The widget still stores shown as false, so its second window was created hidden and needs this
  // call to be visible.
  ShowWindow(child.GetHandle(), SW_SHOWNA);
  PumpFor(100);
  EXPECT_TRUE(IsWindowVisible(child.GetHandle()));
}

// A cursor object over a system cursor, for WM_SETCURSOR.
class CArrowCursor : public ICursor {
 public:
  HCURSOR GetHandle() override { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32515)); }
  HCURSOR GetHandleConst() const override { return LoadCursorA(nullptr, MAKEINTRESOURCEA(32515)); }
  // Clones load the same shared system cursor, so a copy's handle equals that of the original.
  ICursor* Clone() override { return new CArrowCursor; }
  ICursor* CloneConst() const override { return new CArrowCursor; }
};

TEST(CWidgetBase, SetCursorMessageWithACursorAnswersOneWithoutTheHandler) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(child, parent));
  CArrowCursor cross;
  child.SetCursor(&cross);
  ASSERT_NE(nullptr, child.GetCursor());
  // The widget keeps a copy and not the caller's object, so the two lifetimes are independent.
  EXPECT_NE(static_cast<ICursor*>(&cross), child.GetCursor());
  EXPECT_EQ(1, SendMessageA(child.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(child.GetHandle()),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  // With a cursor set, the message is answered ahead of the handler. Once the cursor is null it
  // goes to the handler again, which the count of 1 at the end shows.
  EXPECT_EQ(0, child.Count(WM_SETCURSOR));
  EXPECT_EQ(cross.GetHandleConst(), GetCursor());
  child.SetCursor(nullptr);
  SendMessageA(child.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(child.GetHandle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(1, child.Count(WM_SETCURSOR));
}

TEST(CWidgetBase, CommandsAreReflectedOnlyToFrameworkControls) {
  CBaseWidget parent, control;
  ASSERT_TRUE(CreateTop(parent));
  ASSERT_TRUE(CreateChild(control, parent));
  std::vector<UINT> foreignMessages;
  CTestWindow foreign(
      [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        foreignMessages.push_back(message);
        return false;
      },
      parent.GetHandle(), SWindowPlace{0, 0, 10, 10});
  ASSERT_TRUE(foreign.Handle());
  SendMessageA(parent.GetHandle(), WM_COMMAND, MAKEWPARAM(7, BN_CLICKED),
               reinterpret_cast<LPARAM>(control.GetHandle()));
  // A reflected message is the original plus 0xBC00: WM_COMMAND is 0x0111, which gives 0xBD11.
  // WM_NOTIFY is 0x004E and arrives below as 0xBC4E.
  EXPECT_EQ(1, control.Count(0xBD11));
  NMHDR header = {control.GetHandle(), 7, 0};
  SendMessageA(parent.GetHandle(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(1, control.Count(0xBC4E));

  // Drops what creation sent, so the list holds just what the next three messages cause.
  foreignMessages.clear();
  SendMessageA(parent.GetHandle(), WM_COMMAND, MAKEWPARAM(8, BN_CLICKED),
               reinterpret_cast<LPARAM>(foreign.Handle()));
  NMHDR foreignHeader = {foreign.Handle(), 8, 0};
  SendMessageA(parent.GetHandle(), WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&foreignHeader));
  SendMessageA(parent.GetHandle(), WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(foreign.Handle()));
  // Reflected numbers start at 0xBC00. A window that is no widget must not receive them, as they
  // would mean nothing to it.
  for (UINT m : foreignMessages) EXPECT_LT(m, 0xBC00u) << std::hex << m;
  // Both reached the parent's own handler as well.
  EXPECT_EQ(2, parent.Count(WM_COMMAND));
  EXPECT_EQ(2, parent.Count(WM_NOTIFY));
}

TEST(CWidgetBase, InvalidationOfAHiddenWidgetMarksNothing) {
  CBaseWidget parent, child, cover;
  ASSERT_TRUE(CreateTop(parent));
  child.SetSize(C2DSize(60, 60));
  ASSERT_TRUE(CreateChild(child, parent));
  // Paints away what creation left invalid, so that the update region is empty before the first
  // invalidation.
  UpdateWindow(parent.GetHandle());
  UpdateWindow(child.GetHandle());
  RECT r;
  ASSERT_FALSE(GetUpdateRect(child.GetHandle(), &r, FALSE));
  child.InvalidateRect(C2DRectangle(5, 5, 10, 10));
  ASSERT_TRUE(GetUpdateRect(child.GetHandle(), &r, FALSE));
  EXPECT_EQ(5, r.left);
  // The rectangle is given as position and size, whereas RECT holds edges: 5 + 10 = 15.
  EXPECT_EQ(15, r.bottom);
  // Empties the region again; otherwise the first rectangle could be mistaken for a result of the
  // call on the hidden window.
  ValidateRect(child.GetHandle(), nullptr);

  ShowWindow(child.GetHandle(), SW_HIDE);
  child.InvalidateRect(C2DRectangle(5, 5, 10, 10));
  EXPECT_FALSE(GetUpdateRect(child.GetHandle(), &r, FALSE));
}

TEST(CWidgetBase, ImmediateUpdatePostsOneRepaintRequest) {
  CBaseWidget parent, child;
  ASSERT_TRUE(CreateTop(parent));
  child.SetSize(C2DSize(60, 60));
  ASSERT_TRUE(CreateChild(child, parent));
  UpdateWindow(child.GetHandle());
  child.SetImmediateUpdate(true);
  // Painting during setup is logged too, so the WM_PAINT count has to start here.
  child.m_handled.clear();
  child.InvalidateNativeRect(C2DRectangle(0, 0, 10, 10), false);
  child.InvalidateNativeRect(C2DRectangle(20, 20, 10, 10), false);
  MSG message;
  int invocations = 0;
  // The filter takes out this one message and nothing else. WM_PAINT is therefore not fetched by
  // the loop and can reach the handler only through the update that the request performs.
  while (PeekMessageA(&message, child.GetHandle(), kInvocationMessage, kInvocationMessage, PM_REMOVE)) {
    ++invocations;
    DispatchMessageA(&message);
  }
  // The second invalidation finds a request already waiting and adds its area without posting
  // another, so both rectangles are covered by one paint.
  EXPECT_EQ(1, invocations);
  RECT r;
  // The request ran UpdateWindow: nothing is left to paint.
  EXPECT_FALSE(GetUpdateRect(child.GetHandle(), &r, FALSE));
  EXPECT_EQ(1, child.Count(WM_PAINT));
}

}  // namespace
