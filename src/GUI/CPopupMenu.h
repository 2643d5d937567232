#pragma once

#include <windows.h>

#include "Core/C2DPoint.h"
#include "GUI/CMenuBase.h"

namespace Vexa::GUI {

class IObject;

// A context menu without a name, shown at a screen point by Track.
//
//   CPopupMenu menu;
//   menu.AddActionItem(new CAction(...), true);
//   const int chosen = menu.Track(widget, point);  // -1: nothing chosen
class CPopupMenu : public CMenuBase {
 public:
  CPopupMenu();

  // Shows the menu with its top-left corner at the point (either mouse
  // button chooses) and returns when it closes: the position of the chosen
  // action or sub-menu record item (its action ran), or -1 when the menu was
  // dismissed or a plain text item was chosen (whose WM_MENUCOMMAND then goes
  // to the owner's top-level window). Must run on the thread of the owner's
  // window.
  virtual int Track(IObject* owner, const Core::C2DPoint& screenPoint);

  // For a WM_MENUCOMMAND naming an item of one of this module's menus that
  // carries a record: runs the record's action and answers the position
  // (wParam). Anything else, a host menu's item included, gives -1.
  static int HandleMenuCommand(const MSG& message);
};

}  // namespace Vexa::GUI
