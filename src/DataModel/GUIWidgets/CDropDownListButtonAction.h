#pragma once

#include <memory>

#include "Core/CEnable.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/Controls/CParamTextViewer.h"
#include "DataModel/Objects/CActionInfo.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/IAction.h"
#include "GUI/CPopupMenu.h"
#include "GUI/ILightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The action of the parameter menu buttons: Execute lists
// the positions of the parameter (not owned) in a pop-up menu at the
// widget's top-right corner, the current one checked, and writes the chosen
// one; the capture spans the open menu, a dismissed menu writes nothing. No
// host widget or no positions (a continuous parameter without
// "positions_count"): no menu and no capture. The item texts come from a
// scratch parameter with the parameter's description, shown by the text
// viewer, whose converter the builder sets up.
//
// The menu's modal loop runs timers and posted messages, which may destroy
// the widget: its destructor calls OnWidgetDestroyed, which ends the menu
// and the capture, and Execute then touches nothing of it. GUI thread only.
class CDropDownListButtonAction : public virtual Objects::IConstAction, public virtual Core::CEnable {
 public:
  explicit CDropDownListButtonAction(Objects::ICaptureParam* param);
  ~CDropDownListButtonAction() override;
  CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
  CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;

  // The widget whose host, position and size place the menu (not owned).
  void SetWidget(GUI::ILightWidget* widget) { m_pWidget = widget; }

  const Objects::IConstActionInfo& GetInfo() const override { return m_info; }
  // Opens the menu and writes the chosen position; ignores the enabled flag.
  void Execute() override;

  // A wider parameter lists this many evenly spaced positions, both ends
  // included: a menu of every position of a wide range would take minutes
  // to build and could not be read.
  static constexpr int kMaxMenuItems = 1000;

  // Appends one item per position (normalized positions upward, at most
  // kMaxMenuItems) to the menu and checks the current one; answers its
  // index, or -1 (nothing added) when the parameter has no positions.
  int BuildMenu(GUI::IMenu& menu);
  // The items BuildMenu makes; 0 without positions.
  int GetMenuItemCount();

  // From the widget's destructor: ends an open menu and the capture.
  void OnWidgetDestroyed();

  Controls::CParamControl& GetControl() { return m_control; }
  Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
  // The menu while Execute shows it, else null.
  GUI::IMenu* GetOpenMenu() const { return m_pOpenMenu; }

 private:
  void StopOwnCapture();

  Objects::CActionInfo m_info;
  Objects::CCaptureParam m_scratch;
  GUI::ILightWidget* m_pWidget;
  Controls::CParamControl m_control;
  Controls::CParamTextViewer m_textViewer;
  std::shared_ptr<bool> m_alive;
  GUI::IMenu* m_pOpenMenu;
  bool m_captureStarted;
};

}  // namespace Vexa::DataModel::GUIWidgets
