/*
 * Forwards changes of three axis records to the description's event through one shared listener.
 */
#include "DataModel/Objects/CSurfaceInfo.h"

#include <initializer_list>

namespace Vexa::DataModel::Objects {

CSurfaceInfo::CSurfaceInfo() : m_axisListener(this, &CSurfaceInfo::NotifyInfoChanged) {
  for (CParamInfo* axis : {&m_xInfo, &m_yInfo, &m_zInfo})
    axis->GetInfoChangedEvent().AppendListener(&m_axisListener);
}

// Detaches first, because m_axisListener is destroyed before the axes.
CSurfaceInfo::~CSurfaceInfo() {
  for (CParamInfo* axis : {&m_xInfo, &m_yInfo, &m_zInfo})
    axis->GetInfoChangedEvent().RemoveListener(&m_axisListener);
}

}  // namespace Vexa::DataModel::Objects
