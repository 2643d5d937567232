#include "GUI/CNativeWidgetEventsHandler.h"

namespace Vexa {
namespace GUI {

void CNativeWidgetEventsHandler::CallDefault(const IEvent& event) {
  m_windowProc.CallDefaultProc(event.GetNativeEvent());
}

}  // namespace GUI
}  // namespace Vexa
