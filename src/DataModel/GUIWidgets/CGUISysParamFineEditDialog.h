#pragma once

#include <memory>

#include "Core/TCommand.h"
#include "DataModel/Controls/IParamControl.h"
#include "DataModel/GUIWidgets/CFineEditDialogBase.h"
#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CWidgetLayoutCell.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The small floating window in which the exact value of a
// parameter is typed: an edit box with the value (all selected) and the
// unit right of it, the parameter's name as title. It edits the parameter of
// a widget's control (borrowed; it must outlive the dialog) and follows the
// control's re-binding. Its window's life is one edit gesture of the
// control: begun at creation unless the control was captured already, and
// then ended when the window goes. Enter, Escape and the focus leaving close
// it after the current message; what the box holds is committed by the box.
//
// Openers hold it through TFineEditDialogOpener, which shows it owned by
// their top-level window at a screen point. GUI thread only.
class CGUISysParamFineEditDialog : public CFineEditDialogBase {
 public:
  explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
  ~CGUISysParamFineEditDialog() override;

  // WM_CREATE: the gesture, the title, the edit box and the unit laid out
  // in a row, the focus in the box. False when the window has no content.
  bool OnCreate(const GUI::IWindowCreateEvent& event) override;
  // WM_DESTROY: ends the gesture the creation began; no default handling.
  void OnDestroy(const GUI::IEvent& event) override;
  // The control was bound to another parameter: the box and the unit follow
  // it; the title stays.
  void OnParamInfoChanged();

  CGUISysParamTextEditBox& GetEditBox() { return m_editBox; }
  CGUIParamTextWidget& GetUnitText() { return m_unitText; }
  GUI::CLightWidgetAdapter& GetUnitHost() { return m_unitHost; }

 private:
  CGUISysParamTextEditBox m_editBox;
  CGUIParamTextWidget m_unitText;
  GUI::CLightWidgetAdapter m_unitHost;
  Core::TCommand<CGUISysParamFineEditDialog> m_rebindListener;
  Controls::IParamControl& m_control;
  // Made at creation; declared last, since its cells place the widgets above.
  std::unique_ptr<GUI::CWidgetLayoutCell> m_pLayout;
};

}  // namespace Vexa::DataModel::GUIWidgets
