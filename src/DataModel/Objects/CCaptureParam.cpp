#include "DataModel/Objects/CCaptureParam.h"

#include <cmath>

namespace Vexa::DataModel::Objects {

CCaptureParam::CCaptureParam() : m_value(0.f) {}

Core::IEventProvider& CCaptureParam::GetValueChangedEvent() const { return m_valueChangedEvent; }

Core::IEventProvider& CCaptureParam::GetObjectChangedEvent() const { return m_objectChangedEvent; }

void CCaptureParam::SetValue(float value) {
  // A NaN would pass both range tests and reach links, the host and the DSP.
  if (std::isnan(value)) return;
  if (value == m_value) return;
  m_value = LimitToRange(value, m_info);
  m_valueChangedEvent.Notify();
  m_objectChangedEvent.Notify();
}

}  // namespace Vexa::DataModel::Objects
