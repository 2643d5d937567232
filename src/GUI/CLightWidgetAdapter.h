#pragma once

#include "Core/TCommand.h"
#include "Core/TOwnership.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CNativeWidgetEventsHandler.h"
#include "GUI/CWidget.h"
#include "GUI/IInputManager.h"
#include "GUI/IKeyboardTarget.h"
#include "GUI/IMouseTarget.h"

namespace Vexa::GUI {

class ILightWidget;

namespace Private {

// A mouse event moved into a light widget's coordinates: the wrapped event's
// position plus the offset (minus the widget's position in the window).
class CTranslatedMouseEvent : public virtual IMouseEvent {
 public:
  CTranslatedMouseEvent(const Core::C2DPoint& offset, const IMouseEvent& event)
      : m_offset(offset), m_event(event) {}
  INativeEvent& GetNativeEvent() const override { return m_event.GetNativeEvent(); }
  Core::C2DPoint GetPosition() const override;
  bool IsModifierDown(int key) const override { return m_event.IsModifierDown(key); }
  bool IsButtonDown(int button) const override { return m_event.IsButtonDown(button); }
  bool IsAnyButtonDown() const override { return m_event.IsAnyButtonDown(); }

 private:
  Core::C2DPoint m_offset;
  const IMouseEvent& m_event;
};

// The event of a focus change that comes from no message: everything reads
// 0 and SetResult is ignored.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent {
 public:
  INativeEvent& GetNativeEvent() const override { return const_cast<CDummyEvent&>(*this); }
  UINT GetMessage() const override { return 0; }
  WPARAM GetWParam() const override { return 0; }
  LPARAM GetLParam() const override { return 0; }
  HWND GetWindowHandle() const override { return nullptr; }
  LRESULT GetResult() const override { return 0; }
  void SetResult(LRESULT) override {}
};

}  // namespace Private

// A native child widget whose whole content is one tree of light widgets. It
// paints the tree through the root's recursive graphics (into its 32-bit
// buffer), keeps its size and enabled state equal to the root's, hit-tests
// the tree for the native hit test, and routes every mouse and keyboard
// event to the light widget under the mouse, holding the capture or the
// focus, with positions in that widget's coordinates. Clicks are made from
// button-ups here; the native widget's own clicks are ignored. The cursor is
// the hovered light widget's; with none hovered WM_SETCURSOR goes to default
// processing, so the parent window decides.
//
// The root is owned when the constructor says so. GUI thread only.
class CLightWidgetAdapter : public CWidget {
 public:
  CLightWidgetAdapter(ILightWidget& root, bool owned);
  // Detaches the root from this host, then deletes it when owned.
  ~CLightWidgetAdapter() override;

  virtual ILightWidget* GetLightWidget() { return m_root.Get(); }

  // The adapter's native size := the root graphics' size; the enabled state
  // := the root's.
  void SyncSize();
  void SyncEnable();

  // The topmost visible light widget under p (w's coordinates): children
  // first, strictly inside their left and top edges; a disabled widget's
  // children are still found; mouse sensitivity and the widget's own hit
  // test are asked last. Null when none.
  static ILightWidget* FindWidgetAt(ILightWidget& w, const Core::C2DPoint& p);

  // CWidget
  bool CreateNativeWindow(IWidget& parent) override;
  Graphics::I2DGraphics* GetDrawer() const override;
  IWidgetEventsTarget& GetEventsTarget() override { return m_events; }
  IMouseTarget& GetMouseTarget() override { return m_mouse; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_keyboard; }
  bool HitTest(const Core::C2DPoint& clientPoint) override;
  using CWidget::HitTest;

  // IWidgetBase: sensitivity reaches the root too; the cursor is the root's
  // to keep and the hovered light widget's to show.
  void SetMouseSensitive(bool sensitive) override;
  void SetCursor(const ICursor* cursor) override;
  ICursor* GetCursor() const override;

  // Keeps the focus and the capture among the light widgets of one adapter.
  class CInputManager : public IInputManager {
   public:
    explicit CInputManager(CLightWidgetAdapter& owner)
        : m_owner(owner), m_pFocus(nullptr), m_pCapture(nullptr), m_nativeFocusLeaving(false) {}
    // The previous focus loses it (OnFocusLost); the native focus follows;
    // when the native widget already had it, w gains it (OnFocusGained).
    ILightWidget* SetFocus(ILightWidget* w) override;
    ILightWidget* GetFocus() const override { return m_pFocus; }
    ILightWidget* SetCapture(ILightWidget* w) override;
    ILightWidget* GetCapture() const override { return m_pCapture; }
    bool HasCapture(const ILightWidget* w) const override { return m_pCapture == w; }
    // Drops focus, capture and hover where they lie in w's subtree, without
    // calling those widgets (they are leaving the tree or dying).
    void ForgetSubtree(const ILightWidget& w);
    // The native widget is losing the focus: clears the light focus without
    // touching the native one, which is already on its way elsewhere.
    void OnNativeFocusLost();

   private:
    CLightWidgetAdapter& m_owner;
    ILightWidget* m_pFocus;
    ILightWidget* m_pCapture;
    bool m_nativeFocusLeaving;
  };

  // The light widget the mouse is over, or null.
  ILightWidget* GetHoveredWidget() const { return m_mouse.m_pHovered; }
  IInputManager& GetInputManager() { return m_inputManager; }

 private:
  // Routes the native mouse events into the tree.
  class CMouseTarget : public virtual IMouseTarget {
   public:
    CMouseTarget(ILightWidget& root, CInputManager& inputManager)
        : m_root(root), m_pHovered(nullptr), m_inputManager(inputManager) {}
    void OnLeftButtonDown(const IMouseEvent& event) override { Dispatch(kLeftDown, event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Dispatch(kLeftUp, event); }
    void OnLeftClick(const IMouseEvent&) override {}
    void OnLeftDoubleClick(const IMouseEvent& event) override { Dispatch(kLeftDouble, event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Dispatch(kRightDown, event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Dispatch(kRightUp, event); }
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override { Dispatch(kRightDouble, event); }
    void OnMouseEnter(const IMouseEvent& event) override { Dispatch(kEnter, event); }
    void OnMouseMove(const IMouseEvent& event) override { Dispatch(kMove, event); }
    void OnMouseHover(const IMouseEvent& event) override { Dispatch(kHover, event); }
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override { Dispatch(kDrag, event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override;

    ILightWidget& m_root;
    ILightWidget* m_pHovered;

   private:
    enum EOperation {
      kLeftDown,
      kLeftUp,
      kLeftDouble,
      kRightDown,
      kRightUp,
      kRightDouble,
      kEnter,
      kMove,
      kHover,
      kDrag
    };
    void Dispatch(EOperation operation, const IMouseEvent& event);
    ILightWidget* CaptureOrHit(const IMouseEvent& event) const;
    void OnMove(const IMouseEvent& event);
    void OnDrag(const IMouseEvent& event);

    CInputManager& m_inputManager;
  };

  // Keys go to the focused light widget; losing the native focus clears it.
  class CKeyboardTarget : public GUI::CKeyboardTarget {
   public:
    explicit CKeyboardTarget(CInputManager& inputManager) : m_inputManager(inputManager) {}
    void OnFocusLost(const IEvent& event) override;

   private:
    // The focused light widget's target, or null.
    IKeyboardTarget* GetInner() override;

    CInputManager& m_inputManager;
  };

  // Native size and enable changes reach the root, then default processing.
  class CEventsTarget : public CNativeWidgetEventsHandler {
   public:
    explicit CEventsTarget(CLightWidgetAdapter& owner) : CNativeWidgetEventsHandler(owner), m_owner(owner) {}
    void OnSize(const ISizeEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;

   private:
    CLightWidgetAdapter& m_owner;
  };

  Core::TOwnership<ILightWidget> m_root;
  CInputManager m_inputManager;
  CMouseTarget m_mouse;
  CKeyboardTarget m_keyboard;
  CEventsTarget m_events;
  Core::TCommand<CLightWidgetAdapter> m_sizeCommand;
  Core::TCommand<CLightWidgetAdapter> m_enableCommand;
};

}  // namespace Vexa::GUI
