/*
 * Builds a knob widget whose graphics is connected once the member exists and disconnected before
 * it is destroyed.
 */
#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Objects::ICaptureParam* param)
    : CKnobEditedWidgetBase(param), m_graphics(m_control, m_state) {
  ConnectGraphics();
  m_graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
