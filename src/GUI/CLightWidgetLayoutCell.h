#pragma once

#include "GUI/CWidgetCellBase.h"
#include "GUI/ILightWidget.h"

namespace Vexa::GUI {

// A layout cell that places a light widget. The cell is a group whose child
// cells (the widget's children) are placed in the widget's own coordinates.
// Its size is the widget's graphics size, adopted at the first computation and
// kept from then on: a later change of the widget's size does not move the
// layout, SetFixedSize does. Arranging the cell shows or hides the widget (it
// is shown when the cell is displayed in its tree and the widget-shown flag is
// set), moves it to the cell's origin and sizes its graphics to the cell.
// Inside a native widget's cell (CWidgetLayoutCell) the origin is in that
// widget's window coordinates and the widget goes to the same point of its
// client area. The widget is not owned and must outlive the cell. GUI thread.
class CLightWidgetLayoutCell : public CWidgetCellBase {
 public:
  CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                         Layout::ELayoutType layoutType);
  ~CLightWidgetLayoutCell() override;

  void ComputeSize() override;
  void Arrange(const Core::C2DPoint& origin) override;

  ILightWidget& GetWidget() const { return m_widget; }

 private:
  ILightWidget& m_widget;
};

}  // namespace Vexa::GUI
