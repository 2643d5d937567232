#include "GUI/CMenu.h"

namespace Vexa {
namespace GUI {

CMenu::CMenu(const char* name) : CMenuBase(name) {
  hmenu = CreateMenu();
  ApplyNotifyByPosition(hmenu);
}

}  // namespace GUI
}  // namespace Vexa
