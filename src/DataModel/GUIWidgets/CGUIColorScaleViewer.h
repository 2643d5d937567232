#pragma once

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The light widget of a colour map's legend ("COLOR_SCALE"):
// a viewer configuration of its own on the given parameter information (not
// owned, must outlive the widget) and the colour scale on it. Insensitive to
// the mouse; a change of the configuration redraws. GUI thread only.
class CGUIColorScaleViewer : public TViewerLightWidget<Controls::CParamViewerConfig, CColorScaleGraphics> {
 public:
  explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& info);

  Controls::CParamViewerConfig& GetConfig() { return m_viewer; }
  CColorScaleGraphics& GetScaleGraphics() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
