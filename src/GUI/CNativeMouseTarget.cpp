#include "GUI/CNativeMouseTarget.h"

namespace Vexa {
namespace GUI {

void CNativeMouseTarget::PassOn(const IEvent& event) { m_windowProc.CallDefaultProc(event.GetNativeEvent()); }

}  // namespace GUI
}  // namespace Vexa
