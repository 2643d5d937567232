#include "GUI/CLightWidgetLayoutCell.h"

namespace Vexa {
namespace GUI {

namespace {

Core::C2DSize GraphicsSize(ILightWidget& widget) {
  Core::C2DSize size;
  widget.GetDrawer().GetSize(size);
  return size;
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
  m_widget.SetPosition(at);
  Core::C2DSize size;
  GetSize(size);
  m_widget.GetDrawer().SetSize(size);
  // The children live in the widget's own coordinates.
  CGroupLayoutCell::Arrange(Core::C2DPoint(0, 0));
  SetPosition(at);
}

}  // namespace GUI
}  // namespace Vexa
