/*
 * Builds an invisible pad whose mouse control writes to two parameter controls.
 */
#include "DataModel/GUIWidgets/CGUIParamMouseCoordinates.h"

namespace Vexa::DataModel::GUIWidgets {

// The qualified GetUserMouseTarget gives the base class's target to chain to; the override would
// return m_mouseControl itself.
CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Objects::ICaptureParam* x, Objects::ICaptureParam* y)
    : m_x(x), m_y(y), m_mouseControl(&CLightWidget::GetUserMouseTarget(), m_graphics, m_x, m_y) {
  ConnectGraphics();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
