/*
 * Stores a flag; setting the value it already has notifies nobody.
 */
#include "DataModel/CBool.h"

namespace Vexa::DataModel {

void CBool::SetValue(bool value) {
  if (value == m_value) return;
  m_value = value;
  m_valueChangedEvent.Notify();
}

}  // namespace Vexa::DataModel
