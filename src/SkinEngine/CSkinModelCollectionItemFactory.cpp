/*
 * Builds the items of a model collection and takes them away again. Each item is made by replaying
 * the recorded body into the item's own model; closing the MODEL element then adds the item's
 * objects to the parent model as well. Grow and Shrink work on the slots, while CreateItem fills a
 * single one. When an item is detached, its ids leave the parent before its own model is
 * disconnected.
 */
#include "SkinEngine/CSkinModelCollectionItemFactory.h"

#include <algorithm>
#include <string>

#include "Containers/CNamedAttributes.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

namespace Vexa::SkinEngine {

void RemoveItemObjectsFromDictionary(ISkinModel* itemModel, ISkinModel* parentModel) {
  if (!itemModel || !parentModel) return;
  // Ids first: the parent's removal must not disturb the walk.
  std::vector<std::string> ids;
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> walk(
      itemModel->GetObjects()->CreateIdIterator());
  for (walk->GoToFirst(); !walk->IsEnd(); walk->Next()) ids.push_back(walk->GetCurrent());
  walk.reset();
  for (const std::string& id : ids) parentModel->RemoveObject(id.c_str());
}

// ---------------------------------------------------------------- item

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel* parentModel)
    : m_pParentModel(parentModel),
      m_model(parentModel ? parentModel->GetTimerProvider() : nullptr,
              parentModel ? parentModel->GetThreadInvoker() : nullptr, nullptr) {}

CSkinModelCollectionItem::~CSkinModelCollectionItem() { Detach(); }

void CSkinModelCollectionItem::Detach() {
  // Once only: an item destroyed late (posted) must not take away the ids
  // that the item now holding its index published again.
  if (!m_leftParent) {
    // The flag is set before the removal, so a later Detach, such as the destructor's after an
    // explicit call, goes straight to the disconnect.
    m_leftParent = true;
    RemoveItemObjectsFromDictionary(&m_model, m_pParentModel);
  }
  m_model.Disconnect();
}

// ---------------------------------------------------------------- factory

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel* parentModel,
                                                                 IParsedTemplate* body,
                                                                 const Serialization::ISerialize& parserState)
    : m_pParentModel(parentModel), m_pBody(body) {
  parserState.Serialize(m_parserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory() {
  // Last item first: each leaves the parent model before the next.
  RemoveSlots(0);
}

void CSkinModelCollectionItemFactory::Grow(int delta) { AddSlots(delta); }

void CSkinModelCollectionItemFactory::Shrink(int delta) {
  // With 5 items, a delta of -2 removes the slots from 3 on. The max stops at 0 when more items
  // are taken than exist; a delta of zero or more does nothing.
  if (delta < 0) RemoveSlots(std::max(GetCount() + delta, 0));
}

void CSkinModelCollectionItemFactory::CreateItem(int index,
                                                 const Containers::IConstNamedAttributes& attributes) {
  if (!IsSlot(index)) return;
  std::unique_ptr<CSkinModelCollectionItem> item(new CSkinModelCollectionItem(m_pParentModel));
  if (m_pBody) {
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_parserState);
    CSkinModelFactory factory(&log, &parser, &item->GetModel(), m_pParentModel);
    Containers::CNamedAttributes empty;
    // The empty attributes leave refresh times alone. The factory's constructor has already
    // registered the element handlers that the replay needs on this parser.
    factory.OpenModelElement(empty);
    if (IParsedTemplateInstance* instance = m_pBody->Instantiate(&attributes, &parser)) {
      instance->Step();
      delete instance;
    }
    // Closing publishes the objects in the parent and runs the queued links, so it must follow the
    // replay.
    factory.CloseModelElement();
  }
  Store(index, std::move(item));
}

}  // namespace Vexa::SkinEngine
