#pragma once

#include <memory>
#include <vector>

#include "Serialization/CMemDataObject.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/ISkinCollectionItem.h"
#include "SkinEngine/TSkinCollectionItemSlots.h"

namespace Vexa::SkinEngine {

// Takes every identifier of the item model's objects out of the parent model
// (ISkinModel::RemoveObject); the objects themselves stay with the item.
void RemoveItemObjectsFromDictionary(ISkinModel* itemModel, ISkinModel* parentModel);

// One item of a MODEL collection: a model of its own (the parent's timers and
// invoker, no log) whose objects are also published in the parent model.
// Detach removes them from the parent (once) and disconnects the item's
// model.
class CSkinModelCollectionItem : public virtual ISkinCollectionItem {
 public:
  explicit CSkinModelCollectionItem(ISkinModel* parentModel);
  ~CSkinModelCollectionItem() override;

  void Detach() override;
  void Disconnect() override { Detach(); }

  CSkinModel& GetModel() { return m_model; }

 private:
  ISkinModel* m_pParentModel;
  CSkinModel m_model;
  bool m_leftParent = false;
};

// Makes the items of a MODEL collection: each item replays the recorded body
// through a fresh parser (restored to the recording's root folder and file)
// into a MODEL factory on the item's model with the parent model as its
// other model. The items' messages are discarded.
//
// Owns the body and the items; the parent model must outlive the factory.
class CSkinModelCollectionItemFactory : public TSkinCollectionItemSlots<CSkinModelCollectionItem> {
 public:
  // parserState: the recording parser's public state, copied at once.
  CSkinModelCollectionItemFactory(ISkinModel* parentModel, IParsedTemplate* body,
                                  const Serialization::ISerialize& parserState);
  ~CSkinModelCollectionItemFactory() override;
  CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
  CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;

  void Grow(int delta) override;
  void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
  void Shrink(int delta) override;

 private:
  ISkinModel* m_pParentModel;
  std::unique_ptr<IParsedTemplate> m_pBody;
  Serialization::CMemDataObject m_parserState;
};

}  // namespace Vexa::SkinEngine
