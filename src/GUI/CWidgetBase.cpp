/*
 * Binds a widget object to a real window and carries it through that window's life. Attach puts
 * WidgetSubclassProc in front of the window's own procedure; messages then pass through
 * pre-processing, a handler that can hand them to the previous procedure with CallDefaultProc, and
 * the notification of listeners. WM_NCDESTROY ends the binding through Detach. The window handle
 * is the shared state: without one, sizes come from stored values and window changes are skipped.
 * Invalidation runs down into child windows and up through the parents, translating the rectangle
 * at each level.
 */
#include "GUI/CWidgetBase.h"

#include "Core/TArgCommandWrapper.h"
#include "Core/TCommand.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32NativeEvent.h"
#include "GUI/ICursor.h"
#include "GUI/WindowProcedures.h"
#include "GUI/WindowProperties.h"
#include "GUI/WindowUtilities.h"

namespace Vexa::GUI {

namespace {

// Top of the z-order; no move, size, redraw, copy bits or activation;
// deferred erase; asynchronous.
const UINT kCreatedPlaceFlags = 0x631B;

// A Show or Enable on its way to the GUI thread.
using CApplyCommand = Core::TArgCommandWrapper<Core::TArgCommand<CWidgetBase, bool>>;

// For a dead window the thread id comes back as 0, which matches no running thread, so the answer
// is false.
bool OnWindowThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

}  // namespace

CWidgetBase::CWidgetBase()
    : m_timers(this),
      m_hoverTime(-1),
      m_drawer(*this),
      m_previousProc(nullptr),
      m_updatePending(false),
      m_immediateUpdate(false),
      m_updateCommand(this, &CWidgetBase::RunUpdate) {
  // INT_MIN marks a side nobody has set yet, which keeps it apart from a real size of 0.
  m_size = Core::C2DSize(kNeverSet, kNeverSet);
}

// The window is unbound before it is destroyed, so the messages DestroyWindow sends go to the
// previous procedure and not into an object whose derived parts are already gone.
CWidgetBase::~CWidgetBase() {
  HWND window = GetHandle();
  if (window) {
    Detach();
    DestroyWindow(window);
  }
  m_windowInvoker.Detach();
}

// The window property holds an IWidget pointer, so the cast also answers null for a widget that is
// not built on this class.
CWidgetBase* CWidgetBase::FromHandle(HWND window) {
  return dynamic_cast<CWidgetBase*>(WidgetFromHandle(window));
}

void CWidgetBase::Attach(HWND window) {
  // A null answer keeps the procedure already stored instead of erasing it.
  if (WNDPROC previous = BindWindowObject(window, &CWidgetBase::WidgetSubclassProc,
                                          static_cast<IWidget*>(this), kWidgetPropertyName, m_windowInvoker))
    m_previousProc = previous;
  SetWindowHandle(window);
}

void CWidgetBase::RestorePreviousProcedure() {
  HWND window = GetHandle();
  if (window && IsWindow(window) && m_previousProc)
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
}

void CWidgetBase::Detach() {
  // Unbinding needs both the handle and the previous procedure, so they are cleared after it.
  UnbindWindowObject(GetHandle(), m_previousProc, kWidgetPropertyName);
  SetWindowHandle(nullptr);
  m_previousProc = nullptr;
  m_windowInvoker.Detach();
}

void CWidgetBase::Destroy() {
  HWND window = GetHandle();
  if (window) DestroyWindow(window);
  if (GetHandle()) Detach();
}

LRESULT CALLBACK CWidgetBase::ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWidgetBase* widget = GetCreatingObject<CWidgetBase>(message, lParam);
  if (!widget) return DefWindowProcA(window, message, wParam, lParam);
  widget->Attach(window);
  const LRESULT result = DeliverNativeEvent(widget, window, message, wParam, lParam);
  if (IsChildWindow(window)) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kCreatedPlaceFlags);
  return result;
}

// A false answer from pre-processing skips the handler but not post-processing, so listeners are
// still told and WM_NCDESTROY still detaches.
void CWidgetBase::ProcessNativeEvent(INativeEvent& event) {
  Core::INotify* notify = nullptr;
  if (PreProcessNativeEvent(event, notify)) HandleNativeEvent(event);
  PostProcessNativeEvent(notify, event);
}

void CWidgetBase::HandleNativeEvent(INativeEvent& event) { CallDefaultProc(event); }

bool CWidgetBase::PreProcessNativeEvent(INativeEvent& event, Core::INotify*& notify) {
  if (!PreProcessSharedMessage(event, m_enabled, m_enableEvent, notify, m_timers, m_windowInvoker,
                               GetThreadInvoker()))
    return false;
  const WPARAM wParam = event.GetWParam();
  const LPARAM lParam = event.GetLParam();
  switch (event.GetMessage()) {
    case WM_DESTROY:
      // From here on nothing may be posted to the dying window. An update still queued may never
      // run, and a pending flag left set would stop InvalidateNativeRect from queuing updates for
      // a window created later.
      m_windowInvoker.SetTargetWindow(nullptr);
      m_updatePending = false;
      return true;
    case WM_SIZE: {
      Core::C2DSize size;
      GetSize(size);
      return true;
    }
    case WM_SETCURSOR:
      if (ICursor* cursor = GetCursor()) {
        SetCursorIfChanged(cursor->GetHandle());
        // The result 1 and the skipped handler keep the previous procedure from setting its own
        // cursor over this one.
        event.SetResult(1);
        return false;
      }
      return true;
    case WM_NOTIFY: {
      // Only to framework widgets: a host's own controls must not get the
      // private messages of an adapter's reflection.
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      // WM_NOTIFY (0x004E) arrives at the control as 0xBC4E, so it cannot be mistaken for a
      // notification from one of the control's own children.
      if (header && header->hwndFrom && WidgetFromHandle(header->hwndFrom))
        event.SetResult(SendMessageA(header->hwndFrom, kReflectBase + WM_NOTIFY, wParam, lParam));
      return true;
    }
    case WM_COMMAND: {
      // Menu and accelerator commands carry no control handle and are not reflected.
      HWND control = reinterpret_cast<HWND>(lParam);
      if (control && WidgetFromHandle(control))
        event.SetResult(SendMessageA(control, kReflectBase + WM_COMMAND, wParam, lParam));
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HWND control = reinterpret_cast<HWND>(lParam);
      if (control && control != GetHandle() && WidgetFromHandle(control)) {
        event.SetResult(SendMessageA(control, kReflectBase + event.GetMessage(), wParam, lParam));
        // The brush the control answered with is the result; the handler would replace it with the
        // default one.
        return false;
      }
      return true;
    }
    case WM_MOUSEMOVE: {
      HWND window = GetHandle();
      // A child takes the focus on hover only while its top-level window is the active one, so
      // moving the mouse over a background window does not pull the focus there.
      if (IsAutoFocus() && (!IsChildWindow(window) || GetTopLevelWindowHandle() == GetActiveWindow()))
        SetFocus(true);
      TRACKMOUSEEVENT track = {};
      track.cbSize = sizeof(track);
      track.dwFlags = TME_HOVER | TME_LEAVE;
      track.hwndTrack = window;
      // Tracking ends once a hover or leave has been reported, so it is requested again at every
      // move. The initial -1 becomes 0xFFFFFFFF, which is HOVER_DEFAULT, the system's hover time.
      track.dwHoverTime = static_cast<DWORD>(m_hoverTime);
      TrackMouseEvent(&track);
      return true;
    }
    default:
      return true;
  }
}

void CWidgetBase::PostProcessNativeEvent(Core::INotify* notify, INativeEvent& event) {
  CWin32NativeEvent copy(event);
  NotifyAfterMessage(notify, copy.GetMessage(), m_timers, m_destroyedEvent, m_sizeEvent, m_focusEvent);
  if (copy.GetMessage() == WM_MOUSEHOVER) {
    // The coordinates are signed 16-bit values: 0xFFF6 must be read as -10, not 65526, when the
    // point lies left of or above the client area.
    const Core::C2DPoint point(static_cast<short>(LOWORD(copy.GetLParam())),
                               static_cast<short>(HIWORD(copy.GetLParam())));
    m_pointEvent.Notify(point);
  }
  m_inputEvent.Notify(copy);
  // Done last, so that listeners of the final message still find the window handle.
  if (copy.GetMessage() == WM_NCDESTROY) Detach();
}

void CWidgetBase::ApplyShow(bool show) {
  HWND window = GetHandle();
  if (!window) return;
  // InvalidateRect ignores an invisible widget, so the area is invalidated before hiding and after
  // showing.
  if (!show) Invalidate();
  ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
  if (show) Invalidate();
}

void CWidgetBase::ApplyEnable(bool enable) {
  HWND window = GetHandle();
  if (!window) return;
  EnableWindow(window, enable);
  Invalidate();
}

void CWidgetBase::Show(bool show) {
  StoreAndPostApply(*this, m_shown, show, &CWidgetBase::ApplyShow, m_visibilityEvent);
}

// Without a window the flag is just stored, and CreateWithClass later turns it into WS_DISABLED.
// The event is raised on the calling thread, possibly before a posted change has been applied.
void CWidgetBase::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  HWND window = GetHandle();
  // Never a cross-thread send (it could deadlock against a GUI thread that
  // waits for the caller), and applied once, not both posted and called.
  if (window && OnWindowThread(window))
    ApplyEnable(enable);
  else if (window)
    GetThreadInvoker().PostInvoke(new CApplyCommand(this, &CWidgetBase::ApplyEnable, enable), true);
  m_enableEvent.Notify();
}

void CWidgetBase::SetOpacity(float opacity) {
  opacity = LimitOpacity(opacity);
  HWND window = GetHandle();
  // A child window is not made layered; its opacity takes effect when CWidgetDrawer blends it.
  if (window && !IsChildWindow(window)) ApplyWindowOpacity(window, opacity);
  CWidgetRoot::SetOpacity(opacity);
}

const Core::C2DSize& CWidgetBase::GetSize(Core::C2DSize& size) const {
  CWidgetRoot::GetSize(size);
  // Each unset side reads as 0 while there is no window: a width of 120 with no height gives 120 x
  // 0. The stored value stays unset.
  if (!GetHandle()) {
    if (size.width == kNeverSet) size.width = 0;
    if (size.height == kNeverSet) size.height = 0;
  }
  return size;
}

Core::C2DSize CWidgetBase::GetClientSize() const {
  Core::C2DSize size = CWidgetRoot::GetClientSize();
  if (!GetHandle()) {
    if (size.width == kNeverSet) size.width = 0;
    if (size.height == kNeverSet) size.height = 0;
  }
  return size;
}

bool CWidgetBase::IsTabStop() const {
  return GetHandle() && (GetWindowLongPtrA(GetHandle(), GWL_STYLE) & WS_TABSTOP) != 0;
}

// The window style is the only place this is kept, so a call before the window exists has no
// effect and a newly created window starts from the style it is given.
void CWidgetBase::SetTabStop(bool tabStop) {
  HWND window = GetHandle();
  if (!window) return;
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  SetWindowLongPtrA(window, GWL_STYLE, tabStop ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP)));
}

void CWidgetBase::InvalidateNativeRect(const Core::C2DRectangle& area, bool allChildren) {
  HWND window = GetHandle();
  if (!window) return;
  const RECT r = {area.x, area.y, area.x + area.width, area.y + area.height};
  ::InvalidateRect(window, &r, TRUE);
  // At most one update is queued at a time, since the same member command is reused for every
  // post. The flag takes PostInvoke's answer, so after a false one the next invalidation tries
  // again.
  if (!m_updatePending && m_immediateUpdate)
    m_updatePending = GetThreadInvoker().PostInvoke(&m_updateCommand, false);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // A foreign child gets an adapter here, so invalidating can subclass windows.
    IWidget* widget = WidgetForHandle(child);
    if (!widget || !(allChildren || widget->IsTransparent()) || !widget->IsVisible()) continue;
    const Core::C2DPoint corner = widget->GetPositionInParent();
    Core::C2DSize size;
    widget->GetSize(size);
    // Moves the area into the child's coordinates: area (10, 10, 50, 50) and a 100 x 20 child at
    // (40, 20) overlap in (40, 20, 20, 20), which the child receives as (0, 0, 20, 20).
    const Core::C2DRectangle overlap = area.Intersection(Core::C2DRectangle(corner, size));
    if (overlap.width <= 0 || overlap.height <= 0) continue;
    widget->InvalidateNativeRect(
        Core::C2DRectangle(overlap.x - corner.x, overlap.y - corner.y, overlap.width, overlap.height),
        allChildren);
  }
}

void CWidgetBase::InvalidateRect(const Core::C2DRectangle& area) {
  if (!GetHandle() || !IsVisible()) return;
  InvalidateNativeRect(area, false);
  const Core::C2DPoint origin = GetScreenPosition();
  IWidget* widget = this;
  while (IsChildWindow(widget->GetHandle())) {
    const Core::C2DPoint corner = widget->GetScreenPosition();
    // The area is re-expressed for each widget on the way up: (5, 5) in a widget at screen (110,
    // 60) is (15, 15) in a parent at (100, 50).
    InvalidateTransparentOverlaps(Core::C2DRectangle(area.x + origin.x - corner.x,
                                                     area.y + origin.y - corner.y, area.width, area.height),
                                  *widget);
    // The climb ends at a parent window that has no widget yet.
    if (!WidgetFromHandle(::GetParent(widget->GetHandle()))) break;
    IWidget* parent = widget->GetParent();
    if (!parent) break;
    widget = parent;
  }
}

void CWidgetBase::CallDefaultProc(INativeEvent& event) {
  HWND window = GetHandle();
  LRESULT result = 0;
  // An event of another window, or one handled after Detach, gets the result 0. CallWindowProcA is
  // required because the stored procedure may be a handle rather than a callable address.
  if (window && event.GetWindowHandle() == window)
    result = CallWindowProcA(m_previousProc ? m_previousProc : &DefWindowProcA, window, event.GetMessage(),
                             event.GetWParam(), event.GetLParam());
  event.SetResult(result);
}

bool CWidgetBase::CreateWithClass(DWORD exStyle, const char* className, const char* title, DWORD style,
                                  IWidget* parent) {
  // With the old window gone, GetSize below turns unset sides into 0 instead of passing INT_MIN to
  // the creation.
  Destroy();
  if (m_shown) style |= WS_VISIBLE;
  if (!m_enabled) style |= WS_DISABLED;
  const Core::C2DPoint position = GetPositionInParent();
  Core::C2DSize size;
  GetSize(size);
  HWND window =
      CreateWindowExA(exStyle, className, title, style, position.x, position.y, size.width, size.height,
                      parent ? parent->GetHandle() : nullptr, nullptr, nullptr, nullptr);
  if (!window) return false;
  // The widget is bound after creation and is not passed as creation parameter, so it does not see
  // the messages sent while the window is being made.
  Attach(window);
  if (IsChildWindow(window)) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kCreatedPlaceFlags);
  return true;
}

void CWidgetBase::RunUpdate() {
  // Cleared first, because UpdateWindow paints before it returns and an invalidation made during
  // that paint must be able to queue another update.
  m_updatePending = false;
  if (GetHandle()) UpdateWindow(GetHandle());
}

}  // namespace Vexa::GUI
