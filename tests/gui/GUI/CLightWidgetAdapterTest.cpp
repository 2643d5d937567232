/*
 * Checks how an adapter connects one native window to a tree of light widgets that have no window
 * of their own. Mouse messages go in at the window, the adapter finds the widget under the point
 * or uses the captured one, and that widget records the event in its own coordinates. Keys and the
 * wheel follow the focus instead. The adapter and its input manager keep pointers for focus,
 * capture and hover, and a large part of the tests checks that these are cleared when a widget
 * leaves the tree or the adapter ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUI/CLightWidgetAdapter.h"
#include "gui/Support/LightWidgetFixtures.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CTestLight;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::SHostedTree;
using VexaTest::SLightHost;

namespace {

using Calls = std::vector<std::string>;

// A root (200 x 100, not hit) with A and B side by side.
struct STwoWidgets {
  STwoWidgets()
      : root(0xFFFFFF, C2DRectangle(0, 0, 200, 100), false),
        a(0xFF0000, C2DRectangle(10, 10, 40, 40)),
        b(0x00FF00, C2DRectangle(60, 10, 40, 40)) {
    // The false leaves ownership with this struct: the children are members and must not be
    // deleted by the root.
    root.AddChild(a, false);
    root.AddChild(b, false);
  }
  // The children leave the tree while root, a and b all still exist. The members then die one by
  // one without a parent pointing at a dead child.
  ~STwoWidgets() { root.RemoveAllChildren(); }
  CTestLight root, a, b;
};

}  // namespace

TEST(CLightWidgetAdapter, IsABufferedDoubleClickChildOfTheRootsSize) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  ASSERT_TRUE(host.created);
  char name[128];
  GetClassNameA(host.Handle(), name, sizeof(name));
  EXPECT_NE(std::string::npos, std::string(name).find("::_Vexa_GUI_DoubleClickChildWindowClass64_")) << name;
  EXPECT_TRUE(GetWindowLongPtrA(host.Handle(), GWL_STYLE) & WS_CLIPCHILDREN);
  RECT client;
  GetClientRect(host.Handle(), &client);
  EXPECT_EQ(200, client.right);
  EXPECT_EQ(100, client.bottom);
  // Both ways: the root's size and enabled state follow the native widget.
  tree.root.SetSize(C2DSize(150, 80));
  GetClientRect(host.Handle(), &client);
  EXPECT_EQ(150, client.right);
  tree.root.Enable(false);
  EXPECT_FALSE(IsWindowEnabled(host.Handle()));
  // Now the other direction: the change is made to the native window and has to arrive at the
  // root.
  EnableWindow(host.Handle(), TRUE);
  EXPECT_TRUE(tree.root.IsEnabled());
  SetWindowPos(host.Handle(), nullptr, 0, 0, 120, 70, SWP_NOMOVE | SWP_NOZORDER);
  C2DSize size;
  EXPECT_EQ(C2DSize(120, 70), tree.root.GetSize(size));
  host.adapter.SetMouseSensitive(false);
  EXPECT_FALSE(tree.root.IsMouseSensitive());
  EXPECT_EQ(&tree.root, host.adapter.GetLightWidget());
}

TEST(CLightWidgetAdapter, PressOnAReleasedOverBGivesAUpAndClickAndBNothing) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  // Points are in window coordinates and recorded ones are the widget's own: A starts at (10, 10),
  // so (20, 20) is recorded as 10,10.
  host.Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  EXPECT_EQ(&tree.a, host.adapter.GetInputManager().GetCapture());
  // The point lies over B, but the capture sends the release to A, as (70 - 10, 20 - 10) = 60,10.
  // A gets its click even though the mouse has left it.
  host.Mouse(WM_LBUTTONUP, 70, 20);
  // The press focuses A on the way.
  EXPECT_EQ((Calls{"left down 10,10", "focus gained", "left up 60,10", "left click 60,10"}),
            tree.a.recorder.calls);
  EXPECT_EQ(Calls{}, tree.b.recorder.calls);
  EXPECT_EQ(nullptr, host.adapter.GetInputManager().GetCapture());
  // The right button the same way.
  host.Mouse(WM_RBUTTONDOWN, 70, 20, MK_RBUTTON);
  // B starts at (60, 10), so a release over A lies to its left and the recorded x is negative: 20
  // - 60 = -40.
  host.Mouse(WM_RBUTTONUP, 20, 20);
  EXPECT_EQ((Calls{"right down 10,10", "focus gained", "right up -40,10", "right click -40,10"}),
            tree.b.recorder.calls);
}

TEST(CLightWidgetAdapter, CaptureStaysUntilNoButtonIsDown) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  host.Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  // The key flags name the buttons that are down after each message. A second button pressed over
  // B does not move the capture.
  host.Mouse(WM_RBUTTONDOWN, 70, 20, MK_LBUTTON | MK_RBUTTON);
  EXPECT_EQ(&tree.a, host.adapter.GetInputManager().GetCapture());
  // The left button is still among the flags, so this release does not end the capture.
  host.Mouse(WM_RBUTTONUP, 70, 20, MK_LBUTTON);
  EXPECT_EQ(&tree.a, host.adapter.GetInputManager().GetCapture());
  host.Mouse(WM_LBUTTONUP, 70, 20);
  EXPECT_EQ(nullptr, host.adapter.GetInputManager().GetCapture());
  EXPECT_EQ(Calls{}, tree.b.recorder.calls);
}

TEST(CLightWidgetAdapter, PressOutsideEveryWidgetCapturesNullAndTheReleaseHasNoClick) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  // The root is not hit itself, so no widget is found at this point and there is nothing to
  // capture.
  host.Mouse(WM_LBUTTONDOWN, 150, 80, MK_LBUTTON);
  EXPECT_EQ(nullptr, host.adapter.GetInputManager().GetCapture());
  // Without a capture the release goes to the widget under the mouse. A gets the up but no click,
  // because the press was not its own.
  host.Mouse(WM_LBUTTONUP, 20, 20);
  EXPECT_EQ(Calls{"left up 10,10"}, tree.a.recorder.calls);
  EXPECT_EQ(Calls{}, tree.b.recorder.calls);
}

TEST(CLightWidgetAdapter, DragThroughRealInputStaysWithThePressedWidget) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  // Real input goes to whatever window lies under the cursor, so the window has to be in front
  // first.
  ASSERT_TRUE(host.window.Activate());
  POINT overA = {20, 20}, overB = {70, 30};
  ClientToScreen(host.Handle(), &overA);
  ClientToScreen(host.Handle(), &overB);
  // No position is given, so the button acts where SetCursorPos has put the cursor. The return
  // value is the number of events inserted, 1 on success.
  auto send = [](DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof(INPUT));
  };
  SetCursorPos(overA.x, overA.y);
  // Lets the move be handled before the button goes down.
  PumpFor(30);
  ASSERT_EQ(1u, send(MOUSEEVENTF_LEFTDOWN));
  ASSERT_TRUE(PumpUntil([&] { return tree.a.recorder.Has("left down"); }, 2000)) << tree.a.recorder.Joined();
  SetCursorPos(overB.x, overB.y);
  // Real input arrives through the message queue, so each stage is waited for before the next is
  // sent. Over B the point (70, 30) is still reported relative to A, as 60,20.
  ASSERT_TRUE(PumpUntil([&] { return tree.a.recorder.Has("drag 60,20"); }, 2000)) << tree.a.recorder.Joined();
  ASSERT_EQ(1u, send(MOUSEEVENTF_LEFTUP));
  ASSERT_TRUE(PumpUntil([&] { return tree.a.recorder.Has("left click"); }, 2000)) << tree.a.recorder.Joined();
  EXPECT_TRUE(tree.a.recorder.Has("left up 60,20")) << tree.a.recorder.Joined();
  EXPECT_EQ(Calls{}, tree.b.recorder.calls);
  EXPECT_TRUE(tree.a.HasFocus());
  EXPECT_EQ(nullptr, host.adapter.GetInputManager().GetCapture());
  // Parked where no test window lies, so later windows get no real moves.
  SetCursorPos(1270, 1010);
}

TEST(CLightWidgetAdapter, PointsOnAChildsLeftColumnOrTopRowFallToTheWidgetBelow) {
  CTestLight child(0xFF0000, C2DRectangle(20, 30, 40, 40));
  SHostedTree tree({&child});
  struct {
    C2DPoint p;
    ILightWidget* expected;
  } cases[] = {{C2DPoint(20, 50), &tree.root}, {C2DPoint(40, 30), &tree.root}, {C2DPoint(21, 31), &child},
               {C2DPoint(59, 69), &child},     {C2DPoint(60, 50), &tree.root}, {C2DPoint(40, 70), &tree.root},
               {C2DPoint(0, 0), &tree.root},   {C2DPoint(199, 99), &tree.root}};
  // The child starts at (20, 30) and measures 40 x 40. It is found from x 21 to 59 and y 31 to 69:
  // both its first column or row and the one just past its end belong to the widget below.
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, CLightWidgetAdapter::FindWidgetAt(tree.root, c.p)) << c.p.x << "," << c.p.y;
  // And so does a real press there.
  tree.host.Mouse(WM_LBUTTONDOWN, 20, 50, MK_LBUTTON);
  tree.host.Mouse(WM_LBUTTONUP, 20, 50);
  EXPECT_EQ(Calls{}, child.recorder.calls);
  EXPECT_EQ((Calls{"left down 20,50", "focus gained", "left up 20,50", "left click 20,50"}),
            tree.root.recorder.calls);
}

TEST(CLightWidgetAdapter, DisabledOrInsensitiveWidgetsAreNotFoundButTheirChildrenAre) {
  CTestLight root(0xFFFFFF, C2DRectangle(0, 0, 200, 100));
  CTestLight parent(0x00FF00, C2DRectangle(10, 10, 80, 80)), child(0xFF0000, C2DRectangle(10, 10, 20, 20));
  CTestLight deaf(0x0000FF, C2DRectangle(100, 10, 80, 80)), deafChild(0xFF00FF, C2DRectangle(10, 10, 20, 20));
  CTestLight hidden(0x00FFFF, C2DRectangle(100, 10, 30, 30));
  parent.AddChild(child, false);
  deaf.AddChild(deafChild, false);
  root.AddChild(parent, false);
  root.AddChild(deaf, false);
  root.AddChild(hidden, false);
  parent.Enable(false);
  deaf.SetMouseSensitive(false);
  hidden.Show(false);
  // With the root out of the search, a point that no other widget takes gives null instead of the
  // root.
  root.SetMouseSensitive(false);
  SLightHost host(root);
  struct {
    C2DPoint p;
    ILightWidget* expected;
  } cases[] = {{C2DPoint(25, 25), &child},
               {C2DPoint(60, 60), nullptr},
               {C2DPoint(115, 25), &deafChild},
               {C2DPoint(150, 60), nullptr},
               {C2DPoint(195, 95), nullptr}};
  // Children's places add up: the child starts at (10 + 10, 10 + 10) = (20, 20), so (25, 25) is
  // inside it although its parent is disabled. The hidden widget also covers (115, 25), yet
  // deafChild is found there.
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, CLightWidgetAdapter::FindWidgetAt(root, c.p)) << c.p.x << "," << c.p.y;
  // The native hit test agrees: nothing there lets the click fall through.
  EXPECT_TRUE(host.adapter.HitTest(C2DPoint(25, 25)));
  EXPECT_FALSE(host.adapter.HitTest(C2DPoint(60, 60)));
  // The widgets are locals and were added without ownership, so they are taken out of the tree
  // before they are destroyed.
  parent.RemoveAllChildren();
  deaf.RemoveAllChildren();
  root.RemoveAllChildren();
}

TEST(CLightWidgetAdapter, MovingFromAToBGivesAAnUntranslatedLeaveAndBAnEnterWithoutAMove) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  // The first message over A gives both an enter and a move.
  host.Mouse(WM_MOUSEMOVE, 20, 20);
  host.Mouse(WM_MOUSEMOVE, 25, 20);
  EXPECT_EQ(&tree.a, host.adapter.GetHoveredWidget());
  // Crossing from A straight to B gives B just the enter; its first move comes with the next
  // message. A's leave is recorded without a position.
  host.Mouse(WM_MOUSEMOVE, 70, 20);
  EXPECT_EQ((Calls{"enter 10,10", "move 10,10", "move 15,10", "leave"}), tree.a.recorder.calls);
  EXPECT_EQ(Calls{"enter 10,10"}, tree.b.recorder.calls);
  host.Mouse(WM_MOUSEMOVE, 71, 20);
  EXPECT_EQ((Calls{"enter 10,10", "move 11,10"}), tree.b.recorder.calls);
  EXPECT_TRUE(tree.b.IsMouseOver());
  EXPECT_FALSE(tree.a.IsMouseOver());
  // The native leave reaches the hovered widget.
  SendMessageA(host.Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ("leave", tree.b.recorder.calls.back());
  EXPECT_EQ(nullptr, host.adapter.GetHoveredWidget());
}

TEST(CLightWidgetAdapter, CursorIsTheHoveredWidgetsAndNoneOverNothing) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  EXPECT_EQ(nullptr, host.adapter.GetCursor());
  host.Mouse(WM_MOUSEMOVE, 20, 20);
  EXPECT_EQ(tree.a.GetCursor(), host.adapter.GetCursor());
  // Keeps the comparison above from passing on two null cursors.
  ASSERT_NE(nullptr, tree.a.GetCursor());
  // The mouse does not move again: the adapter must give the widget's present cursor, not one
  // remembered from the last move.
  tree.a.SetCursor(nullptr);
  EXPECT_EQ(nullptr, host.adapter.GetCursor());
}

TEST(CLightWidgetAdapter, WheelGoesToTheFocusedWidgetWhereverTheMouseIs) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  ASSERT_TRUE(host.window.Activate());
  tree.a.SetFocus(true);
  ASSERT_TRUE(tree.a.HasFocus());
  // Puts the mouse over B, so that focus and hover point to different widgets.
  host.Mouse(WM_MOUSEMOVE, 70, 20);
  POINT screen = {70, 20};
  // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages, which carry
  // window ones.
  ClientToScreen(host.Handle(), &screen);
  SendMessageA(host.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  EXPECT_TRUE(tree.a.recorder.Has("wheel")) << tree.a.recorder.Joined();
  EXPECT_FALSE(tree.b.recorder.Has("wheel"));
}

TEST(CLightWidgetAdapter, KeysGoToTheFocusedWidgetAndLosingTheNativeFocusClearsIt) {
  STwoWidgets tree;
  SLightHost host(tree.root);
  ASSERT_TRUE(host.window.Activate());
  // Giving the focus to a light widget also gives the native focus to the adapter's window,
  // without which no key message would arrive.
  tree.a.SetFocus(true);
  EXPECT_EQ(host.Handle(), GetFocus());
  EXPECT_EQ(Calls{"focus gained"}, tree.a.recorder.calls);
  SendMessageA(host.Handle(), WM_KEYDOWN, 'A', 1);
  EXPECT_EQ("key down", tree.a.recorder.calls.back());
  // Focus moving inside the adapter: the first loses, the second gains.
  tree.b.SetFocus(true);
  EXPECT_EQ("focus lost", tree.a.recorder.calls.back());
  EXPECT_EQ(Calls{"focus gained"}, tree.b.recorder.calls);
  // The native focus moves to another window, and the adapter must pass the loss on to B,
  // whichever light widget had it before.
  SetFocus(host.window.Handle());
  EXPECT_EQ("focus lost", tree.b.recorder.calls.back());
  EXPECT_EQ(nullptr, host.adapter.GetInputManager().GetFocus());
  EXPECT_EQ(IWidgetBase::kNormal, tree.b.GetState().GetValue());
}

// Ways a widget leaves the tree while it has the focus, the capture and the
// mouse; afterwards nobody may point at it.
struct SLeaveCase {
  const char* name;
  // The container comes as a reference to the pointer, so a way that deletes it can set the test's
  // own pointer to null.
  std::function<void(CTestLight& root, CTestLight*& container)> leave;
};

class LightWidgetLeavingTheTree : public ::testing::TestWithParam<SLeaveCase> {};

TEST_P(LightWidgetLeavingTheTree, IsClearedFromFocusCaptureAndHover) {
  const SLeaveCase& c = GetParam();
  CTestLight root(0xFFFFFF, C2DRectangle(0, 0, 200, 100));
  CTestLight other(0x0000FF, C2DRectangle(120, 10, 40, 40));
  // Made with new because some of the ways delete it. The root owns the container and the
  // container owns the leaf, while other is a local that the root must not delete.
  CTestLight* container = new CTestLight(0x00FF00, C2DRectangle(0, 0, 100, 100));
  CTestLight* leaf = new CTestLight(0xFF0000, C2DRectangle(10, 10, 40, 40));
  container->AddChild(*leaf, true);
  root.AddChild(*container, true);
  root.AddChild(other, false);
  SLightHost host(root);
  ASSERT_TRUE(host.window.Activate());
  IInputManager& input = host.adapter.GetInputManager();
  // The move makes the leaf hovered and the press gives it focus and capture, so one widget holds
  // all three when it leaves.
  host.Mouse(WM_MOUSEMOVE, 20, 20);
  host.Mouse(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  ASSERT_EQ(leaf, input.GetFocus());
  ASSERT_EQ(leaf, input.GetCapture());
  ASSERT_EQ(leaf, host.adapter.GetHoveredWidget());
  // Some ways delete the leaf, so its pointer is not used after this call; the checks look at the
  // adapter and the input manager instead.
  c.leave(root, container);
  EXPECT_EQ(nullptr, input.GetFocus()) << c.name;
  EXPECT_EQ(nullptr, input.GetCapture()) << c.name;
  EXPECT_EQ(nullptr, host.adapter.GetHoveredWidget()) << c.name;
  // Input and focus changes afterwards reach only live widgets.
  host.Mouse(WM_MOUSEMOVE, 30, 30, MK_LBUTTON);
  host.Mouse(WM_LBUTTONUP, 30, 30);
  host.Mouse(WM_MOUSEMOVE, 130, 20);
  other.SetFocus(true);
  EXPECT_EQ(&other, input.GetFocus());
  // Three outcomes are possible. A deleted container is already null, one still under the root is
  // deleted by RemoveAllChildren below, and one outside the tree is deleted here. Without this
  // line the second kind would be deleted twice.
  if (container && container->GetParent() == &root) container = nullptr;  // still the root's to delete
  root.RemoveAllChildren();
  delete container;
}

// Each case removes the leaf by another route, mostly through its container, so that clearing has
// to reach whole subtrees. The last argument builds the test names, since gtest does not accept
// the spaces in the case names.
INSTANTIATE_TEST_SUITE_P(
    Ways, LightWidgetLeavingTheTree,
    ::testing::Values(
        SLeaveCase{"container deleted",
                   [](CTestLight&, CTestLight*& container) {
                     // The pointer is cleared so that the test's clean-up does not delete the
                     // container again.
                     delete container;
                     container = nullptr;
                   }},
        SLeaveCase{
            "container removed",
            [](CTestLight& root, CTestLight*& container) { EXPECT_TRUE(root.RemoveChild(*container)); }},
        SLeaveCase{"container detached",
                   [](CTestLight&, CTestLight*& container) { container->SetParent(nullptr, true); }},
        SLeaveCase{"container made a root elsewhere",
                   [](CTestLight&, CTestLight*& container) { container->SetHost(nullptr, nullptr); }},
        SLeaveCase{"owned children deleted by their parent",
                   [](CTestLight&, CTestLight*& container) { container->RemoveAllChildren(); }}),
    [](const ::testing::TestParamInfo<SLeaveCase>& info) { return VexaTest::CaseName(info.param.name); });

TEST(CLightWidgetAdapter, DeletingAnOwnedRootWithTheAdapterLeavesNothingBehind) {
  bool deleted = false;
  CTestLight* root = new CTestLight(0xFFFFFF, C2DRectangle(0, 0, 100, 100));
  // The flag is a local of the test, so it can be read after the root is gone.
  root->Paint().TellDeletion(&deleted);
  CTestLight kept(0xFFFFFF, C2DRectangle(0, 0, 100, 100));
  {
    // The second argument decides ownership: the first adapter deletes its root at the end of the
    // block, the second leaves kept alive.
    CLightWidgetAdapter owning(*root, true);
    CLightWidgetAdapter borrowing(kept, false);
    EXPECT_EQ(&borrowing, kept.GetHostWidget());
  }
  EXPECT_TRUE(deleted);
  // The surviving root must forget its adapter, or it would hold pointers to a destroyed object.
  EXPECT_EQ(nullptr, kept.GetHostWidget());
  EXPECT_EQ(nullptr, kept.GetHostInputManager());
}
