#pragma once

#include "DataModel/GUIWidgets/CKnobEditedWidgetBase.h"
#include "DataModel/GUIWidgets/CParamKnobGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The film-strip knob ("IMAGE_PARAM_KNOB"): a light widget on
// a writable parameter (not owned; null binds the placeholder) that shows
// its position as a frame of the state's picture and edits it by drag,
// wheel and keys (see CParamKnobMouseControl, CParamKnobKeyboardControl).
// It takes the focus when the mouse enters it in an active window. Starts
// with two frames and two positions; the builder then sets the frames,
// fills the pictures and calls GetKnobGraphics().UpdateSize(). GUI thread only.
class CGUIImageParamKnob : public CKnobEditedWidgetBase {
 public:
  explicit CGUIImageParamKnob(Objects::ICaptureParam* param);
  ~CGUIImageParamKnob() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }

 private:
  CParamKnobGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
