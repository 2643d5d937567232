/*
 * Hands the event's native message to the window's default processing.
 */
#include "GUI/CNativeMouseTarget.h"

namespace Vexa::GUI {

void CNativeMouseTarget::PassOn(const IEvent& event) { m_windowProc.CallDefaultProc(event.GetNativeEvent()); }

}  // namespace Vexa::GUI
