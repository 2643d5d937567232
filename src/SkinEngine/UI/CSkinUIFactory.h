#pragma once

#include "Containers/INamedAttributes.h"
#include "Core/IEventProvider.h"
#include "Core/IMessageLog.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::GUI {
class CResourcesManager;
class IWidget;
}  // namespace Vexa::GUI
namespace Vexa::Layout {
class IGroupLayoutCell;
}  // namespace Vexa::Layout
namespace Vexa::SkinEngine {

class CSkinParser;
class ISkinWindow;

// The SKIN section builder of one skin window: the pre-parse that records
// the identifiers the skin uses, the parse that builds it, and the SKIN root
// element (window information, refresh priority, background, size, the root
// cell, "window.opacity" and the window's own model rows). The window
// (both as ISkinWindow and as its native widget), log and parser must
// outlive it. GUI thread.
//
//   CSkinUIFactory builder(window, widget, opacityEvent, &log, &parser, &resources);
//   bool ok = builder.ParseSkin(path);  // pre-parses first unless PreParseSkin ran
class CSkinUIFactory {
 public:
  // opacityChanged: the window's opacity-changed event, followed by the
  // "window.opacity" row.
  CSkinUIFactory(ISkinWindow& window, GUI::IWidget& windowWidget, Core::IEventProvider& opacityChanged,
                 Core::IMessageLog* log, CSkinParser* parser, GUI::CResourcesManager* resources);
  CSkinUIFactory(const CSkinUIFactory&) = delete;
  CSkinUIFactory& operator=(const CSkinUIFactory&) = delete;
  ~CSkinUIFactory();

  // Logs "Pre-Parsing the model..."; the result is kept, so that the next
  // ParseSkin does not pre-parse again.
  bool PreParseSkin(const char* path);
  // "Parsing the skin..."; on failure "Fatal error: skin parsing failed".
  // The kept pre-parse is cleared either way.
  bool ParseSkin(const char* path);

  bool OpenSkinElement(const Containers::IConstNamedAttributes& attributes);
  bool CloseSkinElement();

  CSkinUIElementsHandler& GetHandler() { return m_handler; }
  bool IsPreParsed() const { return m_preParsed; }
  bool HasLightRoot() const { return m_lightRoot; }

 private:
  void Log(int kind, const char* text) const {
    if (m_pLog) m_pLog->Log(kind, text, 0);
  }
  void RegisterRootElement();

  Core::IMessageLog* m_pLog;
  CSkinParser* m_pParser;
  bool m_preParsed;
  ISkinWindow& m_window;
  GUI::IWidget& m_windowWidget;
  Core::IEventProvider& m_opacityChanged;
  bool m_lightRoot;
  CSkinUIElementsHandler m_handler;
  // The root's cell while the SKIN element is open (owned by the skin).
  Layout::ILayoutCell* m_pRootCell = nullptr;
};

}  // namespace Vexa::SkinEngine
