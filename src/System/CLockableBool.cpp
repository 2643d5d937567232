/*
 * Plain access to the flag; neither method takes the lock itself.
 */
#include "System/CLockableBool.h"

namespace Vexa::System {

bool CLockableBool::GetValue() const { return m_value; }

void CLockableBool::SetValue(bool value) { m_value = value; }

}  // namespace Vexa::System
