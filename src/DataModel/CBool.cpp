#include "DataModel/CBool.h"

namespace Vexa {
namespace DataModel {

void CBool::SetValue(bool value) {
  if (value == m_value) return;
  m_value = value;
  m_valueChangedEvent.Notify();
}

}  // namespace DataModel
}  // namespace Vexa
