// COLLECTION and FOREACH of the SKIN section: the opens are the MODEL
// builder's; the closes turn the recorded body into a UI item factory.

#include <memory>

#include "Core/TCommand.h"
#include "Layout/CTableLayoutCell.h"
#include "SkinEngine/CSkinCollection.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/UI/CSkinUICollectionItem.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::SkinEngine {

void CSkinUIElementsHandler::RegisterCollectionCloses() {
  // Over the MODEL builder's closes, which would make model items.
  m_parser.RegisterCloseHandler("COLLECTION", new Core::TReturnCommand<CSkinUIElementsHandler, bool>(
                                                  this, &CSkinUIElementsHandler::CloseCollection));
  m_parser.RegisterCloseHandler("FOREACH", new Core::TReturnCommand<CSkinUIElementsHandler, bool>(
                                               this, &CSkinUIElementsHandler::CloseForEach));
}

// Snapshot of where the build stands when a collection closes: cells, table, native and light
// parents, reference pair, 3D container, font and text colour. The factory receives it so that
// items made later start from the surroundings of the COLLECTION element, not from wherever the
// handler has moved on to.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetCurrentState() const {
  CHandlerState state;
  state.parentCell = GetCurrentParentCell();
  // Null outside any cell. The table below follows the same rule, so an insertion point is set
  // only together with its parent.
  state.insertionPoint = state.parentCell ? state.parentCell->GetInsertionPoint() : nullptr;
  state.table = GetCurrentTable();
  state.tableInsertionPoint = state.table ? state.table->GetInsertionPoint() : nullptr;
  state.nativeParent = GetCurrentNativeParent();
  state.lightParent = GetCurrentLightParent();
  state.referencePair = m_referencePair;
  state.container3D = GetCurrent3DContainer();
  state.font.Assign(GetCurrentFont());
  state.textColor = GetCurrentTextColor();
  state.lightMode = m_state.lightMode;
  return state;
}

bool CSkinUIElementsHandler::CloseCollection() { return CloseSkinCollection(false); }

bool CSkinUIElementsHandler::CloseForEach() { return CloseSkinCollection(true); }

// Shared close of both elements; forEach only selects which pending collection receives the
// factory. A recorded body becomes a factory carrying the parent skin, resources, current state
// and parser state.
bool CSkinUIElementsHandler::CloseSkinCollection(bool forEach) {
  Containers::INamedAttributes* kept = nullptr;
  // Both the body and the kept attributes belong to the caller after this call. The attributes are
  // not needed here and go at once.
  std::unique_ptr<IParsedTemplate> body(m_parser.StopContentRecording(kept));
  delete kept;
  if (!body) return true;
  // When this handler has a parent skin, the new items hang from that one rather than from the
  // handler's own skin.
  ISkinUI* parent = m_pParentSkin ? m_pParentSkin : &m_skin;
  std::unique_ptr<CSkinUICollectionItemFactory> factory(new CSkinUICollectionItemFactory(
      parent, body.release(), m_pResources, GetCurrentState(), m_parser.GetPublicState()));
  // Items made during the build queue their widget commands here, until ReleaseItemFactories cuts
  // the link.
  factory->SetOpenList(this);
  // One report object is shared by the factories of a parse. BeginCollectionParse normally makes
  // it; this covers a close reached without it.
  if (!m_pItemReports) m_pItemReports = std::make_shared<CSkinItemReports>();
  factory->SetReports(m_pItemReports);
  // The embedding's elements work inside an item as they do around it.
  const std::vector<SExtraElement> extras = m_extraElements;
  // The list is captured by value because the setup may run after this handler's own list has
  // changed. The extras are added before RegisterElements, which could not register them
  // otherwise.
  factory->SetHandlerSetup([extras](CSkinUIElementsHandler& handler) {
    if (extras.empty()) return;
    for (const SExtraElement& extra : extras)
      handler.AddExtraElement(extra.name.c_str(), extra.builder, extra.close, extra.usedAttributes);
    handler.RegisterElements();
  });
  CSkinCollectionBase* pending = nullptr;
  if (forEach)
    pending = m_modelBuilder.TakePendingForEach();
  else
    pending = m_modelBuilder.TakePendingCollection();
  // With nothing pending the unique_ptr deletes the factory, and the close still succeeds.
  if (!pending) return true;
  // Non-owning entry, taken before release() empties the unique_ptr. The factory must stay alive
  // until ReleaseItemFactories or the next BeginCollectionParse.
  m_itemFactories.push_back(factory.get());
  pending->SetFactory(factory.release());
  return true;
}

// Hands over the queued commands with their ownership and appends their keys to those already in
// keys. The swap empties m_openList first, so the loop is unaffected if the receiver adds to that
// same list.
void CSkinUIElementsHandler::MoveOpenCommandsTo(ISkinWidgetOpenList& list, std::vector<const void*>& keys) {
  std::vector<std::pair<const void*, std::unique_ptr<Core::ICommand>>> entries;
  entries.swap(m_openList);
  for (auto& entry : entries) {
    keys.push_back(entry.first);
    list.AddOpenCommand(entry.first, entry.second.release());
  }
}

// Must follow RunOpenCommands: a factory cut off earlier would no longer queue its items' commands
// here. The list is left empty, so a second call does nothing.
void CSkinUIElementsHandler::ReleaseItemFactories() {
  std::vector<CSkinUICollectionItemFactory*> factories;
  factories.swap(m_itemFactories);
  for (CSkinUICollectionItemFactory* factory : factories) factory->SetOpenList(nullptr);
}

// Forgets the factories of the previous parse without touching them, as they may be gone. Fresh
// reports leave older factories with the object they already share.
void CSkinUIElementsHandler::BeginCollectionParse() {
  m_itemFactories.clear();
  m_pItemReports = std::make_shared<CSkinItemReports>();
  m_pItemReports->box = m_itemReportBox;
  m_pItemReports->trace = m_itemReportTrace;
}

// Takes effect at the next BeginCollectionParse, which copies both displays; reports already in
// use keep theirs.
void CSkinUIElementsHandler::SetItemReportDisplays(CSkinReportDisplay box, CSkinReportDisplay trace) {
  m_itemReportBox = std::move(box);
  m_itemReportTrace = std::move(trace);
}

}  // namespace Vexa::SkinEngine
