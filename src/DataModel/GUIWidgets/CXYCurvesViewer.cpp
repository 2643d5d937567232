#include "DataModel/GUIWidgets/CXYCurvesViewer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(const Objects::IConstCaptureCurve* xCurve,
                                 const Objects::IConstCaptureCurve* yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_graphics(m_xViewer, m_yViewer) {
  ConnectGraphics();
}

CXYCurvesViewer::~CXYCurvesViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
