#pragma once

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CKeyboardTarget.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CMouseTarget.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/IEvent.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"

namespace VexaTest {

// A solid colour of a given size that counts its draws; optionally
// transparent (then it paints nothing), not hit, or telling its deletion.
class CCountingPaint : public Vexa::Graphics::C2DGraphicsBase {
 public:
  CCountingPaint(uint32_t rgb, Vexa::Core::C2DSize size, bool hit = true) : m_rgb(rgb), m_hit(hit) {
    SetSize(size);
  }
  ~CCountingPaint() override {
    if (m_pDeleted) *m_pDeleted = true;
  }
  void Draw(Vexa::Graphics::IDrawSurface& surface, const Vexa::Graphics::ISimple2DRegion*) override {
    ++draws;
    if (m_transparent) return;
    Vexa::Core::C2DSize size;
    GetSize(size);
    surface.SetBackgroundColor(
        Vexa::Graphics::CRGBColor(m_rgb >> 16 & 0xFF, m_rgb >> 8 & 0xFF, m_rgb & 0xFF));
    surface.FillRectangle(Vexa::Core::C2DRectangle(0, 0, size.width, size.height));
  }
  bool HitTest(const Vexa::Core::C2DPoint&) const override { return m_hit; }
  bool IsTransparent() const override { return m_transparent; }
  void SetTransparent(bool transparent) { m_transparent = transparent; }
  void SetRgb(uint32_t rgb) {
    m_rgb = rgb;
    Invalidate();
  }
  void TellDeletion(bool* deleted) { m_pDeleted = deleted; }
  int draws = 0;

 private:
  uint32_t m_rgb;
  bool m_hit;
  bool m_transparent = false;
  bool* m_pDeleted = nullptr;
};

// Records every call it gets as "name x,y" (positions where the event has
// one), so a test can compare the whole sequence.
class CRecorder : public virtual Vexa::GUI::IMouseTarget, public virtual Vexa::GUI::IKeyboardTarget {
 public:
  void OnLeftButtonDown(const Vexa::GUI::IMouseEvent& e) override { Add("left down", e); }
  void OnLeftButtonUp(const Vexa::GUI::IMouseEvent& e) override { Add("left up", e); }
  void OnLeftClick(const Vexa::GUI::IMouseEvent& e) override { Add("left click", e); }
  void OnLeftDoubleClick(const Vexa::GUI::IMouseEvent& e) override { Add("left double", e); }
  void OnRightButtonDown(const Vexa::GUI::IMouseEvent& e) override { Add("right down", e); }
  void OnRightButtonUp(const Vexa::GUI::IMouseEvent& e) override { Add("right up", e); }
  void OnRightClick(const Vexa::GUI::IMouseEvent& e) override { Add("right click", e); }
  void OnRightDoubleClick(const Vexa::GUI::IMouseEvent& e) override { Add("right double", e); }
  void OnMouseEnter(const Vexa::GUI::IMouseEvent& e) override { Add("enter", e); }
  void OnMouseMove(const Vexa::GUI::IMouseEvent& e) override { Add("move", e); }
  void OnMouseHover(const Vexa::GUI::IMouseEvent& e) override { Add("hover", e); }
  void OnMouseLeave(const Vexa::GUI::IEvent& e) override {
    // A leave carries no position unless it was translated.
    const auto* positioned = dynamic_cast<const Vexa::GUI::IPositionEvent*>(&e);
    calls.push_back(positioned ? "leave translated" : "leave");
  }
  void OnMouseDrag(const Vexa::GUI::IMouseEvent& e) override { Add("drag", e); }
  void OnMouseWheel(const Vexa::GUI::IMouseWheelEvent&) override { calls.push_back("wheel"); }
  void OnKeyDown(const Vexa::GUI::IKeyEvent&) override { calls.push_back("key down"); }
  void OnKeyUp(const Vexa::GUI::IKeyEvent&) override { calls.push_back("key up"); }
  void OnHotKey(const Vexa::GUI::IHotKeyEvent&) override { calls.push_back("hot key"); }
  bool WantsKey(const Vexa::GUI::IKeyEvent&) override { return true; }
  void OnFocusGained(const Vexa::GUI::IEvent&) override { calls.push_back("focus gained"); }
  void OnFocusLost(const Vexa::GUI::IEvent&) override { calls.push_back("focus lost"); }

  bool Has(const std::string& prefix) const {
    for (const std::string& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
  std::string Joined() const {
    std::string all;
    for (const std::string& c : calls) all += (all.empty() ? "" : "; ") + c;
    return all;
  }
  std::vector<std::string> calls;

 private:
  void Add(const char* name, const Vexa::GUI::IPositionEvent& e) {
    const Vexa::Core::C2DPoint p = e.GetPosition();
    calls.push_back(std::string(name) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
};

// A light widget of one counting colour whose controls are a recorder.
class CTestLight : public Vexa::GUI::LightWidgets::CGraphicsLightWidget {
 public:
  CTestLight(uint32_t rgb, const Vexa::Core::C2DRectangle& area, bool hit = true)
      : CGraphicsLightWidget(new CCountingPaint(rgb, Vexa::Core::C2DSize(area.width, area.height), hit)),
        m_userMouse(&recorder),
        m_userKeys(&recorder) {
    SetPosition(Vexa::Core::C2DPoint(area.x, area.y));
  }
  Vexa::GUI::CMouseTarget& GetUserMouseTarget() override { return m_userMouse; }
  Vexa::GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_userKeys; }
  CCountingPaint& Paint() { return dynamic_cast<CCountingPaint&>(GetDrawer()); }
  CRecorder recorder;

 private:
  Vexa::GUI::CMouseTarget m_userMouse;
  Vexa::GUI::CKeyboardTarget m_userKeys;
};

// A test window with an adapter over a root light widget at its corner. It
// lies apart from where other GUI tests put their windows and the cursor, so
// the tests' own messages are the only mouse input it gets.
struct SLightHost {
  explicit SLightHost(Vexa::GUI::ILightWidget& root, SWindowPlace place = SWindowPlace{700, 500, 240, 160})
      : window(WindowHandler(), nullptr, place), adapter(root, false) {
    if (Vexa::GUI::IWidget* parent = Vexa::GUI::WidgetForHandle(window.Handle()))
      created = adapter.CreateInWidget(*parent);
    PumpFor(20);
  }
  HWND Handle() const { return adapter.GetHandle(); }
  // A message straight into the adapter's window procedure.
  LRESULT Mouse(UINT message, int x, int y, WPARAM buttons = 0) {
    return SendMessageA(Handle(), message, buttons, MAKELPARAM(x, y));
  }
  // Paints what is pending now.
  void Paint() {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW);
    PumpFor(10);
  }
  void RepaintAll() {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(10);
  }
  // The update rectangle of the adapter's window, {0, 0, 0, 0} when empty.
  RECT UpdateRect() const {
    RECT r = {0, 0, 0, 0};
    if (!GetUpdateRect(Handle(), &r, FALSE)) r = RECT{0, 0, 0, 0};
    return r;
  }
  void Validate() { ValidateRect(Handle(), nullptr); }
  uint32_t PixelAt(int x, int y) const {
    HDC dc = GetDC(Handle());
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(Handle(), dc);
    return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
  }

  CTestWindow window;
  Vexa::GUI::CLightWidgetAdapter adapter;
  bool created = false;
};

// A root light widget of one colour, with the listed children (not owned)
// added in order, and a test host over it once they are added. Declare the
// children before the tree: they leave the root when the tree goes.
struct SHostedTree {
  explicit SHostedTree(std::initializer_list<Vexa::GUI::ILightWidget*> children, uint32_t rootRgb = 0xFFFFFF,
                       Vexa::Core::C2DSize rootSize = Vexa::Core::C2DSize(200, 100))
      : root(rootRgb, Vexa::Core::C2DRectangle(0, 0, rootSize.width, rootSize.height)),
        host(Adopt(root, children)) {}
  ~SHostedTree() { root.RemoveAllChildren(); }
  SHostedTree(const SHostedTree&) = delete;
  SHostedTree& operator=(const SHostedTree&) = delete;

  CTestLight root;
  SLightHost host;

 private:
  static CTestLight& Adopt(CTestLight& root, std::initializer_list<Vexa::GUI::ILightWidget*> children) {
    for (Vexa::GUI::ILightWidget* child : children) root.AddChild(*child, false);
    return root;
  }
};

// A test-name part made of a case's description.
inline std::string CaseName(const char* text) {
  std::string name;
  for (const char* c = text; *c; ++c) name += (isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
  return name;
}

// Channels within the tolerance.
inline bool NearRgb(uint32_t expected, uint32_t actual, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int e = (expected >> shift) & 0xFF, a = (actual >> shift) & 0xFF;
    if (std::abs(e - a) > tolerance) return false;
  }
  return true;
}

}  // namespace VexaTest
