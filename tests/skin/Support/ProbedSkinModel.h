#pragma once

#include <algorithm>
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
#include "SkinEngine/CSkinModel.h"

namespace SkinTest {

// The real skin model with probes: which identifiers it holds, and how many
// owned objects it keeps and has deleted.
class CProbedSkinModel : public Vexa::SkinEngine::CSkinModel {
 public:
  // The objects dictionary with its identifiers in sorted order.
  class CObjects {
   public:
    explicit CObjects(Vexa::SkinEngine::ISkinDynamicObjectsDictionary* objects) : m_pObjects(objects) {}
    bool Add(const char* id, Vexa::Runtime::IDynamicObject* object, int owned) {
      return m_pObjects->Add(id, object, owned);
    }
    Vexa::Runtime::IDynamicObject* Find(const char* id) { return m_pObjects->Find(id); }
    operator Vexa::Runtime::IDynamicObjectsDictionary&() { return *m_pObjects; }
    std::vector<std::string> Ids() const { return SortedIds(*m_pObjects); }

   private:
    Vexa::SkinEngine::ISkinDynamicObjectsDictionary* m_pObjects;
  };

  explicit CProbedSkinModel(Vexa::Core::IMessageLog* log = nullptr)
      : CSkinModel(nullptr, nullptr, log), m_objectsProbe(GetObjects()) {}
  ~CProbedSkinModel() override { Clear(); }

  void AddOwnedObject(Vexa::Core::IDestroy* holder) override {
    ++m_added;
    CSkinModel::AddOwnedObject(new CCountedHolder(holder, &m_deletedOwned));
  }

  static std::vector<std::string> SortedIds(const Vexa::Runtime::IDynamicObjectsDictionary& objects) {
    std::vector<std::string> ids;
    std::unique_ptr<Vexa::Containers::TIConstValueIterator<const char*>> walk(objects.CreateIdIterator());
    for (walk->GoToFirst(); !walk->IsEnd(); walk->Next()) ids.push_back(walk->GetCurrent());
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  CObjects& Objects() { return m_objectsProbe; }
  // Owned objects kept now.
  int OwnedCount() const { return m_added - m_deletedOwned; }
  // How many owned objects Clear has deleted so far.
  int DeletedOwnedCount() const { return m_deletedOwned; }

 private:
  // Counts the deletion after the held object is gone.
  class CCountedHolder : public virtual Vexa::Core::IDestroy {
   public:
    CCountedHolder(Vexa::Core::IDestroy* holder, int* deleted) : m_pHolder(holder), m_pDeleted(deleted) {}
    ~CCountedHolder() override {
      delete m_pHolder;
      ++*m_pDeleted;
    }

   private:
    Vexa::Core::IDestroy* m_pHolder;
    int* m_pDeleted;
  };

  CObjects m_objectsProbe;
  int m_added = 0;
  int m_deletedOwned = 0;
};

// A parameter that reports its destruction.
class CTrackedParam : public Vexa::DataModel::Objects::CCaptureParam {
 public:
  explicit CTrackedParam(std::function<void()> onDestroyed) : m_onDestroyed(std::move(onDestroyed)) {}
  ~CTrackedParam() override { m_onDestroyed(); }

 private:
  std::function<void()> m_onDestroyed;
};

// A collection with a plain count that reports its destruction.
class CFakeCollection : public virtual Vexa::DataModel::ICollection {
 public:
  explicit CFakeCollection(int* destroyed = nullptr) : m_pDestroyed(destroyed) {}
  ~CFakeCollection() override {
    if (m_pDestroyed) ++*m_pDestroyed;
  }
  int GetCount() const override { return m_count; }
  void SetCount(int count) override { m_count = count; }
  void Disconnect() override {}
  Vexa::Core::TIArgEventProvider<int>& GetItemsChangingEvent() const override { return m_changing; }
  Vexa::Core::IEventProvider& GetItemsChangedEvent() const override { return m_changed; }

 private:
  int* m_pDestroyed;
  int m_count = 0;
  mutable Vexa::Core::TArgEventProvider<int> m_changing;
  mutable Vexa::Core::CEventProvider m_changed;
};

}  // namespace SkinTest
