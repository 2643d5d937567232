#pragma once

#include <string>
#include <unordered_map>

#include "Graphics/Win32/CGraphicResourcesManager.h"

namespace Vexa::GUI {

class ICursor;

// The process-wide holder of what a skin loads: its pictures (the graphic
// resources manager's caches) and its named cursors. A skin window clears it
// when a skin is built and when it closes. GUI thread only.
class CResourcesManager {
 public:
  static CResourcesManager& GetInstance();

  CResourcesManager() = default;
  // Clear(true).
  virtual ~CResourcesManager();

  CResourcesManager(const CResourcesManager&) = delete;
  CResourcesManager& operator=(const CResourcesManager&) = delete;

  // Skin pictures by path, with masks and hit bitmaps.
  Graphics::CGraphicResourcesManager& GetGraphicResources() { return m_graphics; }

  // Keeps the cursor (owned) under the name, deleting one kept there before.
  // A null name keeps nothing and deletes the cursor.
  void AddCursor(const char* name, ICursor* cursor);
  // The cursor kept under the name, or null; the manager still owns it.
  ICursor* GetCursor(const char* name) const;

  // Passes the flag to the graphic resources' Purge (true: everything;
  // false: only what nobody else shares), then deletes every named cursor.
  void Clear(bool all);

 private:
  std::unordered_map<std::string, ICursor*> m_cursors;
  Graphics::CGraphicResourcesManager m_graphics;
};

}  // namespace Vexa::GUI
