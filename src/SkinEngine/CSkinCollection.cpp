/*
 * Brings the number of items in a factory in line with a wanted count. Each count change ends in
 * UpdateItems, which runs one pass at a time and repeats when the count moved meanwhile; the load
 * budget may grant fewer items than asked for. Removed items are detached first and then destroyed
 * at once or through a posted command. COLLECTION sets its count directly, while FOREACH derives
 * it from the collections it follows, detaching on their changing event and recounting on their
 * changed event.
 */
#include "SkinEngine/CSkinCollection.h"

#include <algorithm>
#include <utility>

#include "Containers/CNamedAttributes.h"
#include "SkinEngine/CSkinLoadBudget.h"

namespace Vexa::SkinEngine {

namespace {

// "row" with index 2 gives "row[2]".
std::string IndexedName(const char* name, int index) {
  return std::string(name ? name : "") + "[" + std::to_string(index) + "]";
}

}  // namespace

// ---------------------------------------------------------------- base

CSkinCollectionBase::CSkinCollectionBase(const char* name)
    : m_name(name ? name : ""),
      m_itemAttributeName("item_id"),
      m_destroyDetachedCommand(this, &CSkinCollectionBase::DestroyDetachedItems),
      m_pGuard(new DataModel::CPostedCommandGuard) {}

CSkinCollectionBase::~CSkinCollectionBase() {
  // Revoked first, so that a posted command cannot reach the collection once it is gone.
  m_pGuard->Revoke();
  m_pInvoker = nullptr;  // whatever goes now goes at once
  // Set directly, since ChangeCount would return early for a count that is already 0.
  m_count = 0;
  // A flag still set would make UpdateItems put the work off instead of doing it.
  m_updating = false;
  UpdateItems();
  // Items removed earlier may still be waiting for their post; they go before the factory does.
  DestroyDetachedItems();
  m_pFactory.reset();
}

void CSkinCollectionBase::AddItemAttributes(Containers::INamedAttributes&, int) {}

void CSkinCollectionBase::SetFactory(ISkinCollectionItemFactory* factory) {
  m_pFactory.reset(factory);
  // A count set before there was a factory was only stored; its items are created now.
  UpdateItems();
}

void CSkinCollectionBase::SetItemAttributeName(const char* name) {
  if (name) m_itemAttributeName.Assign(name);
}

void CSkinCollectionBase::ChangeCount(int count) {
  if (count == m_count) return;
  m_count = count;
  UpdateItems();
}

void CSkinCollectionBase::UpdateItems() {
  if (!m_pFactory) return;
  // A listener or a new item that changes the count again is served after
  // this pass, not inside it.
  if (m_updating) {
    m_updateAgain = true;
    return;
  }
  m_updating = true;
  {
    // A change made after the load (a count control, a state) is a load of
    // its own; one made while loading joins that load.
    CSkinLoadBudget::CScope budget;
    // If a listener asks for 5 during a pass to 3, this pass finishes with 3 items and the next
    // one adds two.
    do {
      m_updateAgain = false;
      UpdateOnce(budget.Get());
    } while (m_updateAgain && m_pFactory);
    // A nested update shares the outer scope and leaves the report to its owner.
    if (budget.IsOwner() && budget.Get().IsSpent() && m_pLog)
      m_pLog->Log(0, budget.Get().TakeError().c_str(), 0);
  }
  m_updating = false;
}

void CSkinCollectionBase::UpdateOnce(CSkinLoadBudget& budget) {
  const int existing = m_pFactory->GetCount();
  // A local copy, because listeners and new items may change m_count while this pass runs.
  int count = m_count;
  if (existing == count) return;
  // Items hold parsers that nest inside this one: the load bounds their depth
  // and their number, whatever the nesting.
  bool levelEntered = false;
  if (count > existing) {
    levelEntered = budget.EnterItemLevel(m_name.GetText());
    const int granted =
        levelEntered ? budget.TakeItems(m_name.GetText(), count - existing, count, m_pLog) : 0;
    count = existing + granted;
    // With 2 items, 10 wanted and 3 granted, the count becomes 5, so GetCount agrees with the
    // items that will exist.
    m_count = count;
    // Nothing was granted: no events are sent, but an entered level must still be left.
    if (count == existing) {
      if (levelEntered) budget.LeaveItemLevel();
      return;
    }
  }
  m_changingEvent.Notify(count);
  // Grow and Shrink both get the signed difference in either direction: going from 8 to 5 passes
  // -3 to each.
  m_pFactory->Grow(count - existing);
  if (count > existing) {
    for (int i = existing; i < count; ++i) {
      Containers::CNamedAttributes attributes;
      attributes.SetValue(m_itemAttributeName.GetText(), IndexedName(m_name.GetText(), i).c_str());
      AddItemAttributes(attributes, i);
      m_pFactory->CreateItem(i, attributes);
    }
  } else {
    DetachItems(count, existing - 1);
    for (int i = count; i < existing; ++i) RetireItem(i);
  }
  // Left only after the items exist, so collections nested in them count as one level deeper.
  if (levelEntered) budget.LeaveItemLevel();
  m_pFactory->Shrink(count - existing);
  m_changedEvent.Notify();
}

void CSkinCollectionBase::DetachItems(int from, int to) {
  if (!m_pFactory) return;
  // An upper bound below the lower one detaches nothing, as for an empty factory, where Disconnect
  // passes -1.
  for (int i = std::max(from, 0); i <= to; ++i)
    if (ISkinCollectionItem* item = m_pFactory->GetItem(i)) item->Detach();
}

void CSkinCollectionBase::RetireItem(int index) {
  if (m_pInvoker) {
    if (ISkinCollectionItem* item = m_pFactory->ReleaseItem(index)) m_detached.emplace_back(item);
    // One post serves all waiting items, so a second one is not made while the first is pending.
    if (m_detached.empty() || m_destroyPosted) return;
    m_destroyPosted = m_pGuard->Post(m_pInvoker, &m_destroyDetachedCommand);
    if (!m_destroyPosted) DestroyDetachedItems();
    return;
  }
  m_pFactory->DestroyItem(index);
}

void CSkinCollectionBase::DestroyDetachedItems() {
  // Cleared before any destructor runs, so an item retired from inside one can post again.
  m_destroyPosted = false;
  // Moved out first: an item's destructor may reach this collection again.
  std::vector<std::unique_ptr<ISkinCollectionItem>> detached;
  detached.swap(m_detached);
  // An explicit loop fixes the order of destruction as the order of removal.
  for (auto& item : detached) item.reset();
}

void CSkinCollectionBase::RevokeAndDestroyDetached() {
  if (m_destroyPosted) {
    m_pGuard->Revoke();
    // Later removals need a guard that still runs its tickets.
    m_pGuard.reset(new DataModel::CPostedCommandGuard);
  }
  DestroyDetachedItems();
}

void CSkinCollectionBase::Disconnect() {
  // Live items are detached but stay in the factory, and the count does not change.
  if (m_pFactory) DetachItems(0, m_pFactory->GetCount() - 1);
  RevokeAndDestroyDetached();
}

// ---------------------------------------------------------------- COLLECTION

CSkinCollection::CSkinCollection(const char* name) : CSkinCollectionBase(name) {}

CSkinCollection::~CSkinCollection() = default;

void CSkinCollection::SetCount(int count) {
  if (count > kMaxItems) {
    if (Core::IMessageLog* log = GetMessageLog())
      log->Log(1,
               (std::string(GetName()) + ": count " + std::to_string(count) + " above the limit of " +
                std::to_string(kMaxItems) + " items")
                   .c_str(),
               0);
    count = kMaxItems;
  }
  // 5000 ends as 4096 and -3 as 0.
  ChangeCount(std::max(count, 0));
}

// ---------------------------------------------------------------- FOREACH

CForEachSkinCollection::CForEachSkinCollection(const char* name)
    : CSkinCollectionBase(name),
      m_changingRelay(this, &CForEachSkinCollection::OnFollowedChanging),
      m_changedRelay(this, &CForEachSkinCollection::Recount) {}

// The relays are members of this class, so they must leave the followed events before they are
// destroyed.
CForEachSkinCollection::~CForEachSkinCollection() { Unfollow(); }

void CForEachSkinCollection::AddFollowedCollection(const char* id, DataModel::IConstCollection* collection) {
  if (!collection) return;
  m_followed.push_back(CFollowed{id ? id : "", collection});
  collection->GetItemsChangedEvent().AppendListener(&m_changedRelay);
  collection->GetItemsChangingEvent().AppendListener(&m_changingRelay);
  Recount();
}

void CForEachSkinCollection::Recount() {
  int count = 0;
  if (!m_followed.empty()) {
    count = m_followed.front().collection->GetCount();
    // Followed counts of 5, 3 and 7 give 3 items.
    for (const CFollowed& followed : m_followed) count = std::min(count, followed.collection->GetCount());
  }
  ChangeCount(std::max(count, 0));
}

void CForEachSkinCollection::OnFollowedChanging(int count) {
  // With 5 items and a followed collection going to 2, items 2 to 4 are detached; they are removed
  // later by Recount. Growth to 8 gives an empty range.
  if (GetFactory()) DetachItems(count, GetFactory()->GetCount() - 1);
}

void CForEachSkinCollection::AddItemAttributes(Containers::INamedAttributes& attributes, int index) {
  // Following "rows" with the item name "item_id", item 1 gets "rows_item_id" = "rows[1]".
  for (const CFollowed& followed : m_followed)
    attributes.SetValue((followed.id + "_" + GetItemAttributeName()).c_str(),
                        IndexedName(followed.id.c_str(), index).c_str());
}

void CForEachSkinCollection::Unfollow() {
  for (const CFollowed& followed : m_followed) {
    followed.collection->GetItemsChangedEvent().RemoveListener(&m_changedRelay);
    followed.collection->GetItemsChangingEvent().RemoveListener(&m_changingRelay);
  }
  m_followed.clear();
}

void CForEachSkinCollection::Disconnect() {
  // Items let go first, while the followed collections are still connected.
  CSkinCollectionBase::Disconnect();
  Unfollow();
}

}  // namespace Vexa::SkinEngine
