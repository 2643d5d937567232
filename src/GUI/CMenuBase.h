#pragma once

#include <windows.h>

#include "Core/CCharString.h"
#include "Core/TCommand.h"
#include "Core/TOwnership.h"
#include "GUI/IMenu.h"

namespace Vexa::GUI {

// IMenu over an HMENU that the derived class creates (CMenu, CPopupMenu).
// The menu owns its handle and the records of its action and sub-menu items;
// destroying it clears it (deleting owned sub-menus and actions) and then
// destroys the handle. GUI thread only.
class CMenuBase : public virtual IMenu {
 public:
  // The item data of an action or sub-menu item. The menu creates it when
  // the item is added and deletes it when the item is removed. While an
  // action is held, the item follows the action's enabled state.
  class CItemData {
   public:
    static const unsigned int kMagic = 0x49746D44;

    CItemData(DataModel::Objects::IConstAction* action, IMenu* subMenu, bool owned, HMENU* menu,
              int position);
    ~CItemData();
    CItemData(const CItemData&) = delete;
    CItemData& operator=(const CItemData&) = delete;

    // The record behind an item's data word, or null when the word is not
    // one of the live records of this module's menus (a host menu's item
    // data may be anything, a small integer included).
    static CItemData* FromItemData(ULONG_PTR itemData);

    DataModel::Objects::IConstAction* GetAction() const { return action.Get(); }
    IMenu* GetSubMenu() const { return subMenu.Get(); }
    int GetPosition() const { return position; }

   private:
    void OnEnableChanged();

    unsigned int magic;
    Core::TOwnership<DataModel::Objects::IConstAction> action;
    Core::TOwnership<IMenu> subMenu;
    Core::TCommand<CItemData> enableListener;
    HMENU* menu;
    int position;
  };

  explicit CMenuBase(const char* name);
  ~CMenuBase() override;
  CMenuBase(const CMenuBase&) = delete;
  CMenuBase& operator=(const CMenuBase&) = delete;

  const char* GetName() const override;
  int AddTextItem(const char* text) override;
  int AddActionItem(DataModel::Objects::IConstAction* action, bool owned) override;
  int AddSeparator() override;
  int AddSubMenu(IMenu* subMenu, bool owned) override;
  void Clear(bool recursive) override;
  int CheckItem(int position, bool checked) override;
  HMENU GetHandle() const override { return hmenu; }

  // Greys the item at the position (MFS_GRAYED and MFS_DISABLED) or clears
  // both flags; the result of SetMenuItemInfoA.
  static int SetItemEnabled(HMENU menu, int position, bool enabled);

 protected:
  // Sets MNS_NOTIFYBYPOS on this one menu (not on its sub-menus).
  static void ApplyNotifyByPosition(HMENU menu);

  HMENU hmenu;

 private:
  // Position of the next appended item: GetMenuItemCount (0 on failure).
  int NextPosition() const;
  // Inserts the record at the position, with wID = position + 1 when the
  // mask holds MIIM_ID. A record in the item data is deleted when the
  // insertion fails. The result of InsertMenuItemA.
  int Insert(MENUITEMINFOA& item, int position);

  Core::CCharString name;
};

}  // namespace Vexa::GUI
