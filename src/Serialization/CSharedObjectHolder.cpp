/*
 * Counts the references to one owned value or shared object, and deletes both it and itself when
 * none remain.
 */
#include "Serialization/CSharedObjectHolder.h"

#include "Serialization/CIncrementalMemDataObject.h"

namespace Vexa::Serialization {

CSharedObjectHolder::CSharedObjectHolder(CIncrementalDataBuffer* object)
    : m_pObject(object), m_pShared(nullptr), m_references(1) {}

CSharedObjectHolder::CSharedObjectHolder(Core::IVoid* object)
    : m_pObject(nullptr), m_pShared(object), m_references(1) {}

CSharedObjectHolder::~CSharedObjectHolder() {
  // Each constructor nulls the pointer it does not take, so at most one of these deletes has an
  // effect.
  delete m_pObject;
  delete m_pShared;
}

void CSharedObjectHolder::AddReference() {
  ++m_references;
  m_event.Notify();
}

void CSharedObjectHolder::Release() {
  --m_references;
  m_event.Notify();
  if (m_references <= 0) delete this;
}

}  // namespace Vexa::Serialization
