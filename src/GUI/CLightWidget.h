#pragma once

#include <list>
#include <memory>
#include <unordered_map>

#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "Core/TCommand.h"
#include "Core/TOwnership.h"
#include "Core/TValue.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"
#include "GUI/CObjectState.h"
#include "GUI/IKeyboardTarget.h"
#include "GUI/ILightWidget.h"
#include "GUI/IMouseTarget.h"

namespace Vexa::Graphics {
class IBitmap;
}  // namespace Vexa::Graphics
namespace Vexa::GUI {

// The base of every windowless widget. A concrete class supplies its graphics
// through GetDrawer (the widget's size is that graphics' size), calls
// ConnectGraphics at the end of its constructor and DisconnectGraphics at the
// start of its destructor. Widgets form a tree (children bottom of the z-order
// first, each owned or not); the root is hosted by a CLightWidgetAdapter,
// which paints the tree through GetGraphics and routes input into the light
// mouse and keyboard targets. Those update the visual state, forward to the
// user targets (where controls plug in by overriding GetUserMouseTarget and
// GetUserKeyboardTarget) and then notify the input event.
//
// Lifetime: deleting a widget takes it out of its parent first, deletes its
// owned children and clears it (with its subtree) from the host's focus,
// capture and hover; so does taking it out of a tree. GUI thread only.
class CLightWidget : public virtual ILightWidget, public CObjectState {
 public:
  CLightWidget();
  // Notifies the deletion event, leaves the parent, deletes the owned children.
  ~CLightWidget() override;
  CLightWidget(const CLightWidget&) = delete;
  CLightWidget& operator=(const CLightWidget&) = delete;

  // Notified once, from the destructor, while the widget is still in its tree.
  Core::IEventProvider& GetDeletionEvent() { return m_deletionEvent; }

  // IObject
  HWND GetTopLevelWindowHandle() const override;
  void Show(bool show) override;
  // Shown and the host widget visible; the ancestors' flags are not asked.
  bool IsVisible() const override;
  void SetPosition(const Core::C2DPoint& position) override;
  void Move(const Core::C2DPoint& offset) override;
  Core::C2DPoint GetPosition() const override { return m_position; }
  void BringToFront() override;
  bool IsTransparent() const override;
  void SetFocus(bool take) override;
  bool HasFocus() const override;
  // Stored as given, even outside 0..1; the drawing clamps.
  void SetOpacity(float opacity) override;

  // IEnable, IConstEnable
  void Enable(bool enable) override;

  // I2DSize, IConst2DSize: the graphics' size; the event is the widget's own.
  const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
  void SetSize(const Core::C2DSize& size) override;

  // IWidgetBase
  void SetAutoFocus(bool autoFocus) override;
  bool IsAutoFocus() const override { return m_lightMouse.m_autoFocus; }
  bool IsMouseOver() const override { return m_lightMouse.m_mouseOver; }
  // The graphics' hit test only (the adapter tests rectangles and children).
  bool HitTest(const Core::C2DPoint& point) const override;
  Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() const override { return m_pointEvent; }
  Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_mouseOverEvent; }
  void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
  bool IsMouseSensitive() const override { return m_mouseSensitive; }
  // Trimmed by the opaque shown siblings above, climbs to the root, which
  // invalidates the host at the area unchanged.
  void InvalidateRect(const Core::C2DRectangle& area) override;
  void Invalidate() override;
  void SetCursor(const ICursor* cursor) override;
  ICursor* GetCursor() const override { return m_pCursor; }
  // The own position plus every ancestor's, the root's included.
  Core::C2DPoint GetPositionInWindow() const override;

  // ILightWidget
  IWidget* GetHostWidget() const override;
  IInputManager* GetHostInputManager() const override;
  // Refused (nothing changes) for this widget itself or one of its descendants.
  void SetParent(ILightWidget* parent, bool owned) override;
  void SetHost(IWidget* host, IInputManager* inputManager) override;
  ILightWidget* GetParent() const override { return m_pParent; }
  void AddChild(ILightWidget& child, bool owned) override;
  bool RemoveChild(ILightWidget& child) override;
  void RemoveAllChildren() override;
  Containers::TI2WaysIterator<ILightWidget>* CreateChildIterator() override;
  const Graphics::I2DGraphics& GetDrawerConst() const override;
  Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_lightKeyboard; }
  IMouseTarget& GetMouseTarget() override { return m_lightMouse; }
  Core::TValue<EWidgetState>& GetState() override { return m_state; }
  void SetBuffered(bool buffered) override { m_graphics.SetBuffered(buffered); }
  bool IsBuffered() const override { return m_graphics.IsBuffered(); }

  // The widget's origin on screen; (0, 0) without a host.
  virtual Core::C2DPoint GetScreenPosition() const;
  virtual Core::IEventProvider& GetRedrawEvent() { return m_redrawEvent; }
  virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateEvent() {
    return m_invalidateEvent;
  }
  virtual CKeyboardTarget& GetUserKeyboardTarget() { return m_userKeyboard; }
  virtual CMouseTarget& GetUserMouseTarget() { return m_userMouse; }

  // Draws the owner's graphics and then each shown child at its position;
  // applies the owner's opacity through a 32-bit bitmap and, when buffered,
  // keeps that bitmap until the owner (or anything below it) is invalidated.
  class CRecursiveGraphics : public virtual Graphics::I2DGraphics {
   public:
    explicit CRecursiveGraphics(CLightWidget& owner);
    ~CRecursiveGraphics() override;
    CRecursiveGraphics(const CRecursiveGraphics&) = delete;
    CRecursiveGraphics& operator=(const CRecursiveGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    // The owner's graphics, then each child (shown or not) at its position.
    bool HitTest(const Core::C2DPoint& point) const override;
    const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
    Core::IEventProvider& GetSizeChangedEvent() const override;
    void SetSize(const Core::C2DSize& size) override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateEvent() const override {
      return m_invalidateEvent;
    }
    bool IsTransparent() const override;

    // Off drops the bitmap.
    void SetBuffered(bool buffered);
    bool IsBuffered() const { return m_buffered; }
    // The kept bitmap, or null; for tests and measurements.
    const Graphics::IBitmap* GetBitmap() const { return m_pBitmap; }
    // The opacity as a blend weight: int(opacity * 255 + 0.5), limited to 0..255.
    static int AlphaOf(float opacity);

   private:
    void OnOwnerInvalidated(const Core::C2DRectangle& area);
    void DrawContent(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);
    // Draws the content once more, over white, and takes the bitmap's alpha
    // from the two drawings (a transparent graphics drawn with GDI).
    void DrawOverWhiteForAlpha(const Graphics::ISimple2DRegion& region);

    CLightWidget& m_owner;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateEvent;
    Core::TArgCommand<CRecursiveGraphics, const Core::C2DRectangle&> m_listener;
    bool m_buffered;
    Graphics::IBitmap* m_pBitmap;
    bool m_stale;
  };

  // The recursive graphics with its bitmap, for tests and measurements.
  const CRecursiveGraphics& GetRecursiveGraphics() const { return m_graphics; }

 protected:
  // disabled 0; else mouse over 3; else focused 2; else normal 1.
  void UpdateState();
  // Listens to the graphics' invalidate and size events (see the class note).
  void ConnectGraphics();
  void DisconnectGraphics();

 private:
  // Each operation goes to the user mouse target, then to the input event.
  // Presses, enter, hover and leave also keep the mouse-over state; presses
  // take the focus.
  class CLightMouseTarget : public virtual IMouseTarget {
   public:
    explicit CLightMouseTarget(CLightWidget& owner)
        : m_owner(owner), m_mouseOver(false), m_autoFocus(false) {}
    void OnLeftButtonDown(const IMouseEvent& event) override {
      Press(&IMouseTarget::OnLeftButtonDown, event);
    }
    void OnLeftButtonUp(const IMouseEvent& event) override { Forward(&IMouseTarget::OnLeftButtonUp, event); }
    void OnLeftClick(const IMouseEvent& event) override { Forward(&IMouseTarget::OnLeftClick, event); }
    void OnLeftDoubleClick(const IMouseEvent& event) override {
      Forward(&IMouseTarget::OnLeftDoubleClick, event);
    }
    void OnRightButtonDown(const IMouseEvent& event) override {
      Press(&IMouseTarget::OnRightButtonDown, event);
    }
    void OnRightButtonUp(const IMouseEvent& event) override {
      Forward(&IMouseTarget::OnRightButtonUp, event);
    }
    void OnRightClick(const IMouseEvent& event) override { Forward(&IMouseTarget::OnRightClick, event); }
    void OnRightDoubleClick(const IMouseEvent& event) override {
      Forward(&IMouseTarget::OnRightDoubleClick, event);
    }
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override { Forward(&IMouseTarget::OnMouseMove, event); }
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override { Forward(&IMouseTarget::OnMouseDrag, event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override { Forward(&IMouseTarget::OnMouseWheel, event); }

    CLightWidget& m_owner;
    bool m_mouseOver;
    bool m_autoFocus;

   private:
    template <class TEvent>
    bool Forward(void (IMouseTarget::*operation)(const TEvent&), const TEvent& event) {
      return m_owner.ForwardInput<IMouseTarget>(m_owner.GetUserMouseTarget(), operation, event);
    }
    void Press(void (IMouseTarget::*operation)(const IMouseEvent&), const IMouseEvent& event);
    void SetOver(bool over);
    bool IsHostWindowActive() const;
  };

  // Each operation goes to the user keyboard target, then to the input
  // event; focus changes also update the state and fire the focus event.
  class CLightKeyboardTarget : public virtual IKeyboardTarget {
   public:
    explicit CLightKeyboardTarget(CLightWidget& owner) : m_owner(owner) {}
    void OnKeyDown(const IKeyEvent& event) override { Forward(&IKeyboardTarget::OnKeyDown, event); }
    void OnKeyUp(const IKeyEvent& event) override { Forward(&IKeyboardTarget::OnKeyUp, event); }
    void OnHotKey(const IHotKeyEvent& event) override { Forward(&IKeyboardTarget::OnHotKey, event); }
    bool WantsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override { ChangeFocus(&IKeyboardTarget::OnFocusGained, event); }
    void OnFocusLost(const IEvent& event) override { ChangeFocus(&IKeyboardTarget::OnFocusLost, event); }

   private:
    template <class TEvent>
    bool Forward(void (IKeyboardTarget::*operation)(const TEvent&), const TEvent& event) {
      return m_owner.ForwardInput<IKeyboardTarget>(m_owner.GetUserKeyboardTarget(), operation, event);
    }
    void ChangeFocus(void (IKeyboardTarget::*operation)(const IEvent&), const IEvent& event);

    CLightWidget& m_owner;
  };

  // Runs a user target's operation, then notifies the input event; false,
  // with nothing notified, when the operation deleted the widget.
  template <class TTarget, class TEvent>
  bool ForwardInput(TTarget& target, void (TTarget::*operation)(const TEvent&), const TEvent& event) {
    const std::shared_ptr<bool> alive = m_alive;
    (target.*operation)(event);
    if (!*alive) return false;
    m_inputEvent.Notify(event);
    return true;
  }

  using CChildList = std::list<Core::TOwnership<ILightWidget>>;

  // Clears this widget and its subtree from the host's focus, capture and
  // hover, so that nobody keeps a pointer to a widget leaving the tree.
  void ForgetInHost();
  Core::C2DRectangle ChildArea(const ILightWidget& child) const;
  void InvalidateAll() { Invalidate(); }

  CChildList m_children;
  // Where each child sits in m_children: a skin puts thousands of widgets
  // under one parent, and each add and remove looked through all of them.
  std::unordered_map<const ILightWidget*, CChildList::iterator> m_childPlaces;
  bool m_mouseSensitive;
  Core::C2DPoint m_position;
  Core::TValue<EWidgetState> m_state;
  ICursor* m_pCursor;
  ILightWidget* m_pParent;
  IWidget* m_pHost;
  IInputManager* m_pInputManager;
  mutable Core::CEventProvider m_positionEvent;
  mutable Core::CEventProvider m_redrawEvent;
  mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateEvent;
  mutable Core::CEventProvider m_mouseOverEvent;
  mutable Core::TArgEventProvider<const Core::C2DPoint&> m_pointEvent;
  mutable Core::CEventProvider m_deletionEvent;
  CKeyboardTarget m_userKeyboard;
  CMouseTarget m_userMouse;
  CLightMouseTarget m_lightMouse;
  CLightKeyboardTarget m_lightKeyboard;
  CRecursiveGraphics m_graphics;
  Core::TArgCommand<IWidgetBase, const Core::C2DRectangle&> m_invalidateAreaCommand;
  Core::TCommand<CLightWidget> m_invalidateAllCommand;
  // The graphics' size when it was disconnected: the concrete part is gone
  // while the destructor takes the widget out of its parent.
  Core::C2DSize m_sizeAtDisconnect;
  bool m_connected;
  bool m_destroying;
  // BringToFront re-adds the widget without it leaving the tree.
  bool m_reordering;
  // False once destroyed: a user target that runs an action (a menu's modal
  // loop) may have deleted the widget before its light target resumes.
  std::shared_ptr<bool> m_alive;
};

}  // namespace Vexa::GUI
