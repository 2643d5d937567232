#pragma once

#include "Core/THolder.h"
#include "DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "DataModel/GUIWidgets/CGUIImageActionButton.h"
#include "DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A parameter menu button: an action button (TActionButton)
// whose own action lists the parameter's positions in a menu. The action is
// held first, so it exists before the button is built on it and outlives
// it; the reset control sits in front of the button's user control. The
// builder sets up the action's control and text viewer through GetAction().
template <class TActionButton>
class TParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction>, public TActionButton {
 public:
  explicit TParamDropDownList(Objects::ICaptureParam* param)
      : Core::TRefHolder<CDropDownListButtonAction>(param),
        TActionButton(&this->GetHeld()),
        m_resetControl(&TActionButton::GetUserControl(), &TActionButton::GetUserControl(),
                       this->GetHeld().GetControl()) {
    // Given here, not to the holder: the widget's bases are not built then.
    this->GetHeld().SetWidget(this);
  }
  // An open menu and its capture end before anything of the widget goes.
  ~TParamDropDownList() override { this->GetHeld().OnWidgetDestroyed(); }

  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_resetControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_resetControl; }

  CDropDownListButtonAction& GetAction() { return this->GetHeld(); }
  CSkinParamDropDownUserControl& GetResetControl() { return m_resetControl; }

 private:
  CSkinParamDropDownUserControl m_resetControl;
};

// Windows only. "IMAGE_PARAM_MENU_BUTTON": one picture per state.
class CGUIImageParamDropDownList : public TParamDropDownList<CGUIImageActionButton> {
 public:
  explicit CGUIImageParamDropDownList(Objects::ICaptureParam* param) : TParamDropDownList(param) {}
};

// Windows only. "INVISIBLE_PARAM_MENU_BUTTON": draws nothing, hit over its
// whole rectangle.
class CGUIInvisibleParamDropDownList : public TParamDropDownList<CGUIInvisibleActionButton> {
 public:
  explicit CGUIInvisibleParamDropDownList(Objects::ICaptureParam* param) : TParamDropDownList(param) {}
};

}  // namespace Vexa::DataModel::GUIWidgets
