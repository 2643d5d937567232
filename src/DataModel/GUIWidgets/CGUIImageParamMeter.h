#pragma once

#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"
#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The film-strip meter ("IMAGE_PARAM_METER"): shows a
// parameter (not owned; null binds the placeholder) as a frame of its plain
// or "_disabled" strip and never edits it. Not mouse sensitive, so clicks
// reach what lies below. The builder sets the images count, fills the
// strips and calls GetMeterGraphics().UpdateSize(). GUI thread only.
class CGUIImageParamMeter : public GUI::CLightWidget {
 public:
  explicit CGUIImageParamMeter(const Objects::IConstCaptureParam* param);
  ~CGUIImageParamMeter() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamViewer& GetViewer() { return m_viewer; }
  CInactiveWidgetState& GetWidgetState() { return m_state; }
  CGUIImageParamMeterGraphics& GetMeterGraphics() { return m_graphics; }

 private:
  Controls::CParamViewer m_viewer;
  CInactiveWidgetState m_state;
  CGUIImageParamMeterGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
