#include "DataModel/GUIWidgets/CGUIImageGroupBox.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox() {
  ConnectGraphics();
  SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
