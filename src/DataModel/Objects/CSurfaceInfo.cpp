#include "DataModel/Objects/CSurfaceInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CSurfaceInfo::CSurfaceInfo() : m_axisListener(this, &CSurfaceInfo::NotifyInfoChanged) {
  m_xInfo.GetInfoChangedEvent().AppendListener(&m_axisListener);
  m_yInfo.GetInfoChangedEvent().AppendListener(&m_axisListener);
  m_zInfo.GetInfoChangedEvent().AppendListener(&m_axisListener);
}

CSurfaceInfo::~CSurfaceInfo() {
  m_xInfo.GetInfoChangedEvent().RemoveListener(&m_axisListener);
  m_yInfo.GetInfoChangedEvent().RemoveListener(&m_axisListener);
  m_zInfo.GetInfoChangedEvent().RemoveListener(&m_axisListener);
}

void CSurfaceInfo::SetName(const char* name) {
  m_name.Set(name);
  NotifyInfoChanged();
}

void CSurfaceInfo::SetComment(const char* comment) {
  m_comment.Set(comment);
  NotifyInfoChanged();
}

void CSurfaceInfo::NotifyInfoChanged() { m_infoChangedEvent.Notify(); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
