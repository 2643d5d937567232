#pragma once

#include "DataModel/Controls/CParamViewer.h"
#include "DataModel/GUIWidgets/CGUIImageParamLinearMeterGraphics.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The linear meter ("IMAGE_PARAM_LINEAR_METER"): shows a
// parameter (not owned; null binds the placeholder) as a bar with an
// optional thumb, in its plain or "_disabled" pictures, and never edits it.
// Not mouse sensitive, so clicks reach what lies below. The builder fills
// the pictures, sets orientation and margins, then calls
// GetMeterGraphics().UpdateSize(). GUI thread only.
class CGUIImageParamLinearMeter
    : public TViewerLightWidget<Controls::CParamViewer, CGUIImageParamLinearMeterGraphics> {
 public:
  explicit CGUIImageParamLinearMeter(const Objects::IConstCaptureParam* param);

  CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
