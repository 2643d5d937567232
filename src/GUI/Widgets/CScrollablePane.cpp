/*
 * Scrolls a content widget by moving the pane's child windows and keeping the offset in the native
 * scroll bars. Bar messages, keys and the wheel each work out a wanted position, and ScrollTo
 * alone applies it, after Windows has limited it to the range. SetRanges feeds the bars from the
 * content's size and the client size, so it runs when either changes: through m_updateCommand on
 * the content's size event, and on WM_SIZE. No separate offset is stored, so the bar's position is
 * the one source for the next step.
 */
#include "GUI/Widgets/CScrollablePane.h"

namespace Vexa::GUI::Widgets {

namespace {

// The bar's scroll information that the mask asks for; false when the window
// has no such bar.
bool ReadScrollInfo(HWND window, int bar, UINT mask, SCROLLINFO& info) {
  // Cleared first, so a failed read leaves zeros rather than stray values for the caller.
  info = SCROLLINFO();
  info.cbSize = sizeof(info);
  info.fMask = mask;
  return GetScrollInfo(window, bar, &info) != FALSE;
}

Graphics::CRGBColor WindowColor() {
  const COLORREF c = GetSysColor(COLOR_WINDOW);
  return Graphics::CRGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A style bit added to the created window, with the frame recomputed: the
// system sizes the non-client area (where the bars live) only then.
void AddFrameStyle(HWND window, LONG_PTR bit) {
  // A call before creation is dropped, not remembered: the bar has to be asked for again once the
  // window exists.
  if (!window) return;
  SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | bit);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

void CScrollablePaneMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) {
  if (m_pane.HasVerticalScrollBar())
    m_pane.ScrollVertical(-event.GetWheelSteps());  // a forward turn scrolls up
  else
    CMouseTarget::OnMouseWheel(event);
}

// For the arrow and page keys the bar alone decides; the inner target is not asked, even when the
// answer is false.
bool CScrollablePaneKeyboardTarget::WantsKey(const IKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case IKeyEvent::kUp:
    case IKeyEvent::kDown:
    case IKeyEvent::kPageUp:
    case IKeyEvent::kPageDown:
      return m_pane.HasVerticalScrollBar();
    case IKeyEvent::kLeft:
    case IKeyEvent::kRight:
      return m_pane.HasHorizontalScrollBar();
    default:
      return CKeyboardTarget::WantsKey(event);
  }
}

void CScrollablePaneKeyboardTarget::OnKeyDown(const IKeyEvent& event) {
  // A held key may arrive as one event with a count: 3 on the down arrow scrolls three lines. The
  // page keys ignore the count and move one page per event.
  const int repeat = event.GetRepeatCount();
  switch (event.GetKeyCode()) {
    case IKeyEvent::kUp:
      m_pane.ScrollVertical(-repeat);
      break;
    case IKeyEvent::kDown:
      m_pane.ScrollVertical(repeat);
      break;
    case IKeyEvent::kLeft:
      m_pane.ScrollHorizontal(-repeat);
      break;
    case IKeyEvent::kRight:
      m_pane.ScrollHorizontal(repeat);
      break;
    case IKeyEvent::kPageUp:
      m_pane.ScrollVerticalPages(-1);
      break;
    case IKeyEvent::kPageDown:
      m_pane.ScrollVerticalPages(1);
      break;
    default:
      CKeyboardTarget::OnKeyDown(event);
      break;
  }
}

// The inner targets are named with CWidget:: because the pane's own overrides would return the
// very members being built here.
CScrollablePane::CScrollablePane()
    : m_mouseTarget(*this, CWidget::GetMouseTarget()),
      m_keyboardTarget(*this, CWidget::GetKeyboardTarget()),
      m_background(WindowColor(), true),
      m_contentSize(0, 0),
      m_horizontalStep(1),
      m_verticalStep(1),
      m_pContent(nullptr),
      m_ownsContent(false),
      m_updateCommand(this, &CScrollablePane::UpdateScrollBars) {}

// Takes m_updateCommand off the content's size event; otherwise a content that outlives the pane
// would call into a destroyed object.
CScrollablePane::~CScrollablePane() { SetContent(nullptr); }

bool CScrollablePane::CreateNativeWindow(IWidget& parent) {
  return CreateWithOwnClass(parent.GetHandle(), true, false, 0);
}

void CScrollablePane::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case WM_SIZE:
      CWidget::HandleNativeEvent(event);
      // Called directly because UpdateScrollBars returns early while the content's size is
      // unchanged, yet the page size depends on the client area that has just changed.
      SetRanges();
      event.SetResult(0);
      break;
    case WM_HSCROLL:
      event.SetResult(OnScrollRequest(SB_HORZ, LOWORD(event.GetWParam())));
      break;
    case WM_VSCROLL:
      event.SetResult(OnScrollRequest(SB_VERT, LOWORD(event.GetWParam())));
      break;
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

void CScrollablePane::SetContent(IWidget* content) {
  if (m_pContent) {
    // The old content is still used here, so it must be alive until this call has returned.
    m_pContent->GetSizeChangedEvent().RemoveListener(&m_updateCommand);
    if (m_ownsContent) delete m_pContent;
  }
  m_ownsContent = false;
  m_pContent = content;
  if (m_pContent) {
    m_pContent->GetSizeChangedEvent().AppendListener(&m_updateCommand);
    m_pContent->SetParent(*this);
    m_pContent->SetPosition(Core::C2DPoint(0, 0));
  }
  // With no content the size becomes 0 x 0 and the ranges shrink to nothing.
  UpdateScrollBars();
}

void CScrollablePane::ShowHorizontalScrollBar() { AddFrameStyle(GetHandle(), WS_HSCROLL); }

void CScrollablePane::ShowVerticalScrollBar() { AddFrameStyle(GetHandle(), WS_VSCROLL); }

bool CScrollablePane::HasHorizontalScrollBar() const {
  return (GetWindowLongPtrA(GetHandle(), GWL_STYLE) & WS_HSCROLL) != 0;
}

bool CScrollablePane::HasVerticalScrollBar() const {
  return (GetWindowLongPtrA(GetHandle(), GWL_STYLE) & WS_VSCROLL) != 0;
}

void CScrollablePane::UpdateScrollBars() {
  Core::C2DSize size(0, 0);
  if (m_pContent) m_pContent->GetSize(size);
  if (size == m_contentSize) return;
  m_contentSize = size;
  SetRanges();
}

void CScrollablePane::SetRanges() {
  const Core::C2DSize client = GetClientSize();
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = m_contentSize.height;
  // nPage is unsigned, so a negative size would turn into a huge page; it is taken as 0 instead.
  info.nPage = client.height > 0 ? client.height : 0;
  SetScrollInfo(GetHandle(), SB_VERT, &info, TRUE);
  info.nMax = m_contentSize.width;
  info.nPage = client.width > 0 ? client.width : 0;
  SetScrollInfo(GetHandle(), SB_HORZ, &info, TRUE);
}

int CScrollablePane::OnScrollRequest(int bar, int request) {
  SCROLLINFO info;
  // If the read fails, the position starts from 0, but ScrollTo then fails its own read and
  // nothing moves.
  ReadScrollInfo(GetHandle(), bar, SIF_ALL, info);
  const int step = bar == SB_HORZ ? m_horizontalStep : m_verticalStep;
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= step;
      break;
    case SB_LINEDOWN:
      position += step;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
      // nTrackPos carries the full 32-bit thumb position, while the message's high word holds only
      // 16 bits.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      if (bar == SB_VERT) position = info.nMin;
      break;
    case SB_BOTTOM:
      // This may lie beyond the last position the page size allows; ScrollTo ends up at the limit
      // Windows sets.
      if (bar == SB_VERT) position = info.nMax;
      break;
    default:  // SB_THUMBPOSITION, SB_ENDSCROLL
      // The position stays as read, so ScrollTo finds no change and returns without scrolling.
      break;
  }
  ScrollTo(bar, position);
  return 0;
}

void CScrollablePane::ScrollTo(int bar, int position) {
  HWND window = GetHandle();
  SCROLLINFO info;
  if (!ReadScrollInfo(window, bar, SIF_POS, info)) return;
  // Kept for the distance to scroll. Going from 100 to 140 gives 100 - 140 = -40, which moves the
  // content up by 40 pixels.
  const int old = info.nPos;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
  GetScrollInfo(window, bar, &info);  // Windows clamps into the range
  // At the end of the range the limited position equals the old one, and scrolling by the
  // requested amount would part the content from the bar.
  if (info.nPos == old) return;
  if (bar == SB_HORZ)
    ScrollWindow(window, old - info.nPos, 0, nullptr, nullptr);
  else
    ScrollWindow(window, 0, old - info.nPos, nullptr, nullptr);
  // Paints the uncovered strip at once, so the picture keeps up while the thumb is dragged.
  UpdateWindow(window);
}

void CScrollablePane::ScrollHorizontal(int lines) {
  SCROLLINFO info;
  if (lines != 0 && ReadScrollInfo(GetHandle(), SB_HORZ, SIF_POS, info))
    ScrollTo(SB_HORZ, info.nPos + lines * m_horizontalStep);
}

void CScrollablePane::ScrollVertical(int lines) {
  // With a step of 20 and the bar at 30, -3 lines asks for 30 - 60 = -30; Windows limits that to 0
  // and the content moves down by 30.
  SCROLLINFO info;
  if (lines != 0 && ReadScrollInfo(GetHandle(), SB_VERT, SIF_POS, info))
    ScrollTo(SB_VERT, info.nPos + lines * m_verticalStep);
}

void CScrollablePane::ScrollVerticalPages(int pages) {
  SCROLLINFO info;
  if (ReadScrollInfo(GetHandle(), SB_VERT, SIF_POS | SIF_PAGE, info))
    ScrollTo(SB_VERT, info.nPos + pages * static_cast<int>(info.nPage));
}

}  // namespace Vexa::GUI::Widgets
