#include "GUI/CLightWidgetLayoutCell.h"

#include "GUI/CWidgetLayoutCell.h"
#include "Layout/LayoutArithmetic.h"

namespace Vexa {
namespace GUI {

namespace {

Core::C2DSize GraphicsSize(ILightWidget& widget) {
  Core::C2DSize size;
  widget.GetDrawer().GetSize(size);
  return size;
}

// Where the origin of an arrangement of this cell counts from, in the
// coordinates the widget is placed in: inside a native widget's cell the
// origin is in that widget's window, while light widgets live in its client
// area; inside a light widget's cell both are that widget's own coordinates.
Core::C2DPoint FrameOffset(const Layout::CLayoutCell& cell) {
  for (Layout::IGroupLayoutCell* parent = cell.GetParent(); parent;) {
    if (CWidgetLayoutCell* native = dynamic_cast<CWidgetLayoutCell*>(parent)) {
      const Core::C2DRectangle area = native->GetWidget().GetClientArea();
      return Core::C2DPoint(area.x, area.y);
    }
    if (dynamic_cast<CLightWidgetLayoutCell*>(parent)) break;
    const Layout::CLayoutCell* group = dynamic_cast<Layout::CLayoutCell*>(parent);
    parent = group ? group->GetParent() : nullptr;
  }
  return Core::C2DPoint(0, 0);
}

}  // namespace

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType layoutType)
    : CGroupLayoutCell(GraphicsSize(widget).width, GraphicsSize(widget).height, hMargin, vMargin, spacing,
                       layoutType),
      m_widget(widget),
      m_widgetShown(widget.IsShown()) {
  SetFit(false);
}

CLightWidgetLayoutCell::~CLightWidgetLayoutCell() = default;

void CLightWidgetLayoutCell::SetWidgetShown(bool shown) {
  m_widgetShown = shown;
  m_widget.Show(shown && IsDisplayedInTree());
}

bool CLightWidgetLayoutCell::IsWidgetShown() { return m_widgetShown; }

void CLightWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size) {
  // Set first: the relayout of a shown cell computes it again, and must not
  // adopt the widget's size over the one given here.
  m_sizeGiven = true;
  CGroupLayoutCell::SetFixedSize(size);
}

void CLightWidgetLayoutCell::ComputeSize() {
  if (!m_sizeGiven) {
    // Adopting the size is part of this computation: hidden for the moment,
    // the store only marks the cell dirty instead of climbing the tree from
    // inside the parent's computation.
    const bool shown = IsShown();
    SetShownFlag(false);
    SetFixedSize(GraphicsSize(m_widget));
    SetShownFlag(shown);
  }
  CGroupLayoutCell::ComputeSize();
}

void CLightWidgetLayoutCell::Arrange(const Core::C2DPoint& origin) {
  const Core::C2DPoint at = origin;
  m_widget.Show(IsDisplayedInTree() && m_widgetShown);
  const Core::C2DPoint offset = FrameOffset(*this);
  m_widget.SetPosition(Core::C2DPoint(Layout::ClampToInt(int64_t{at.x} - offset.x),
                                      Layout::ClampToInt(int64_t{at.y} - offset.y)));
  Core::C2DSize size;
  GetSize(size);
  m_widget.GetDrawer().SetSize(size);
  // The children live in the widget's own coordinates.
  CGroupLayoutCell::Arrange(Core::C2DPoint(0, 0));
  SetPosition(at);
}

}  // namespace GUI
}  // namespace Vexa
