/*
 * Gives one stored value typed getters, setters and comparisons by forwarding to m_value, mostly
 * with a kind tag such as eDataInt. The setter, getter and comparison of a type must name the same
 * tag, or a value written as one kind would be looked for as another. GetObject alone does more:
 * it hands the nested data object to the caller's object, which reads itself from it.
 */
#include "Serialization/TTypedBuffer.h"

#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/IDeSerialize.h"

namespace Vexa::Serialization {

template <class O>
TTypedBuffer<O>::TTypedBuffer() = default;
template <class O>
TTypedBuffer<O>::~TTypedBuffer() = default;

template <class O>
bool TTypedBuffer<O>::GetObject(IDeSerialize& object) const {
  // The kind is checked before the pointer, and a null nested object also gives false, so the
  // dereference below needs both tests.
  if (m_value.GetType() != eDataObject || !m_value.GetObject()) return false;
  // False can also come from the object's own reading, after it has already taken some values.
  return object.DeSerialize(*m_value.GetObject());
}
template <class O>
bool TTypedBuffer<O>::GetData(unsigned char*& data, int& size) const {
  return m_value.GetBlock(eDataBinary, data, size);
}
template <class O>
bool TTypedBuffer<O>::GetString(char*& text) const {
  return m_value.GetString(text);
}
template <class O>
bool TTypedBuffer<O>::GetDouble(double& value) const {
  return m_value.GetNumber(eDataDouble, value);
}
template <class O>
bool TTypedBuffer<O>::GetFloat(float& value) const {
  return m_value.GetNumber(eDataFloat, value);
}
template <class O>
bool TTypedBuffer<O>::GetInt(int& value) const {
  return m_value.GetNumber(eDataInt, value);
}
template <class O>
bool TTypedBuffer<O>::GetBool(bool& value) const {
  return m_value.GetBool(value);
}

template <class O>
bool TTypedBuffer<O>::SetData(const void* data, int size) {
  return m_value.SetBytes(eDataBinary, data, size);
}
template <class O>
bool TTypedBuffer<O>::SetString(const char* text) {
  return m_value.SetString(text);
}
template <class O>
bool TTypedBuffer<O>::SetDouble(double value) {
  return m_value.SetNumber(eDataDouble, value);
}
template <class O>
bool TTypedBuffer<O>::SetFloat(float value) {
  return m_value.SetNumber(eDataFloat, value);
}
template <class O>
bool TTypedBuffer<O>::SetInt(int value) {
  return m_value.SetNumber(eDataInt, value);
}
template <class O>
bool TTypedBuffer<O>::SetBool(bool value) {
  return m_value.SetBool(value);
}

template <class O>
bool TTypedBuffer<O>::IsEqual(const void* data, int size) const {
  return m_value.IsDataEqual(data, size);
}
// Without this overload a text argument would convert silently to bool and be compared as one.
template <class O>
bool TTypedBuffer<O>::IsEqual(const char* text) const {
  return m_value.IsStringEqual(text);
}
template <class O>
bool TTypedBuffer<O>::IsEqual(double value) const {
  return m_value.IsNumberEqual(eDataDouble, value);
}
template <class O>
bool TTypedBuffer<O>::IsEqual(float value) const {
  return m_value.IsNumberEqual(eDataFloat, value);
}
template <class O>
bool TTypedBuffer<O>::IsEqual(int value) const {
  return m_value.IsNumberEqual(eDataInt, value);
}
template <class O>
bool TTypedBuffer<O>::IsEqual(bool value) const {
  return m_value.IsBoolEqual(value);
}

// The member bodies are in this source file, so another data object class needs its own
// instantiation here to link.
template class TTypedBuffer<CMemDataObject>;
template class TTypedBuffer<CIncrementalMemDataObject>;

}  // namespace Vexa::Serialization
