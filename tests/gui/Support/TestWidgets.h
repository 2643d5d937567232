/*
 * Inert doubles for the toolkit's screen objects, for code that needs a widget but no real drawing
 * or input. Some setters store a value that the matching getter returns, many other calls do
 * nothing, and no setter here raises an event. A shared template carries position, size,
 * visibility and opacity for whichever interface it is given; the native and the light variant add
 * their own part, and both draw through the same do-nothing drawer class. The native handle is
 * supplied by the test and is neither created nor destroyed here.
 */
#pragma once

#include <windows.h>

#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"
#include "GUI/CWin32ThreadInvoker.h"
#include "GUI/ICreatableWidget.h"
#include "GUI/ILightWidget.h"
#include "GUI/TGUIWin32TimerProvider.h"

namespace VexaTest {

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;

// A drawer that draws nothing and hits nothing.
class CNullGraphics : public Vexa::Graphics::I2DGraphics {
 public:
  void Draw(Vexa::Graphics::IDrawSurface&, const Vexa::Graphics::ISimple2DRegion*) override {}
  bool HitTest(const C2DPoint&) const override { return false; }
  // Fills the caller's variable and returns a reference to that same variable, so the result lives
  // as long as the argument, not as long as the drawer.
  const C2DSize& GetSize(C2DSize& size) const override { return size = m_size; }
  Vexa::Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }
  void SetSize(const C2DSize& size) override { m_size = size; }
  Vexa::Core::TIArgEventProvider<const C2DRectangle&>& GetInvalidateEvent() const override {
    return m_invalidate;
  }
  bool IsTransparent() const override { return false; }

 private:
  C2DSize m_size;
  mutable Vexa::Core::CEventProvider m_sizeChanged;
  mutable Vexa::Core::TArgEventProvider<const C2DRectangle&> m_invalidate;
};

// The state and events every test screen object shares; nothing applies to
// a native window.
template <class TInterface>
class TTestObject : public virtual TInterface {
 public:
  HWND GetTopLevelWindowHandle() const override { return nullptr; }
  void Show(bool show) override { m_shown = show; }
  bool IsShown() const override { return m_shown; }
  bool IsVisible() const override { return m_shown; }
  // One provider answers for visibility, focus, opacity, enabling, size and mouse-over, so a
  // listener attached through several of these getters is attached to the same object each time
  // and cannot tell the changes apart.
  Vexa::Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_event; }
  void SetPosition(const C2DPoint& position) override { m_position = position; }
  void Move(const C2DPoint& offset) override { m_position += offset; }
  C2DPoint GetPosition() const override { return m_position; }
  void BringToFront() override {}
  bool IsTransparent() const override { return false; }
  void SetFocus(bool) override {}
  bool HasFocus() const override { return false; }
  Vexa::Core::IEventProvider& GetFocusChangedEvent() const override { return m_event; }
  void SetOpacity(float opacity) override { m_opacity = opacity; }
  float GetOpacity() const override { return m_opacity; }
  Vexa::Core::IEventProvider& GetOpacityChangedEvent() const override { return m_event; }
  Vexa::Core::TIArgEventProvider<const Vexa::GUI::IEvent&>& GetInputEventProvider() const override {
    return m_input;
  }
  bool IsEnabled() const override { return m_enabled; }
  Vexa::Core::IEventProvider& GetEnableChangedEvent() const override { return m_event; }
  void Enable(bool enable) override { m_enabled = enable; }
  const C2DSize& GetSize(C2DSize& size) const override { return size = m_size; }
  Vexa::Core::IEventProvider& GetSizeChangedEvent() const override { return m_event; }
  void SetSize(const C2DSize& size) override { m_size = size; }

  void SetAutoFocus(bool) override {}
  bool IsAutoFocus() const override { return false; }
  bool IsMouseOver() const override { return false; }
  bool HitTest(const C2DPoint&) const override { return false; }
  Vexa::Core::TIArgEventProvider<const C2DPoint&>& GetPointEvent() const override { return m_point; }
  Vexa::Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_event; }
  void SetMouseSensitive(bool) override {}
  bool IsMouseSensitive() const override { return true; }
  void InvalidateRect(const C2DRectangle&) override {}
  void Invalidate() override {}
  void SetCursor(const Vexa::GUI::ICursor*) override {}
  Vexa::GUI::ICursor* GetCursor() const override { return nullptr; }
  // Independent of SetPosition and Move: the test writes m_positionInWindow itself. After
  // SetPosition to (10, 20) and a Move by (5, 5), GetPosition gives (15, 25) while this still
  // gives what the test stored.
  C2DPoint GetPositionInWindow() const override { return m_positionInWindow; }

  C2DPoint m_positionInWindow;

 private:
  bool m_shown = true;
  bool m_enabled = true;
  float m_opacity = 1.0f;
  C2DPoint m_position;
  C2DSize m_size;
  mutable Vexa::Core::CEventProvider m_event;
  mutable Vexa::Core::TArgEventProvider<const Vexa::GUI::IEvent&> m_input;
  mutable Vexa::Core::TArgEventProvider<const C2DPoint&> m_point;
};

// A native widget over a window the test made: owns the widget's timer
// provider and invoker as a real widget does, with the window handle as the
// only native state.
class CTestWidget : public TTestObject<Vexa::GUI::ICreatableWidget> {
 public:
  // The provider receives this while the widget is still being built. Members are initialised in
  // declaration order, so m_window is not set yet at that point: the pointer may be stored but not
  // used to ask for the handle.
  CTestWidget() : m_timers(this) {}

  void SetHandle(HWND window) { m_window = window; }

  HWND GetHandle() const override { return m_window; }
  void InvalidateNativeRect(const C2DRectangle&, bool) override {}
  IWidget* GetParent() const override { return nullptr; }
  void SetParent(IWidget&) override {}
  Vexa::Containers::TIIterator<IWidget>* CreateChildIterator() override { return nullptr; }
  void PlaceAbove(IWidget&) override {}
  bool IsTabStop() const override { return false; }
  void SetTabStop(bool) override {}
  // With no parent, the stored position doubles as the position in the parent and on the screen;
  // the real place of the window behind the handle is not asked.
  C2DPoint GetPositionInParent() const override { return GetPosition(); }
  C2DPoint GetScreenPosition() const override { return GetPosition(); }
  Vexa::Graphics::I2DDrawer& GetWidgetDrawer() override { return m_drawer; }
  const Vexa::Graphics::I2DDrawer& GetWidgetDrawerConst() const override { return m_drawer; }
  void SetEraseBackground(bool) override {}
  void SetBuffered(int) override {}
  void SetImmediateUpdate(bool) override {}

  // Forgets the handle, which turns IsCreated false, but leaves the window open and raises no
  // destroyed event. The test that made the window still has to destroy it.
  void Destroy() override { m_window = nullptr; }
  Vexa::Core::IEventProvider& GetDestroyedEvent() const override { return m_destroyed; }
  bool IsCreated() const override { return m_window != nullptr; }
  C2DSize GetClientSize() const override { return C2DSize(); }
  C2DRectangle GetClientArea() const override { return C2DRectangle(); }
  Vexa::System::ITimerProvider& GetTimerProvider() override { return m_timers; }
  Vexa::System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }

  // The create calls refuse, so SetHandle with a non-null window is the one way to make IsCreated
  // answer true.
  bool CreateInWindow(Vexa::GUI::IWindow&) override { return false; }
  bool CreateInWidget(IWidget&) override { return false; }
  bool CreateAt(Vexa::GUI::ILightWidget&) override { return false; }

  Vexa::GUI::TGUIWin32TimerProvider<Vexa::GUI::IWidget> m_timers;
  Vexa::GUI::CWin32WindowThreadInvoker m_invoker;

 private:
  HWND m_window = nullptr;
  CNullGraphics m_drawer;
  mutable Vexa::Core::CEventProvider m_destroyed;
};

// A light widget whose position in window and host the test sets.
class CTestLightWidget : public TTestObject<Vexa::GUI::ILightWidget> {
 public:
  CTestLightWidget() : m_state(kNormal) {}

  Vexa::GUI::IWidget* GetHostWidget() const override { return m_pHost; }
  Vexa::GUI::IInputManager* GetHostInputManager() const override { return nullptr; }
  void SetParent(ILightWidget*, bool) override {}
  // Keeps the host pointer without owning it and drops the input manager, so GetHostInputManager
  // still answers null afterwards.
  void SetHost(Vexa::GUI::IWidget* host, Vexa::GUI::IInputManager*) override { m_pHost = host; }
  ILightWidget* GetParent() const override { return nullptr; }
  // No child is recorded, so RemoveChild answers false even for a widget just added, and there is
  // no iterator to walk.
  void AddChild(ILightWidget&, bool) override {}
  bool RemoveChild(ILightWidget&) override { return false; }
  void RemoveAllChildren() override {}
  Vexa::Containers::TI2WaysIterator<ILightWidget>* CreateChildIterator() override { return nullptr; }
  // The three accessors share one drawer: a size set through GetDrawer is seen through
  // GetGraphics, but SetSize on the widget itself does not reach it.
  const Vexa::Graphics::I2DGraphics& GetDrawerConst() const override { return m_graphics; }
  Vexa::Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  Vexa::Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
  Vexa::GUI::IKeyboardTarget& GetKeyboardTarget() override { return m_keyboard; }
  Vexa::GUI::IMouseTarget& GetMouseTarget() override { return m_mouse; }
  // Hands out the live value, so a caller can change the state in place. Enable leaves it alone: a
  // disabled widget can still read kNormal.
  Vexa::Core::TValue<EWidgetState>& GetState() override { return m_state; }
  void SetBuffered(bool) override {}
  bool IsBuffered() const override { return false; }

 private:
  Vexa::GUI::IWidget* m_pHost = nullptr;
  CNullGraphics m_graphics;
  Vexa::GUI::CKeyboardTarget m_keyboard;
  Vexa::GUI::CMouseTarget m_mouse;
  Vexa::Core::TValue<EWidgetState> m_state;
};

}  // namespace VexaTest
