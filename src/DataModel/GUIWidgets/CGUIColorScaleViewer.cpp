#include "DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& info)
    : m_config(info), m_graphics(m_config) {
  SetMouseSensitive(false);
  ConnectGraphics();
}

CGUIColorScaleViewer::~CGUIColorScaleViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
