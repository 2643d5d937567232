/*
 * Builds a Win32 menu by appending items, and ties action and sub-menu items to heap records kept
 * in their item data. The adders fill a MENUITEMINFOA and hand it to Insert for the current end of
 * the menu; a record with an action listens to it and greys or restores the item by position. A
 * module-wide set of live record addresses, guarded by a mutex, lets FromItemData tell these
 * records from foreign item data. Clear removes the items and deletes their records, and the
 * destructor runs it before destroying the handle.
 */
#include "GUI/CMenuBase.h"

#include <mutex>
#include <set>

#include "DataModel/IObjectInfo.h"
#include "DataModel/Objects/IAction.h"

namespace Vexa::GUI {

namespace {

// The live item records of this module's menus. WM_MENUCOMMAND can name any
// menu of the thread, a host's included, whose item data is not ours.
std::mutex& RecordsLock() {
  static std::mutex lock;
  return lock;
}
std::set<const void*>& LiveRecords() {
  static std::set<const void*> records;
  return records;
}

// Records sized for the target (the 32-bit sizes are refused by x64), zeroed whole.
MENUITEMINFOA MakeItemInfo(UINT mask) {
  MENUITEMINFOA item;
  ZeroMemory(&item, sizeof(item));
  item.cbSize = sizeof(item);
  item.fMask = mask;
  return item;
}

}  // namespace

// The record keeps the address of the menu's handle and a fixed position. That position stays
// right because the adders append at the end and Clear removes from the end.
CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action_, IMenu* subMenu_, bool owned,
                                HMENU* menu_, int position_)
    : magic(kMagic),
      action(action_, owned ? 1 : 0),
      subMenu(subMenu_, owned ? 1 : 0),
      enableListener(this, &CItemData::OnEnableChanged),
      menu(menu_),
      position(position_) {
  if (action.Get()) action->GetEnableChangedEvent().AddListener(&enableListener);
  std::lock_guard<std::mutex> guard(RecordsLock());
  LiveRecords().insert(this);
}

CMenuBase::CItemData::~CItemData() {
  {
    // Unregistered first, so FromItemData refuses this address before the members are torn down.
    std::lock_guard<std::mutex> guard(RecordsLock());
    LiveRecords().erase(this);
  }
  magic = 0;
  if (action.Get()) action->GetEnableChangedEvent().RemoveListener(&enableListener);
  // The members then go in reverse order: the listener, the sub-menu
  // ownership, the action ownership.
}

CMenuBase::CItemData* CMenuBase::CItemData::FromItemData(ULONG_PTR itemData) {
  const void* record = reinterpret_cast<const void*>(itemData);
  if (!record) return nullptr;
  {
    std::lock_guard<std::mutex> guard(RecordsLock());
    // The word is looked up as a bare address and dereferenced only when it is in the set; a
    // host's value of 5, say, is turned away here unread.
    if (LiveRecords().count(record) == 0) return nullptr;
  }
  CItemData* data = reinterpret_cast<CItemData*>(itemData);
  return data->magic == kMagic ? data : nullptr;
}

void CMenuBase::CItemData::OnEnableChanged() { SetItemEnabled(*menu, position, action->IsEnabled()); }

CMenuBase::CMenuBase(const char* name_) : hmenu(nullptr), name(name_ ? name_ : "") {}

CMenuBase::~CMenuBase() {
  // The items are detached first, because DestroyMenu also destroys sub-menus still attached,
  // including those this menu does not own.
  CMenuBase::Clear(false);
  if (hmenu) DestroyMenu(hmenu);
  hmenu = nullptr;
}

void CMenuBase::ApplyNotifyByPosition(HMENU menu) {
  MENUINFO info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  info.fMask = MIM_STYLE;
  info.dwStyle = MNS_NOTIFYBYPOS;
  SetMenuInfo(menu, &info);
  GetMenuInfo(menu, &info);
}

const char* CMenuBase::GetName() const {
  const char* text = name.GetText();
  return text ? text : "";
}

int CMenuBase::NextPosition() const {
  const int count = GetMenuItemCount(hmenu);
  return count < 0 ? 0 : count;
}

int CMenuBase::Insert(MENUITEMINFOA& item, int position) {
  // Position 0 gets id 1 and position 4 gets id 5, so an item with an id does not use 0.
  if (item.fMask & MIIM_ID) item.wID = static_cast<UINT>(position + 1);
  const BOOL inserted = InsertMenuItemA(hmenu, static_cast<UINT>(position), TRUE, &item);
  // Text items and separators carry zero here, so the delete does nothing for them. For the others
  // it also deletes an owned action or sub-menu.
  if (!inserted) delete reinterpret_cast<CItemData*>(item.dwItemData);
  return inserted;
}

int CMenuBase::AddTextItem(const char* text) {
  MENUITEMINFOA item = MakeItemInfo(MIIM_ID | MIIM_STRING | MIIM_DATA | MIIM_FTYPE);
  item.fType = MFT_STRING;
  if (text) {
    item.dwTypeData = const_cast<char*>(text);
    item.cch = static_cast<UINT>(lstrlenA(text));
  }
  return Insert(item, NextPosition());
}

int CMenuBase::AddSeparator() {
  MENUITEMINFOA item = MakeItemInfo(MIIM_DATA | MIIM_FTYPE);
  item.fType = MFT_SEPARATOR;
  return Insert(item, NextPosition());
}

int CMenuBase::AddSubMenu(IMenu* sub, bool owned) {
  if (!sub) return 0;
  MENUITEMINFOA item =
      MakeItemInfo(MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE);
  const char* text = sub->GetName();
  item.dwTypeData = const_cast<char*>(text);
  item.cch = static_cast<UINT>(lstrlenA(text));
  item.hSubMenu = sub->GetHandle();
  const int position = NextPosition();
  item.dwItemData = reinterpret_cast<ULONG_PTR>(new CItemData(nullptr, sub, owned, &hmenu, position));
  return Insert(item, position);
}

int CMenuBase::AddActionItem(DataModel::Objects::IConstAction* action, bool owned) {
  if (!action) return 0;
  MENUITEMINFOA item = MakeItemInfo(MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE);
  const char* text = action->GetInfo().GetName();
  if (!text) text = "";
  item.dwTypeData = const_cast<char*>(text);
  item.cch = static_cast<UINT>(lstrlenA(text));
  const int position = NextPosition();
  item.dwItemData = reinterpret_cast<ULONG_PTR>(new CItemData(action, nullptr, owned, &hmenu, position));
  Insert(item, position);
  return SetItemEnabled(hmenu, position, action->IsEnabled());
}

int CMenuBase::SetItemEnabled(HMENU menu, int position, bool enabled) {
  MENUITEMINFOA item = MakeItemInfo(MIIM_STATE);
  // The state is read before it is changed so that other flags survive: a checked item (0x8)
  // becomes 0xB when greyed and 0x8 again when enabled.
  GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item);
  if (enabled)
    item.fState &= ~static_cast<UINT>(MFS_GRAYED | MFS_DISABLED);
  else
    item.fState |= MFS_GRAYED | MFS_DISABLED;
  return SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item);
}

int CMenuBase::CheckItem(int position, bool checked) {
  MENUITEMINFOA item = MakeItemInfo(MIIM_STATE);
  GetMenuItemInfoA(hmenu, static_cast<UINT>(position), TRUE, &item);
  if (checked)
    item.fState |= MFS_CHECKED;
  else
    item.fState &= ~static_cast<UINT>(MFS_CHECKED);
  return SetMenuItemInfoA(hmenu, static_cast<UINT>(position), TRUE, &item);
}

void CMenuBase::Clear(bool recursive) {
  if (!hmenu) return;
  // Runs from last to first so that a removal does not shift the positions still to visit: three
  // items go as 2, 1, 0.
  for (int position = GetMenuItemCount(hmenu) - 1; position >= 0; --position) {
    MENUITEMINFOA item = MakeItemInfo(MIIM_DATA);
    CItemData* record = nullptr;
    if (GetMenuItemInfoA(hmenu, static_cast<UINT>(position), TRUE, &item))
      record = CItemData::FromItemData(item.dwItemData);
    // Must come before the record is deleted, since that destroys an owned sub-menu. Without
    // recursive, a sub-menu that is not owned keeps its items.
    if (record && recursive && record->GetSubMenu()) record->GetSubMenu()->Clear(true);
    // Removed before the record goes, so this menu never holds the handle
    // of an owned sub-menu that its deletion destroyed.
    RemoveMenu(hmenu, static_cast<UINT>(position), MF_BYPOSITION);
    delete record;
  }
}

}  // namespace Vexa::GUI
