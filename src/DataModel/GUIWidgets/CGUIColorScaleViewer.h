#pragma once

#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CColorScaleGraphics.h"
#include "DataModel/Objects/IParamInfo.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The light widget of a colour map's legend ("COLOR_SCALE"):
// a viewer configuration of its own on the given parameter information (not
// owned, must outlive the widget) and the colour scale on it. Insensitive to
// the mouse; a change of the configuration redraws. GUI thread only.
class CGUIColorScaleViewer : public GUI::CLightWidget {
 public:
  explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& info);
  ~CGUIColorScaleViewer() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamViewerConfig& GetConfig() { return m_config; }
  CColorScaleGraphics& GetScaleGraphics() { return m_graphics; }

 private:
  // Declared before the graphics, which listens to it for its whole life.
  Controls::CParamViewerConfig m_config;
  CColorScaleGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
