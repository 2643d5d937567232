/*
 * Shows a context menu and turns the user's choice into a position. Track blocks while the menu is
 * open, then takes the resulting WM_MENUCOMMAND from the queue and gives it to HandleMenuCommand,
 * which runs the action.
 */
#include "GUI/CPopupMenu.h"

#include "DataModel/Objects/IAction.h"
#include "GUI/IObject.h"

namespace Vexa::GUI {

CPopupMenu::CPopupMenu() : CMenuBase(nullptr) {
  hmenu = CreatePopupMenu();
  ApplyNotifyByPosition(hmenu);
}

int CPopupMenu::Track(IObject* owner, const Core::C2DPoint& screenPoint) {
  const HWND window = owner ? owner->GetTopLevelWindowHandle() : nullptr;
  TrackPopupMenu(hmenu, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, window, nullptr);
  MSG message;
  if (!PeekMessageA(&message, window, WM_MENUCOMMAND, WM_MENUCOMMAND, PM_REMOVE)) return -1;
  if (message.hwnd == window) {
    const int position = HandleMenuCommand(message);
    if (position != -1) return position;
  }
  // The message was already taken off the queue, so one not handled here must be dispatched or it
  // would be lost.
  DispatchMessageA(&message);
  return -1;
}

int CPopupMenu::HandleMenuCommand(const MSG& message) {
  if (message.message != WM_MENUCOMMAND) return -1;
  MENUITEMINFOA item;
  ZeroMemory(&item, sizeof(item));
  item.cbSize = sizeof(item);
  item.fMask = MIIM_DATA;
  // The message names the menu itself, so a choice in a nested sub-menu yields its position there.
  if (!GetMenuItemInfoA(reinterpret_cast<HMENU>(message.lParam), static_cast<UINT>(message.wParam), TRUE,
                        &item))
    return -1;
  CItemData* record = CItemData::FromItemData(item.dwItemData);
  if (!record) return -1;
  if (record->GetAction()) record->GetAction()->Execute();
  return static_cast<int>(message.wParam);
}

}  // namespace Vexa::GUI
