#pragma once

#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/TPushGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The composition of the parameter buttons and switches: a
// light widget owning, built in this order, the control on the parameter
// (not owned; null binds the placeholder), the state, the graphics and the
// user control, whose inner targets are the light widget's own forwarding
// targets. Auto focus is on and the graphics redraw the widget. The builder
// sets up the control, the configuration and the graphics through the
// getters. GUI thread only.
template <class TGraphics, class TUserControl>
class TParamPushWidget : public GUI::CLightWidget {
 public:
  explicit TParamPushWidget(Objects::ICaptureParam* param)
      : m_control(param),
        m_state(*this),
        m_graphics(TPushGraphics<TGraphics>::Make(&m_control, m_state)),
        m_userControl(&CLightWidget::GetUserMouseTarget(), &CLightWidget::GetUserKeyboardTarget(), *this,
                      m_control, m_state) {
    ConnectGraphics();
    SetAutoFocus(true);
  }
  // The graphics go off the redraw before any member goes.
  ~TParamPushWidget() override { DisconnectGraphics(); }

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_userControl; }

  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  TGraphics& GetWidgetGraphics() { return m_graphics; }
  TUserControl& GetUserControl() { return m_userControl; }

 private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
  TGraphics m_graphics;
  TUserControl m_userControl;
};

}  // namespace Vexa::DataModel::GUIWidgets
