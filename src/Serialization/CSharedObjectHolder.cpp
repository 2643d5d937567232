#include "Serialization/CSharedObjectHolder.h"

#include "Serialization/CIncrementalMemDataObject.h"

namespace Vexa {
namespace Serialization {

CSharedObjectHolder::CSharedObjectHolder(CIncrementalDataBuffer* object)
    : m_pObject(object), m_references(1) {}

CSharedObjectHolder::~CSharedObjectHolder() { delete m_pObject; }

void CSharedObjectHolder::AddReference() {
  ++m_references;
  m_event.Notify();
}

void CSharedObjectHolder::Release() {
  --m_references;
  m_event.Notify();
  if (m_references <= 0) delete this;
}

}  // namespace Serialization
}  // namespace Vexa
