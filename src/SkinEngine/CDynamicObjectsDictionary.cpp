/*
 * Keeps objects by identifier in one hash map and tells listeners when entries come and go. The
 * map entry's holder carries the ownership flag, so destroying a holder decides whether its object
 * dies too. Events run in the middle of an operation: the added event after the entry is complete,
 * the removed event while it is still present. Because a listener may change the map, Detach and
 * Remove look the identifier up a second time after notifying.
 */
#include "SkinEngine/CDynamicObjectsDictionary.h"

namespace Vexa::SkinEngine {

namespace {

using Map = CDynamicObjectsDictionary::Map;

// Both iterators walk the map itself, so objects and identifiers come in one order.
template <class TBase, class TMap>
class TMapWalk : public virtual TBase {
 public:
  // A new iterator stands at the end, so GoToFirst must come before the first GetCurrent.
  explicit TMapWalk(TMap& map) : m_pMap(&map), m_position(map.end()) {}
  bool IsEnd() const override { return m_position == m_pMap->end(); }
  void GoToEnd() override { m_position = m_pMap->end(); }
  void GoToFirst() override { m_position = m_pMap->begin(); }
  void Next() override {
    // Incrementing an end position is undefined, so Next at the end does nothing.
    if (!IsEnd()) ++m_position;
  }

 protected:
  TMap* m_pMap;
  decltype(std::declval<TMap&>().begin()) m_position;
};

class CObjectIterator : public TMapWalk<Containers::TIIterator<Runtime::IDynamicObject>, Map> {
 public:
  using TMapWalk::TMapWalk;
  // Dereferences the position unchecked: call it only while IsEnd is false.
  const Runtime::IDynamicObject* GetCurrent() const override { return m_position->second->Get(); }
  Runtime::IDynamicObject* GetCurrent() override { return m_position->second->Get(); }
};

class CConstObjectIterator
    : public TMapWalk<Containers::TIConstIterator<Runtime::IDynamicObject>, const Map> {
 public:
  using TMapWalk::TMapWalk;
  const Runtime::IDynamicObject* GetCurrent() const override { return m_position->second->Get(); }
};

class CIdIterator : public TMapWalk<Containers::TIConstValueIterator<const char*>, const Map> {
 public:
  using TMapWalk::TMapWalk;
  // Points into the key stored in the map, so the text lasts only as long as its entry.
  const char* GetCurrent() const override { return m_position->first.c_str(); }
};

}  // namespace

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log) : m_pLog(log) {}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary() { Clear(); }

void CDynamicObjectsDictionary::Clear() {
  // Take the entries out first: an owned object's destructor may look back
  // into this dictionary.
  Map entries;
  entries.swap(m_map);
  entries.clear();
}

bool CDynamicObjectsDictionary::Add(const char* id, Runtime::IDynamicObject* object, int owned) {
  // Wrapped before the duplicate check, so that leaving early also settles what happens to the
  // object.
  std::unique_ptr<Holder> holder(new Holder(object, owned));
  // A null identifier is stored as the empty one; Find, Remove and Detach ignore null, so such an
  // entry is reached with "".
  const std::string key(id ? id : "");
  // One lookup both tests for a duplicate and makes the slot. The slot starts with a null holder,
  // so a refused insert leaves the local holder untouched.
  auto inserted = m_map.emplace(key, nullptr);
  if (!inserted.second) {
    if (m_pLog) {
      const std::string text =
          "'" + key + "' : this object identifier already exists, use another identifier.";
      m_pLog->Log(0, text.c_str(), 0);
    }
    return false;  // the holder deletes an owned object
  }
  inserted.first->second = std::move(holder);
  // Passes the map's own copy of the key, and only once the holder is in place, so a listener can
  // already find the object.
  m_addedEvent.Notify(Entry{inserted.first->first.c_str(), object});
  return true;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Detach(const char* id, int& owned) {
  if (!id) return nullptr;
  auto found = m_map.find(id);
  if (found == m_map.end()) return nullptr;
  Runtime::IDynamicObject* object = found->second->Get();
  owned = found->second->GetOwned();
  m_removedEvent.Notify(Entry{id, object});
  found = m_map.find(id);  // a listener may have changed the map
  if (found != m_map.end()) {
    // Without this, erasing the holder would delete an owned object that is about to be returned.
    found->second->SetOwned(0);
    m_map.erase(found);
  }
  return object;
}

void CDynamicObjectsDictionary::Remove(const char* id) {
  if (!id) return;
  auto found = m_map.find(id);
  if (found == m_map.end()) return;
  m_removedEvent.Notify(Entry{id, found->second->Get()});
  found = m_map.find(id);
  // A listener has already removed the entry, so nothing is left to delete.
  if (found == m_map.end()) return;
  // Erase before deleting: the object's destructor must not find itself here.
  std::unique_ptr<Holder> holder = std::move(found->second);
  m_map.erase(found);
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::Find(const char* id) {
  if (!id) return nullptr;
  auto found = m_map.find(id);
  return found == m_map.end() ? nullptr : found->second->Get();
}

Containers::TIIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::CreateIterator() {
  return new CObjectIterator(m_map);
}

Containers::TIConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::CreateConstIterator() const {
  return new CConstObjectIterator(m_map);
}

Containers::TIConstValueIterator<const char*>* CDynamicObjectsDictionary::CreateIdIterator() const {
  return new CIdIterator(m_map);
}

Core::IMessageLog* CDynamicObjectsDictionary::SetMessageLog(Core::IMessageLog* log) {
  Core::IMessageLog* previous = m_pLog;
  m_pLog = log;
  return previous;
}

Core::IMessageLog* CDynamicObjectsDictionary::GetMessageLog() const { return m_pLog; }

Core::TIArgEventProvider<const ISkinDynamicObjectsDictionary::Entry&>&
CDynamicObjectsDictionary::GetObjectAddedEvent() {
  return m_addedEvent;
}

Core::TIArgEventProvider<const ISkinDynamicObjectsDictionary::Entry&>&
CDynamicObjectsDictionary::GetObjectRemovedEvent() {
  return m_removedEvent;
}

}  // namespace Vexa::SkinEngine
