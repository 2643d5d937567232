/*
 * Keeps a skin's objects in memory for tests of publishing code and makes their destruction
 * observable. The model has a dictionary of named objects, where a holder for each entry decides
 * whether the object is deleted with it, and a separate list of owned objects that are deleted in
 * any case. A counter in the model, a callback in the parameter and a caller's int in the
 * collection tell a test what has been destroyed.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/CEventProvider.h"
#include "Core/IMessageLog.h"
#include "Core/TArgEventProvider.h"
#include "Core/TOwnership.h"
#include "DataModel/ICollection.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "SkinEngine/ISkinModel.h"

namespace SkinTest {

// The dictionary behaviour the publishing helpers rely on: a taken identifier
// is refused with the model's message and a refused owned object is deleted.
class CFakeObjectsDictionary : public virtual Vexa::SkinEngine::ISkinDynamicObjectsDictionary {
 public:
  using IDynamicObject = Vexa::Runtime::IDynamicObject;

  explicit CFakeObjectsDictionary(Vexa::Core::IMessageLog* log) : m_pLog(log) {}
  ~CFakeObjectsDictionary() override { Clear(); }

  // Drops all entries without a removed event, unlike Remove and Detach.
  void Clear() override { m_entries.clear(); }

  bool Add(const char* id, IDynamicObject* object, int owned) override {
    // Wrapped before the id is checked, so the early return destroys the holder and an owned
    // object with it. After a false result the caller must not use such a pointer.
    std::unique_ptr<Holder> holder(new Holder(object, owned));
    if (m_entries.count(id)) {
      if (m_pLog) {
        const std::string text =
            "'" + std::string(id) + "' : this object identifier already exists, use another identifier.";
        m_pLog->Log(0, text.c_str(), 0);
      }
      return false;
    }
    auto inserted = m_entries.emplace(id, std::move(holder)).first;
    // Sent after the insertion, so a listener can already find the object. The id points at the
    // map's own key, which stays put as long as the entry exists, not at the caller's text.
    m_addedEvent.Notify(Entry{inserted->first.c_str(), object});
    return true;
  }

  // Hands the object back together with its ownership flag, so the caller takes over the duty to
  // delete it. For a null or unknown id the result is null and the flag is left as it was.
  IDynamicObject* Detach(const char* id, int& owned) override {
    auto found = id ? m_entries.find(id) : m_entries.end();
    if (found == m_entries.end()) return nullptr;
    IDynamicObject* object = found->second->Get();
    owned = found->second->GetOwned();
    m_removedEvent.Notify(Entry{id, object});
    // Without this, erasing the entry would delete the owned object that is about to be returned.
    found->second->SetOwned(0);
    m_entries.erase(found);
    return object;
  }

  // Ignores a null or unknown id. The event goes out before the erase, while an owned object is
  // still alive for the listeners.
  void Remove(const char* id) override {
    auto found = id ? m_entries.find(id) : m_entries.end();
    if (found == m_entries.end()) return;
    m_removedEvent.Notify(Entry{id, found->second->Get()});
    m_entries.erase(found);
  }

  IDynamicObject* Find(const char* id) override {
    if (!id) return nullptr;
    auto found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : found->second->Get();
  }

  // The helpers walk no dictionary.
  Vexa::Containers::TIIterator<IDynamicObject>* CreateIterator() override { return nullptr; }
  Vexa::Containers::TIConstIterator<IDynamicObject>* CreateConstIterator() const override { return nullptr; }
  Vexa::Containers::TIConstValueIterator<const char*>* CreateIdIterator() const override { return nullptr; }

  // Returns the former log so that a caller can put it back later.
  Vexa::Core::IMessageLog* SetMessageLog(Vexa::Core::IMessageLog* log) override {
    Vexa::Core::IMessageLog* previous = m_pLog;
    m_pLog = log;
    return previous;
  }
  Vexa::Core::IMessageLog* GetMessageLog() const override { return m_pLog; }
  Vexa::Core::TIArgEventProvider<const Entry&>& GetObjectAddedEvent() override { return m_addedEvent; }
  Vexa::Core::TIArgEventProvider<const Entry&>& GetObjectRemovedEvent() override { return m_removedEvent; }

  // The ids come in the map's sorted order, not in the order of adding.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& entry : m_entries) ids.push_back(entry.first);
    return ids;
  }

 private:
  using Holder = Vexa::Core::TOwnership<IDynamicObject>;
  Vexa::Core::IMessageLog* m_pLog;
  std::map<std::string, std::unique_ptr<Holder>> m_entries;
  Vexa::Core::TArgEventProvider<const Entry&> m_addedEvent;
  Vexa::Core::TArgEventProvider<const Entry&> m_removedEvent;
};

// A skin model reduced to its dictionary and its owned objects; Clear empties
// the dictionary first, then deletes the owned objects in the order they came.
class CFakeSkinModel : public Vexa::SkinEngine::ISkinModel {
 public:
  explicit CFakeSkinModel(Vexa::Core::IMessageLog* log = nullptr) : m_objects(log) {}
  ~CFakeSkinModel() override { Clear(); }

  // The model deletes the holder in Clear, so the same pointer must not be added twice.
  void AddOwnedObject(Vexa::Core::IDestroy* holder) override { m_owned.push_back(holder); }
  Vexa::SkinEngine::ISkinDynamicObjectsDictionary* GetObjects() override { return &m_objects; }
  const Vexa::SkinEngine::ISkinDynamicObjectsDictionary* GetObjects() const override { return &m_objects; }

  // May be called repeatedly: the list is emptied, so the destructor's call deletes nothing again,
  // while the count of deleted objects keeps growing.
  void Clear() {
    m_objects.Clear();
    for (Vexa::Core::IDestroy* holder : m_owned) {
      delete holder;
      ++m_deletedOwned;
    }
    m_owned.clear();
  }

  CFakeObjectsDictionary& Objects() { return m_objects; }
  int OwnedCount() const { return static_cast<int>(m_owned.size()); }
  // How many owned objects Clear has deleted so far.
  int DeletedOwnedCount() const { return m_deletedOwned; }

 private:
  CFakeObjectsDictionary m_objects;
  std::vector<Vexa::Core::IDestroy*> m_owned;
  int m_deletedOwned = 0;
};

// A parameter that reports its destruction.
class CTrackedParam : public Vexa::DataModel::Objects::CCaptureParam {
 public:
  explicit CTrackedParam(std::function<void()> onDestroyed) : m_onDestroyed(std::move(onDestroyed)) {}
  // Runs before the base class is destroyed. The callback must not be empty, because calling an
  // empty std::function throws, and an exception leaving a destructor ends the program.
  ~CTrackedParam() override { m_onDestroyed(); }

 private:
  std::function<void()> m_onDestroyed;
};

// A collection with a plain count that reports its destruction.
class CFakeCollection : public virtual Vexa::DataModel::ICollection {
 public:
  // The counter is optional, but if given it must outlive the collection.
  explicit CFakeCollection(int* destroyed = nullptr) : m_pDestroyed(destroyed) {}
  ~CFakeCollection() override {
    if (m_pDestroyed) ++*m_pDestroyed;
  }
  int GetCount() const override { return m_count; }
  // Only stores the number and raises neither event.
  void SetCount(int count) override { m_count = count; }
  void Disconnect() override {}
  Vexa::Core::TIArgEventProvider<int>& GetItemsChangingEvent() const override { return m_changing; }
  Vexa::Core::IEventProvider& GetItemsChangedEvent() const override { return m_changed; }

 private:
  int* m_pDestroyed;
  int m_count = 0;
  // Mutable because the const getters hand out references that can be changed.
  mutable Vexa::Core::TArgEventProvider<int> m_changing;
  mutable Vexa::Core::CEventProvider m_changed;
};

}  // namespace SkinTest
