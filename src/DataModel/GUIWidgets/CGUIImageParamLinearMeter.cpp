#include "DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(const Objects::IConstCaptureParam* param)
    : m_viewer(param), m_graphics(m_viewer, GetState()) {
  ConnectGraphics();
  SetMouseSensitive(false);
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
