/*
 * Checks the free window helpers against real windows: centering, pointers stored as window
 * properties, invalidating transparent siblings, coordinate conversion, opacity, re-parenting,
 * system colours and message boxes. Several depend on the widget property: a window counts as a
 * framework widget only when it carries that widget's pointer, so tests set the property by hand
 * and clear it before the widget dies. Where a helper should call into a widget, a recording one
 * notes the call and does not act on it. The message boxes block the test thread, so a second
 * thread finds, reads and closes them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GUI/IWindow.h"
#include "GUI/WindowProperties.h"
#include "GUI/WindowUtilities.h"
#include "gui/Support/TestWidgets.h"
#include "gui/Support/TestWindow.h"
#include "gui/Support/WindowStandIn.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CTestWidget;
using VexaTest::CTestWindow;
using VexaTest::CWindowStandIn;
using VexaTest::SWindowPlace;

namespace {

struct SCenterCase {
  const char* name;
  bool withOwner;
  SWindowPlace owner;
  C2DSize size;
  C2DPoint expected;
};

TEST(WindowUtilities, CenterWindowTruncatesAndNeverGoesNegative) {
  // The expected positions are worked out for this screen size: 400 by 300 gives (1280 - 400) / 2
  // = 440 and (1024 - 300) / 2 = 362. A width of 2000 would give -360, which is raised to 0.
  ASSERT_EQ(1280, GetSystemMetrics(SM_CXSCREEN));
  ASSERT_EQ(1024, GetSystemMetrics(SM_CYSCREEN));
  const SCenterCase cases[] = {
      {"screen", false, {}, C2DSize(400, 300), C2DPoint(440, 362)},
      {"screen, odd remainder", false, {}, C2DSize(401, 301), C2DPoint(439, 361)},
      {"wider than the screen", false, {}, C2DSize(2000, 300), C2DPoint(0, 362)},
      {"owner", true, {300, 200, 200, 100}, C2DSize(100, 50), C2DPoint(350, 225)},
      // (100 - 301) / 2 truncates toward zero to -100, not -101.
      {"owner smaller, truncated", true, {500, 500, 100, 100}, C2DSize(301, 201), C2DPoint(400, 450)},
      {"owner small near the corner", true, {10, 10, 100, 80}, C2DSize(400, 300), C2DPoint(0, 0)},
  };
  for (const SCenterCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CTestWindow> owner;
    CWindowStandIn window;
    if (c.withOwner) {
      owner.reset(new CTestWindow(VexaTest::WindowHandler(), nullptr, c.owner));
      ASSERT_TRUE(owner->Handle());
      window.m_owner = owner->Handle();
    }
    window.SetSize(c.size);
    CenterWindow(window);
    EXPECT_EQ(c.expected, window.GetPosition());
  }
}

TEST(WindowUtilities, PropertyBlockHoldsAWholePointer) {
  CTestWindow window;
  ASSERT_TRUE(window.Handle());
  // Every bit of the pointer must survive, the upper half of a 64-bit one too.
  void* const value = reinterpret_cast<void*>(static_cast<uintptr_t>(~uintptr_t(0) / 0xFF * 0xA5));
  // ~0 / 0xFF is 0x01 in each byte, and times 0xA5 that makes 0xA5 in each, so a lost upper half
  // would show. The value is only compared and never dereferenced.
  ASSERT_TRUE(SetObjectProperty(value, window.Handle(), kWidgetPropertyName));
  EXPECT_EQ(value, GetObjectProperty(window.Handle(), kWidgetPropertyName));
  EXPECT_EQ(nullptr, GetObjectProperty(window.Handle(), kWindowPropertyName));
  // The property holds a global memory block with the pointer inside and not the pointer itself,
  // so the block must have room for all of it.
  HANDLE block = GetPropA(window.Handle(), kWidgetPropertyName);
  ASSERT_TRUE(block);
  EXPECT_GE(GlobalSize(block), sizeof(void*));

  ASSERT_TRUE(SetObjectProperty(nullptr, window.Handle(), kWidgetPropertyName));
  EXPECT_EQ(nullptr, GetPropA(window.Handle(), kWidgetPropertyName));
  EXPECT_EQ(nullptr, GetObjectProperty(window.Handle(), kWidgetPropertyName));

  HWND dead = window.Handle();
  window.Destroy();
  // The handle value outlives its window here; storing must report failure and reading must give
  // null.
  EXPECT_FALSE(SetObjectProperty(value, dead, kWidgetPropertyName));
  EXPECT_EQ(nullptr, GetObjectProperty(dead, kWidgetPropertyName));
  EXPECT_EQ(nullptr, WidgetFromHandle(nullptr));
}

// A widget over a child window that records the native invalidations it gets.
class CRecordingWidget : public CTestWidget {
 public:
  explicit CRecordingWidget(bool transparent) : m_transparent(transparent) {}
  bool IsTransparent() const override { return m_transparent; }
  C2DPoint GetScreenPosition() const override {
    RECT r;
    GetWindowRect(GetHandle(), &r);
    return C2DPoint(r.left, r.top);
  }
  void InvalidateNativeRect(const C2DRectangle& area, bool allChildren) override {
    m_areas.push_back(area);
    m_allChildren = m_allChildren || allChildren;
  }
  // Only notes the new parent and leaves the window where it is, so a test can tell this call from
  // a native SetParent.
  void SetParent(IWidget& parent) override { m_newParent = &parent; }

  bool m_transparent;
  std::vector<C2DRectangle> m_areas;
  bool m_allChildren = false;
  IWidget* m_newParent = nullptr;
};

// framework tells whether the window gets the widget property; without it the window is foreign
// and its widget must never be reached through it.
struct SSibling {
  const char* name;
  SWindowPlace place;
  bool transparent;
  bool framework;
  bool visible;
};

TEST(WindowUtilities, OnlyTransparentFrameworkSiblingsAboveThatOverlapAreInvalidated) {
  CTestWindow parent(VexaTest::WindowHandler(), nullptr, SWindowPlace{50, 50, 400, 300});
  ASSERT_TRUE(parent.Handle());
  // Bottom to top; the widget itself is "self".
  const SSibling siblings[] = {
      {"below, transparent", {0, 0, 200, 200}, true, true, true},
      {"self", {20, 20, 100, 100}, false, true, true},
      {"above, transparent", {60, 70, 100, 100}, true, true, true},
      {"above, opaque", {30, 30, 50, 50}, false, true, true},
      {"above, transparent, apart", {250, 200, 50, 50}, true, true, true},
      {"above, transparent, hidden", {20, 20, 50, 50}, true, true, false},
      {"above, foreign", {20, 20, 50, 50}, true, false, true},
  };
  std::vector<std::unique_ptr<CTestWindow>> windows;
  std::vector<std::unique_ptr<CRecordingWidget>> widgets;
  for (const SSibling& s : siblings) {
    windows.emplace_back(new CTestWindow(VexaTest::WindowHandler(), parent.Handle(), s.place));
    HWND h = windows.back()->Handle();
    ASSERT_TRUE(h);
    // Raising each window as it is made turns the array order into the stacking order, bottom
    // first.
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!s.visible) ShowWindow(h, SW_HIDE);
    widgets.emplace_back(new CRecordingWidget(s.transparent));
    widgets.back()->SetHandle(h);
    if (s.framework) {
      // The property keeps a bare void pointer that stands for an IWidget, so the cast to that
      // base must come before the type is lost.
      ASSERT_TRUE(SetObjectProperty(static_cast<IWidget*>(widgets.back().get()), h, kWidgetPropertyName));
    }
  }
  // The whole of "self" in its client coordinates; the transparent sibling
  // above starts at (60, 70), so it sees (0, 0, 60, 50) in its own.
  InvalidateTransparentOverlaps(C2DRectangle(0, 0, 100, 100), *widgets[1]);
  for (size_t i = 0; i < widgets.size(); ++i) {
    SCOPED_TRACE(siblings[i].name);
    // In the parent's coordinates self covers (20, 20) to (120, 120) and this sibling starts at
    // (60, 70), which leaves 60 by 50. Each other sibling fails one condition: order,
    // transparency, overlap, visibility or being a framework widget.
    if (i == 2) {
      ASSERT_EQ(1u, widgets[i]->m_areas.size());
      EXPECT_EQ(C2DRectangle(0, 0, 60, 50), widgets[i]->m_areas[0]);
      EXPECT_FALSE(widgets[i]->m_allChildren);
    } else {
      EXPECT_TRUE(widgets[i]->m_areas.empty());
    }
  }
  // widgets is declared after windows and so destroyed first; clearing the properties keeps the
  // windows from holding pointers to dead widgets.
  for (auto& w : windows) SetObjectProperty(nullptr, w->Handle(), kWidgetPropertyName);
}

TEST(WindowUtilities, TopLevelAncestorAndPointConversionFollowTheWindows) {
  CTestWindow top(VexaTest::WindowHandler(), nullptr, SWindowPlace{100, 120, 300, 200});
  CTestWindow child(VexaTest::WindowHandler(), top.Handle(), SWindowPlace{10, 20, 200, 100});
  CTestWindow grandchild(VexaTest::WindowHandler(), child.Handle(), SWindowPlace{5, 6, 50, 50});
  ASSERT_TRUE(grandchild.Handle());
  CTestWidget widget;
  EXPECT_EQ(nullptr, GetTopLevelAncestor(widget));
  EXPECT_FALSE(IsInActiveWindow(widget));
  C2DPoint unchanged(3, 4);
  ClientToScreenPoint(widget, unchanged);
  EXPECT_EQ(C2DPoint(3, 4), unchanged);

  widget.SetHandle(grandchild.Handle());
  EXPECT_EQ(top.Handle(), GetTopLevelAncestor(widget));
  POINT origin = {0, 0};
  ClientToScreen(grandchild.Handle(), &origin);
  C2DPoint p(7, 8);
  ClientToScreenPoint(widget, p);
  EXPECT_EQ(C2DPoint(origin.x + 7, origin.y + 8), p);
  ScreenToClientPoint(widget, p);
  EXPECT_EQ(C2DPoint(7, 8), p);

  RECT r;
  GetWindowRect(child.Handle(), &r);
  EXPECT_EQ(C2DPoint(r.left, r.top), GetWindowPosition(child.Handle()));
  EXPECT_EQ(C2DSize(200, 100), GetWindowSize(child.Handle()));
  EXPECT_EQ(C2DPoint(100, 120), GetWindowPosition(top.Handle()));
  EXPECT_EQ(C2DSize(), GetWindowSize(nullptr));
}

struct SOpacityCase {
  float opacity;
  bool layered;
  BYTE alpha;
};

TEST(WindowUtilities, ForeignTopLevelOpacityIsLayeredBelowFullAlpha) {
  CTestWindow window;
  ASSERT_TRUE(window.Handle());
  // The alpha is opacity times 255 with the fraction dropped: 0.999 gives 254.7 and so 254, 0.5
  // gives 127.5 and so 127. The rows run on one window, so each 1.0 must also take off the layered
  // style the row before had set.
  const SOpacityCase cases[] = {{0.999f, true, 254}, {0.5f, true, 127},   {1.0f, false, 0},
                                {0.0f, true, 0},     {0.997f, true, 254}, {1.0f, false, 0}};
  for (const SOpacityCase& c : cases) {
    SCOPED_TRACE(c.opacity);
    SetWindowOpacity(window.Handle(), c.opacity);
    const bool layered = (GetWindowLongPtrA(window.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(c.layered, layered);
    EXPECT_EQ(!c.layered, IsWindowOpaque(window.Handle()));
    if (c.layered) {
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(window.Handle(), nullptr, &alpha, &flags));
      EXPECT_EQ(c.alpha, alpha);
      EXPECT_TRUE(flags & LWA_ALPHA);
    }
  }
}

TEST(WindowUtilities, SetWindowParentPrefersWidgetsAndLeavesTopLevelWindows) {
  CTestWindow first(VexaTest::WindowHandler(), nullptr, SWindowPlace{0, 0, 200, 200});
  CTestWindow second(VexaTest::WindowHandler(), nullptr, SWindowPlace{300, 0, 200, 200});
  CTestWindow child(VexaTest::WindowHandler(), first.Handle(), SWindowPlace{0, 0, 20, 20});
  CTestWindow loose;
  ASSERT_TRUE(child.Handle() && loose.Handle());

  SetWindowParent(child.Handle(), second.Handle());
  EXPECT_EQ(second.Handle(), GetParent(child.Handle()));

  SetWindowParent(loose.Handle(), first.Handle());
  // GetParent would return the owner of an owned top-level window, so GA_PARENT is used to ask for
  // the true parent.
  EXPECT_NE(first.Handle(), GetAncestor(loose.Handle(), GA_PARENT));
  EXPECT_FALSE(GetWindowLongPtrA(loose.Handle(), GWL_STYLE) & WS_CHILD);

  // Both framework widgets: the widget re-parents, not the bare call.
  CRecordingWidget childWidget(false), parentWidget(false);
  childWidget.SetHandle(child.Handle());
  parentWidget.SetHandle(first.Handle());
  ASSERT_TRUE(SetObjectProperty(static_cast<IWidget*>(&childWidget), child.Handle(), kWidgetPropertyName));
  ASSERT_TRUE(SetObjectProperty(static_cast<IWidget*>(&parentWidget), first.Handle(), kWidgetPropertyName));
  SetWindowParent(child.Handle(), first.Handle());
  EXPECT_EQ(static_cast<IWidget*>(&parentWidget), childWidget.m_newParent);
  // The recording widget did not move its window, so the parent from the first call still stands;
  // a bare SetParent would have changed it to first.
  EXPECT_EQ(second.Handle(), GetParent(child.Handle()));
  SetObjectProperty(nullptr, child.Handle(), kWidgetPropertyName);
  SetObjectProperty(nullptr, first.Handle(), kWidgetPropertyName);
}

TEST(WindowUtilities, SystemColorKinds) {
  auto color = [](int index) {
    const COLORREF c = GetSysColor(index);
    return Vexa::Graphics::CRGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
  };
  EXPECT_EQ(color(COLOR_WINDOWTEXT), GetSystemColor(0));
  EXPECT_EQ(color(COLOR_WINDOW), GetSystemColor(1));
  EXPECT_EQ(color(COLOR_WINDOW), GetSystemColor(2));
  // With equal colours the checks above could not tell text from background.
  EXPECT_NE(color(COLOR_WINDOWTEXT), color(COLOR_WINDOW));
  for (int kind : {3, 5, -1}) EXPECT_EQ(Vexa::Graphics::CRGBColor(), GetSystemColor(kind)) << kind;
}

// What a helper thread found of the box the test thread shows.
struct SFoundBox {
  std::string caption;
  std::string text;
  HICON icon = nullptr;
  bool found = false;
};

BOOL CALLBACK CollectStatic(HWND control, LPARAM param) {
  SFoundBox& box = *reinterpret_cast<SFoundBox*>(param);
  char className[32] = {};
  GetClassNameA(control, className, sizeof(className));
  if (lstrcmpiA(className, "Static") != 0) return TRUE;
  // The type bits of the style tell the icon control from the text one. An empty text is skipped
  // below so that it cannot wipe out one already found.
  if ((GetWindowLongPtrA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    box.icon = reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0));
  } else {
    char text[256] = {};
    GetWindowTextA(control, text, sizeof(text));
    if (text[0]) box.text = text;
  }
  return TRUE;
}

// Waits for a dialog box of this process owned by the owner, reads it and
// presses OK.
void CloseBoxOf(HWND owner, SFoundBox& box) {
  const DWORD start = GetTickCount();
  // The limit lets the thread end even if no box turns up, and found then stays false.
  while (GetTickCount() - start < 10000) {
    HWND dialog = nullptr;
    // Each search goes on from the last dialog found, so the top-level windows of the dialog class
    // are tried in turn and those with another owner are passed over.
    while ((dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) != nullptr) {
      if (GetWindow(dialog, GW_OWNER) != owner) continue;
      char caption[256] = {};
      GetWindowTextA(dialog, caption, sizeof(caption));
      box.caption = caption;
      EnumChildWindows(dialog, &CollectStatic, reinterpret_cast<LPARAM>(&box));
      box.found = true;
      // Posted and not sent, so the helper does not wait for the test thread to handle the click.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return;
    }
    Sleep(20);
  }
}

struct SBoxCase {
  const char* name;
  int (*show)(HWND, const char*);
  const char* caption;
  LPCSTR icon;
};

TEST(WindowUtilities, MessageBoxesShowTheirCaptionTextAndIcon) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Handle());
  const SBoxCase cases[] = {
      {"error", [](HWND o, const char* t) { return ShowErrorBox(o, t, "Vexa error"); }, "Vexa error",
       IDI_HAND},
      {"skin warning", [](HWND o, const char* t) { return ShowSkinWarningBox(o, t); }, "Skin Parsing Warning",
       IDI_EXCLAMATION},
      {"information", [](HWND o, const char* t) { return ShowInformationBox(o, t, "Vexa note"); },
       "Vexa note", IDI_ASTERISK},
  };
  for (const SBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    SFoundBox box;
    // The thread must be started before the box opens, since show returns only once the box is
    // closed. box is shared without a lock: the test reads it only after join.
    std::thread closer(&CloseBoxOf, owner.Handle(), std::ref(box));
    const int answer = c.show(owner.Handle(), "line 12: unknown attribute");
    closer.join();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(c.caption, box.caption);
    EXPECT_EQ("line 12: unknown attribute", box.text);
    EXPECT_NE(nullptr, box.icon);
    // Icons loaded with a null instance are shared system ones, so the same icon has the same
    // handle and comparing handles is enough.
    EXPECT_EQ(LoadIconA(nullptr, c.icon), box.icon);
  }
}

}  // namespace
