#pragma once

#include <memory>

#include "GUI/CWidget.h"
#include "GUI/CWidgetLayoutCell.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The row of a fine-edit dialog: a horizontal cell on the
// dialog's content widget, 2 pixels between the widgets, fitting the content
// to them both ways.
std::unique_ptr<GUI::CWidgetLayoutCell> MakeFineEditRow(GUI::IWidget& content);
// Appends a cell (owned by the row) for the created native widget.
void AddToFineEditRow(GUI::CWidgetLayoutCell& row, GUI::IWidget& widget);
// Places the widgets and fits the content.
void LayOutFineEditRow(GUI::CWidgetLayoutCell& row);

}  // namespace Vexa::DataModel::GUIWidgets
