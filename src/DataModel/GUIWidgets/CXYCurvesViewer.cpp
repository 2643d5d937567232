/*
 * Joins two curve viewers and the graphics plotting them into one widget, connecting the graphics
 * once built and disconnecting it before the members go.
 */
#include "DataModel/GUIWidgets/CXYCurvesViewer.h"

namespace Vexa::DataModel::GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(const Objects::IConstCaptureCurve* xCurve,
                                 const Objects::IConstCaptureCurve* yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_graphics(m_xViewer, m_yViewer) {
  ConnectGraphics();
}

CXYCurvesViewer::~CXYCurvesViewer() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
