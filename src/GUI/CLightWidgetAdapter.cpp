/*
 * Hosts a tree of light widgets in one native widget and carries input, focus, size and enabled
 * state between the two. Mouse events enter through CMouseTarget, which asks the input manager for
 * a capture, else searches the tree with FindWidgetAt, and passes on the event shifted into the
 * receiver's coordinates. Focus, capture and hover are plain pointers into the tree, so a widget
 * leaving it has to be dropped through ForgetSubtree. Handlers may delete widgets, so the routing
 * code sets these pointers before it calls out and compares them again before it touches the same
 * widget afterwards.
 */
#include "GUI/CLightWidgetAdapter.h"

#include <memory>

#include "GUI/CWin32Events.h"
#include "GUI/ILightWidget.h"

namespace Vexa::GUI {

namespace {

// True for top itself as well as its descendants. A null candidate gives false, so an unset focus,
// capture or hover needs no test by the caller.
bool IsInSubtree(const ILightWidget* candidate, const ILightWidget& top) {
  for (const ILightWidget* w = candidate; w; w = w->GetParent())
    if (w == &top) return true;
  return false;
}

// The event in the receiving widget's coordinates.
Private::CTranslatedMouseEvent TranslatedFor(const ILightWidget& w, const IMouseEvent& event) {
  // A widget at (30, 20) in the window gives the offset (-30, -20), so an event at (35, 28) reads
  // as (5, 8). The result refers to the event and must not outlive it.
  const Core::C2DPoint inWindow = w.GetPositionInWindow();
  return Private::CTranslatedMouseEvent(Core::C2DPoint(-inWindow.x, -inWindow.y), event);
}

}  // namespace

Core::C2DPoint Private::CTranslatedMouseEvent::GetPosition() const {
  const Core::C2DPoint p = m_event.GetPosition();
  return Core::C2DPoint(p.x + m_offset.x, p.y + m_offset.y);
}

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget& root, bool owned)
    : m_root(&root, owned ? 1 : 0),
      m_inputManager(*this),
      m_mouse(root, m_inputManager),
      m_keyboard(m_inputManager),
      m_events(*this),
      m_sizeCommand(this, &CLightWidgetAdapter::SyncSize),
      m_enableCommand(this, &CLightWidgetAdapter::SyncEnable) {
  SetBuffered(kBitmapBuffer);
  root.SetHost(this, &m_inputManager);
  root.GetEnableChangedEvent().AppendListener(&m_enableCommand);
  root.GetDrawer().GetSizeChangedEvent().AppendListener(&m_sizeCommand);
  // The listeners report later changes only, so the root's present size and enabled state are
  // copied once here.
  SyncSize();
  SyncEnable();
}

CLightWidgetAdapter::~CLightWidgetAdapter() {
  ILightWidget& root = *m_root.Get();
  // The commands are members of the adapter, so a root that lives on must not keep them in its
  // listener lists.
  root.GetEnableChangedEvent().RemoveListener(&m_enableCommand);
  root.GetDrawer().GetSizeChangedEvent().RemoveListener(&m_sizeCommand);
  // A root that outlives the adapter must not keep this host or its input
  // manager; an owned root then dies with nothing pointing back into it.
  root.SetHost(nullptr, nullptr);
  // Released here because m_root is declared before the input manager and the targets, and would
  // otherwise be destroyed after them.
  m_root.Set(nullptr, 0);
}

void CLightWidgetAdapter::SyncSize() {
  Core::C2DSize size;
  m_root->GetDrawer().GetSize(size);
  SetSize(size);
}

void CLightWidgetAdapter::SyncEnable() { Enable(m_root->IsEnabled()); }

ILightWidget* CLightWidgetAdapter::FindWidgetAt(ILightWidget& w, const Core::C2DPoint& p) {
  if (!w.IsVisible()) return nullptr;
  std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(w.CreateChildIterator());
  // Children are stored bottom first, so walking from the last one backwards finds the topmost
  // match.
  for (children->GoToLast(); !children->IsEnd(); children->Previous()) {
    ILightWidget* child = children->GetCurrent();
    if (!child->IsVisible()) continue;
    const Core::C2DPoint corner = child->GetPosition();
    Core::C2DSize size;
    child->GetSize(size);
    // Strict on the left and top too: a child's first column and row belong
    // to what lies below it.
    if (corner.x < p.x && p.x < corner.x + size.width && corner.y < p.y && p.y < corner.y + size.height) {
      // With a child at x = 10 and width 20, x = 11 is inside and is passed down as 1, while 10
      // and 30 miss. When the child's subtree returns null, the loop goes on to the siblings
      // beneath, so a disabled or insensitive child lets the mouse through.
      if (ILightWidget* found = FindWidgetAt(*child, Core::C2DPoint(p.x - corner.x, p.y - corner.y)))
        return found;
    }
  }
  if (!w.IsEnabled()) return nullptr;
  return w.IsMouseSensitive() && w.HitTest(p) ? &w : nullptr;
}

bool CLightWidgetAdapter::CreateNativeWindow(IWidget& parent) {
  return CreateWithOwnClass(parent.GetHandle(), true, true, 0);
}

// The recursive graphics paints the children too; the size is taken from the root's own drawer
// instead.
Graphics::I2DGraphics* CLightWidgetAdapter::GetDrawer() const { return &m_root->GetGraphics(); }

bool CLightWidgetAdapter::HitTest(const Core::C2DPoint& clientPoint) {
  return IsMouseSensitive() && FindWidgetAt(*m_root.Get(), clientPoint) != nullptr;
}

void CLightWidgetAdapter::SetMouseSensitive(bool sensitive) {
  m_root->SetMouseSensitive(sensitive);
  CWidget::SetMouseSensitive(sensitive);
}

void CLightWidgetAdapter::SetCursor(const ICursor* cursor) { m_root->SetCursor(cursor); }

ICursor* CLightWidgetAdapter::GetCursor() const {
  return m_mouse.m_pHovered ? m_mouse.m_pHovered->GetCursor() : nullptr;
}

// --- input manager ----------------------------------------------------------

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* w) {
  ILightWidget* previous = m_pFocus;
  // Stored before anyone is called, so a handler that asks for the focus during OnFocusLost sees
  // the new one.
  m_pFocus = w;
  if (w != previous && previous) previous->GetKeyboardTarget().OnFocusLost(Private::CDummyEvent());
  const bool wanted = w != nullptr;
  if (!m_nativeFocusLeaving && m_owner.HasFocus() != wanted) {
    // The native focus event comes back through the keyboard target.
    m_owner.SetFocus(wanted);
  } else if (w) {
    // The native widget already has the focus, so no native event will follow and the gain is
    // reported directly.
    w->GetKeyboardTarget().OnFocusGained(Private::CDummyEvent());
  }
  return previous;
}

void CLightWidgetAdapter::CInputManager::OnNativeFocusLost() {
  // Where WM_KILLFOCUS comes while the window still has the focus, a native
  // SetFocus(null) from here would take it from the window receiving it.
  m_nativeFocusLeaving = true;
  // With a null widget and the flag set, SetFocus only clears the pointer and sends OnFocusLost to
  // the previous light widget.
  SetFocus(nullptr);
  m_nativeFocusLeaving = false;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* w) {
  // Only records the widget: neither the old nor the new one is told.
  ILightWidget* previous = m_pCapture;
  m_pCapture = w;
  return previous;
}

void CLightWidgetAdapter::CInputManager::ForgetSubtree(const ILightWidget& w) {
  // The test climbs by GetParent, so this must run while the links from the descendants up to w
  // are still in place.
  if (IsInSubtree(m_pFocus, w)) m_pFocus = nullptr;
  if (IsInSubtree(m_pCapture, w)) m_pCapture = nullptr;
  if (IsInSubtree(m_owner.m_mouse.m_pHovered, w)) m_owner.m_mouse.m_pHovered = nullptr;
}

// --- mouse routing ----------------------------------------------------------

ILightWidget* CLightWidgetAdapter::CMouseTarget::CaptureOrHit(const IMouseEvent& event) const {
  // The capture outranks the position, so its holder gets events from outside its area too.
  if (ILightWidget* capture = m_inputManager.GetCapture()) return capture;
  return FindWidgetAt(m_root, event.GetPosition());
}

void CLightWidgetAdapter::CMouseTarget::Dispatch(EOperation operation, const IMouseEvent& event) {
  switch (operation) {
    case kLeftDown:
    case kRightDown: {
      // Every press sets the capture, to null outside every light widget.
      ILightWidget* target = CaptureOrHit(event);
      // Set before the handler runs, so that a handler which releases the capture or deletes the
      // target has the last word. A second button pressed during a capture finds the same widget
      // and keeps it.
      m_inputManager.SetCapture(target);
      if (!target) break;
      const Private::CTranslatedMouseEvent local = TranslatedFor(*target, event);
      if (operation == kLeftDown)
        target->GetMouseTarget().OnLeftButtonDown(local);
      else
        target->GetMouseTarget().OnRightButtonDown(local);
      break;
    }
    case kLeftUp:
    case kRightUp: {
      ILightWidget* target = CaptureOrHit(event);
      if (target) {
        const Private::CTranslatedMouseEvent local = TranslatedFor(*target, event);
        // After a press outside every light widget the capture is null, so a release over one
        // gives it an up but no click. The release position is not tested: a capturing widget gets
        // its click outside its area as well, with a position that shows it.
        IMouseTarget& mouse = target->GetMouseTarget();
        if (operation == kLeftUp)
          mouse.OnLeftButtonUp(local);
        else
          mouse.OnRightButtonUp(local);
        // Asked after the up: a target deleted by it no longer captures.
        if (m_inputManager.GetCapture() == target) {
          if (operation == kLeftUp)
            mouse.OnLeftClick(local);
          else
            mouse.OnRightClick(local);
        }
      }
      // With left and right both held, releasing one keeps the capture; it ends when the event
      // reports no button down.
      if (!event.IsAnyButtonDown()) m_inputManager.SetCapture(nullptr);
      break;
    }
    case kLeftDouble:
    case kRightDouble: {
      // No capture is set here, so if none is held, the button-up that follows makes no click.
      ILightWidget* target = CaptureOrHit(event);
      if (!target) break;
      const Private::CTranslatedMouseEvent local = TranslatedFor(*target, event);
      if (operation == kLeftDouble)
        target->GetMouseTarget().OnLeftDoubleClick(local);
      else
        target->GetMouseTarget().OnRightDoubleClick(local);
      break;
    }
    case kEnter: {
      m_pHovered = nullptr;
      ILightWidget* target = FindWidgetAt(m_root, event.GetPosition());
      if (!target) break;
      // Recorded before the call, so that ForgetSubtree can clear it if the enter handler removes
      // the widget.
      m_pHovered = target;
      target->GetMouseTarget().OnMouseEnter(TranslatedFor(*target, event));
      break;
    }
    case kMove:
      OnMove(event);
      break;
    case kHover: {
      // Goes by position alone: the capture is not asked and m_pHovered stays as it was.
      if (ILightWidget* target = FindWidgetAt(m_root, event.GetPosition()))
        target->GetMouseTarget().OnMouseHover(TranslatedFor(*target, event));
      break;
    }
    case kDrag:
      OnDrag(event);
      break;
  }
}

void CLightWidgetAdapter::CMouseTarget::OnMove(const IMouseEvent& event) {
  ILightWidget* target = CaptureOrHit(event);
  const bool captures = target && m_inputManager.HasCapture(target);
  // A capturing widget remains the target outside its area, so its leave has to come from its own
  // hit test. IsMouseOver keeps the leave from being sent again on each further move outside.
  if (captures && target->IsMouseOver() && !target->HitTest(TranslatedFor(*target, event).GetPosition())) {
    m_pHovered = nullptr;
    target->GetMouseTarget().OnMouseLeave(TranslatedFor(*target, event));
  }
  // The mouse went from one widget to another or to none. The old one hears its leave before the
  // new one gets its enter.
  if (m_pHovered && m_pHovered != target) {
    ILightWidget* left = m_pHovered;
    m_pHovered = nullptr;
    left->GetMouseTarget().OnMouseLeave(Private::CEvent(event.GetNativeEvent()));
  }
  // A target deleted by a leave is no longer found.
  if (target != CaptureOrHit(event)) return;
  if (!m_pHovered) {
    if (!target) return;
    const Private::CTranslatedMouseEvent local = TranslatedFor(*target, event);
    if (captures && !target->HitTest(local.GetPosition())) {
      // A capturing widget keeps its moves outside without being hovered.
      target->GetMouseTarget().OnMouseMove(local);
    } else {
      // The first move over a widget is its enter, not a move.
      m_pHovered = target;
      target->GetMouseTarget().OnMouseEnter(local);
    }
    return;
  }
  // Any other hovered widget was cleared above, so target is the one already entered.
  target->GetMouseTarget().OnMouseMove(TranslatedFor(*target, event));
}

void CLightWidgetAdapter::CMouseTarget::OnDrag(const IMouseEvent& event) {
  ILightWidget* capture = m_inputManager.GetCapture();
  // Drags belong to the capturing widget alone; other widgets passed on the way get neither enter
  // nor leave.
  if (!capture) return;
  if (!m_pHovered && capture->HitTest(TranslatedFor(*capture, event).GetPosition())) {
    m_pHovered = capture;
    capture->GetMouseTarget().OnMouseEnter(TranslatedFor(*capture, event));
    // Removing the widget clears the capture, so a changed capture means that the pointer may no
    // longer be used.
    if (m_inputManager.GetCapture() != capture) return;
  }
  capture->GetMouseTarget().OnMouseDrag(TranslatedFor(*capture, event));
  if (m_inputManager.GetCapture() != capture) return;
  // Tested after the drag, so the widget first gets the drag that took the mouse outside and then
  // its leave.
  if (m_pHovered && capture->IsMouseOver() &&
      !capture->HitTest(TranslatedFor(*capture, event).GetPosition())) {
    m_pHovered = nullptr;
    capture->GetMouseTarget().OnMouseLeave(TranslatedFor(*capture, event));
  }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IEvent& event) {
  ILightWidget* left = m_pHovered;
  m_pHovered = nullptr;
  if (left) left->GetMouseTarget().OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) {
  // The wheel follows the focus and not the mouse, and is dropped without a focus. The event is
  // passed on untranslated.
  if (ILightWidget* focus = m_inputManager.GetFocus()) focus->GetMouseTarget().OnMouseWheel(event);
}

// --- keyboard ---------------------------------------------------------------

IKeyboardTarget* CLightWidgetAdapter::CKeyboardTarget::GetInner() {
  ILightWidget* focus = m_inputManager.GetFocus();
  return focus ? &focus->GetKeyboardTarget() : nullptr;
}

// The light widget hears of the loss through SetFocus(nullptr), which also clears the stored
// focus.
void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(const IEvent&) { m_inputManager.OnNativeFocusLost(); }

// --- native events ----------------------------------------------------------

void CLightWidgetAdapter::CEventsTarget::OnSize(const ISizeEvent& event) {
  // The reverse of SyncSize: when the drawer reports a size change, SyncSize copies the size it
  // then has back to the native widget.
  m_owner.m_root->GetDrawer().SetSize(event.GetSize());
  CNativeWidgetEventsHandler::OnSize(event);
}

void CLightWidgetAdapter::CEventsTarget::OnEnable(const IEnableEvent& event) {
  m_owner.m_root->Enable(event.IsEnabled());
  CNativeWidgetEventsHandler::OnEnable(event);
}

}  // namespace Vexa::GUI
