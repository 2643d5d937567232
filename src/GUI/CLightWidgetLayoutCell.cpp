#include "GUI/CLightWidgetLayoutCell.h"

#include "GUI/CWidgetLayoutCell.h"
#include "Layout/LayoutArithmetic.h"

namespace Vexa::GUI {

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
    : CWidgetCellBase(widget, GraphicsSize(widget), hMargin, vMargin, spacing, layoutType),
      m_widget(widget) {}

CLightWidgetLayoutCell::~CLightWidgetLayoutCell() = default;

void CLightWidgetLayoutCell::ComputeSize() {
  AdoptSize(GraphicsSize(m_widget));
  CGroupLayoutCell::ComputeSize();
}

void CLightWidgetLayoutCell::Arrange(const Core::C2DPoint& origin) {
  const Core::C2DPoint at = origin;
  ShowAsArranged();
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

}  // namespace Vexa::GUI
