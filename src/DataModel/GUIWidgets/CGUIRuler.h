#pragma once

#include "DataModel/Controls/CCurveViewer.h"
#include "DataModel/Controls/CParamViewerConfig.h"
#include "DataModel/GUIWidgets/CGUIRulerGraphics.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The light widget of a ruler ("RULER"): a viewer configuration
// of its own on the given parameter information (not owned, must outlive the
// widget) and the ruler graphics on it, horizontal unless the graphics is set
// vertical. Text colour and font are the graphics'. Display only; a change of
// the configuration redraws. GUI thread only.
class CGUIRuler : public TViewerLightWidget<Controls::CParamViewerConfig, CGUIRulerGraphics> {
 public:
  explicit CGUIRuler(const Objects::IConstParamInfo& info);

  Controls::CParamViewerConfig& GetConfig() { return m_viewer; }
  CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }
};

// Windows only. The labels of one axis of a curve: a curve viewer on the
// given curve object (not owned, must outlive the widget; null binds the
// placeholder curve) and the ruler of that axis' configuration, horizontal
// for X and vertical for Y. Made as CGUIXCurveRuler ("CURVE_XSCALE") or
// CGUIYCurveRuler ("CURVE_YSCALE"). GUI thread only.
class CGUICurveRuler : public TViewerLightWidget<Controls::CCurveViewer, CGUIRulerGraphics> {
 public:
  enum EAxis { eXAxis, eYAxis };

  CGUICurveRuler(const Objects::IConstCaptureCurve* curve, EAxis axis);

  CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }
};

// Windows only. The labels of a curve's X axis, always horizontal.
class CGUIXCurveRuler : public CGUICurveRuler {
 public:
  explicit CGUIXCurveRuler(const Objects::IConstCaptureCurve* curve) : CGUICurveRuler(curve, eXAxis) {}
};

// Windows only. The labels of a curve's Y axis, always vertical.
class CGUIYCurveRuler : public CGUICurveRuler {
 public:
  explicit CGUIYCurveRuler(const Objects::IConstCaptureCurve* curve) : CGUICurveRuler(curve, eYAxis) {}
};

}  // namespace Vexa::DataModel::GUIWidgets
