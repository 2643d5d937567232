/*
 * Builds the items of a collection by replaying one recorded body through a fresh parser and
 * handler for each item, and takes an item out of the parent skin again when it leaves. A change
 * of count runs as a bracket: Grow hides the parent cell and adds slots, CreateItem fills them,
 * and Shrink gives the cell its former visibility back and drops surplus slots. Items are chained
 * through m_states, because building item i writes the start state of item i + 1, so they have to
 * be created in rising index order.
 */
#include "SkinEngine/UI/CSkinUICollectionItem.h"

#include <windows.h>

#include <string>

#include "Containers/CNamedAttributes.h"
#include "SkinEngine/CSkinModelCollectionItemFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinParseReport.h"
#include "SkinEngine/UI/SkinParseReportBox.h"

namespace Vexa::SkinEngine {

// ---------------------------------------------------------------- item

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI* parentSkin)
    : m_pParentSkin(parentSkin),
      m_skin(parentSkin && parentSkin->GetModel() ? parentSkin->GetModel()->GetTimerProvider() : nullptr,
             parentSkin && parentSkin->GetModel() ? parentSkin->GetModel()->GetThreadInvoker() : nullptr,
             nullptr) {
  // The parent gets the address of a member, so it must be taken back before this object dies; the
  // destructor does that through Detach.
  if (m_pParentSkin) m_pParentSkin->AddCaptureSource(&m_skin);
}

CSkinUICollectionItem::~CSkinUICollectionItem() { Detach(); }

void CSkinUICollectionItem::Detach() {
  if (m_pParentSkin && !m_leftParent) {
    m_leftParent = true;
    m_pParentSkin->RemoveCaptureSource(&m_skin);
    RemoveItemObjectsFromDictionary(m_skin.GetModel(), m_pParentSkin->GetModel());
  }
  m_skin.Disconnect();
}

// ---------------------------------------------------------------- factory

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI* parentSkin, IParsedTemplate* body,
                                                           GUI::CResourcesManager* resources,
                                                           const CHandlerState& state,
                                                           const Serialization::ISerialize& parserState)
    : m_pParentSkin(parentSkin),
      m_pBody(body),
      m_pResources(resources),
      m_states(1, state),
      m_pReports(std::make_shared<CSkinItemReports>()) {
  parserState.Serialize(m_parserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory() {
  // Last item first, as they were laid out.
  RemoveSlots(0);
}

Layout::IGroupLayoutCell* CSkinUICollectionItemFactory::GetParentCell() const {
  return m_states.empty() ? nullptr : m_states.front().parentCell;
}

void CSkinUICollectionItemFactory::Grow(int delta) {
  if (Layout::IGroupLayoutCell* cell = GetParentCell()) {
    m_savedShown = cell->IsShown();
    cell->Show(false);
  }
  AddSlots(delta);
}

void CSkinUICollectionItemFactory::Shrink(int delta) {
  // Also needed when nothing is removed, because this call ends the bracket that Grow opened.
  if (Layout::IGroupLayoutCell* cell = GetParentCell()) cell->Show(m_savedShown);
  if (delta >= 0) return;
  const int size = GetCount() + delta;
  // With 5 items and a delta of -2 this leaves 3; a delta larger than the count gives a negative
  // size and removes nothing.
  if (size >= 0) RemoveSlots(size);
}

void CSkinUICollectionItemFactory::CreateItem(int index,
                                              const Containers::IConstNamedAttributes& attributes) {
  if (!IsSlot(index)) return;
  std::unique_ptr<CSkinUICollectionItem> item(new CSkinUICollectionItem(m_pParentSkin));
  const size_t slot = static_cast<size_t>(index);
  // Without a body or a start state the item is still stored, with an empty skin, so the slot does
  // not stay vacant.
  if (m_pBody && slot < m_states.size()) {
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_parserState);
    {
      CSkinUIElementsHandler handler(item->GetSkin(), parser, &log, m_pResources, m_pParentSkin);
      if (m_setup) m_setup(handler);
      handler.SetItemReports(m_pReports);
      handler.ApplyState(m_states[slot]);
      Containers::CNamedAttributes empty;
      handler.GetModelBuilder().OpenModelElement(empty);
      // Set before the replay, since each native widget reads the priority from its own skin while
      // its attributes are applied.
      if (m_pParentSkin) item->GetSkin().SetRefreshPriority(m_pParentSkin->GetRefreshPriority());
      if (IParsedTemplateInstance* instance = m_pBody->Instantiate(&attributes, &parser)) {
        instance->Step();
        delete instance;
      }
      handler.GetModelBuilder().CloseModelElement();
      // Queued with the holding skin's widgets while it is built; opened
      // at once afterwards.
      if (m_pOpenList)
        handler.MoveOpenCommandsTo(*m_pOpenList, item->GetQueuedKeys());
      else
        handler.RunOpenCommands();
      handler.ReleaseItemFactories();
      // Building item 0 makes room for two entries: its own start and that of item 1.
      if (m_states.size() < slot + 2) m_states.resize(slot + 2);
      m_states[slot + 1] = handler.CaptureState();
    }
    // Called after the handler's scope has closed, so no half-used builder is alive while a modal
    // box pumps messages.
    Report(log);
  }
  Store(index, std::move(item));
}

void CSkinUICollectionItemFactory::Report(CoreUtilities::CMemMessageLog& log) {
  // Level 0 holds the errors; a log with nothing but warnings shows no report.
  if (log.GetMessageCount(0) <= 0) return;
  // Marked before the box: its modal loop may build more items.
  if (!m_pReports->boxShown) {
    m_pReports->boxShown = true;
    if (m_pReports->box) {
      ReportSkinParseMessages(log, false, false, m_pReports->box);
      return;
    }
    const GUI::IWidget* owner = m_states.empty() ? nullptr : m_states.front().nativeParent;
    ShowSkinParseReport(owner, log, false, false);
    return;
  }
  // One box per skin load: a count changed by automation must not stack
  // modal boxes.
  if (m_pReports->trace) {
    ReportSkinParseMessages(log, false, false, m_pReports->trace);
    return;
  }
  ReportSkinParseMessages(log, false, false, [](const char* text, const char* caption, unsigned int) {
    OutputDebugStringA((std::string(caption) + ": " + text + "\n").c_str());
  });
}

void CSkinUICollectionItemFactory::OnLeave(CSkinUICollectionItem& item) {
  std::vector<const void*> keys;
  // The swap leaves the item without keys, so a second call for it takes nothing out.
  keys.swap(item.GetQueuedKeys());
  if (!m_pOpenList) return;
  for (const void* key : keys) m_pOpenList->RemoveOpenCommand(key);
}

}  // namespace Vexa::SkinEngine
