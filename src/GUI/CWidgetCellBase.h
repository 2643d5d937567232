#pragma once

#include "GUI/IObject.h"
#include "Layout/CGroupLayoutCell.h"

namespace Vexa::GUI {

// What the cells of a native and of a light widget share: a group cell whose
// size is the widget's, adopted at the first computation (AdoptSize, from the
// derived class's ComputeSize) and kept from then on until SetFixedSize; fit
// flags off. The widget-shown flag starts as the widget's own; the widget is
// shown while the cell is displayed in its tree and the flag is set
// (ShowAsArranged, from the derived class's Arrange). The widget is not owned
// and must outlive the cell. GUI thread.
class CWidgetCellBase : public Layout::CGroupLayoutCell {
 public:
  // Whether the widget is to be shown while the cell is displayed; applied
  // at once. A hidden widget's cell keeps its space.
  virtual void SetWidgetShown(bool shown);
  virtual bool IsWidgetShown() { return m_widgetShown; }

  // Stores the size like any group and stops adopting the widget's size.
  void SetFixedSize(const Core::C2DSize& size) override;

 protected:
  CWidgetCellBase(IObject& widget, const Core::C2DSize& size, int hMargin, int vMargin, int spacing,
                  Layout::ELayoutType layoutType);

  // The widget's size becomes the cell's fixed size, unless one was given.
  void AdoptSize(const Core::C2DSize& size);
  void ShowAsArranged() { m_object.Show(IsDisplayedInTree() && m_widgetShown); }

 private:
  IObject& m_object;
  bool m_sizeGiven = false;
  bool m_widgetShown;
};

}  // namespace Vexa::GUI
