#include "System/CLockableBool.h"

namespace Vexa {
namespace System {

bool CLockableBool::GetValue() const { return m_value; }

void CLockableBool::SetValue(bool value) { m_value = value; }

}  // namespace System
}  // namespace Vexa
