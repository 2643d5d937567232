/*
 * Holds the state of a window and mirrors it to the native one. Without a handle, the setters only
 * store title, position and size for a later creation; with one, they act on the window, and the
 * getters read it and refresh the stored values. Content is tracked through two listeners, one
 * that refits the window when the content's size changes and one that forgets content being
 * deleted. Each listener added must be removed before either side goes away.
 */
#include "GUI/CWindowRoot.h"

#include <string>

#include "GUI/CWidgetAdapter.h"
#include "GUI/CWidgetRoot.h"
#include "GUI/IEvent.h"
#include "GUI/IWidget.h"
#include "GUI/WindowUtilities.h"

namespace Vexa::GUI {

namespace {

const UINT kResizeFlags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;  // 0x216

// Applied per axis: an unset width with a height of 300 reads as 0 by 300.
int ReadUnset(int value) { return value == CWindowRoot::kUnset ? 0 : value; }

}  // namespace

CWindowRoot::CWindowRoot()
    : m_fitCommand(this, &CWindowRoot::FitToContent),
      m_contentDeletionCommand(this, &CWindowRoot::ForgetContent),
      m_closeOnEscape(false),
      m_previousProc(nullptr) {}

CWindowRoot::~CWindowRoot() {
  m_deletionEvent.Notify();
  m_window = nullptr;
  // The content may outlive this object when it is not owned, and would otherwise notify commands
  // that no longer exist.
  ListenToContent(m_content.Get(), false);
}

void CWindowRoot::MakeTopMost() {
  if (m_window) PlaceWindowInZOrder(m_window, HWND_TOPMOST);
}

void CWindowRoot::SetTitle(const char* title) {
  m_title = title ? title : "";
  if (m_window) SetWindowTextA(m_window, m_title.GetText());
}

// The window's text wins over the stored title. For "Setup" the length is 5, the buffer holds 6
// for the terminator, and the text is cut back to 5. With a window, each call reassigns m_title,
// so callers should not keep the returned pointer.
const char* CWindowRoot::GetTitle() {
  if (m_window) {
    const int length = GetWindowTextLengthA(m_window);
    if (length <= 0) {
      m_title = "";
    } else {
      std::string text(static_cast<size_t>(length) + 1, '\0');
      const int read = GetWindowTextA(m_window, &text[0], length + 1);
      text.resize(read > 0 ? static_cast<size_t>(read) : 0);
      m_title = text.c_str();
    }
  }
  const char* text = m_title.GetText();
  return text ? text : "";
}

IWidget* CWindowRoot::GetContent() {
  // Without explicit content, the widget of the window itself stands in for it.
  if (IWidget* content = m_content.Get()) return content;
  return m_window ? WidgetForHandle(m_window) : nullptr;
}

void CWindowRoot::SetContent(IWidget* widget, bool owned) {
  // The old content is released from the listeners first, because replacing an owned widget may
  // delete it.
  ListenToContent(m_content.Get(), false);
  m_content.Set(widget, owned ? 1 : 0);
  if (!widget) return;
  // Reparenting needs both handles; if either is missing, the content is only stored.
  if (m_window && widget->GetHandle()) ::SetParent(widget->GetHandle(), m_window);
  ListenToContent(widget, true);
}

void CWindowRoot::ListenToContent(IWidget* content, bool listen) {
  if (!content) return;
  // Only a CWidgetRoot announces its deletion here. Other content that is not owned must be taken
  // out with SetContent before it is deleted.
  CWidgetRoot* root = dynamic_cast<CWidgetRoot*>(content);
  if (listen) {
    content->GetSizeChangedEvent().AppendListener(&m_fitCommand);
    if (root) root->GetDeletionEvent().AppendListener(&m_contentDeletionCommand);
  } else {
    content->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
    if (root) root->GetDeletionEvent().RemoveListener(&m_contentDeletionCommand);
  }
}

void CWindowRoot::ForgetContent() {
  // Called from the content's own destructor: only its events are touched.
  IWidget* content = m_content.Get();
  if (!content) return;
  // Ownership is dropped before the pointer is cleared, otherwise content already in its
  // destructor could be deleted a second time.
  m_content.SetOwned(0);
  if (CWidgetRoot* root = dynamic_cast<CWidgetRoot*>(content)) {
    root->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
    root->GetDeletionEvent().RemoveListener(&m_contentDeletionCommand);
  }
  m_content.Set(nullptr, 0);
}

// Adds the difference between content and client area to the outer size, which keeps the frame's
// share. With an outer size of 416 by 339, a client area of 400 by 300 and content of 500 by 350,
// the window becomes 516 by 389.
void CWindowRoot::FitToContent() {
  IWidget* content = GetContent();
  if (!content) return;
  const Core::C2DRectangle client = GetClientArea();
  Core::C2DSize contentSize, outer;
  content->GetSize(contentSize);
  GetSize(outer);
  SetSize(Core::C2DSize(outer.width + (contentSize.width - client.width),
                        outer.height + (contentSize.height - client.height)));
}

// Answers the owner window, not this one; null when the window has no owner.
HWND CWindowRoot::GetTopLevelWindowHandle() const {
  return m_window ? GetWindow(m_window, GW_OWNER) : nullptr;
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position) {
  m_position = position;
  const Core::C2DPoint current = GetPosition();
  // Stored again because GetPosition has just overwritten m_position with the window's actual
  // place.
  m_position = position;
  if (m_window && current != position) MoveWindowTo(m_window, position.x, position.y);
}

void CWindowRoot::Move(const Core::C2DPoint& offset) {
  if (!m_window) {
    m_position += offset;
    return;
  }
  // Relative to the actual place: a window at (200, 100) moved by (10, -5) goes to (210, 95).
  const RECT r = GetWindowRectangle(m_window);
  MoveWindowTo(m_window, r.left + offset.x, r.top + offset.y);
}

Core::C2DPoint CWindowRoot::GetPosition() const {
  if (m_window) {
    const RECT r = GetWindowRectangle(m_window);
    // The const method updates the stored position, so the last place read survives the window and
    // serves the next creation.
    const_cast<CWindowRoot*>(this)->m_position = Core::C2DPoint(r.left, r.top);
  }
  return m_position;
}

bool CWindowRoot::IsTransparent() const {
  return m_window && (GetWindowLongPtrA(m_window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

void CWindowRoot::SetOpacity(float opacity) {
  if (!StoreOpacity(m_opacity, opacity)) return;
  // Without a handle the Win32 calls fail and nothing changes.
  ApplyWindowOpacity(m_window, m_opacity);
  if (m_window) InvalidateRect(m_window, nullptr, TRUE);
  m_opacityEvent.Notify();
}

const Core::C2DSize& CWindowRoot::GetSize(Core::C2DSize& size) const {
  if (m_window) {
    const RECT r = GetWindowRectangle(m_window);
    const_cast<CWindowRoot*>(this)->m_size = Core::C2DSize(r.right - r.left, r.bottom - r.top);
  }
  // Only the answer turns unset into 0; m_size keeps the marker, which creation still needs. The
  // returned reference is to the caller's own argument.
  return size = Core::C2DSize(ReadUnset(m_size.width), ReadUnset(m_size.height));
}

void CWindowRoot::SetSize(const Core::C2DSize& size) {
  if (!m_window) {
    m_size = size;
    return;
  }
  const RECT r = GetWindowRectangle(m_window);
  m_size = size;
  // An unchanged size makes no system call, so refitting content that already fits causes no
  // further size messages.
  if (r.right - r.left != size.width || r.bottom - r.top != size.height)
    SetWindowPos(m_window, nullptr, 0, 0, size.width, size.height, kResizeFlags);
}

void CWindowRoot::Destroy() {
  // The system lets only the thread that created a window destroy it.
  if (m_window) DestroyWindow(m_window);
}

Core::C2DSize CWindowRoot::GetClientSize() const {
  // With no window there is no frame to subtract, so the stored outer size is the answer.
  if (!m_window) return Core::C2DSize(ReadUnset(m_size.width), ReadUnset(m_size.height));
  return GetClientRectSize(m_window);
}

Core::C2DRectangle CWindowRoot::GetClientArea() const {
  if (!m_window) return Core::C2DRectangle(0, 0, 0, 0);
  RECT client = {0, 0, 0, 0};
  GetClientRect(m_window, &client);
  POINT origin = {0, 0};
  ClientToScreen(m_window, &origin);
  const RECT r = GetWindowRectangle(m_window);
  // The origin is relative to the window's outer corner: a window at (100, 100) whose client area
  // starts at (108, 131) on screen gives (8, 31).
  return Core::C2DRectangle(origin.x - r.left, origin.y - r.top, client.right - client.left,
                            client.bottom - client.top);
}

// An event for another window, or one arriving after the handle was cleared, is not forwarded and
// gets the result 0. CallWindowProcA is needed because a replaced procedure may be a special
// handle that cannot be called directly.
void CWindowRoot::CallDefaultProc(INativeEvent& event) {
  LRESULT result = 0;
  if (m_window && event.GetWindowHandle() == m_window)
    result = CallWindowProcA(m_previousProc ? m_previousProc : &DefWindowProcA, m_window, event.GetMessage(),
                             event.GetWParam(), event.GetLParam());
  event.SetResult(result);
}

}  // namespace Vexa::GUI
