/*
 * Gives the base a new menu handle that reports choices by position.
 */
#include "GUI/CMenu.h"

namespace Vexa::GUI {

CMenu::CMenu(const char* name) : CMenuBase(name) {
  hmenu = CreateMenu();
  ApplyNotifyByPosition(hmenu);
}

}  // namespace Vexa::GUI
