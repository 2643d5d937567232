/*
 * Hands the event's native message to the window's default processing.
 */
#include "GUI/CNativeWidgetEventsHandler.h"

namespace Vexa::GUI {

void CNativeWidgetEventsHandler::CallDefault(const IEvent& event) {
  m_windowProc.CallDefaultProc(event.GetNativeEvent());
}

}  // namespace Vexa::GUI
