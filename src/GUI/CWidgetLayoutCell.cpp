/*
 * Fits a native child window into a layout made of two nested groups: the outer one carries the
 * cell's size and position, the inner one holds the added cells. Adding, removing and aligning go
 * to the inner group, while ComputeSize and Arrange run the outer group and translate between
 * window, client and parent coordinates.
 */
#include "GUI/CWidgetLayoutCell.h"

#include "Layout/CLayoutOptions.h"
#include "Layout/LayoutArithmetic.h"

namespace Vexa::GUI {

namespace {

Core::C2DSize WindowSize(IWidget& widget) {
  Core::C2DSize size;
  widget.GetSize(size);
  return size;
}

}  // namespace

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing,
                                     Layout::ELayoutType layoutType)
    : CWidgetCellBase(widget, WindowSize(widget), 0, 0, 0, Layout::eVertical),
      m_widget(widget),
      m_inner(0, 0, hMargin, vMargin, spacing, layoutType) {
  const Core::C2DRectangle area = widget.GetClientArea();
  Layout::CLayoutOptions options;
  options.SetHPosition(area.x);
  options.SetVPosition(area.y);
  // The qualified call matters: this class's own AddChild would put the inner group into itself.
  // It is added unowned because it is a member.
  CGroupLayoutCell::AddChild(&m_inner, options, false);
}

CWidgetLayoutCell::~CWidgetLayoutCell() = default;

void CWidgetLayoutCell::DeleteChild(Layout::ILayoutCell* cell) { m_inner.RemoveChild(cell, true); }

void CWidgetLayoutCell::Clear() { m_inner.Clear(); }

Layout::ILayoutOptions* CWidgetLayoutCell::AddChild(Layout::ILayoutCell* cell,
                                                    const Layout::ILayoutOptions& options, bool owned) {
  // The cell itself inside its inner group would recurse without end.
  if (cell == static_cast<Layout::ILayoutCell*>(this)) return nullptr;
  return m_inner.AddChild(cell, options, owned);
}

void CWidgetLayoutCell::SetInternalAlign(Layout::EHAlign hAlign, Layout::EVAlign vAlign) {
  m_inner.SetInternalAlign(hAlign, vAlign);
}

void CWidgetLayoutCell::ComputeSize() {
  AdoptSize(WindowSize(m_widget));
  // The border is added once per computation, not again to a kept size.
  if (!IsDirty()) return;
  CGroupLayoutCell::ComputeSize();
  const Core::C2DRectangle area = m_widget.GetClientArea();
  const Core::C2DSize window = WindowSize(m_widget);
  Core::C2DSize size;
  GetSize(size);
  // With a window 104 wide and a client area 100 wide at x 2, 104 - 2 - 100 adds 2 for the right
  // border. The 64-bit sum cannot overflow before the clamp.
  if (GetHFit())
    size.width = Layout::ClampToInt(int64_t{size.width} + window.width - area.x - int64_t{area.width});
  if (GetVFit())
    size.height = Layout::ClampToInt(int64_t{size.height} + window.height - area.y - int64_t{area.height});
  SetSize(size);
  ClearDirty();
}

void CWidgetLayoutCell::Arrange(const Core::C2DPoint& origin) {
  // Copied, so the last line still has the caller's value if origin refers to something changed on
  // the way.
  const Core::C2DPoint at = origin;
  ShowAsArranged();
  int64_t x = at.x, y = at.y;
  if (m_widget.GetHandle() && m_pReferenceWidget) {
    const Core::C2DPoint reference = m_pReferenceWidget->GetPositionInWindow();
    x += reference.x;
    y += reference.y;
  }
  // The origin is in the parent's window coordinates; the widget moves in its
  // parent's client coordinates.
  if (IWidget* parent = m_widget.GetParent()) {
    const Core::C2DRectangle parentArea = parent->GetClientArea();
    x -= parentArea.x;
    y -= parentArea.y;
  }
  m_widget.SetPosition(Core::C2DPoint(Layout::ClampToInt(x), Layout::ClampToInt(y)));
  Core::C2DSize size;
  GetSize(size);
  m_widget.SetSize(size);
  // Read only after the widget has its new size, since the client size follows from it.
  m_inner.SetSize(m_widget.GetClientSize());
  CGroupLayoutCell::Arrange(Core::C2DPoint(0, 0));
  // The group was arranged at 0, 0, the widget's own window corner; the cell's position is the
  // saved origin.
  SetPosition(at);
}

}  // namespace Vexa::GUI
