/*
 * Builds a display-only film-strip meter; its graphics refers to the viewer and state members, so
 * those two are declared first.
 */
#include "DataModel/GUIWidgets/CGUIImageParamMeter.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(const Objects::IConstCaptureParam* param)
    : m_viewer(param), m_state(*this), m_graphics(m_viewer, m_state) {
  ConnectGraphics();
  SetMouseSensitive(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
