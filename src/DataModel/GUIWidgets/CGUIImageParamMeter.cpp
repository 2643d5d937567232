#include "DataModel/GUIWidgets/CGUIImageParamMeter.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(const Objects::IConstCaptureParam* param)
    : m_viewer(param), m_state(*this), m_graphics(m_viewer, m_state) {
  ConnectGraphics();
  SetMouseSensitive(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
