#pragma once

#include "Core/TCommand.h"
#include "DataModel/Controls/CParamControl.h"
#include "DataModel/GUIWidgets/CParamKnobKeyboardControl.h"
#include "DataModel/GUIWidgets/CParamSliderMouseTarget.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/CSkinParamLinearSliderGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The image slider ("IMAGE_PARAM_SLIDER"): a light widget on
// a writable parameter (not owned; null binds the placeholder) that shows
// its position as a bar with a thumb and edits it with the knob's drag,
// wheel and keys, plus a jump to a pressed track position. The pixel ranges
// follow the track length whenever the bar's size changes (0 when the
// margins leave no track). It takes the focus when the mouse enters it in
// an active window. The builder fills the pictures, sets orientation and
// margins, then calls GetSliderGraphics().UpdateSize(). GUI thread only.
class CSkinLinearParamSlider : public GUI::CLightWidget {
 public:
  explicit CSkinLinearParamSlider(Objects::ICaptureParam* param);
  ~CSkinLinearParamSlider() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }
  GUI::CKeyboardTarget& GetUserKeyboardTarget() override { return m_keyboardControl; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouseTarget; }

  // Both pixel ranges := the track length, never below 0.
  virtual void UpdatePixelRange();
  // Both pixel ranges.
  void SetPixelRange(int n);
  // The bar's orientation and the drag's.
  void SetHorizontal(bool horizontal);

  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetWidgetState() { return m_state; }
  CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_graphics; }
  CParamSliderMouseTarget& GetMouseTarget() { return m_mouseTarget; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

 private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
  CSkinParamLinearSliderGraphics m_graphics;
  CParamSliderMouseTarget m_mouseTarget;
  CParamKnobKeyboardControl m_keyboardControl;
  Core::TCommand<CSkinLinearParamSlider> m_barSizeListener;
};

}  // namespace Vexa::DataModel::GUIWidgets
