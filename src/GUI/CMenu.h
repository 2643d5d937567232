#pragma once

#include "GUI/CMenuBase.h"

namespace Vexa::GUI {

// A named menu, used as a sub-menu of another menu (IMenu::AddSubMenu shows
// its name as the item text).
class CMenu : public CMenuBase {
 public:
  explicit CMenu(const char* name);
};

}  // namespace Vexa::GUI
