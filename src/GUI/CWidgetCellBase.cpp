#include "GUI/CWidgetCellBase.h"

namespace Vexa::GUI {

CWidgetCellBase::CWidgetCellBase(IObject& widget, const Core::C2DSize& size, int hMargin, int vMargin,
                                 int spacing, Layout::ELayoutType layoutType)
    : CGroupLayoutCell(size.width, size.height, hMargin, vMargin, spacing, layoutType),
      m_object(widget),
      m_widgetShown(widget.IsShown()) {
  SetFit(false);
}

void CWidgetCellBase::SetWidgetShown(bool shown) {
  m_widgetShown = shown;
  m_object.Show(shown && IsDisplayedInTree());
}

void CWidgetCellBase::SetFixedSize(const Core::C2DSize& size) {
  // Set first: the relayout of a shown cell computes it again, and must not
  // adopt the widget's size over the one given here.
  m_sizeGiven = true;
  CGroupLayoutCell::SetFixedSize(size);
}

void CWidgetCellBase::AdoptSize(const Core::C2DSize& size) {
  if (m_sizeGiven) return;
  // Adopting the size is part of the computation: hidden for the moment, the
  // store only marks the cell dirty instead of climbing the tree from inside
  // the parent's computation.
  const bool shown = IsShown();
  SetShownFlag(false);
  SetFixedSize(size);
  SetShownFlag(shown);
}

}  // namespace Vexa::GUI
