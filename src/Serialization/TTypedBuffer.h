#pragma once

#include "Serialization/IDataHolder.h"
#include "Serialization/TTypedValue.h"

namespace Vexa::Serialization {

class CIncrementalMemDataObject;
class CMemDataObject;

// The getters, setters and comparisons of a buffer that keeps one typed
// value with nested objects of kind O (CDataBuffer, CIncrementalDataBuffer).
// Getters answer false for another kind; every setter replaces what was
// stored. How a nested object is written is the buffer's own.
template <class O>
class TTypedBuffer : public virtual IValueHolder {
 public:
  TTypedBuffer(const TTypedBuffer&) = delete;
  TTypedBuffer& operator=(const TTypedBuffer&) = delete;

  int GetType() const { return m_value.GetType(); }
  const TTypedValue<O>& GetValue() const { return m_value; }

  bool GetObject(IDeSerialize& object) const override;
  bool GetData(unsigned char*& data, int& size) const override;
  bool GetString(char*& text) const override;
  bool GetDouble(double& value) const override;
  bool GetFloat(float& value) const override;
  bool GetInt(int& value) const override;
  bool GetBool(bool& value) const override;

  // False (buffer left empty) for a negative size or a null block of positive size.
  bool SetData(const void* data, int size) override;
  bool SetString(const char* text) override;
  bool SetDouble(double value) override;
  bool SetFloat(float value) override;
  bool SetInt(int value) override;
  bool SetBool(bool value) override;

  // False unless the stored kind is the one compared with.
  bool IsEqual(const void* data, int size) const;
  bool IsEqual(const char* text) const;
  bool IsEqual(double value) const;
  bool IsEqual(float value) const;
  bool IsEqual(int value) const;
  bool IsEqual(bool value) const;

 protected:
  TTypedBuffer();  // out of line: the held value needs O complete
  ~TTypedBuffer() override;

  TTypedValue<O> m_value;
};

extern template class TTypedBuffer<CMemDataObject>;
extern template class TTypedBuffer<CIncrementalMemDataObject>;

}  // namespace Vexa::Serialization
