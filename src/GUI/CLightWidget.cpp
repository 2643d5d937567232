/*
 * Implements a widget without a window of its own, living in a tree whose root knows the host
 * window and input manager. Parent links and child lists are changed by SetParent, AddChild and
 * RemoveChild, which call each other and stop when the other side is already up to date. Changes
 * of look travel upward as invalidated areas, translated and trimmed at each level until the host
 * gets them. Mouse and keyboard targets update the widget's state, then forward the event and
 * notify. A derived class connects its graphics once built and disconnects them before they are
 * destroyed.
 */
#include "GUI/CLightWidget.h"

#include <iterator>
#include <memory>

#include "Containers/TStdConverters.h"
#include "Containers/TStdIterator.h"
#include "GUI/CCursor.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/IInputManager.h"
#include "GUI/IWidget.h"
#include "GUI/LightWidgetCoordinates.h"

namespace Vexa::GUI {

CLightWidget::CLightWidget()
    : m_mouseSensitive(true),
      m_position(0, 0),
      m_state(kNormal),
      m_pCursor(nullptr),
      m_pParent(nullptr),
      m_pHost(nullptr),
      m_pInputManager(nullptr),
      m_lightMouse(*this),
      m_lightKeyboard(*this),
      m_graphics(*this),
      m_invalidateAreaCommand(this, &IWidgetBase::InvalidateRect),
      m_invalidateAllCommand(this, &CLightWidget::InvalidateAll),
      m_connected(false),
      m_destroying(false),
      m_reordering(false),
      m_alive(std::make_shared<bool>(true)) {
  // Kind 0 is the arrow; the widget owns this object and deletes it in SetCursor or the
  // destructor.
  m_pCursor = CCursor::CreateByName(0);
}

CLightWidget::~CLightWidget() {
  *m_alive = false;
  m_deletionEvent.Notify();
  // From here on the concrete part (and so the graphics) is gone: sizes come
  // from m_sizeAtDisconnect and the widget invalidates nothing itself.
  m_destroying = true;
  // Must run while the parent link stands, since the input manager is found by walking up through
  // it.
  ForgetInHost();
  if (m_pParent) m_pParent->RemoveChild(*this);
  m_pParent = nullptr;
  m_pHost = nullptr;
  m_pInputManager = nullptr;
  // Owned children are deleted here; the others are only unlinked and live on.
  RemoveAllChildren();
  delete m_pCursor;
}

// --- tree -------------------------------------------------------------------

IWidget* CLightWidget::GetHostWidget() const { return m_pParent ? m_pParent->GetHostWidget() : m_pHost; }

// Only the root's own manager counts: a widget with a parent always asks upward, so moving a
// subtree needs no update in its members.
IInputManager* CLightWidget::GetHostInputManager() const {
  return m_pParent ? m_pParent->GetHostInputManager() : m_pInputManager;
}

void CLightWidget::ForgetInHost() {
  // BringToFront sets this flag, so its short removal does not cost the subtree its focus or
  // capture.
  if (m_reordering) return;
  if (auto* manager = dynamic_cast<CLightWidgetAdapter::CInputManager*>(GetHostInputManager()))
    manager->ForgetSubtree(*this);
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned) {
  // A widget under itself or under its own subtree would make a cycle that
  // every upward walk (host, position, focus) follows forever: refused.
  for (const ILightWidget* above = parent; above; above = above->GetParent())
    if (above == this) return;
  if (parent != m_pParent) {
    // The old manager is told first, because after the link changes the walk would reach the new
    // one.
    ForgetInHost();
    // RemoveChild calls back SetParent with null while the old link still stands. That nested call
    // finds the list entry gone, clears the link and returns, and this call then sets the new
    // parent.
    if (ILightWidget* previous = m_pParent) previous->RemoveChild(*this);
    m_pParent = parent;
    if (parent) parent->AddChild(*this, owned);
  } else if (!parent && (m_pHost || m_pInputManager)) {
    ForgetInHost();
  }
  // A widget under a parent uses the root's host, and one without a parent has none until SetHost,
  // so its own pointers are dropped either way.
  m_pHost = nullptr;
  m_pInputManager = nullptr;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager) {
  ForgetInHost();
  if (ILightWidget* previous = m_pParent) previous->RemoveChild(*this);
  m_pParent = nullptr;
  m_pHost = host;
  m_pInputManager = inputManager;
}

Core::C2DRectangle CLightWidget::ChildArea(const ILightWidget& child) const {
  Core::C2DSize size;
  child.GetSize(size);
  return Core::C2DRectangle(child.GetPosition(), size);
}

void CLightWidget::AddChild(ILightWidget& child, bool owned) {
  // For a new child this calls back into AddChild, which lists it. The outer call then finds the
  // entry below and only sets the ownership, so the child is listed once.
  child.SetParent(this, owned);
  if (child.GetParent() != this) return;  // refused: it would make a cycle
  const auto place = m_childPlaces.find(&child);
  if (place != m_childPlaces.end()) {
    place->second->SetOwned(owned ? 1 : 0);
    return;
  }
  // The end of the list is the front of the drawing order. List iterators stay valid when other
  // entries come or go, so the map can keep them for direct removal.
  m_children.emplace_back(&child, owned ? 1 : 0);
  m_childPlaces.emplace(&child, std::prev(m_children.end()));
  InvalidateRect(ChildArea(child));
}

bool CLightWidget::RemoveChild(ILightWidget& child) {
  const auto place = m_childPlaces.find(&child);
  if (place == m_childPlaces.end()) return false;
  const auto it = place->second;
  // Both entries go before SetParent is called, so its call back to RemoveChild finds nothing and
  // returns false, which ends the recursion.
  m_childPlaces.erase(place);
  const bool owned = it->GetOwned() == 1;
  // Ownership is cleared so that erasing the holder leaves the child alive; the old value is
  // returned, and the caller takes over that duty.
  it->SetOwned(0);
  m_children.erase(it);
  const Core::C2DRectangle area = ChildArea(child);
  child.SetParent(nullptr, true);
  InvalidateRect(area);
  return owned;
}

void CLightWidget::RemoveAllChildren() {
  CChildList children;
  // Working on a swapped-out list keeps the loop sound while SetParent calls back into
  // RemoveChild, which now finds an empty map.
  children.swap(m_children);
  m_childPlaces.clear();
  while (!children.empty()) {
    ILightWidget* child = children.front().Get();
    InvalidateRect(ChildArea(*child));
    // The link goes before a delete, so the child's destructor finds no
    // parent to leave (the list entry is already out).
    if (child->GetParent() == this) child->SetParent(nullptr, true);
    // Dropping the holder deletes the child if it is owned.
    children.pop_front();
  }
}

Containers::TI2WaysIterator<ILightWidget>* CLightWidget::CreateChildIterator() {
  return new Containers::TStd2WaysIterator<ILightWidget, CChildList,
                                           Containers::TOwnershipToRefConverter<ILightWidget>>(m_children);
}

const Graphics::I2DGraphics& CLightWidget::GetDrawerConst() const {
  return const_cast<CLightWidget*>(this)->GetDrawer();
}

// --- IObject ----------------------------------------------------------------

HWND CLightWidget::GetTopLevelWindowHandle() const {
  IWidget* host = GetHostWidget();
  return host ? host->GetTopLevelWindowHandle() : nullptr;
}

void CLightWidget::Show(bool show) {
  if (show == m_shown) return;
  // InvalidateRect ignores a hidden widget, so hiding invalidates before the flag changes and
  // showing after it.
  if (m_shown) Invalidate();
  m_shown = show;
  if (m_shown) Invalidate();
  m_visibilityEvent.Notify();
}

bool CLightWidget::IsVisible() const {
  IWidget* host = GetHostWidget();
  return m_shown && host && host->IsVisible();
}

void CLightWidget::SetPosition(const Core::C2DPoint& position) {
  if (position == m_position) return;
  const bool visible = IsVisible();
  // Both the old and the new place need redrawing: a move from x 0 to x 20 uncovers the first and
  // covers the second.
  if (visible) Invalidate();
  m_position = position;
  if (visible) Invalidate();
  m_positionEvent.Notify();
}

void CLightWidget::Move(const Core::C2DPoint& offset) {
  if (offset.x == 0 && offset.y == 0) return;
  SetPosition(Core::C2DPoint(m_position.x + offset.x, m_position.y + offset.y));
}

void CLightWidget::BringToFront() {
  ILightWidget* parent = m_pParent;
  if (!parent) return;
  // Re-adding is a move within the tree: focus, capture and hover stay.
  m_reordering = true;
  // RemoveChild clears m_pParent, hence the local copy above. Its result carries the ownership
  // over to the new entry at the end of the list.
  const bool owned = parent->RemoveChild(*this);
  parent->AddChild(*this, owned);
  m_reordering = false;
  if (IsVisible()) Invalidate();
}

bool CLightWidget::IsTransparent() const {
  if (m_opacity < 1.0f) return true;
  // The drawer belongs to the derived part, which no longer exists during destruction.
  if (m_destroying) return false;
  return GetDrawerConst().IsTransparent();
}

void CLightWidget::SetFocus(bool take) {
  IInputManager* manager = GetHostInputManager();
  if (!manager) return;
  if (take)
    manager->SetFocus(this);
  else if (manager->GetFocus() == this)
    manager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const {
  IInputManager* manager = GetHostInputManager();
  return manager && manager->GetFocus() == this;
}

void CLightWidget::SetOpacity(float opacity) {
  if (opacity == m_opacity) return;
  m_opacity = opacity;
  if (IsVisible()) Invalidate();
  m_opacityEvent.Notify();
}

void CLightWidget::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  UpdateState();
  m_enableEvent.Notify();
}

const Core::C2DSize& CLightWidget::GetSize(Core::C2DSize& size) const {
  if (m_destroying) {
    size = m_sizeAtDisconnect;
    return size;
  }
  return GetDrawerConst().GetSize(size);
}

void CLightWidget::SetSize(const Core::C2DSize& size) {
  if (!m_destroying) GetDrawer().SetSize(size);
}

// --- IWidgetBase ------------------------------------------------------------

void CLightWidget::SetAutoFocus(bool autoFocus) {
  if (autoFocus == m_lightMouse.m_autoFocus) return;
  m_lightMouse.m_autoFocus = autoFocus;
  // With the mouse already over the widget no enter event will follow, so focus is taken now.
  if (autoFocus && m_lightMouse.m_mouseOver) SetFocus(true);
}

bool CLightWidget::HitTest(const Core::C2DPoint& point) const {
  return !m_destroying && GetDrawerConst().HitTest(point);
}

void CLightWidget::InvalidateRect(const Core::C2DRectangle& area) {
  if (m_destroying) return;
  if (area.width <= 0 || area.height <= 0 || !IsVisible()) return;
  if (CLightWidget* parent = dynamic_cast<CLightWidget*>(m_pParent)) {
    Core::C2DSize parentSize;
    parent->GetSize(parentSize);
    Core::C2DRectangle r(area.x + m_position.x, area.y + m_position.y, area.width, area.height);
    // Trimmed to the parent: a 20 by 20 area in a widget at (10, 10) of a 25 by 25 parent becomes
    // 15 by 15 at (10, 10).
    r = r.Intersection(Core::C2DRectangle(0, 0, parentSize.width, parentSize.height));
    bool above = false;
    for (Core::TOwnership<ILightWidget>& holder : parent->m_children) {
      ILightWidget* sibling = holder.Get();
      if (sibling == this) {
        above = true;
        continue;
      }
      // Only siblings later in the list lie above, and only shown, opaque ones can hide part of
      // the area.
      if (!above || !sibling->IsShown() || sibling->IsTransparent()) continue;
      r.Exclude(ChildArea(*sibling));
      if (r.width <= 0 || r.height <= 0) break;
    }
    // An area used up by siblings arrives empty and stops at the parent's size test. The
    // notifications below still go out with the untrimmed local area.
    parent->InvalidateRect(r);
  } else if (m_pParent) {
    // A parent of another kind gets the area in its coordinates, untrimmed.
    m_pParent->InvalidateRect(
        Core::C2DRectangle(area.x + m_position.x, area.y + m_position.y, area.width, area.height));
  } else if (m_pHost) {
    m_pHost->InvalidateRect(area);
  }
  m_invalidateEvent.Notify(area);
  m_redrawEvent.Notify();
}

void CLightWidget::Invalidate() {
  Core::C2DSize size;
  GetSize(size);
  InvalidateRect(Core::C2DRectangle(0, 0, size.width, size.height));
}

void CLightWidget::SetCursor(const ICursor* cursor) {
  delete m_pCursor;
  m_pCursor = cursor ? cursor->CloneConst() : nullptr;
}

Core::C2DPoint CLightWidget::GetPositionInWindow() const {
  Core::C2DPoint position = m_position;
  // Offsets add up to the root: (5, 5) inside a parent at (10, 20) gives (15, 25).
  if (m_pParent) position += m_pParent->GetPositionInWindow();
  return position;
}

Core::C2DPoint CLightWidget::GetScreenPosition() const {
  Core::C2DPoint origin;
  GetLightWidgetScreenOrigin(origin, *this);
  return origin;
}

// --- for derived classes ----------------------------------------------------

void CLightWidget::UpdateState() {
  // The order of the tests is the priority: a disabled widget stays disabled under the mouse, and
  // mouse-over hides focus until the mouse leaves.
  EWidgetState state = kNormal;
  if (!m_enabled)
    state = kDisabled;
  else if (m_lightMouse.m_mouseOver)
    state = kMouseOver;
  else if (HasFocus())
    state = kFocused;
  m_state.SetValue(state);
}

// Call it once the derived part exists, since it needs GetDrawer; the flag keeps a second call
// from adding the listeners twice.
void CLightWidget::ConnectGraphics() {
  if (m_connected) return;
  Graphics::I2DGraphics& graphics = GetDrawer();
  graphics.GetInvalidateEvent().AppendListener(&m_invalidateAreaCommand);
  graphics.GetSizeChangedEvent().AppendListener(&m_invalidateAllCommand);
  m_connected = true;
}

void CLightWidget::DisconnectGraphics() {
  if (!m_connected) return;
  Graphics::I2DGraphics& graphics = GetDrawer();
  graphics.GetInvalidateEvent().RemoveListener(&m_invalidateAreaCommand);
  graphics.GetSizeChangedEvent().RemoveListener(&m_invalidateAllCommand);
  // The last size is kept because the parent still asks for this child's area during destruction,
  // when the drawer is gone.
  graphics.GetSize(m_sizeAtDisconnect);
  m_connected = false;
}

// --- light mouse target -----------------------------------------------------

void CLightWidget::CLightMouseTarget::SetOver(bool over) {
  // The flag is set first because UpdateState reads it.
  m_mouseOver = over;
  m_owner.UpdateState();
}

bool CLightWidget::CLightMouseTarget::IsHostWindowActive() const {
  IWidget* host = m_owner.GetHostWidget();
  if (!host) return false;
  // Climbs from the host's window past child windows to the first that is not one, and compares
  // that with the calling thread's active window.
  HWND window = host->GetHandle();
  while (window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD)) window = ::GetParent(window);
  return window && window == GetActiveWindow();
}

void CLightWidget::CLightMouseTarget::Press(void (IMouseTarget::*operation)(const IMouseEvent&),
                                            const IMouseEvent& event) {
  SetOver(true);
  // Focus follows the forwarded press, and only when Forward returns true.
  if (Forward(operation, event)) m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event) {
  SetOver(true);
  if (!Forward(&IMouseTarget::OnMouseEnter, event)) return;
  m_owner.m_mouseOverEvent.Notify();
  // Entering takes focus only in the active window, so passing over an inactive one leaves focus
  // alone.
  if (m_autoFocus && IsHostWindowActive()) m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event) {
  SetOver(true);
  if (Forward(&IMouseTarget::OnMouseHover, event)) m_owner.m_pointEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event) {
  SetOver(false);
  if (Forward(&IMouseTarget::OnMouseLeave, event)) m_owner.m_mouseOverEvent.Notify();
}

// --- light keyboard target --------------------------------------------------

bool CLightWidget::CLightKeyboardTarget::WantsKey(const IKeyEvent& event) {
  // The answer is fixed before listeners run; they are notified whether or not the key is wanted.
  const bool wanted = m_owner.GetUserKeyboardTarget().WantsKey(event);
  m_owner.m_inputEvent.Notify(event);
  return wanted;
}

void CLightWidget::CLightKeyboardTarget::ChangeFocus(void (IKeyboardTarget::*operation)(const IEvent&),
                                                     const IEvent& event) {
  // The state is brought up to date first, so the user's handler and the focus listeners already
  // see the new one.
  m_owner.UpdateState();
  if (Forward(operation, event)) m_owner.m_focusEvent.Notify();
}

}  // namespace Vexa::GUI
