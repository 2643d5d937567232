/*
 * Keeps a widget's stored state and its live window in agreement. Without a window, getters answer
 * from the stored position and size and setters change only those; with one, the getters ask
 * Windows, and GetPosition and GetSize also refresh the stored values. Child windows are measured
 * by their whole window rectangle, other windows by their client area. Position changes act on
 * child windows only.
 */
#include "GUI/CWidgetRoot.h"

#include "GUI/CWidgetAdapter.h"
#include "GUI/ICursor.h"
#include "GUI/WindowProperties.h"
#include "GUI/WindowUtilities.h"

namespace Vexa::GUI {

CWidgetRoot::CWidgetRoot()
    : m_pCursor(nullptr), m_mouseOver(false), m_mouseSensitive(true), m_autoFocus(false) {}

CWidgetRoot::~CWidgetRoot() {
  m_deletionEvent.Notify();
  // Only forgets the handle; the window itself is destroyed by Destroy.
  m_window = nullptr;
  delete m_pCursor;
}

bool CWidgetRoot::IsChildWindow(HWND window) {
  return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0;
}

HWND CWidgetRoot::GetTopLevelWindowHandle() const {
  // Climbs until a window without WS_CHILD is found; stays null when there is no window.
  HWND window = m_window;
  while (window && IsChildWindow(window)) window = ::GetParent(window);
  return window;
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position) {
  m_position = position;
  // The target is in the parent's client coordinates, as MoveWindow takes it;
  // GetPosition counts from the parent's window corner, which differs by the
  // parent's border.
  const Core::C2DPoint current = GetPositionInParent();
  if (current != position && m_window && IsChildWindow(m_window))
    MoveWindowTo(m_window, position.x, position.y);
  // Stored again because a GetPosition call made during the move overwrites the field with a value
  // counted from the parent's window corner.
  m_position = position;
}

void CWidgetRoot::Move(const Core::C2DPoint& offset) {
  if (!m_window) {
    m_position += offset;
    return;
  }
  if ((offset.x == 0 && offset.y == 0) || !IsChildWindow(m_window)) return;
  const Core::C2DPoint corner = GetPositionInParent();
  MoveWindowTo(m_window, corner.x + offset.x, corner.y + offset.y);
}

Core::C2DPoint CWidgetRoot::GetPosition() const {
  if (!m_window) return m_position;
  Core::C2DPoint position;
  // A window that is not a child reports 0, 0. A child at screen 110, 130 in a parent at 100, 100
  // reports 10, 30.
  HWND parent = IsChildWindow(m_window) ? ::GetParent(m_window) : nullptr;
  if (parent) {
    const RECT own = GetWindowRectangle(m_window), outer = GetWindowRectangle(parent);
    position = Core::C2DPoint(own.left - outer.left, own.top - outer.top);
  }
  // Kept so that the last known position is still there once the window is gone.
  const_cast<CWidgetRoot*>(this)->m_position = position;
  return position;
}

void CWidgetRoot::SetOpacity(float opacity) {
  if (!StoreOpacity(m_opacity, opacity)) return;
  Invalidate();
  m_opacityEvent.Notify();
}

const Core::C2DSize& CWidgetRoot::GetSize(Core::C2DSize& size) const {
  if (!m_window) return size = m_size;
  RECT r = {0, 0, 0, 0};
  if (IsChildWindow(m_window))
    r = GetWindowRectangle(m_window);
  else
    GetClientRect(m_window, &r);
  const_cast<CWidgetRoot*>(this)->m_size = Core::C2DSize(r.right - r.left, r.bottom - r.top);
  return size = m_size;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size) {
  m_size = size;
  if (!m_window) return;
  Core::C2DSize native;
  GetSize(native);
  // GetSize has just overwritten the field with the window's present size, so the requested one is
  // put back.
  m_size = size;
  if (native == size) return;
  const UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  if (IsChildWindow(m_window)) {
    SetWindowPos(m_window, nullptr, 0, 0, size.width, size.height, flags);
  } else {
    // The requested size is a client size, so the frame and menu are added around it. With 8-pixel
    // side borders, a width of 200 becomes -8 to 208, which is 216.
    RECT r = {0, 0, size.width, size.height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(m_window, GWL_STYLE)),
                       GetMenu(m_window) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrA(m_window, GWL_EXSTYLE)));
    SetWindowPos(m_window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
  }
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point) const {
  if (!m_window) return false;
  const LRESULT hit = SendMessageA(m_window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
  // Only HTTRANSPARENT counts as a miss; HTNOWHERE still gives true here.
  return hit != HTTRANSPARENT;
}

void CWidgetRoot::Invalidate() {
  if (m_window && IsVisible()) InvalidateRect(GetClientArea());
}

void CWidgetRoot::SetCursor(const ICursor* cursor) {
  delete m_pCursor;
  m_pCursor = cursor ? cursor->CloneConst() : nullptr;
}

void CWidgetRoot::Destroy() {
  HWND window = m_window;
  // Cleared before the call, so messages sent during destruction find no window here and a nested
  // Destroy does nothing.
  m_window = nullptr;
  if (window) DestroyWindow(window);
}

Core::C2DSize CWidgetRoot::GetClientSize() const { return m_window ? GetClientRectSize(m_window) : m_size; }

Core::C2DRectangle CWidgetRoot::GetClientArea() const {
  if (!m_window) return Core::C2DRectangle(0, 0, m_size.width, m_size.height);
  RECT client = {0, 0, 0, 0};
  GetClientRect(m_window, &client);
  if (!IsChildWindow(m_window)) return Core::C2DRectangle(0, 0, client.right, client.bottom);
  POINT origin = {0, 0};
  ClientToScreen(m_window, &origin);
  const RECT r = GetWindowRectangle(m_window);
  // The client corner relative to the window corner: a child with a 2-pixel border all round gives
  // 2, 2.
  return Core::C2DRectangle(origin.x - r.left, origin.y - r.top, client.right, client.bottom);
}

IWidget* CWidgetRoot::GetParent() const {
  if (!IsChildWindow(m_window)) return nullptr;
  return WidgetForHandle(::GetParent(m_window));
}

void CWidgetRoot::SetParent(IWidget& parent) {
  if (IsChildWindow(m_window)) ::SetParent(m_window, parent.GetHandle());
}

void CWidgetRoot::PlaceAbove(IWidget& other) {
  // GW_HWNDPREV is the window just above other, or null when other is topmost; going behind that
  // window lands directly above other.
  if (m_window && other.GetHandle()) PlaceWindowInZOrder(m_window, GetWindow(other.GetHandle(), GW_HWNDPREV));
}

Core::C2DPoint CWidgetRoot::GetPositionInParent() const {
  if (!m_window) return m_position;
  const RECT r = GetWindowRectangle(m_window);
  POINT corner = {r.left, r.top};
  // Counted from the parent's client corner, unlike GetPosition. For an owned popup, ::GetParent
  // returns the owner.
  if (HWND parent = ::GetParent(m_window)) ScreenToClient(parent, &corner);
  return Core::C2DPoint(corner.x, corner.y);
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const {
  if (!m_window) return m_position;
  const RECT r = GetWindowRectangle(m_window);
  return Core::C2DPoint(r.left, r.top);
}

}  // namespace Vexa::GUI
