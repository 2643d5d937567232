#pragma once

#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"
#include "GUI/CLightWidget.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The linear meter ("IMAGE_PARAM_LINEAR_METER"): shows a
// parameter (not owned; null binds the placeholder) as a bar with an
// optional thumb, in its plain or "_disabled" pictures, and never edits it.
// Not mouse sensitive, so clicks reach what lies below. The builder fills
// the pictures, sets orientation and margins, then calls
// GetMeterGraphics().UpdateSize(). GUI thread only.
class CGUIImageParamLinearMeter : public GUI::CLightWidget {
 public:
  explicit CGUIImageParamLinearMeter(const Objects::IConstCaptureParam* param);
  ~CGUIImageParamLinearMeter() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  Controls::CParamViewer& GetViewer() { return m_viewer; }
  CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }

 private:
  Controls::CParamViewer m_viewer;
  CGUIImageParamLinearMeterGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
