/*
 * Connects the frame graphics, turns mouse input off, and disconnects before the graphics member
 * is destroyed.
 */
#include "DataModel/GUIWidgets/CGUIImageGroupBox.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox() {
  ConnectGraphics();
  SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox() { DisconnectGraphics(); }

}  // namespace Vexa::DataModel::GUIWidgets
