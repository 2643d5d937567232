/*
 * Owns the named cursors by raw pointer in a map, so replacing, clearing and destruction each
 * delete what they drop.
 */
#include "GUI/CResourcesManager.h"

#include "GUI/ICursor.h"

namespace Vexa::GUI {

CResourcesManager& CResourcesManager::GetInstance() {
  static CResourcesManager instance;
  return instance;
}

CResourcesManager::~CResourcesManager() { Clear(true); }

void CResourcesManager::AddCursor(const char* name, ICursor* cursor) {
  if (!name) {
    delete cursor;
    return;
  }
  ICursor*& slot = m_cursors[name];
  // Adding the same pointer again must not delete it; a new name starts with a null slot, which
  // delete ignores.
  if (slot != cursor) delete slot;
  slot = cursor;
}

ICursor* CResourcesManager::GetCursor(const char* name) const {
  if (!name) return nullptr;
  auto found = m_cursors.find(name);
  return found == m_cursors.end() ? nullptr : found->second;
}

void CResourcesManager::Clear(bool all) {
  m_graphics.Purge(all);
  for (auto& entry : m_cursors) delete entry.second;
  m_cursors.clear();
}

}  // namespace Vexa::GUI
