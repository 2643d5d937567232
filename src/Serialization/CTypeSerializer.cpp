#include "Serialization/CTypeSerializer.h"

namespace Vexa::Serialization {

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const {
  if (!stream.WriteBool("isNull", m_pObject == nullptr)) return false;
  if (!m_pObject) return true;
  const char* type = m_pObject->GetTypeID();
  // Without a class identifier the record could never be read back.
  if (!type) return false;
  if (!stream.WriteString("type", type)) return false;
  return stream.WriteObject("content", *m_pObject);
}

}  // namespace Vexa::Serialization
