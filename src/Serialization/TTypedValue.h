#pragma once

#include <cstring>
#include <string>

namespace Vexa::Serialization {

// Kind codes of a stored value; they are part of the stored form of data buffers.
enum EDataType : int {
  eDataEmpty = -1,
  eDataObject = 0,
  eDataBool = 1,
  eDataInt = 2,
  eDataFloat = 3,
  eDataDouble = 4,
  eDataString = 5,
  eDataBinary = 6
};

// One typed value as both data buffer kinds keep it: a kind code, a byte count
// and either the bytes (array new) or an owned nested data object of kind O.
// Texts are stored with their terminator (size = length + 1); a null text is
// kind string with no bytes.
template <class O>
class TTypedValue {
 public:
  TTypedValue() = default;
  TTypedValue(const TTypedValue&) = delete;
  TTypedValue& operator=(const TTypedValue&) = delete;
  ~TTypedValue() { Free(); }

  int GetType() const { return m_type; }
  int GetSize() const { return m_size; }
  const unsigned char* GetBytes() const { return m_pBytes; }
  O* GetObject() const { return m_pObject; }

  void Free() {
    delete[] m_pBytes;
    m_pBytes = nullptr;
    delete m_pObject;
    m_pObject = nullptr;
    m_size = 0;
    m_type = eDataEmpty;
  }

  // Takes the object; its size is only a marker.
  void SetObject(O* object) {
    Free();
    m_pObject = object;
    m_type = eDataObject;
    m_size = 1;
  }

  // A copy of the bytes; false (and nothing stored) for a negative size or a
  // null block of positive size.
  bool SetBytes(int type, const void* data, int size) {
    Free();
    if (size < 0 || (size > 0 && !data)) return false;
    if (size > 0) {
      m_pBytes = new unsigned char[size];
      std::memcpy(m_pBytes, data, static_cast<size_t>(size));
    }
    m_size = size;
    m_type = type;
    return true;
  }

  bool SetString(const char* text) {
    if (!text) return SetBytes(eDataString, nullptr, 0);
    return SetBytes(eDataString, text, static_cast<int>(std::strlen(text)) + 1);
  }

  // Numbers are kept as their bytes; a bool as one byte 0 or 1.
  template <class T>
  bool SetNumber(int type, T value) {
    return SetBytes(type, &value, static_cast<int>(sizeof(T)));
  }
  bool SetBool(bool value) {
    const unsigned char byte = value ? 1 : 0;
    return SetBytes(eDataBool, &byte, 1);
  }

  template <class T>
  bool GetNumber(int type, T& value) const {
    if (m_type != type || m_size != static_cast<int>(sizeof(T)) || !m_pBytes) return false;
    std::memcpy(&value, m_pBytes, sizeof(T));
    return true;
  }
  bool GetBool(bool& value) const {
    if (m_type != eDataBool || m_size != 1 || !m_pBytes) return false;
    value = m_pBytes[0] != 0;
    return true;
  }

  // A new array copy of a block or text (null, size 0, when nothing is stored).
  bool GetBlock(int type, unsigned char*& data, int& size) const {
    if (m_type != type) return false;
    if (!m_pBytes || m_size <= 0) {
      data = nullptr;
      size = 0;
      return true;
    }
    data = new unsigned char[m_size];
    std::memcpy(data, m_pBytes, static_cast<size_t>(m_size));
    size = m_size;
    return true;
  }
  bool GetString(char*& text) const {
    unsigned char* data = nullptr;
    int size = 0;
    if (!GetBlock(eDataString, data, size)) return false;
    text = reinterpret_cast<char*>(data);
    return true;
  }

  // Numbers compare by bit pattern, so a value shared instead of copied is the
  // very value written (0.0 and -0.0 stay apart).
  template <class T>
  bool IsNumberEqual(int type, T value) const {
    T stored;
    return GetNumber(type, stored) && std::memcmp(&stored, &value, sizeof(T)) == 0;
  }
  bool IsBoolEqual(bool value) const {
    bool stored = false;
    return GetBool(stored) && stored == value;
  }
  // Two empty blocks are equal.
  bool IsDataEqual(const void* data, int size) const {
    if (m_type != eDataBinary) return false;
    const int own = m_pBytes ? m_size : 0;
    const int other = data ? size : 0;
    if (own != other) return false;
    return own <= 0 || std::memcmp(m_pBytes, data, static_cast<size_t>(own)) == 0;
  }
  // Two null texts are equal; a null text differs from the empty one.
  bool IsStringEqual(const char* text) const {
    if (m_type != eDataString) return false;
    const char* own = m_pBytes && m_size > 0 ? reinterpret_cast<const char*>(m_pBytes) : nullptr;
    if (!own || !text) return own == text;
    return std::strcmp(own, text) == 0;
  }

  // Installs bytes read from storage after checking that they fit the kind:
  // numbers need their exact width, an empty value no bytes, and a text is cut
  // at its first zero or given the terminator it lacks. False (nothing stored)
  // for an unknown kind or a count that does not fit.
  bool SetStoredBytes(int type, const unsigned char* data, int size) {
    Free();
    if (size < 0 || (size > 0 && !data)) return false;
    switch (type) {
      case eDataEmpty:
        return size == 0;
      case eDataBool:
        return size == 1 && SetBool(data[0] != 0);
      case eDataInt:
      case eDataFloat:
        return size == 4 && SetBytes(type, data, size);
      case eDataDouble:
        return size == 8 && SetBytes(type, data, size);
      case eDataString: {
        if (size == 0) return SetString(nullptr);
        const void* zero = std::memchr(data, 0, static_cast<size_t>(size));
        const size_t length = zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - data)
                                   : static_cast<size_t>(size);
        return SetString(std::string(reinterpret_cast<const char*>(data), length).c_str());
      }
      case eDataBinary:
        return SetBytes(type, data, size);
      default:
        return false;
    }
  }

 private:
  int m_size = 0;
  int m_type = eDataEmpty;
  unsigned char* m_pBytes = nullptr;  // array new
  O* m_pObject = nullptr;             // owned, kind object only
};

}  // namespace Vexa::Serialization
