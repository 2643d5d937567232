/*
 * Builds a horizontal row of widgets on a dialog's content widget: make the row, append the
 * widgets, then lay it out after the last one.
 */
#include "DataModel/GUIWidgets/FineEditDialogLayout.h"

#include "Layout/CLayoutOptions.h"

namespace Vexa::DataModel::GUIWidgets {

std::unique_ptr<GUI::CWidgetLayoutCell> MakeFineEditRow(GUI::IWidget& content) {
  std::unique_ptr<GUI::CWidgetLayoutCell> row(
      new GUI::CWidgetLayoutCell(content, 0, 0, 2, Layout::eHorizontal));
  row->SetHFit(true);
  row->SetVFit(true);
  return row;
}

void AddToFineEditRow(GUI::CWidgetLayoutCell& row, GUI::IWidget& widget) {
  // Vertical centring lines up widgets of different heights on one middle line.
  Layout::CLayoutOptions options;
  options.SetHAlign(Core::Align::eLeft);
  options.SetVAlign(Core::Align::eVCenter);
  row.AddChild(new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eHorizontal), options, true);
}

void LayOutFineEditRow(GUI::CWidgetLayoutCell& row) {
  row.Show(true);
  row.Layout(Core::C2DPoint(0, 0));
}

}  // namespace Vexa::DataModel::GUIWidgets
