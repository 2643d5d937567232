#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Containers/INamedAttributes.h"
#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/IMessageLog.h"
#include "Core/TArgEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/CPostedCommandGuard.h"
#include "DataModel/ICollection.h"
#include "SkinEngine/ISkinCollectionItem.h"
#include "System/IThreadInvoker.h"

namespace Vexa::SkinEngine {

class CSkinLoadBudget;

// What COLLECTION and FOREACH share: a wanted count, the item factory (owned,
// set at the element's close) and the two events around every change of the
// items. UpdateItems makes the factory's items match the count: changing
// event (new count), Grow, new items created in increasing index order with
// the attribute <item name> = "<name>[i]", or removed items all detached
// before any is destroyed, Shrink, changed event.
//
// Removed items are destroyed later when a thread invoker is set: a count
// may change from inside an item (a button of a row that removes its row, a
// link of an item that writes the count), and that handler must not be
// deleted under itself. Their destruction is posted to the invoker; the
// collection's Disconnect and destructor revoke the post and destroy them at
// once. Without an invoker (or when it refuses) they are destroyed at once.
//
// One thread: the one of the invoker (the model's thread).
class CSkinCollectionBase : public virtual DataModel::IConstCollection {
 public:
  // No collection holds more items; larger counts are clamped.
  static constexpr int kMaxItems = 4096;

  explicit CSkinCollectionBase(const char* name);
  CSkinCollectionBase(const CSkinCollectionBase&) = delete;
  CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;
  // Count 0 (every item detached and destroyed), then the factory is deleted.
  ~CSkinCollectionBase() override;

  // Adds the attributes of item index beyond the item name's; none here.
  virtual void AddItemAttributes(Containers::INamedAttributes& attributes, int index);

  // Takes the factory (deleting the previous one) and updates the items.
  void SetFactory(ISkinCollectionItemFactory* factory);
  ISkinCollectionItemFactory* GetFactory() const { return m_pFactory.get(); }

  const char* GetName() const { return m_name.GetText(); }
  const char* GetItemAttributeName() const { return m_itemAttributeName.GetText(); }
  // Null keeps the current name ("item_id" at construction).
  void SetItemAttributeName(const char* name);

  // The invoker removed items are destroyed through (not owned, may be null).
  void SetThreadInvoker(System::IThreadInvoker* invoker) { m_pInvoker = invoker; }
  // Where the count-limit warning goes (not owned, may be null).
  void SetMessageLog(Core::IMessageLog* log) { m_pLog = log; }
  Core::IMessageLog* GetMessageLog() const { return m_pLog; }

  // Removed items waiting for their posted destruction.
  int GetDetachedItemCount() const { return static_cast<int>(m_detached.size()); }
  // Destroys them now, in the order they were removed.
  void DestroyDetachedItems();

  // IConstCount: the wanted count.
  int GetCount() const override { return m_count; }
  // Detaches every item and destroys the removed ones still waiting.
  void Disconnect() override;
  Core::TIArgEventProvider<int>& GetItemsChangingEvent() const override { return m_changingEvent; }
  Core::IEventProvider& GetItemsChangedEvent() const override { return m_changedEvent; }

 protected:
  // Stores the count (no clamp) and updates the items when it differs.
  void ChangeCount(int count);
  void UpdateItems();
  // Detaches the existing items of indexes from..to, in increasing order.
  void DetachItems(int from, int to);

 private:
  void UpdateOnce(CSkinLoadBudget& budget);
  void RetireItem(int index);
  void RevokeAndDestroyDetached();

  int m_count = 0;
  Core::CCharString m_name;
  Core::CCharString m_itemAttributeName;
  std::unique_ptr<ISkinCollectionItemFactory> m_pFactory;
  mutable Core::TArgEventProvider<int> m_changingEvent;
  mutable Core::CEventProvider m_changedEvent;
  System::IThreadInvoker* m_pInvoker = nullptr;
  Core::IMessageLog* m_pLog = nullptr;
  std::vector<std::unique_ptr<ISkinCollectionItem>> m_detached;
  Core::TCommand<CSkinCollectionBase> m_destroyDetachedCommand;
  // Made anew after every revoke: a revoked guard never runs a ticket again.
  std::unique_ptr<DataModel::CPostedCommandGuard> m_pGuard;
  bool m_destroyPosted = false;
  bool m_updating = false;
  bool m_updateAgain = false;
};

// COLLECTION: a count set from outside (its ".count" control, a saved state,
// the collection-count command). SetCount clamps to 0..kMaxItems and warns
// "<name>: count <n> above the limit of 4096 items" in the log when n was larger.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection {
 public:
  explicit CSkinCollection(const char* name);
  ~CSkinCollection() override;

  void SetCount(int count) override;
};

// FOREACH: follows other collections (not owned) and has as many items as
// the smallest of them, 0 without any. Item i also gets, per followed
// collection, the attribute "<followed id>_<item name>" = "<followed id>[i]".
// Before a followed collection changes to n items, this collection detaches
// its own items from n on, so they let go of the followed items first.
// Disconnect forgets the followed collections; it must come before they die.
class CForEachSkinCollection : public CSkinCollectionBase {
 public:
  explicit CForEachSkinCollection(const char* name);
  ~CForEachSkinCollection() override;

  // Follows the collection under the identifier, then recounts.
  void AddFollowedCollection(const char* id, DataModel::IConstCollection* collection);
  int GetFollowedCount() const { return static_cast<int>(m_followed.size()); }

  void AddItemAttributes(Containers::INamedAttributes& attributes, int index) override;
  void Disconnect() override;

 private:
  struct CFollowed {
    std::string id;
    DataModel::IConstCollection* collection;
  };

  void Recount();
  void OnFollowedChanging(int count);
  void Unfollow();

  std::vector<CFollowed> m_followed;
  Core::TArgCommand<CForEachSkinCollection, int> m_changingRelay;
  Core::TCommand<CForEachSkinCollection> m_changedRelay;
};

}  // namespace Vexa::SkinEngine
