#pragma once

#include <memory>
#include <unordered_map>

namespace Vexa::Core {

// The listener list behind CEventProvider and TArgEventProvider: entries in
// registration order, each with a busy flag so that a nested pass through the
// same provider never re-enters a listener that an outer pass is running.
//
// Removal and destruction are safe from inside a pass: an entry whose listener
// is executing is only marked removed and is unlinked by its pass once the call
// returns, and a provider destroyed mid-pass tells its passes through a flag
// that lives on the outermost pass's stack, so they stop walking freed entries.
//
// A long list (a parameter shown by thousands of widgets) keeps an index from
// listener to entries, so that removing one listener does not walk the list.
template <class TListener>
class TListenerList {
 public:
  TListenerList() = default;

  // Listeners register with one object; a copy of the owner starts with none.
  TListenerList(const TListenerList&) : TListenerList() {}
  TListenerList& operator=(const TListenerList&) { return *this; }

  ~TListenerList() {
    if (m_pDestroyed) *m_pDestroyed = true;
    while (m_pFirst) {
      Entry* next = m_pFirst->pNext;
      delete m_pFirst;
      m_pFirst = next;
    }
  }

  void Append(TListener* listener) {
    Entry* entry = new Entry{listener, m_pLast, nullptr, false, false};
    if (m_pIndex) {
      m_pIndex->emplace(listener, entry);
    } else if (m_count + 1 >= kIndexedLength) {
      MakeIndex();
      m_pIndex->emplace(listener, entry);
    }
    if (m_pLast)
      m_pLast->pNext = entry;
    else
      m_pFirst = entry;
    m_pLast = entry;
    ++m_count;
  }

  void Remove(TListener* listener) {
    if (m_pIndex) {
      auto range = m_pIndex->equal_range(listener);
      while (range.first != range.second) {
        Entry* entry = range.first->second;
        if (entry->busy) {
          entry->removed = true;  // its pass unlinks it when the call returns
          ++range.first;
        } else {
          range.first = m_pIndex->erase(range.first);
          Unlink(entry, false);
        }
      }
      return;
    }
    Entry* entry = m_pFirst;
    while (entry) {
      Entry* next = entry->pNext;
      if (entry->pListener == listener) {
        if (entry->busy)
          entry->removed = true;  // its pass unlinks it when the call returns
        else
          Unlink(entry);
      }
      entry = next;
    }
  }

  void Release(TListener*& listener, bool destroy) {
    if (!listener) return;
    Remove(listener);
    if (destroy) {
      // Null the variable first: the listener's destructor may reach it.
      TListener* doomed = listener;
      listener = nullptr;
      delete doomed;
    }
  }

  // Runs one pass, calling call(listener) for each idle entry. Returns false
  // when the list was destroyed during the pass; the caller must then touch
  // nothing of its own.
  template <class TCall>
  bool Run(TCall&& call) {
    bool destroyed = false;
    bool* pDestroyed = m_pDestroyed;
    const bool outermost = (pDestroyed == nullptr);
    if (outermost) {
      pDestroyed = &destroyed;
      m_pDestroyed = pDestroyed;
    }
    ++m_passDepth;

    Entry* entry = m_pFirst;
    while (entry) {
      if (entry->busy) {
        entry = entry->pNext;
        continue;
      }
      entry->busy = true;
      call(entry->pListener);
      if (*pDestroyed) return false;
      entry->busy = false;
      // Read the link only now: the call may have appended or removed entries.
      Entry* next = entry->pNext;
      if (entry->removed) Unlink(entry);
      entry = next;
    }

    --m_passDepth;
    if (outermost) m_pDestroyed = nullptr;
    return true;
  }

  // Number of passes currently running (nested passes included).
  int GetPassDepth() const { return m_passDepth; }

 private:
  struct Entry {
    TListener* pListener;
    Entry* pPrevious;
    Entry* pNext;
    bool busy;
    bool removed;
  };

  // Lists shorter than this are walked: an index would cost more than it saves.
  static constexpr int kIndexedLength = 16;
  using Index = std::unordered_multimap<TListener*, Entry*>;

  void MakeIndex() {
    m_pIndex.reset(new Index);
    for (Entry* entry = m_pFirst; entry; entry = entry->pNext) m_pIndex->emplace(entry->pListener, entry);
  }

  void Unlink(Entry* entry, bool indexed = true) {
    if (indexed && m_pIndex) {
      auto range = m_pIndex->equal_range(entry->pListener);
      for (; range.first != range.second; ++range.first)
        if (range.first->second == entry) {
          m_pIndex->erase(range.first);
          break;
        }
    }
    --m_count;
    if (entry->pPrevious)
      entry->pPrevious->pNext = entry->pNext;
    else
      m_pFirst = entry->pNext;
    if (entry->pNext)
      entry->pNext->pPrevious = entry->pPrevious;
    else
      m_pLast = entry->pPrevious;
    delete entry;
  }

  Entry* m_pFirst = nullptr;
  Entry* m_pLast = nullptr;
  int m_count = 0;  // entries linked, those marked removed included
  std::unique_ptr<Index> m_pIndex;
  int m_passDepth = 0;
  bool* m_pDestroyed = nullptr;  // set while a pass runs
};

}  // namespace Vexa::Core
