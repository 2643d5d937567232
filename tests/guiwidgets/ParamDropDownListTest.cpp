/*
 * Checks the drop-down menus that list a parameter's positions, first as plain menu data and then
 * as a live popup. The first tests build a menu through the button action and read the Win32
 * handle back, while a text viewer on a scratch parameter supplies the expected item texts. The
 * later ones host a real widget in a frame, send it input, and inspect or end the open popup from
 * a visit callback. The parameter's log ties both halves together: captures appear as start and
 * stop, writes as =value, and their order is part of what is asserted.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUIImageParamDropDownList.h"
#include "GUI/CPopupMenu.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "gui/Support/MenuFixtures.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/ButtonTestSupport.h"
#include "guiwidgets/Support/MenuVisit.h"

using namespace Vexa::DataModel::GUIWidgets;
using GUIWidgetsTest::CLoggingParam;
using GUIWidgetsTest::CMenuVisit;
using GUIWidgetsTest::kButtonSide;
using GUIWidgetsTest::PostMenuKeys;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::GUI::CPopupMenu;
using VexaTest::ItemState;
using VexaTest::ItemText;
using Log = std::vector<std::string>;
using Texts = std::vector<std::string>;

namespace {

// What a menu holds: item texts and the positions of checked items.
struct SMenuContents {
  Texts texts;
  std::vector<int> checked;
};
// Reads by position, so the indices in checked can be compared with the index that BuildMenu
// returns. The buffer holds up to 127 characters plus the terminator and is cleared for each item,
// so an item without text gives an empty string and not its predecessor's text.
SMenuContents ReadMenu(HMENU menu) {
  SMenuContents contents;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
    contents.texts.push_back(text);
    if (ItemState(menu, i) & MFS_CHECKED) contents.checked.push_back(i);
  }
  return contents;
}

// The texts a text viewer shows for the values of a parameter like param.
Texts ViewerTexts(const CLoggingParam& param, const std::vector<float>& values) {
  // The values go through a scratch parameter with the same info, so formatting them leaves no
  // entry in param's log, which callers inspect afterwards. The viewer reads scratch on each
  // GetValue, so scratch is declared first and outlives it.
  Vexa::DataModel::Objects::CCaptureParam scratch;
  scratch.GetWritableInfo().Assign(param.GetInfo());
  Vexa::DataModel::Controls::CParamTextViewer viewer(&scratch);
  Texts texts;
  for (float v : values) {
    scratch.SetValue(v);
    texts.push_back(viewer.GetValue());
  }
  return texts;
}

// ---- the menu built on its own

TEST(ParamDropDownListMenu, ListsEveryPositionInRisingOrderWithTheCurrentChecked) {
  struct Case {
    const char* name;
    Vexa::DataModel::Objects::EParamType type;
    float minimum, maximum, value;
    int positions;  // 0: the parameter's own
    bool reverse;
    std::vector<float> values;
    int checked;
  };
  // With 3 positions on 0..4 the items are 0, 2 and 4, and the nearest one is checked, halves
  // going up: value 3 gives 3 / 4 * 2 = 1.5 and item 2, value 1 gives 0.5 and item 1. Reversing
  // turns the list round, so value 0 sits at index 4.
  const Case cases[] = {
      {"integer 0..4", kParamTypeInteger, 0.f, 4.f, 3.f, 0, false, {0.f, 1.f, 2.f, 3.f, 4.f}, 3},
      {"integer 0..4, 3 positions", kParamTypeInteger, 0.f, 4.f, 3.f, 3, false, {0.f, 2.f, 4.f}, 2},
      {"integer 0..4, 3 positions at 1", kParamTypeInteger, 0.f, 4.f, 1.f, 3, false, {0.f, 2.f, 4.f}, 1},
      {"reversed", kParamTypeInteger, 0.f, 4.f, 0.f, 0, true, {4.f, 3.f, 2.f, 1.f, 0.f}, 4},
      {"one position", kParamTypeInteger, 2.f, 6.f, 5.f, 1, false, {2.f}, 0},
  };
  for (const Case& c : cases) {
    CLoggingParam param(c.type, c.minimum, c.maximum, c.value, c.minimum);
    CDropDownListButtonAction action(&param);
    // Zero skips the setter, which leaves the position count that follows from the parameter's own
    // type and range.
    if (c.positions) action.GetControl().SetPositionsCount(c.positions);
    action.GetControl().SetReverse(c.reverse);
    CPopupMenu menu;
    EXPECT_EQ(c.checked, action.BuildMenu(menu)) << c.name;
    const SMenuContents contents = ReadMenu(menu.GetHandle());
    EXPECT_EQ(ViewerTexts(param, c.values), contents.texts) << c.name;
    // An empty text is mapped to '-', so one comparison rejects both a blank item and one whose
    // text starts with a dash.
    for (const std::string& text : contents.texts) EXPECT_NE('-', text.empty() ? '-' : text[0]) << c.name;
    // Comparing the whole vector also fails when a second item carries a check mark.
    EXPECT_EQ(std::vector<int>({c.checked}), contents.checked) << c.name;
    EXPECT_TRUE(param.log.empty()) << c.name << ": building writes and captures nothing";
  }
}

TEST(ParamDropDownListMenu, AWideParameterListsEvenlySpacedPositionsWithBothEnds) {
  struct Case {
    const char* name;
    Vexa::DataModel::Objects::EParamType type;
    float maximum, value;
    int positions;  // 0: the parameter's own
    int items;
    int checked;
  };
  // In these cases a list stops at 1000 items. The current value is scaled to the item range and
  // rounded: 50000 / 99999 * 999 is about 499.505, hence item 500. With exactly 1000 positions
  // none is dropped, and value 998 keeps index 998.
  const Case cases[] = {
      {"1000 positions, every one", kParamTypeInteger, 999.f, 998.f, 0, 1000, 998},
      {"1001 positions", kParamTypeInteger, 1000.f, 1000.f, 0, 1000, 999},
      {"100000 positions", kParamTypeInteger, 99999.f, 50000.f, 0, 1000, 500},
      {"float, positions_count 100000", kParamTypeFloat, 1.f, 0.f, 100000, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLoggingParam param(c.type, 0.f, c.maximum, c.value, 0.f);
    CDropDownListButtonAction action(&param);
    if (c.positions) action.GetControl().SetPositionsCount(c.positions);
    CPopupMenu menu;
    // The build time is printed and not asserted, so a slow machine cannot fail the test here.
    const DWORD start = GetTickCount();
    EXPECT_EQ(c.checked, action.BuildMenu(menu));
    std::printf("%s: menu built in %lu ms\n", c.name, static_cast<unsigned long>(GetTickCount() - start));
    const SMenuContents contents = ReadMenu(menu.GetHandle());
    // The calls of front() and back() and the indexed loop rely on this size, so a mismatch ends
    // the whole test, including the cases still to come.
    ASSERT_EQ(static_cast<size_t>(c.items), contents.texts.size());
    EXPECT_EQ(ViewerTexts(param, {0.f}).front(), contents.texts.front());
    EXPECT_EQ(ViewerTexts(param, {c.maximum}).front(), contents.texts.back());
    // Rising and evenly spaced: every step within one position of the mean.
    const double step = c.maximum / (c.items - 1);
    for (int i = 1; i < c.items; ++i) {
      const double gap = std::stod(contents.texts[i]) - std::stod(contents.texts[i - 1]);
      // The spacing is compared where the range is at least as large as the item count: 1000 /
      // 1000 qualifies, 999 / 1000 and the float's 1 / 1000 do not. For 0..1000 the mean step is
      // 1000 / 999, so whole-number gaps of 1 and 2 both lie within the tolerance.
      if (c.maximum / c.items >= 1.0) {
        EXPECT_NEAR(step, gap, 1.0) << i;
      }
      // Equal neighbours pass, since two close float values can have the same text.
      EXPECT_GE(gap, 0.0) << i;
    }
    EXPECT_EQ(std::vector<int>({c.checked}), contents.checked);
  }
}

TEST(ParamDropDownListMenu, ContinuousParameterGivesNoMenu) {
  CLoggingParam param(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CDropDownListButtonAction action(&param);
  CPopupMenu menu;
  // The result -1 stands for no current item. A float range has no finite list of positions until
  // a count is set, as the 100000-position case above does.
  EXPECT_EQ(-1, action.BuildMenu(menu));
  EXPECT_EQ(0, GetMenuItemCount(menu.GetHandle()));
}

TEST(ParamDropDownListMenu, ItemTextsTakeTheParametersUnit) {
  CLoggingParam param(kParamTypeInteger, 0.f, 2.f, 0.f);
  // The unit goes into the parameter's info before BuildMenu, because the item texts are already
  // fixed in the menu when that call returns.
  param.Info().AssignUnit("dB");
  CDropDownListButtonAction action(&param);
  CPopupMenu menu;
  action.BuildMenu(menu);
  const Texts texts = ReadMenu(menu.GetHandle()).texts;
  ASSERT_EQ(3u, texts.size());
  for (const std::string& text : texts) EXPECT_NE(std::string::npos, text.find("dB")) << text;
}

TEST(ParamDropDownListMenu, ExecuteWithoutAHostShowsNothing) {
  CLoggingParam param(kParamTypeInteger, 0.f, 4.f, 1.f);
  CGUIInvisibleParamDropDownList widget(&param);
  // The widget sits in no frame, so there is no window to open a menu on. The empty log shows that
  // the action gives up without starting a capture.
  widget.GetAction().Execute();
  EXPECT_TRUE(param.log.empty());
}

// ---- the tracked menu, through real messages

// A root that draws nothing and is not hit, so the menu button is a child
// that can be deleted under its host.
class CEmptyRoot : public Vexa::GUI::CLightWidget {
 public:
  CEmptyRoot() {
    // With the hit flag off, a click beside the button finds no widget. The graphics are set up
    // before ConnectGraphics hands them to the base class.
    m_graphics.SetHitFlag(false);
    m_graphics.SetSize(C2DSize(120, 60));
    ConnectGraphics();
  }
  // Disconnecting in the destructor body happens while m_graphics still exists; members are
  // destroyed after the body has run.
  ~CEmptyRoot() override { DisconnectGraphics(); }
  Vexa::Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

 private:
  Vexa::Graphics::C2DEmptyGraphics m_graphics;
};

const C2DPoint kButtonAt(30, 10);
// The centre of the button in frame coordinates, where the tests aim their clicks.
constexpr int kX = 30 + kButtonSide / 2;
constexpr int kY = 10 + kButtonSide / 2;

// Puts a heap-allocated menu button under an empty root in a frame, together with the parameter
// and an input sender. The widget is a raw pointer because a test may delete it while its menu is
// open and then set it to null; OpenMenu and the destructor both accept that null.
template <class TWidget>
struct THostedMenuButton {
  THostedMenuButton(Vexa::DataModel::Objects::EParamType type, float minimum, float maximum, float value)
      : param(type, minimum, maximum, value, minimum), widget(new TWidget(&param)) {
    GUIWidgetsTest::PrepareGraphics(widget->GetWidgetGraphics());
    widget->SetPosition(kButtonAt);
    root.AddChild(*widget, false);
    frame.reset(new GUIWidgetsTest::CFramedWidget(root, "menu button"));
    input.reset(new GUIWidgetsTest::CInputSender(frame->Handle()));
  }
  ~THostedMenuButton() {
    // Input and frame go first, so the window is gone when the widget is deleted. Root and param
    // are members and outlive all three.
    input.reset();
    frame.reset();
    delete widget;
  }
  // The open menu's handle, for the visit.
  HMENU OpenMenu() const {
    // Null means either that no menu is open or that the widget has been deleted.
    Vexa::GUI::IMenu* menu = widget ? widget->GetAction().GetOpenMenu() : nullptr;
    return menu ? menu->GetHandle() : nullptr;
  }
  // The widget's top-right corner on the screen.
  POINT Corner() const {
    // The point is converted because GetWindowRect, which measures the menu window, reports screen
    // coordinates.
    POINT p = {kButtonAt.x + kButtonSide, kButtonAt.y};
    ClientToScreen(frame->Handle(), &p);
    return p;
  }

  CLoggingParam param;
  CEmptyRoot root;
  TWidget* widget;
  std::unique_ptr<GUIWidgetsTest::CFramedWidget> frame;
  std::unique_ptr<GUIWidgetsTest::CInputSender> input;
};

template <class TWidget>
class ParamDropDownList : public ::testing::Test {
 protected:
  using Hosted = THostedMenuButton<TWidget>;
};
using DropDownTypes = ::testing::Types<CGUIImageParamDropDownList, CGUIInvisibleParamDropDownList>;
// Runs each typed test below for both widget classes, so their menu, capture and key behaviour has
// to agree.
TYPED_TEST_SUITE(ParamDropDownList, DropDownTypes);

TYPED_TEST(ParamDropDownList, ChoosingTheLastItemWritesItInsideOneCapture) {
  // Taken before the window exists and released after it is gone, since locals are destroyed in
  // reverse order.
  VexaTest::CInputLock lock;
  typename TestFixture::Hosted b(kParamTypeInteger, 0.f, 4.f, 1.f);
  ASSERT_TRUE(b.frame->created);
  SMenuContents seen;
  RECT rect = {};
  bool capturedWhileOpen = false;
  // Set up before the click, because the menu opens and closes inside Click; the callback is where
  // the open menu can be seen.
  CMenuVisit visit([&] { return b.OpenMenu(); },
                   [&](HWND window, HMENU menu) {
                     seen = ReadMenu(menu);
                     GetWindowRect(window, &rect);
                     capturedWhileOpen = b.param.IsCaptured();
                     // The highlight starts above the first item and not on the checked one, so
                     // five downs reach index 4, where Return chooses it.
                     PostMenuKeys(window, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
                   });
  b.input->Click(kX, kY);
  ASSERT_TRUE(visit.Visited());
  EXPECT_EQ(ViewerTexts(b.param, {0.f, 1.f, 2.f, 3.f, 4.f}), seen.texts);
  EXPECT_EQ(std::vector<int>({1}), seen.checked);
  EXPECT_TRUE(capturedWhileOpen);
  const POINT corner = b.Corner();
  // The menu's top-left corner meets the widget's top-right corner, so the list opens beside the
  // button.
  EXPECT_EQ(corner.x, rect.left);
  EXPECT_EQ(corner.y, rect.top);
  EXPECT_EQ(4.f, b.param.GetValue());
  EXPECT_EQ(Log({"start", "=4", "stop"}), b.param.log);
  EXPECT_EQ(nullptr, b.OpenMenu());
}

TYPED_TEST(ParamDropDownList, EndMenuLeavesTheValueWithOneStartAndOneStop) {
  VexaTest::CInputLock lock;
  typename TestFixture::Hosted b(kParamTypeInteger, 0.f, 4.f, 2.f);
  // EndMenu closes the menu without a choice. The capture must still get its stop, with no write
  // between the two log entries.
  CMenuVisit visit([&] { return b.OpenMenu(); }, [](HWND, HMENU) { EndMenu(); });
  b.input->Click(kX, kY);
  ASSERT_TRUE(visit.Visited());
  EXPECT_FALSE(visit.Escaped());
  EXPECT_EQ(2.f, b.param.GetValue());
  EXPECT_EQ(Log({"start", "stop"}), b.param.log);
}

TYPED_TEST(ParamDropDownList, ReturnKeyUpOpensTheMenu) {
  VexaTest::CInputLock lock;
  typename TestFixture::Hosted b(kParamTypeInteger, 0.f, 4.f, 2.f);
  b.widget->SetFocus(true);
  ASSERT_TRUE(b.widget->HasFocus());
  CMenuVisit visit([&] { return b.OpenMenu(); },
                   [](HWND window, HMENU) {
                     // One down lands on item 0 although item 2 is checked, hence the =0 in the
                     // log.
                     PostMenuKeys(window, {VK_DOWN, VK_RETURN});
                   });
  b.input->KeyDown(VK_RETURN);
  EXPECT_FALSE(visit.Visited()) << "the key-down only presses";
  b.input->KeyUp(VK_RETURN);
  ASSERT_TRUE(visit.Visited());
  EXPECT_EQ(Log({"start", "=0", "stop"}), b.param.log);
}

TYPED_TEST(ParamDropDownList, ContinuousFloatShowsNoMenuAndSendsNoCapture) {
  typename TestFixture::Hosted b(kParamTypeFloat, 0.f, 1.f, 0.5f);
  b.input->Click(kX, kY);
  EXPECT_TRUE(b.param.log.empty());
  // The class name #32768 belongs to Win32 popup menus, so this looks for a menu left on the
  // screen.
  EXPECT_EQ(nullptr, VexaTest::FindVisibleProcessWindow("#32768"));
}

TYPED_TEST(ParamDropDownList, DestroyedFromATimerWhileOpenEndsTheMenuAndTheCapture) {
  VexaTest::CInputLock lock;
  typename TestFixture::Hosted b(kParamTypeInteger, 0.f, 4.f, 3.f);
  bool capturedWhileOpen = false;
  CMenuVisit visit([&] { return b.OpenMenu(); },
                   [&](HWND, HMENU) {
                     capturedWhileOpen = b.param.IsCaptured();
                     // As a skin reload or a closing editor would.
                     delete b.widget;
                     // The null keeps OpenMenu from touching the deleted widget and turns the
                     // delete in the host's destructor into a no-op.
                     b.widget = nullptr;
                   });
  b.input->Click(kX, kY);
  ASSERT_TRUE(visit.Visited());
  EXPECT_FALSE(visit.Escaped()) << "the destroyed widget ended its menu";
  EXPECT_TRUE(capturedWhileOpen);
  EXPECT_FALSE(b.param.IsCaptured());
  EXPECT_EQ(Log({"start", "stop"}), b.param.log);
  EXPECT_EQ(nullptr, VexaTest::FindVisibleProcessWindow("#32768"));
  // The host goes on working.
  b.input->Click(kX, kY);
  b.input->Mouse(WM_MOUSEMOVE, 5, 5);
  // The start and stop of the first click are still the only entries: the second click found no
  // button to open a menu.
  EXPECT_EQ(2u, b.param.log.size());
}

TYPED_TEST(ParamDropDownList, RightClickResetsInsideACaptureAndDResetsWithout) {
  typename TestFixture::Hosted b(kParamTypeInteger, 0.f, 4.f, 3.f);
  b.input->Mouse(WM_RBUTTONDOWN, kX, kY, MK_RBUTTON);
  b.input->Mouse(WM_RBUTTONUP, kX, kY);
  // The host passes the minimum as the parameter's default, so a reset writes 0.
  EXPECT_EQ(Log({"start", "=0", "stop"}), b.param.log);
  b.widget->SetFocus(true);
  for (char c : {'d', 'D'}) {
    b.param.SetValue(3.f);
    // Drops the entry of the preparing write, which leaves the reset's own write for the
    // comparison.
    b.param.Forget();
    b.input->Char(c);
    EXPECT_EQ(Log({"=0"}), b.param.log) << c;
    // The event is built by hand and put to the keyboard target as a question; no message is sent,
    // so value and log stay as they are.
    Vexa::GUI::CWin32NativeEvent native(b.frame->Handle(), WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_TRUE(b.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(native))) << c;
  }
  Vexa::GUI::CWin32NativeEvent returnKey(b.frame->Handle(), WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(b.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(returnKey)));
  Vexa::GUI::CWin32NativeEvent up(b.frame->Handle(), WM_KEYDOWN, VK_UP, 1);
  EXPECT_FALSE(b.frame->Adapter().GetKeyboardTarget().WantsKey(Vexa::GUI::CWin32KeyEvent(up)));
}

TYPED_TEST(ParamDropDownList, IsEnabledAndAutoFocusFromConstruction) {
  CLoggingParam param(kParamTypeBoolean, 0.f, 1.f);
  // Built on the stack with no host, so these states come from construction alone. The holder must
  // refer to the very action that GetAction returns, not to a second one.
  TypeParam widget(&param);
  EXPECT_TRUE(widget.IsEnabled());
  EXPECT_TRUE(widget.IsAutoFocus());
  EXPECT_EQ(&widget.GetAction(), widget.GetActionHolder().Get());
}

}  // namespace
