#pragma once

#include "Core/CEventProvider.h"
#include "Core/IDestroy.h"

namespace Vexa::Serialization {

class CIncrementalDataBuffer;

// A reference-counted holder of one snapshot value, through which neighbouring
// undo snapshots share a value that did not change. It starts with one
// reference; whoever shares it calls AddReference, whoever lets go calls
// Release, and the last Release destroys the holder with its value. Every
// change of the count notifies the holder's event provider (the last one just
// before the holder goes).
//
// The same counting shares other objects too (the shared skin models of the
// plug-in): given an owning holder of the object instead of a value.
class CSharedObjectHolder {
 public:
  // Takes the value (may be null).
  explicit CSharedObjectHolder(CIncrementalDataBuffer* object);
  // Takes the holder of any other object (may be null), deleted with this
  // one; an owning Core::TOwnership deletes its object then.
  explicit CSharedObjectHolder(Core::IVoid* object);
  CSharedObjectHolder(const CSharedObjectHolder&) = delete;
  CSharedObjectHolder& operator=(const CSharedObjectHolder&) = delete;

  void AddReference();
  // May destroy this holder: do not touch it afterwards.
  void Release();

  int GetReferenceCount() const { return m_references; }
  CIncrementalDataBuffer* GetObject() const { return m_pObject; }
  // The object of the second form, as its holder's pointer; null otherwise.
  void* GetSharedObject() const { return m_pShared ? m_pShared->GetPointer() : nullptr; }
  Core::IEventProvider& GetEventProvider() { return m_event; }

 private:
  ~CSharedObjectHolder();  // only the last Release destroys

  Core::CEventProvider m_event;
  CIncrementalDataBuffer* m_pObject;  // owned
  Core::IVoid* m_pShared;             // owned
  int m_references;
};

}  // namespace Vexa::Serialization
