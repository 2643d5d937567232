/*
 * Exercises a widget's life as a native child window: class registration, mouse and keyboard
 * routing, hit testing, buffered painting, blending and moving. A typical test creates a top-level
 * window, wraps its handle as the parent widget, places test widgets in it and then feeds them
 * messages or real input. Recording targets and counting graphics show which object was reached,
 * while pixels and pending update rectangles show what was painted or is about to be. Sent
 * messages take effect before the call returns; simulated input needs the message loop pumped
 * before its results can be read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CWidget.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32WindowClassManager.h"
#include "GUI/GUIModule.h"
#include "GUI/WindowProperties.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CColorDrawer.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/CustomWidgets.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::Graphics::CRGBColor;
using namespace Vexa::GUI;
using VexaTest::CCountingColor;
using VexaTest::CDibCanvas;
using VexaTest::CRecordingMouse;
using VexaTest::CTestCustom;
using VexaTest::CTestWindow;
using VexaTest::PixelOf;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::SWindowPlace;

namespace {

// Channels within the tolerance.
bool Near(uint32_t expected, uint32_t actual, int tolerance) {
  // Compares blue, green and red in turn and ignores the top byte. With a tolerance of 1, 0x7F0080
  // matches 0x800080 but not 0x810080.
  for (int shift : {0, 8, 16}) {
    const int e = (expected >> shift) & 0xFF, a = (actual >> shift) & 0xFF;
    if (std::abs(e - a) > tolerance) return false;
  }
  return true;
}

// A white picture at half alpha (premultiplied), hit only in its left half.
class CHalfWhitePicture : public Vexa::Graphics::C2DGraphicsBase {
 public:
  void Draw(Vexa::Graphics::IDrawSurface& surface, const Vexa::Graphics::ISimple2DRegion*) override {
    C2DSize size;
    GetSize(size);
    Vexa::Graphics::CDIBBitmap picture(32, size);
    uint32_t* bits = static_cast<uint32_t*>(picture.GetBits());
    // Colour channels are stored already multiplied by alpha, so white at alpha 0x80 has 0x80 in
    // all four bytes. If the bitmap gave no bits, the loop ends before its first write.
    for (int i = 0; bits && i < size.width * size.height; ++i) bits[i] = 0x80808080u;
    surface.BlendBitmap(picture, C2DPoint(0, 0), C2DPoint(0, 0), size, 255);
  }
  bool HitTest(const C2DPoint& point) const override {
    C2DSize size;
    GetSize(size);
    // For the 40 pixel wide widget of the hit-test case, x from 0 to 19 is a hit and 20 onwards a
    // miss, although the picture is drawn over the full width.
    return point.x < size.width / 2;
  }
  bool IsTransparent() const override { return true; }
};

// Wants no key at all.
class CNoKeys : public IKeyboardTarget {
 public:
  void OnKeyDown(const IKeyEvent&) override { ++m_received; }
  void OnKeyUp(const IKeyEvent&) override { ++m_received; }
  void OnHotKey(const IHotKeyEvent&) override {}
  // Refusing here should keep the key handlers above from being called, so m_received has to stay
  // 0.
  bool WantsKey(const IKeyEvent&) override { return false; }
  void OnFocusGained(const IEvent&) override {}
  void OnFocusLost(const IEvent&) override {}
  int m_received = 0;
};

// A top-level window of the test that paints and prints itself in one colour.
VexaTest::WindowHandler WindowHandlerColor(COLORREF color) {
  // The colour is captured by value because the handler is called long after this function has
  // returned. Returning false leaves other messages to the window's normal handling.
  return [color](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_ERASEBKGND && message != WM_PRINT && message != WM_PRINTCLIENT && message != WM_PAINT)
      return false;
    RECT r;
    GetClientRect(window, &r);
    HBRUSH brush = CreateSolidBrush(color);
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      // BeginPaint also validates the update region; without it the system would keep generating
      // WM_PAINT. The other three messages bring their DC in wParam and need no such bracket.
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &r, brush);
      EndPaint(window, &paint);
    } else {
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
    }
    DeleteObject(brush);
    // A nonzero answer to WM_ERASEBKGND says the background is done, so the system does not mark
    // it for erasing again.
    result = 1;
    return true;
  };
}

std::vector<uint32_t> CaptureWindow(HWND window, int width, int height) {
  // The pixels come back as one array of rows, so the caller finds (x, y) at y * width + x and has
  // to use the same width for both.
  CDibCanvas canvas(width, height);
  HDC dc = GetDC(window);
  BitBlt(canvas.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  return canvas.Pixels();
}

void Repaint(HWND window) {
  // RDW_ALLCHILDREN takes in the child widgets, and RDW_UPDATENOW paints before the call returns.
  // The pumping afterwards handles messages that were posted meanwhile.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(30);
}

TEST(CWidget, OwnClassesAreTwoPerModuleAndRegisteredOnce) {
  CTestWindow top;
  IWidget* parent = WidgetForHandle(top.Handle());
  ASSERT_NE(nullptr, parent);
  CTestCustom plain, doubleClick(nullptr, true), second;
  ASSERT_TRUE(plain.Place(*parent, C2DRectangle(0, 0, 10, 10)));
  ASSERT_TRUE(doubleClick.Place(*parent, C2DRectangle(10, 0, 10, 10)));
  ASSERT_TRUE(second.Place(*parent, C2DRectangle(20, 0, 10, 10)));
  char name[128];
  char handle[32];
  // The module handle printed as text is the prefix of the class names, which keeps them apart for
  // different modules in one process.
  snprintf(handle, sizeof(handle), "%p", static_cast<void*>(GetModuleInstance()));
  GetClassNameA(plain.GetHandle(), name, sizeof(name));
  EXPECT_EQ(std::string(handle) + "::_Vexa_GUI_ChildWindowClass64_", name);
  GetClassNameA(doubleClick.GetHandle(), name, sizeof(name));
  EXPECT_EQ(std::string(handle) + "::_Vexa_GUI_DoubleClickChildWindowClass64_", name);
  // Equal atoms prove that both plain widgets use the same registered class, not two classes of
  // similar name.
  EXPECT_EQ(GetClassLongPtrA(plain.GetHandle(), GCW_ATOM), GetClassLongPtrA(second.GetHandle(), GCW_ATOM));
  EXPECT_TRUE(GetClassLongPtrA(doubleClick.GetHandle(), GCL_STYLE) & CS_DBLCLKS);
  EXPECT_FALSE(GetClassLongPtrA(plain.GetHandle(), GCL_STYLE) & CS_DBLCLKS);
  // With no class brush and no class cursor, the system neither erases the background nor sets a
  // cursor by itself; both are left to the window procedure.
  EXPECT_EQ(0, GetClassLongPtrA(plain.GetHandle(), GCLP_HBRBACKGROUND));
  EXPECT_EQ(0, GetClassLongPtrA(plain.GetHandle(), GCLP_HCURSOR));
  for (CTestCustom* w : {&plain, &doubleClick, &second}) {
    EXPECT_EQ(static_cast<IWidget*>(w), WidgetFromHandle(w->GetHandle()));
    EXPECT_TRUE(GetPropA(w->GetHandle(), "_CWidgetBase::Ptr_"));
  }
  // A registration that comes again fails: the class is in place once.
  WNDCLASSA again = {};
  again.lpfnWndProc = &DefWindowProcA;
  again.hInstance = GetModuleInstance();
  // The string needs a name of its own: lpszClassName only points into it, so a temporary would be
  // gone before the registration reads it.
  const std::string plainName = MakeWindowClassName(CWidget::kChildClassSuffix);
  again.lpszClassName = plainName.c_str();
  EXPECT_FALSE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(again));

  // The handle is kept past Destroy on purpose. Creating a child under a dead parent must fail,
  // and the widget must still answer with the size and position given to it, with no window to
  // ask.
  HWND dead = top.Handle();
  top.Destroy();
  CTestCustom orphan;
  orphan.SetSize(C2DSize(5, 6));
  EXPECT_FALSE(orphan.CreateWithOwnClass(dead, true, false, 0));
  orphan.SetPosition(C2DPoint(1, 2));
  C2DSize size;
  EXPECT_EQ(C2DSize(5, 6), orphan.GetSize(size));
  EXPECT_EQ(C2DPoint(1, 2), orphan.GetPosition());
}

// Uses the system's input queue instead of sent messages, because the system itself has to route
// the release to the window that holds the capture.
TEST(CWidget, PressOnOneWidgetReleasedOverAnotherStaysWithTheFirst) {
  CTestWindow top(VexaTest::WindowHandler(), nullptr, SWindowPlace{100, 100, 200, 100});
  ASSERT_TRUE(top.Activate());
  IWidget* parent = WidgetForHandle(top.Handle());
  CRecordingMouse mouseA, mouseB;
  CTestCustom a, b;
  a.m_pMouse = &mouseA;
  b.m_pMouse = &mouseB;
  ASSERT_TRUE(a.Place(*parent, C2DRectangle(0, 0, 80, 80)));
  ASSERT_TRUE(b.Place(*parent, C2DRectangle(100, 0, 80, 80)));
  PumpFor(30);
  POINT overA = {40, 40}, overB = {40, 40};
  ClientToScreen(a.GetHandle(), &overA);
  ClientToScreen(b.GetHandle(), &overB);

  // As a user would: press over A, drag to B, release there.
  auto send = [](DWORD flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // SendInput returns the number of events it inserted, so the callers expect 1; 0 means the
    // input was blocked.
    return SendInput(1, &input, sizeof(INPUT));
  };
  SetCursorPos(overA.x, overA.y);
  PumpFor(30);
  ASSERT_EQ(1u, send(MOUSEEVENTF_LEFTDOWN));
  // Injected input arrives asynchronously. The test pumps until the press is seen, since capture
  // and focus can be checked only after that.
  ASSERT_TRUE(PumpUntil([&] { return mouseA.Count("left down") == 1; }, 2000));
  EXPECT_EQ(a.GetHandle(), GetCapture());
  EXPECT_TRUE(a.HasFocus());
  // The cursor now leaves A with the button held. Because A has the capture, the moves reach it as
  // drags, and the release over B still counts as a click on A.
  SetCursorPos(overB.x, overB.y);
  PumpFor(50);
  ASSERT_EQ(1u, send(MOUSEEVENTF_LEFTUP));
  ASSERT_TRUE(PumpUntil([&] { return mouseA.Count("left up") == 1; }, 2000));
  EXPECT_EQ(1, mouseA.Count("left click"));
  EXPECT_GE(mouseA.Count("drag"), 1);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(0, mouseB.Count("left up"));
  EXPECT_EQ(0, mouseB.Count("left click"));
  EXPECT_EQ(0, mouseB.Count("left down"));
}

// The press must reach no target method, yet it has to take focus and capture as the other buttons
// do. The later move shows that the drag is still reported, and the release must free the capture
// without counting as a click.
TEST(CWidget, MiddlePressTakesFocusAndCaptureWithoutATargetCall) {
  CTestWindow top;
  ASSERT_TRUE(top.Activate());
  IWidget* parent = WidgetForHandle(top.Handle());
  CRecordingMouse mouse;
  CTestCustom widget;
  widget.m_pMouse = &mouse;
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(0, 0, 50, 50)));
  SendMessageA(widget.GetHandle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(0, mouse.Total());
  EXPECT_TRUE(widget.HasFocus());
  EXPECT_EQ(widget.GetHandle(), GetCapture());
  SendMessageA(widget.GetHandle(), WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(12, 10));
  EXPECT_EQ(1, mouse.Count("drag"));
  SendMessageA(widget.GetHandle(), WM_MBUTTONUP, 0, MAKELPARAM(12, 10));
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(0, mouse.Count("left click") + mouse.Count("right click"));
}

// One row of the hit-test table; x is in client coordinates and is converted to the screen before
// sending, as WM_NCHITTEST requires.
struct SHitCase {
  const char* name;
  bool sensitive;
  bool captured;
  int x;
  LRESULT expected;
};

// The order of precedence under test: an insensitive widget lets the mouse through even where its
// picture is hit, and capture makes a sensitive widget answer as client area even where the
// picture is missed.
TEST(CWidget, HitTestFollowsSensitivityGraphicsAndCapture) {
  CTestWindow top;
  IWidget* parent = WidgetForHandle(top.Handle());
  CHalfWhitePicture picture;
  CTestCustom widget(&picture);
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(10, 10, 40, 20)));
  ASSERT_TRUE(widget.IsTransparent());
  const SHitCase cases[] = {
      {"picture hit", true, false, 5, HTCLIENT},
      {"picture missed", true, false, 30, HTTRANSPARENT},
      {"missed but captured", true, true, 30, HTCLIENT},
      {"not sensitive", false, false, 5, HTTRANSPARENT},
  };
  for (const SHitCase& c : cases) {
    SCOPED_TRACE(c.name);
    widget.SetMouseSensitive(c.sensitive);
    if (c.captured) SetCapture(widget.GetHandle());
    POINT p = {c.x, 5};
    ClientToScreen(widget.GetHandle(), &p);
    EXPECT_EQ(c.expected, SendMessageA(widget.GetHandle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    // Called for uncaptured rows too, where it changes nothing, so that no row inherits the
    // capture of the one before.
    ReleaseCapture();
  }
}

// Shift is held down in the thread's keyboard state while the three messages go through the child.
// The parent must get them once each, in order and with the same wParam and lParam.
TEST(CWidget, KeyTheTargetDoesNotWantArrivesUnchangedAtTheParent) {
  std::vector<MSG> atParent;
  CTestWindow top([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR)
      atParent.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    return false;
  });
  IWidget* parent = WidgetForHandle(top.Handle());
  CNoKeys keys;
  CTestCustom widget;
  widget.m_pKeys = &keys;
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(0, 0, 20, 20)));
  BYTE state[256] = {};
  GetKeyboardState(state);
  // The high bit of an entry means the key is down. It is cleared again after the last message so
  // that later tests in this thread do not see Shift held.
  state[VK_SHIFT] = 0x80;
  SetKeyboardState(state);
  const LPARAM lParam = 0x001E0001;
  SendMessageA(widget.GetHandle(), WM_KEYDOWN, 'A', lParam);
  SendMessageA(widget.GetHandle(), WM_CHAR, 'A', lParam);
  SendMessageA(widget.GetHandle(), WM_KEYUP, 'A', lParam | 0xC0000000);
  state[VK_SHIFT] = 0;
  SetKeyboardState(state);
  // Answering that it wants all keys keeps dialog navigation from taking them before the widget
  // can pass them on.
  EXPECT_EQ(DLGC_WANTALLKEYS, SendMessageA(widget.GetHandle(), WM_GETDLGCODE, 0, 0));
  // Dispatched untranslated: TranslateMessage would add a WM_CHAR of its own.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(0, keys.m_received);
  // This has to be fatal, because the loop below indexes three entries.
  ASSERT_EQ(3u, atParent.size());
  const UINT messages[] = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(top.Handle(), atParent[i].hwnd);
    EXPECT_EQ(messages[i], atParent[i].message);
    EXPECT_EQ(static_cast<WPARAM>('A'), atParent[i].wParam);
    EXPECT_EQ(i == 2 ? (lParam | 0xC0000000) : lParam, atParent[i].lParam);
  }
}

TEST(CWidget, RetainedBitmapBufferRendersOnlyWhatTheWidgetInvalidated) {
  CTestWindow top(VexaTest::WindowHandler(), nullptr, SWindowPlace{60, 60, 120, 100});
  IWidget* parent = WidgetForHandle(top.Handle());
  CCountingColor color(CRGBColor(0, 160, 0));
  CTestCustom widget(&color);
  // Chosen before the window exists, so the very first paint already fills the buffer that later
  // repaints copy from.
  widget.SetBuffered(CWidget::kBitmapBuffer);
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(10, 10, 60, 40)));
  UpdateWindow(widget.GetHandle());
  ASSERT_EQ(1, color.m_draws);
  ASSERT_NE(nullptr, widget.GetBitmapBuffer());
  EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 30, 20));

  // Uncovered by another window, then invalidated behind the widget's back:
  // both copy from the buffer.
  {
    CTestWindow cover(VexaTest::WindowHandler(), nullptr, SWindowPlace{70, 70, 40, 30});
    PumpFor(30);
  }
  PumpFor(30);
  InvalidateRect(widget.GetHandle(), nullptr, TRUE);
  UpdateWindow(widget.GetHandle());
  EXPECT_EQ(1, color.m_draws);
  EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 30, 20));
  EXPECT_EQ(0x00A000u, PixelOf(widget.GetHandle(), 2, 2));

  widget.InvalidateRect(C2DRectangle(5, 6, 10, 8));
  UpdateWindow(widget.GetHandle());
  ASSERT_EQ(2, color.m_draws);
  // The last drawn area equals the invalidated rectangle, so the rest of the 60 by 40 widget was
  // not rendered again.
  EXPECT_EQ(C2DRectangle(5, 6, 10, 8), color.m_areas.back());
}

TEST(CWidget, EraseReenteredDuringTheDrawDrawsOnceAndAnswersOne) {
  CTestWindow top;
  IWidget* parent = WidgetForHandle(top.Handle());
  CCountingColor color(CRGBColor(1, 2, 3));
  CTestCustom widget(&color);
  ASSERT_TRUE(widget.Place(*parent, C2DRectangle(0, 0, 30, 30)));
  widget.SetEraseBackground(true);
  LRESULT nested = 0;
  // The hook runs in the middle of a draw and sends the same widget another erase on the same DC.
  // Unless the widget notices that it is already drawing, this would recurse without end.
  color.m_onDraw = [&](Vexa::Graphics::IDrawSurface& surface) {
    nested = SendMessageA(widget.GetHandle(), WM_ERASEBKGND,
                          reinterpret_cast<WPARAM>(surface.GetNativeHandle()), 0);
  };
  CDibCanvas canvas(30, 30);
  // Placing the widget may already have painted it, so counting starts afresh here.
  color.m_draws = 0;
  EXPECT_EQ(1, SendMessageA(widget.GetHandle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
  EXPECT_EQ(1, color.m_draws);
  EXPECT_EQ(1, nested);
  EXPECT_EQ(0x010203u, canvas.At(10, 10));
  // The caller's DC survives the surface that drew on it.
  EXPECT_EQ(OBJ_MEMDC, GetObjectType(canvas.Dc()));
  color.m_onDraw = nullptr;
  // With the hook gone, an erase draws again. This shows that the re-entry state is reset once the
  // outer draw ends, not left set for good.
  EXPECT_EQ(1, SendMessageA(widget.GetHandle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Dc()), 0));
  EXPECT_EQ(2, color.m_draws);
}

// The opaque and transparent widgets overlap from (40, 40) to (69, 69). The translucent one stands
// alone over the red parent, so each probe below has a known set of layers.
TEST(CWidget, SceneOfOpaqueTransparentAndTranslucentWidgets) {
  CTestWindow top(WindowHandlerColor(RGB(255, 0, 0)), nullptr, SWindowPlace{200, 200, 220, 120});
  ASSERT_TRUE(top.Handle());
  IWidget* parent = WidgetForHandle(top.Handle());
  Vexa::Graphics::CColorDrawer green(CRGBColor(0, 255, 0), true), blue(CRGBColor(0, 0, 255), true);
  CHalfWhitePicture picture;
  CTestCustom opaque(&green), transparent(&picture), translucent(&blue);
  ASSERT_TRUE(opaque.Place(*parent, C2DRectangle(10, 10, 60, 60)));
  ASSERT_TRUE(transparent.Place(*parent, C2DRectangle(40, 40, 60, 60)));
  ASSERT_TRUE(translucent.Place(*parent, C2DRectangle(130, 20, 60, 60)));
  translucent.SetOpacity(0.5f);
  // Without WS_EX_LAYERED the system does no blending for this child, so the half opacity seen
  // below must come from the widget's own painting.
  EXPECT_FALSE(GetWindowLongPtrA(translucent.GetHandle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  Repaint(top.Handle());

  RECT client;
  GetClientRect(top.Handle(), &client);
  const int width = client.right, height = client.bottom;
  const std::vector<uint32_t> pixels = CaptureWindow(top.Handle(), width, height);
  // The top byte is masked off because only the colour is compared.
  auto at = [&](int x, int y) { return pixels[y * width + x] & 0xFFFFFF; };
  const std::string png = VexaTest::SaveScreenshot("widgets", pixels.data(), width, height);
  EXPECT_FALSE(png.empty());

  EXPECT_EQ(0xFF0000u, at(5, 5));
  EXPECT_EQ(0x00FF00u, at(20, 20));
  // Half white over the lower sibling and over the parent.
  EXPECT_TRUE(Near(0x80FF80, at(50, 50), 2)) << std::hex << at(50, 50);
  EXPECT_TRUE(Near(0xFF8080, at(90, 90), 2)) << std::hex << at(90, 90);
  // Blue at half opacity mixed with the red parent, not added to it.
  EXPECT_TRUE(Near(0x7F0080, at(160, 50), 1)) << std::hex << at(160, 50);
}

TEST(CWidget, MovingAChildInvalidatesTransparentWidgetsOverItsOldArea) {
  CTestWindow top(WindowHandlerColor(RGB(255, 0, 0)), nullptr, SWindowPlace{300, 300, 200, 100});
  IWidget* parent = WidgetForHandle(top.Handle());
  CCountingColor color(CRGBColor(0, 0, 200));
  CHalfWhitePicture picture;
  CTestCustom moving(&color), cover(&picture);
  ASSERT_TRUE(moving.Place(*parent, C2DRectangle(10, 10, 30, 30)));
  ASSERT_TRUE(cover.Place(*parent, C2DRectangle(0, 0, 20, 20)));
  ASSERT_TRUE(cover.IsTransparent());
  Repaint(top.Handle());
  RECT r;
  // The cover must start with nothing pending, otherwise the update rectangles read below could
  // stem from earlier painting.
  ASSERT_FALSE(GetUpdateRect(cover.GetHandle(), &r, FALSE));
  // Only the old area of the moved child lies under the cover.
  moving.SetPosition(C2DPoint(100, 50));
  // Read before any message is pumped, since painting would empty the update region. The old area
  // starts at (10, 10) and the cover sits at the parent's origin, so the overlap starts at (10,
  // 10) in the cover's own coordinates too.
  ASSERT_TRUE(GetUpdateRect(cover.GetHandle(), &r, FALSE));
  EXPECT_EQ(10, r.left);
  EXPECT_EQ(10, r.top);
  Repaint(top.Handle());
  moving.SetSize(C2DSize(40, 40));
  // At (100, 50) the child is far from the 20 by 20 cover, so a resize there must not disturb it.
  EXPECT_FALSE(GetUpdateRect(cover.GetHandle(), &r, FALSE));
  moving.SetPosition(C2DPoint(5, 5));
  ASSERT_TRUE(GetUpdateRect(cover.GetHandle(), &r, FALSE));
  // This time the area moved into counts: the child now starts at (5, 5), under the cover.
  EXPECT_EQ(5, r.left);
  EXPECT_EQ(5, r.top);
}

TEST(CWidget, SetPositionPlacesAChildAtTheTargetInItsBorderedParentsClientArea) {
  CTestWindow top(WindowHandlerColor(RGB(255, 0, 0)), nullptr, SWindowPlace{300, 300, 200, 100});
  // Without a border, the position read back could equal the client position and the case would
  // prove nothing.
  ASSERT_NE(0, GetWindowLongPtrA(top.Handle(), GWL_STYLE) & WS_BORDER);
  IWidget* parent = WidgetForHandle(top.Handle());
  CCountingColor color(CRGBColor(0, 0, 200));
  CTestCustom moving(&color);
  ASSERT_TRUE(moving.Place(*parent, C2DRectangle(10, 10, 30, 30)));
  ASSERT_EQ(C2DPoint(10, 10), VexaTest::PositionInParent(moving.GetHandle()));
  // The position read back counts the parent's border; asking for exactly
  // that point is still a move in client coordinates.
  const C2DPoint seen = moving.GetPosition();
  ASSERT_NE(C2DPoint(10, 10), seen);
  // If SetPosition compared the target with GetPosition and skipped equal values, the first target
  // would leave the child at (10, 10). (40, 20) comes twice to show that a repeated move does not
  // drift, and (0, 0) checks the client corner itself.
  for (const C2DPoint& target : {seen, C2DPoint(40, 20), C2DPoint(40, 20), C2DPoint(0, 0)}) {
    moving.SetPosition(target);
    EXPECT_EQ(target, VexaTest::PositionInParent(moving.GetHandle())) << target.x << "," << target.y;
  }
}

}  // namespace
