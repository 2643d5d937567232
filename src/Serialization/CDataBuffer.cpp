#include "Serialization/CDataBuffer.h"

#include "Serialization/CMemDataObject.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa {
namespace Serialization {

CDataBuffer::CDataBuffer() = default;
CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::GetObject(IDeSerialize& object) const {
  if (m_value.GetType() != eDataObject || !m_value.GetObject()) return false;
  return object.DeSerialize(*m_value.GetObject());
}

bool CDataBuffer::GetData(unsigned char*& data, int& size) const {
  return m_value.GetBlock(eDataBinary, data, size);
}
bool CDataBuffer::GetString(char*& text) const { return m_value.GetString(text); }
bool CDataBuffer::GetDouble(double& value) const { return m_value.GetNumber(eDataDouble, value); }
bool CDataBuffer::GetFloat(float& value) const { return m_value.GetNumber(eDataFloat, value); }
bool CDataBuffer::GetInt(int& value) const { return m_value.GetNumber(eDataInt, value); }
bool CDataBuffer::GetBool(bool& value) const { return m_value.GetBool(value); }

bool CDataBuffer::SetObject(const ISerialize& object) {
  CMemDataObject* nested = new CMemDataObject();
  m_value.SetObject(nested);
  return object.Serialize(*nested);
}

bool CDataBuffer::SetData(const void* data, int size) { return m_value.SetBytes(eDataBinary, data, size); }
bool CDataBuffer::SetString(const char* text) { return m_value.SetString(text); }
bool CDataBuffer::SetDouble(double value) { return m_value.SetNumber(eDataDouble, value); }
bool CDataBuffer::SetFloat(float value) { return m_value.SetNumber(eDataFloat, value); }
bool CDataBuffer::SetInt(int value) { return m_value.SetNumber(eDataInt, value); }
bool CDataBuffer::SetBool(bool value) { return m_value.SetBool(value); }

bool CDataBuffer::IsEqual(const void* data, int size) const { return m_value.IsDataEqual(data, size); }
bool CDataBuffer::IsEqual(const char* text) const { return m_value.IsStringEqual(text); }
bool CDataBuffer::IsEqual(double value) const { return m_value.IsNumberEqual(eDataDouble, value); }
bool CDataBuffer::IsEqual(float value) const { return m_value.IsNumberEqual(eDataFloat, value); }
bool CDataBuffer::IsEqual(int value) const { return m_value.IsNumberEqual(eDataInt, value); }
bool CDataBuffer::IsEqual(bool value) const { return m_value.IsBoolEqual(value); }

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
  m_value.Free();
  int type = eDataEmpty;
  if (!stream.ReadInt("type", type)) return false;
  if (type == eDataObject) {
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
  delete[] data;
  return stored;
}

}  // namespace Serialization
}  // namespace Vexa
