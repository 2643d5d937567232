#pragma once

#include <windows.h>

#include <string>

#include "DataModel/Objects/CAction.h"
#include "GUI/CMenu.h"
#include "gui/Support/RecordingCommand.h"

namespace VexaTest {

// An action named as given whose command logs its runs and, with the
// action, its deletion: deletions counts deleted actions.
inline Vexa::DataModel::Objects::CAction* NewLoggedAction(const char* name, SCommandLog& log) {
  auto* action = new Vexa::DataModel::Objects::CAction(new CLoggedCommand(log), 1);
  action->GetWritableInfo().SetName(name);
  return action;
}

// A sub-menu that counts its deletions.
class CCountedMenu : public Vexa::GUI::CMenu {
 public:
  CCountedMenu(const char* name, int& deletions) : CMenu(name), m_deletions(deletions) {}
  ~CCountedMenu() override { ++m_deletions; }

 private:
  int& m_deletions;
};

// The item's state word (MFS_*), or ~0u when it cannot be read.
inline UINT ItemState(HMENU menu, int position) {
  MENUITEMINFOA item = {};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_STATE;
  return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) ? item.fState : ~0u;
}

inline std::string ItemText(HMENU menu, int position) {
  char text[256] = {};
  MENUITEMINFOA item = {};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_STRING;
  item.dwTypeData = text;
  item.cch = sizeof(text);
  return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) ? text : "<none>";
}

}  // namespace VexaTest
