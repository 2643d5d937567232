/*
 * Checks the order in which a skin collection notifies, creates, detaches and destroys when its
 * count changes, and how a FOREACH collection follows the counts of others. A test installs a
 * journaling factory, often with an event listener beside it, changes the count and compares the
 * journal with the expected sequence. Factory, items and listener share the journal by reference,
 * so it is declared before the collections and outlives the items that write to it in their
 * destructors. Tests with an invoker also check that destruction can wait until the test pumps it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Containers/CNamedAttributes.h"
#include "Core/TCommand.h"
#include "SkinEngine/CSkinCollection.h"
#include "foundation/System/CPumpedInvoker.h"
#include "skin/Support/ModelHarness.h"

namespace {

using Vexa::SkinEngine::CForEachSkinCollection;
using Vexa::SkinEngine::CSkinCollection;
using Vexa::SkinEngine::CSkinCollectionBase;
using Vexa::SkinEngine::ISkinCollectionItem;
using Vexa::SkinEngine::ISkinCollectionItemFactory;
using Journal = std::vector<std::string>;

// An item that writes its detaching and its destruction into the journal.
class CJournalItem : public ISkinCollectionItem {
 public:
  CJournalItem(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  ~CJournalItem() override { m_journal.push_back("destroy " + m_name); }
  void Detach() override { m_journal.push_back("detach " + m_name); }
  // Writes the same entry as Detach, so the journal does not tell which of the two was called.
  void Disconnect() override { Detach(); }

 private:
  Journal& m_journal;
  std::string m_name;
};

// A factory that names each item by the value of its key attribute and
// journals every call the collection makes, with the attributes of each new item.
class CJournalFactory : public ISkinCollectionItemFactory {
 public:
  // The prefix tells factories apart when they share a journal. The key has to match the item
  // attribute name of the collection, otherwise the items are named "?"; the default fits a
  // collection that was given no such name.
  CJournalFactory(Journal& journal, std::string prefix = "", std::string key = "item_id")
      : m_journal(journal), m_prefix(std::move(prefix)), m_key(std::move(key)) {}
  ~CJournalFactory() override {
    // Cleared here so that the "destroy" entries come before "factory deleted". Left to the
    // member's own destruction, which follows this body, they would come after it.
    m_items.clear();
    m_journal.push_back(m_prefix + "factory deleted");
  }

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  // Called for both directions, but changes the size only when growing, where it makes empty slots
  // for CreateItem to fill. For a negative delta the items must stay reachable, because the
  // collection still has to detach them: going from 4 to 1, Grow(-3) leaves 4 slots and Shrink(-3)
  // later cuts them to 1.
  void Grow(int delta) override {
    m_journal.push_back(m_prefix + "grow " + std::to_string(delta));
    if (delta > 0) m_items.resize(m_items.size() + delta);
  }
  // The counterpart of Grow, called after the items were created or removed. A positive delta is
  // only journaled, since the slots already exist; a negative one cuts the tail, which also
  // destroys items still held there. The lower bound of 0 keeps a too large delta from wrapping
  // around in resize.
  void Shrink(int delta) override {
    m_journal.push_back(m_prefix + "shrink " + std::to_string(delta));
    if (delta < 0) m_items.resize(std::max<int>(0, GetCount() + delta));
  }
  void CreateItem(int index, const Vexa::Containers::IConstNamedAttributes& attributes) override {
    std::string entry = m_prefix + "create " + std::to_string(index);
    // The iterator is handed over to the caller, so it is held in a unique_ptr.
    std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> names(
        attributes.CreateNamesIterator());
    std::vector<std::string> pairs;
    for (names->GoToFirst(); !names->IsEnd(); names->Next()) {
      const std::string name = names->GetCurrent();
      pairs.push_back(name + "=" + attributes.GetValue(name.c_str()));
    }
    // Sorting makes the entry independent of the order in which the attributes are iterated, so a
    // test can compare it with a fixed string.
    std::sort(pairs.begin(), pairs.end());
    for (const std::string& pair : pairs) entry += " " + pair;
    if (m_logAttributes) m_journal.push_back(entry);
    const char* key = attributes.GetValue(m_key.c_str());
    // The index is not checked: Grow must have made the slot before.
    m_items[index].reset(new CJournalItem(m_journal, key ? key : "?"));
  }
  void DestroyItem(int index) override { m_items[index].reset(); }
  ISkinCollectionItem* GetItem(int index) const override {
    return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr;
  }
  // Gives up ownership and leaves an empty slot, so a following Shrink destroys nothing there and
  // the caller can keep the item for later.
  ISkinCollectionItem* ReleaseItem(int index) override { return m_items[index].release(); }

  // Switches off only the "create" entries; the other calls are still journaled. Useful where
  // thousands of items are made and just their number matters.
  bool m_logAttributes = true;

 private:
  Journal& m_journal;
  std::string m_prefix;
  std::string m_key;
  std::vector<std::unique_ptr<CJournalItem>> m_items;
};

// Journals the two events of a collection.
class CEventJournal {
 public:
  // Listens from construction to destruction. The collection must outlive this object, because the
  // destructor uses it to remove the listeners; the tests get this by declaring the collection
  // first.
  CEventJournal(Journal& journal, Vexa::DataModel::IConstCollection& collection, std::string prefix = "")
      : m_journal(journal), m_collection(collection), m_prefix(std::move(prefix)) {
    m_collection.GetItemsChangingEvent().AppendListener(&m_changing);
    m_collection.GetItemsChangedEvent().AppendListener(&m_changed);
  }
  ~CEventJournal() {
    m_collection.GetItemsChangingEvent().RemoveListener(&m_changing);
    m_collection.GetItemsChangedEvent().RemoveListener(&m_changed);
  }

 private:
  void OnChanging(int count) { m_journal.push_back(m_prefix + "changing " + std::to_string(count)); }
  void OnChanged() { m_journal.push_back(m_prefix + "changed"); }

  Journal& m_journal;
  Vexa::DataModel::IConstCollection& m_collection;
  std::string m_prefix;
  // The events are given the addresses of these two commands, and the commands point back to this
  // object, so it must stay where it was built while it listens.
  Vexa::Core::TArgCommand<CEventJournal, int> m_changing{this, &CEventJournal::OnChanging};
  Vexa::Core::TCommand<CEventJournal> m_changed{this, &CEventJournal::OnChanged};
};

TEST(SkinCollectionTest, GrowingNotifiesTheNewCountCreatesTheNewItemsInOrderThenNotifiesChanged) {
  Journal journal;
  CSkinCollection collection("c");
  collection.SetCount(2);
  collection.SetFactory(new CJournalFactory(journal));
  CEventJournal events(journal, collection);
  // Drops the entries of the set-up, which already made items 0 and 1, so that just the step from
  // 2 to 4 is compared.
  journal.clear();

  collection.SetCount(4);

  // Both factory calls get the delta 4 - 2 = 2, while the event carries the new total, and
  // creation starts at index 2.
  const Journal expected = {"changing 4", "grow 2", "create 2 item_id=c[2]", "create 3 item_id=c[3]",
                            "shrink 2",   "changed"};
  EXPECT_EQ(expected, journal);
  EXPECT_EQ(4, collection.GetCount());
  EXPECT_EQ(4, collection.GetFactory()->GetCount());
}

TEST(SkinCollectionTest, SettingTheCurrentCountAgainNotifiesNothing) {
  Journal journal;
  CSkinCollection collection("c");
  collection.SetFactory(new CJournalFactory(journal));
  collection.SetCount(3);
  CEventJournal events(journal, collection);
  journal.clear();

  collection.SetCount(3);

  // The message is evaluated only when the check fails, and then the journal has a first entry to
  // show.
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST(SkinCollectionTest, ShrinkingDetachesEveryRemovedItemBeforeDestroyingAny) {
  Journal journal;
  CSkinCollection collection("c");
  collection.SetFactory(new CJournalFactory(journal));
  collection.SetCount(4);
  CEventJournal events(journal, collection);
  journal.clear();

  collection.SetCount(1);

  // Two separate passes are expected, so an item's destructor does not run while another removed
  // item is still attached.
  const Journal expected = {"changing 1",   "grow -3",      "detach c[1]",  "detach c[2]", "detach c[3]",
                            "destroy c[1]", "destroy c[2]", "destroy c[3]", "shrink -3",   "changed"};
  EXPECT_EQ(expected, journal);
  EXPECT_EQ(1, collection.GetFactory()->GetCount());
}

TEST(SkinCollectionTest, FactoryCreatesTheItemsOfTheCountSetBeforeIt) {
  Journal journal;
  CSkinCollection collection("c");
  // Without a factory the count is merely kept. Installing one later makes up for it with a growth
  // from 0, so the event and both deltas carry the full 2.
  collection.SetCount(2);
  EXPECT_EQ(2, collection.GetCount());
  CEventJournal events(journal, collection);
  collection.SetFactory(new CJournalFactory(journal));
  const Journal expected = {"changing 2", "grow 2", "create 0 item_id=c[0]", "create 1 item_id=c[1]",
                            "shrink 2",   "changed"};
  EXPECT_EQ(expected, journal);
}

TEST(SkinCollectionTest, CountsAreClampedToTheItemLimitWithAWarningAboveIt) {
  struct Case {
    int count;
    int expected;
    // Null means that the log must stay empty, as for -5, which becomes 0 silently, and for
    // exactly 4096, which is still allowed.
    const char* warning;
  } const cases[] = {
      {1000000, 4096, "c: count 1000000 above the limit of 4096 items"},
      {2147483647, 4096, "c: count 2147483647 above the limit of 4096 items"},
      {4097, 4096, "c: count 4097 above the limit of 4096 items"},
      {4096, 4096, nullptr},
      {-5, 0, nullptr},
      {7, 7, nullptr},
  };
  for (const Case& c : cases) {
    Journal journal;
    SkinTest::CRecordingLog log;
    CSkinCollection collection("c");
    collection.SetMessageLog(&log);
    auto* factory = new CJournalFactory(journal);
    factory->m_logAttributes = false;
    collection.SetFactory(factory);
    collection.SetCount(c.count);
    EXPECT_EQ(c.expected, collection.GetCount()) << c.count;
    EXPECT_EQ(c.expected, factory->GetCount()) << c.count;
    if (c.warning) {
      ASSERT_EQ(1u, log.entries.size()) << c.count;
      // An entry holds its kind first and its text second; going above the limit is expected as
      // kind 1.
      EXPECT_EQ(1, log.entries[0].first);
      EXPECT_EQ(c.warning, log.entries[0].second);
    } else {
      EXPECT_TRUE(log.entries.empty()) << c.count;
    }
  }
}

TEST(SkinCollectionTest, ItemAttributeIsTheItemNameWithTheIndexedCollectionName) {
  Journal journal;
  CSkinCollection plain("x");
  plain.SetFactory(new CJournalFactory(journal));
  plain.SetCount(1);
  CSkinCollection named("voices");
  named.SetItemAttributeName("voice");
  named.SetItemAttributeName(nullptr);  // keeps "voice"
  // This factory looks for "item_id" while the collection passes "voice", so its items are called
  // "?". That does not matter here, as the check reads the attributes in the "create" entries.
  named.SetFactory(new CJournalFactory(journal));
  named.SetCount(4);
  EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(), "create 0 item_id=x[0]"));
  EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(), "create 3 voice=voices[3]"));
}

TEST(SkinCollectionTest, DestroyingTheCollectionDestroysEveryItemThenTheFactory) {
  Journal journal;
  {
    CSkinCollection collection("c");
    collection.SetFactory(new CJournalFactory(journal));
    collection.SetCount(2);
    journal.clear();
  }
  // The same grow, detach, destroy and shrink sequence as for a count set to 0, followed by the
  // factory, which the collection owns. Nothing listens to the events here, so they leave no
  // entries.
  const Journal expected = {"grow -2",      "detach c[0]", "detach c[1]",    "destroy c[0]",
                            "destroy c[1]", "shrink -2",   "factory deleted"};
  EXPECT_EQ(expected, journal);
}

// --- FOREACH ----------------------------------------------------------------

TEST(ForEachSkinCollectionTest, CountIsTheSmallestFollowedCountOrZero) {
  Journal journal;
  CSkinCollection first("first");
  CSkinCollection second("second");
  first.SetFactory(new CJournalFactory(journal));
  second.SetFactory(new CJournalFactory(journal));
  first.SetCount(3);
  second.SetCount(5);
  CForEachSkinCollection rows("rows");
  rows.SetFactory(new CJournalFactory(journal));
  EXPECT_EQ(0, rows.GetCount());
  rows.AddFollowedCollection("first", &first);
  EXPECT_EQ(3, rows.GetCount());
  rows.AddFollowedCollection("second", &second);
  EXPECT_EQ(3, rows.GetCount());
  // The smallest count moves to the other collection: min(7, 5) = 5.
  first.SetCount(7);
  EXPECT_EQ(5, rows.GetCount());
  EXPECT_EQ(5, rows.GetFactory()->GetCount());
  second.SetCount(0);
  EXPECT_EQ(0, rows.GetCount());
  rows.Disconnect();
  EXPECT_EQ(0, rows.GetFollowedCount());
  // No longer followed.
  second.SetCount(9);
  EXPECT_EQ(0, rows.GetCount());
}

TEST(ForEachSkinCollectionTest, ItemsGetOneAttributePerFollowedCollection) {
  Journal journal;
  CSkinCollection voices("voices");
  CSkinCollection other("other");
  voices.SetFactory(new CJournalFactory(journal));
  other.SetFactory(new CJournalFactory(journal));
  voices.SetCount(3);
  other.SetCount(3);
  CForEachSkinCollection rows("rows");
  rows.SetItemAttributeName("row");
  // Uses the item attribute name set above as its key, so the items are named after their row.
  auto* factory = new CJournalFactory(journal, "", "row");
  rows.SetFactory(factory);
  factory->m_logAttributes = false;
  rows.AddFollowedCollection("voices", &voices);
  factory->m_logAttributes = true;
  rows.AddFollowedCollection("other", &other);
  journal.clear();
  // This adds no row yet, because min(3, 4) is still 3. The fourth row appears with the next line,
  // when both followed collections have an item 3. Its extra attributes are named after the
  // followed collection and the row attribute, as in "voices" + "_" + "row".
  other.SetCount(4);
  voices.SetCount(4);
  EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(),
                                     "create 3 other_row=other[3] row=rows[3] voices_row=voices[3]"))
      << ::testing::PrintToString(journal);
  rows.Disconnect();
}

TEST(ForEachSkinCollectionTest, ItemsBeyondTheNewCountAreDetachedBeforeTheFollowedItemsAreDestroyed) {
  Journal journal;
  CSkinCollection voices("voices");
  voices.SetFactory(new CJournalFactory(journal, "voices: "));
  voices.SetCount(3);
  CForEachSkinCollection rows("rows");
  rows.SetFactory(new CJournalFactory(journal, "rows: "));
  rows.AddFollowedCollection("voices", &voices);
  ASSERT_EQ(3, rows.GetCount());
  journal.clear();

  voices.SetCount(1);

  // Gives the position of an entry, or the journal's size when it is missing. A missing entry
  // therefore lies behind everything else and fails the "less than" checks below.
  auto at = [&journal](const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) - journal.begin();
  };
  const auto firstVoiceGone = at("destroy voices[1]");
  ASSERT_LT(firstVoiceGone, static_cast<long>(journal.size()));
  EXPECT_LT(at("detach rows[1]"), firstVoiceGone) << ::testing::PrintToString(journal);
  EXPECT_LT(at("detach rows[2]"), firstVoiceGone) << ::testing::PrintToString(journal);
  EXPECT_LT(at("detach voices[1]"), firstVoiceGone);
  // Asks only whether the row was destroyed, not when.
  EXPECT_LT(at("destroy rows[2]"), static_cast<long>(journal.size()));
  EXPECT_EQ(1, rows.GetCount());
  EXPECT_EQ(1, rows.GetFactory()->GetCount());
  rows.Disconnect();
}

// --- Removed items destroyed through the thread invoker ---------------------

TEST(SkinCollectionTest, WithAnInvokerRemovedItemsAreDetachedAtOnceAndDestroyedWhenPumped) {
  // Declared before the collection, so it still exists when the collection is destroyed.
  VexaTest::CPumpedInvoker invoker;
  Journal journal;
  CSkinCollection collection("c");
  collection.SetThreadInvoker(&invoker);
  collection.SetFactory(new CJournalFactory(journal));
  collection.SetCount(3);
  CEventJournal events(journal, collection);
  journal.clear();

  collection.SetCount(1);

  // No "destroy" entry may appear before or at the shrink. The items must have been taken out of
  // the factory with ReleaseItem, since Shrink would destroy what is still in the slots.
  const Journal expected = {"changing 1", "grow -2", "detach c[1]", "detach c[2]", "shrink -2", "changed"};
  EXPECT_EQ(expected, journal);
  EXPECT_EQ(2, collection.GetDetachedItemCount());
  // Both removed items wait for a single queued call, and one pump destroys them in index order.
  EXPECT_EQ(1, invoker.GetQueuedCount());
  journal.clear();
  EXPECT_EQ(1, invoker.Pump());
  EXPECT_EQ((Journal{"destroy c[1]", "destroy c[2]"}), journal);
  EXPECT_EQ(0, collection.GetDetachedItemCount());
}

TEST(SkinCollectionTest, DisconnectAndDestructionDestroyWaitingItemsAtOnceAndRevokeThePost) {
  // The first round ends with Disconnect, the second with the destructor.
  for (const bool destroy : {false, true}) {
    VexaTest::CPumpedInvoker invoker;
    Journal journal;
    auto collection = std::make_unique<CSkinCollection>("c");
    collection->SetThreadInvoker(&invoker);
    collection->SetFactory(new CJournalFactory(journal));
    collection->SetCount(2);
    collection->SetCount(0);
    ASSERT_EQ(1, invoker.GetQueuedCount());
    journal.clear();
    if (destroy) {
      collection.reset();
      // The count is already 0, so no grow or shrink is repeated. The waiting items go before the
      // factory.
      EXPECT_EQ((Journal{"destroy c[0]", "destroy c[1]", "factory deleted"}), journal);
    } else {
      collection->Disconnect();
      // Disconnect keeps the factory, which is why the collection can create items again further
      // down.
      EXPECT_EQ((Journal{"destroy c[0]", "destroy c[1]"}), journal);
      EXPECT_EQ(0, collection->GetDetachedItemCount());
    }
    journal.clear();
    // The ticket still runs, but does nothing (and touches no freed memory).
    EXPECT_EQ(1, invoker.Pump());
    EXPECT_TRUE(journal.empty());
    // Null in the round that destroyed the collection.
    if (collection) {
      // A later removal is posted afresh.
      collection->SetCount(1);
      collection->SetCount(0);
      journal.clear();
      EXPECT_EQ(1, invoker.Pump());
      EXPECT_EQ((Journal{"destroy c[0]"}), journal);
    }
  }
}

TEST(SkinCollectionTest, RefusingInvokerDestroysRemovedItemsAtOnce) {
  VexaTest::CPumpedInvoker invoker;
  invoker.SetAvailable(false);
  Journal journal;
  CSkinCollection collection("c");
  collection.SetThreadInvoker(&invoker);
  collection.SetFactory(new CJournalFactory(journal));
  collection.SetCount(1);
  journal.clear();
  collection.SetCount(0);
  // Searches for the entry instead of comparing the whole journal, so its place among the factory
  // calls is left open.
  EXPECT_NE(journal.end(), std::find(journal.begin(), journal.end(), "destroy c[0]"));
  EXPECT_EQ(0, collection.GetDetachedItemCount());
}

}  // namespace
