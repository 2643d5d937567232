#pragma once

#include <windows.h>

namespace Vexa::DataModel::Objects {
class IConstAction;
}  // namespace Vexa::DataModel::Objects

namespace Vexa::GUI {

// A native menu of text items, separators, sub-menus and action items. Items
// are appended only and addressed by their 0-based position; every menu
// notifies by position (WM_MENUCOMMAND carries the position and the menu).
// GUI thread only.
class IMenu {
 public:
  // "" when the menu has no name.
  virtual const char* GetName() const = 0;
  // Appends a plain text item; nonzero on success.
  virtual int AddTextItem(const char* text) = 0;
  // Appends an item named after the action that runs it when picked and is
  // greyed while the action is disabled. owned: the menu deletes the action
  // when the item goes; an action not owned must outlive the item.
  virtual int AddActionItem(DataModel::Objects::IConstAction* action, bool owned) = 0;
  virtual int AddSeparator() = 0;
  // Appends an item, named after the sub-menu, that opens it. owned: the
  // menu deletes the sub-menu when the item goes.
  virtual int AddSubMenu(IMenu* subMenu, bool owned) = 0;
  // Removes every item (owned sub-menus and actions are deleted);
  // recursive also empties the sub-menus that stay alive.
  virtual void Clear(bool recursive) = 0;
  // Sets or clears the check mark at the position; nonzero on success.
  virtual int CheckItem(int position, bool checked) = 0;
  virtual HMENU GetHandle() const = 0;
  virtual ~IMenu() = default;
};

}  // namespace Vexa::GUI
