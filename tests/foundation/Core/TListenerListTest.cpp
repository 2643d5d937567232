/*
 * Exercises a listener list that may be changed, or even destroyed, while it is calling its
 * entries. Every test runs over several lengths, so that short lists and indexed long ones must
 * behave the same. A pass collects the ids it visits, and the order is compared with a list built
 * by hand. Removal works per listener and drops all its entries, while skipping a busy listener in
 * a nested pass works per entry.
 */
#include "Core/TListenerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Vexa::Core::TListenerList;

namespace {

struct SListener {
  int id;
};

// Lengths on both sides of the point where a list starts indexing its entries.
const int kLengths[] = {1, 3, 15, 16, 17, 40, 300};

// Makes one pass and returns the visited ids. The id is recorded before the extra action runs, so
// a listener that removes itself or others still appears in the result.
std::vector<int> RunOnce(TListenerList<SListener>& list, std::function<void(SListener*)> also = nullptr) {
  std::vector<int> order;
  list.Run([&](SListener* listener) {
    order.push_back(listener->id);
    if (also) also(listener);
  });
  return order;
}

std::vector<int> Ids(int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(i);
  return ids;
}

TEST(TListenerListTest, RemovingEveryOtherListenerKeepsTheOrderOfTheRest) {
  for (int length : kLengths) {
    SCOPED_TRACE(length);
    std::vector<SListener> listeners(length);
    TListenerList<SListener> list;
    for (int i = 0; i < length; ++i) {
      listeners[i].id = i;
      list.Append(&listeners[i]);
    }
    EXPECT_EQ(Ids(length), RunOnce(list));
    std::vector<int> kept;
    // Removes the odd ids from the back, so removal happens at many positions rather than always
    // at the front. For length 3 only id 1 goes, leaving 0 and 2.
    for (int i = length - 1; i >= 0; --i)
      if (i % 2) list.Remove(&listeners[i]);
    for (int i = 0; i < length; i += 2) kept.push_back(i);
    EXPECT_EQ(kept, RunOnce(list));
    // Appended again after its removal: it comes last.
    if (length > 1) {
      list.Append(&listeners[1]);
      kept.push_back(1);
      EXPECT_EQ(kept, RunOnce(list));
    }
  }
}

TEST(TListenerListTest, OneRemoveDropsEveryEntryOfAListenerInALongList) {
  for (int length : kLengths) {
    SCOPED_TRACE(length);
    std::vector<SListener> listeners(length);
    SListener repeated{-1};
    TListenerList<SListener> list;
    std::vector<int> expected;
    for (int i = 0; i < length; ++i) {
      listeners[i].id = i;
      list.Append(&listeners[i]);
      expected.push_back(i);
      // Scatters further entries of one listener through the list, after ids 0, 5, 10 and so on.
      // At length 40 that makes 8 entries for a single Remove to find.
      if (i % 5 == 0) list.Append(&repeated);
    }
    list.Remove(&repeated);
    // Removing null or a listener that was never added must change nothing.
    list.Remove(nullptr);
    SListener stranger{-2};
    list.Remove(&stranger);
    EXPECT_EQ(expected, RunOnce(list));
  }
}

TEST(TListenerListTest, ListenersRemovedDuringAPassAreSkippedAndTheRunningOneUnlinkedAfterItsCall) {
  for (int length : kLengths) {
    SCOPED_TRACE(length);
    std::vector<SListener> listeners(length);
    TListenerList<SListener> list;
    for (int i = 0; i < length; ++i) {
      listeners[i].id = i;
      list.Append(&listeners[i]);
    }
    // The middle listener removes itself and the last one.
    const int middle = length / 2;
    // For length 3 the middle is 1: it is called, removes itself and 2, and the pass ends with 0,
    // 1. For length 1 the middle is also the last, so the same listener is removed twice.
    std::vector<int> first = RunOnce(list, [&](SListener* listener) {
      if (listener->id != middle) return;
      list.Remove(listener);
      list.Remove(&listeners[length - 1]);
    });
    std::vector<int> expected = Ids(length);
    // The last listener is missing from the first pass only if it was removed before its turn.
    // When it is the running one, it has already been recorded.
    if (middle != length - 1) expected.pop_back();
    EXPECT_EQ(expected, first);
    expected.erase(std::find(expected.begin(), expected.end(), middle));
    EXPECT_EQ(expected, RunOnce(list));
  }
}

TEST(TListenerListTest, NestedPassSkipsTheRunningEntryButReachesItsOtherEntry) {
  for (int length : kLengths) {
    SCOPED_TRACE(length);
    std::vector<SListener> listeners(length);
    TListenerList<SListener> list;
    for (int i = 0; i < length; ++i) {
      listeners[i].id = i;
      list.Append(&listeners[i]);
    }
    list.Append(&listeners[0]);  // a second entry of the first listener
    std::vector<int> nested;
    bool fired = false;
    RunOnce(list, [&](SListener* listener) {
      // The extra action runs only for the first call of listener 0. The inner RunOnce has no
      // extra action, so it cannot nest further.
      if (listener->id != 0 || fired) return;
      fired = true;
      nested = RunOnce(list);
      // A listener removed while both its entries are busy or listed.
      list.Remove(listener);
    });
    // For length 3 the nested pass gives 1, 2, 0: the front entry is busy and skipped, but the
    // entry at the end is free. Afterwards both are gone, leaving 1, 2.
    std::vector<int> expected = Ids(length);
    expected.erase(expected.begin());  // the running entry
    expected.push_back(0);             // its second entry
    EXPECT_EQ(expected, nested);
    std::vector<int> after = Ids(length);
    after.erase(after.begin());
    EXPECT_EQ(after, RunOnce(list));
  }
}

TEST(TListenerListTest, ListDestroyedDuringAPassStopsItInALongList) {
  for (int length : kLengths) {
    SCOPED_TRACE(length);
    std::vector<SListener> listeners(length);
    auto* list = new TListenerList<SListener>;
    for (int i = 0; i < length; ++i) {
      listeners[i].id = i;
      list->Append(&listeners[i]);
    }
    int calls = 0;
    // Run reports false when the list died under it and must not touch the list again. At length 3
    // the second call deletes it, so the third listener is never reached.
    const bool finished = list->Run([&](SListener*) {
      if (++calls == (length + 1) / 2) delete list;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ((length + 1) / 2, calls);
  }
}

}  // namespace
