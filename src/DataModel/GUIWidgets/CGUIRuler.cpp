#include "DataModel/GUIWidgets/CGUIRuler.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& info) : m_config(info), m_graphics(m_config) {
  ConnectGraphics();
}

CGUIRuler::~CGUIRuler() { DisconnectGraphics(); }

CGUICurveRuler::CGUICurveRuler(const Objects::IConstCaptureCurve* curve, EAxis axis)
    : m_viewer(curve), m_graphics(axis == eYAxis ? m_viewer.GetYConfigConst() : m_viewer.GetXConfigConst()) {
  m_graphics.SetVertical(axis == eYAxis ? 1 : 0);
  ConnectGraphics();
}

CGUICurveRuler::~CGUICurveRuler() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
