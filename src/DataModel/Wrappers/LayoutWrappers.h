#pragma once

#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "Layout/CGroupLayoutCell.h"
#include "Layout/IGroupLayoutCell.h"
#include "Layout/ILayoutOptions.h"

namespace Vexa::DataModel {

// The rows of the layout a skin drives as parameters: a child's placement
// options (alignments, flex), a group's margins, internal alignments,
// displayed flag, layout type and spacing, and the widget-shown flag of a
// widget's cell. Each creator returns a new writable row (owned by the
// caller, null for a null target) with the parameter information a skin sees;
// no row follows an event of its target (the layout fires none for these),
// so each notifies its own writes. The row lives on its target: its owner
// (the skin model) disconnects it before the target goes. Values are written
// as the target takes them, not clamped ("h_align" 5 stays 5).

// Options of a child in its group: "H Align" and "V Align" (integer 0..2,
// "left;center;right" / "top;center;bottom"), "Flex" (float 0..100, "%.0f").
ICaptureParamWrapper* CreateHAlignWrapper(Layout::ILayoutOptions* options);
ICaptureParamWrapper* CreateVAlignWrapper(Layout::ILayoutOptions* options);
ICaptureParamWrapper* CreateFlexWrapper(Layout::ILayoutOptions* options);

// A group's "H Margin" and "V Margin" (integer minimum..maximum, "%.0f"),
// "Internal H-Align" and "Internal V-Align" (integer 0..2).
ICaptureParamWrapper* CreateHMarginWrapper(Layout::IGroupLayoutCell* cell, int minimum, int maximum);
ICaptureParamWrapper* CreateVMarginWrapper(Layout::IGroupLayoutCell* cell, int minimum, int maximum);
ICaptureParamWrapper* CreateInternalHAlignWrapper(Layout::IGroupLayoutCell* cell);
ICaptureParamWrapper* CreateInternalVAlignWrapper(Layout::IGroupLayoutCell* cell);
// "Display": boolean, "false;true".
ICaptureParamWrapper* CreateDisplayWrapper(Layout::ILayoutCell* cell);
// "Layout" (integer 0..2, "horizontal;vertical;stack") and "Spacing"
// (integer minimum..maximum, "%.0f").
ICaptureParamWrapper* CreateLayoutTypeWrapper(Layout::CGroupLayoutCell* cell);
ICaptureParamWrapper* CreateSpacingWrapper(Layout::CGroupLayoutCell* cell, int minimum, int maximum);

// The information of a widget cell's visibility row: boolean under the row's
// full name, "Hide;Show", default the cell's widget-shown flag.
Objects::CParamInfo MakeWidgetVisibleInfo(const char* name, bool shown);

// The widget-shown flag of a widget's cell (GUI::CWidgetLayoutCell or
// GUI::CLightWidgetLayoutCell): any value but 0 shows the widget while the
// cell is shown.
template <class TCell>
ICaptureParamWrapper* CreateWidgetVisibleWrapper(TCell* cell, const char* name) {
  if (!cell) return nullptr;
  auto* row = new TParamValueWrapper<TCell, bool>(cell, &TCell::IsWidgetShown, &TCell::SetWidgetShown,
                                                  nullptr, nullptr);
  row->CopyInfo(MakeWidgetVisibleInfo(name, cell->IsWidgetShown()));
  return row;
}

}  // namespace Vexa::DataModel
