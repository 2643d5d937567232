#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "Containers/CTextKeyHash.h"
#include "Core/TArgEventProvider.h"
#include "Core/TOwnership.h"
#include "SkinEngine/ISkinDynamicObjectsDictionary.h"

namespace Vexa::SkinEngine {

// Identifier -> dynamic object, the dictionary a skin model keeps its objects
// in. Identifiers are compared exactly (case-sensitive); an entry added with
// ownership 1 is deleted when it is removed or the dictionary is cleared. A
// duplicate identifier is refused, with a message when a log is set, and the
// refused object is deleted when it was passed with ownership 1. Iterators
// (objects and identifiers walk in the same order) are owned by the caller
// and valid only while the dictionary is unchanged. One thread.
class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary {
 public:
  explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
  CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
  CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;
  ~CDynamicObjectsDictionary() override;

  // Deletes the owned objects and empties the map; notifies nothing.
  void Clear() override;
  bool Add(const char* id, Runtime::IDynamicObject* object, int owned) override;
  // Null or absent: null and owned unchanged. Otherwise owned receives the
  // entry's flag and the object belongs to the caller when it is 1.
  Runtime::IDynamicObject* Detach(const char* id, int& owned) override;
  void Remove(const char* id) override;
  Runtime::IDynamicObject* Find(const char* id) override;
  Containers::TIIterator<Runtime::IDynamicObject>* CreateIterator() override;
  Containers::TIConstIterator<Runtime::IDynamicObject>* CreateConstIterator() const override;
  Containers::TIConstValueIterator<const char*>* CreateIdIterator() const override;

  Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
  Core::IMessageLog* GetMessageLog() const override;
  Core::TIArgEventProvider<const Entry&>& GetObjectAddedEvent() override;
  Core::TIArgEventProvider<const Entry&>& GetObjectRemovedEvent() override;

  using Holder = Core::TOwnership<Runtime::IDynamicObject>;
  using Map = std::unordered_map<std::string, std::unique_ptr<Holder>, Containers::CTextKeyHash>;

 private:
  Map m_map;
  Core::IMessageLog* m_pLog;
  Core::TArgEventProvider<const Entry&> m_addedEvent;
  Core::TArgEventProvider<const Entry&> m_removedEvent;
};

}  // namespace Vexa::SkinEngine
