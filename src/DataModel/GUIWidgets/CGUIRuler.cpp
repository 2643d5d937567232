#include "DataModel/GUIWidgets/CGUIRuler.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& info) : m_config(info), m_graphics(m_config) {
  ConnectGraphics();
}

CGUIRuler::~CGUIRuler() { DisconnectGraphics(); }

CGUIXCurveRuler::CGUIXCurveRuler(const Objects::IConstCaptureCurve* curve)
    : m_viewer(curve), m_graphics(m_viewer.GetXConfigConst()) {
  m_graphics.SetVertical(0);
  ConnectGraphics();
}

CGUIXCurveRuler::~CGUIXCurveRuler() { DisconnectGraphics(); }

CGUIYCurveRuler::CGUIYCurveRuler(const Objects::IConstCaptureCurve* curve)
    : m_viewer(curve), m_graphics(m_viewer.GetYConfigConst()) {
  m_graphics.SetVertical(1);
  ConnectGraphics();
}

CGUIYCurveRuler::~CGUIYCurveRuler() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
