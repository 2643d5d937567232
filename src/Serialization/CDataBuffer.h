#pragma once

#include "Core/TIdentifier.h"
#include "Serialization/IDataHolder.h"
#include "Serialization/ITypeSerializable.h"
#include "Serialization/TTypedValue.h"

namespace Vexa {
namespace Serialization {

class CMemDataObject;

// One typed value of a memory data object: empty, a nested memory data object,
// a bool, int, float, double, text or binary block. Getters answer false for
// another kind; every setter replaces what was stored.
//
// Stored form: "type" (int, the kind code of EDataType) and "value" (the
// nested object for kind 0, otherwise the bytes as binary data). Creatable
// through the object factory registry under its class identifier.
class CDataBuffer : public virtual IDataHolder, public virtual ITypeSerializable {
 public:
  CDataBuffer();  // out of line: the held value needs CMemDataObject complete
  CDataBuffer(const CDataBuffer&) = delete;
  CDataBuffer& operator=(const CDataBuffer&) = delete;
  ~CDataBuffer() override;

  int GetType() const { return m_value.GetType(); }
  int GetSize() const { return m_value.GetSize(); }
  const TTypedValue<CMemDataObject>& GetValue() const { return m_value; }

  bool GetObject(IDeSerialize& object) const override;
  bool GetData(unsigned char*& data, int& size) const override;
  bool GetString(char*& text) const override;
  bool GetDouble(double& value) const override;
  bool GetFloat(float& value) const override;
  bool GetInt(int& value) const override;
  bool GetBool(bool& value) const override;

  // The object's own result; what it wrote is kept either way.
  bool SetObject(const ISerialize& object) override;
  // False (buffer left empty) for a negative size or a null block of positive size.
  bool SetData(const void* data, int size) override;
  bool SetString(const char* text) override;
  bool SetDouble(double value) override;
  bool SetFloat(float value) override;
  bool SetInt(int value) override;
  bool SetBool(bool value) override;

  // False unless the stored kind is the one compared with.
  virtual bool IsEqual(const void* data, int size) const;
  virtual bool IsEqual(const char* text) const;
  virtual bool IsEqual(double value) const;
  virtual bool IsEqual(float value) const;
  virtual bool IsEqual(int value) const;
  virtual bool IsEqual(bool value) const;
  const char* GetTypeID() const override;

  bool Serialize(IWriteDataStream& stream) const override;
  // Checks what it reads: an unknown kind code, or a byte count that does not
  // fit the kind, leaves the buffer empty and answers false. A text stored
  // without its terminator gets one.
  bool DeSerialize(const IReadDataStream& stream) override;

 private:
  TTypedValue<CMemDataObject> m_value;
};

}  // namespace Serialization
}  // namespace Vexa

VEXA_IDENTIFIER(Vexa::Serialization::CDataBuffer, "{7C2B9E14-5A3D-4F86-B1E7-2D94C6A0F358}")
