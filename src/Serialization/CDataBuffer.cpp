/*
 * Keeps one typed value and moves it to and from a data stream. The kind decides the path: a
 * nested object goes through its own serialisation, other kinds travel as bytes under the same
 * "value" key.
 */
#include "Serialization/CDataBuffer.h"

#include "Serialization/CMemDataObject.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Serialization {

CDataBuffer::CDataBuffer() = default;
CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::SetObject(const ISerialize& object) {
  CMemDataObject* nested = new CMemDataObject();
  m_value.SetObject(nested);
  return object.Serialize(*nested);
}

const char* CDataBuffer::GetTypeID() const { return Core::GetIdentifier<CDataBuffer>(); }

bool CDataBuffer::Serialize(IWriteDataStream& stream) const {
  const bool typeWritten = stream.WriteInt("type", m_value.GetType());
  bool valueWritten;
  if (m_value.GetType() == eDataObject)
    valueWritten = m_value.GetObject() && stream.WriteObject("value", *m_value.GetObject());
  else
    valueWritten = stream.WriteData("value", m_value.GetBytes(), m_value.GetSize());
  return typeWritten && valueWritten;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream) {
  // Freed before the first read, so each failing return below leaves the buffer empty.
  m_value.Free();
  int type = eDataEmpty;
  if (!stream.ReadInt("type", type)) return false;
  if (type == eDataObject) {
    // Filled before it is handed over, so a failed read has to delete it here and leaves no
    // half-read object stored.
    CMemDataObject* nested = new CMemDataObject();
    if (!stream.ReadObject("value", *nested)) {
      delete nested;
      return false;
    }
    m_value.SetObject(nested);
    return true;
  }
  unsigned char* data = nullptr;
  int size = 0;
  const bool read = stream.ReadData("value", data, size);
  const bool stored = read && m_value.SetStoredBytes(type, data, size);
  // The array belongs to this method whether or not it was stored; after a failed read it may
  // still be null, which delete[] accepts.
  delete[] data;
  return stored;
}

}  // namespace Vexa::Serialization
