#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "CoreUtilities/CMemMessageLog.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/ISkinCollectionItem.h"
#include "SkinEngine/SkinParseReport.h"
#include "SkinEngine/TSkinCollectionItemSlots.h"
#include "SkinEngine/UI/CGUISkinData.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::GUI {
class CResourcesManager;
}  // namespace Vexa::GUI
namespace Vexa::SkinEngine {

// What the UI items of one skin load share about their parse reports: the
// first report with an error goes to the box, every later one to the trace.
struct CSkinItemReports {
  bool boxShown = false;
  CSkinReportDisplay box;    // null: the message box
  CSkinReportDisplay trace;  // null: the diagnostic output
};

// One item of a SKIN collection or FOREACH: skin data of its own (the parent
// model's timers and invoker, no log), a capture source of the parent skin,
// whose model also publishes the item's objects. It remembers the keys of
// the open commands it handed to its factory's open list, so that they can
// be taken back when the item goes before they ran. GUI thread.
class CSkinUICollectionItem : public virtual ISkinCollectionItem {
 public:
  explicit CSkinUICollectionItem(ISkinUI* parentSkin);
  ~CSkinUICollectionItem() override;
  CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
  CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;

  // Leaves the parent's capture sources and model, then disconnects the
  // skin. The parent's model is left once only: a later item of the same
  // index may publish the same ids before this one is destroyed.
  void Detach() override;
  void Disconnect() override { Detach(); }

  CGUISkinData& GetSkin() { return m_skin; }
  std::vector<const void*>& GetQueuedKeys() { return m_queuedKeys; }

 private:
  ISkinUI* m_pParentSkin;
  CGUISkinData m_skin;
  std::vector<const void*> m_queuedKeys;
  bool m_leftParent = false;
};

// Makes the items of a SKIN collection where the collection stands in the
// skin: item i replays the recorded body through a fresh parser into a SKIN
// builder of its own, started from handler state i (the first one is the
// state at the element's close, each later one where the previous item
// ended). The cell the items go into is hidden while they change.
//
// While the skin that holds the collection is built, the items' open
// commands go to that skin's open list; once it is cleared (SetOpenList
// (null)) every item opens its own widgets. An item whose parse logged an
// error shows its report in a box once per report flag (one per skin load);
// later reports go to the diagnostic output only.
//
// Owns the body and the items. GUI thread; parent skin and resources
// manager must outlive it.
class CSkinUICollectionItemFactory : public TSkinCollectionItemSlots<CSkinUICollectionItem> {
 public:
  using CHandlerState = CSkinUIElementsHandler::CHandlerState;

  // parserState: the recording parser's public state, copied at once.
  CSkinUICollectionItemFactory(ISkinUI* parentSkin, IParsedTemplate* body, GUI::CResourcesManager* resources,
                               const CHandlerState& state, const Serialization::ISerialize& parserState);
  ~CSkinUICollectionItemFactory() override;
  CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
  CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;

  void SetOpenList(ISkinWidgetOpenList* list) { m_pOpenList = list; }
  ISkinWidgetOpenList* GetOpenList() const { return m_pOpenList; }
  // Shared by every factory of one skin load (and of its items' nested
  // collections).
  void SetReports(std::shared_ptr<CSkinItemReports> reports) { m_pReports = std::move(reports); }
  // Run on each item's SKIN builder before the body is replayed (the
  // embedding's own elements).
  using CHandlerSetup = std::function<void(CSkinUIElementsHandler& handler)>;
  void SetHandlerSetup(CHandlerSetup setup) { m_setup = std::move(setup); }

  void Grow(int delta) override;
  void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
  void Shrink(int delta) override;

 private:
  Layout::IGroupLayoutCell* GetParentCell() const;
  // Takes the item's queued open commands out of the open list.
  void OnLeave(CSkinUICollectionItem& item) override;
  void Report(CoreUtilities::CMemMessageLog& log);

  ISkinUI* m_pParentSkin;
  std::unique_ptr<IParsedTemplate> m_pBody;
  GUI::CResourcesManager* m_pResources;
  Serialization::CMemDataObject m_parserState;
  bool m_savedShown = true;
  ISkinWidgetOpenList* m_pOpenList = nullptr;
  // Not shrunk with the items: entry i is where item i starts, captured
  // when item i - 1 was built; a count that grows again after a shrink
  // continues from there, not from an empty state.
  std::vector<CHandlerState> m_states;
  std::shared_ptr<CSkinItemReports> m_pReports;
  CHandlerSetup m_setup;
};

}  // namespace Vexa::SkinEngine
