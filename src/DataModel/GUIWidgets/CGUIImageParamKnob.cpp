#include "DataModel/GUIWidgets/CGUIImageParamKnob.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Objects::ICaptureParam* param)
    : CKnobEditedWidgetBase(param), m_graphics(m_control, m_state) {
  ConnectGraphics();
  m_graphics.SetImagesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
