#pragma once

#include "Core/TIdentifier.h"
#include "Serialization/IDataHolder.h"
#include "Serialization/ITypeSerializable.h"
#include "Serialization/TTypedBuffer.h"

namespace Vexa::Serialization {

// One typed value of a memory data object: empty, a nested memory data object,
// a bool, int, float, double, text or binary block. Getters answer false for
// another kind; every setter replaces what was stored.
//
// Stored form: "type" (int, the kind code of EDataType) and "value" (the
// nested object for kind 0, otherwise the bytes as binary data). Creatable
// through the object factory registry under its class identifier.
class CDataBuffer : public TTypedBuffer<CMemDataObject>,
                    public virtual IDataHolder,
                    public virtual ITypeSerializable {
 public:
  CDataBuffer();  // out of line: the held value needs CMemDataObject complete
  ~CDataBuffer() override;

  int GetSize() const { return m_value.GetSize(); }

  // The object's own result; what it wrote is kept either way.
  bool SetObject(const ISerialize& object) override;
  const char* GetTypeID() const override;

  bool Serialize(IWriteDataStream& stream) const override;
  // Checks what it reads: an unknown kind code, or a byte count that does not
  // fit the kind, leaves the buffer empty and answers false. A text stored
  // without its terminator gets one.
  bool DeSerialize(const IReadDataStream& stream) override;
};

}  // namespace Vexa::Serialization

VEXA_IDENTIFIER(Vexa::Serialization::CDataBuffer, "{7C2B9E14-5A3D-4F86-B1E7-2D94C6A0F358}")
