/*
 * Saves and loads state as a version number followed by the derived class's data. Save and Load
 * share one order, header first, through WriteInt and ReadInt, whose fixed 24-byte form must stay
 * the same on both sides. Load records the version before it calls ReadFromStream, so that method
 * can choose a layout by GetFileVersion.
 */
#include "Sdk/DirectShow/CPersistStream.h"

#include <cstdio>

namespace VexaExt::DirectShow {

CPersistStream::CPersistStream(IUnknown* /*owner*/, HRESULT* /*result*/) {}

HRESULT STDMETHODCALLTYPE CPersistStream::IsDirty() { return m_fDirty ? S_OK : S_FALSE; }

HRESULT CPersistStream::SetDirty(BOOL dirty) {
  m_fDirty = dirty != FALSE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPersistStream::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  HRESULT hr = S_OK;
  const int version = ReadInt(stream, hr);
  if (FAILED(hr)) return hr;
  if (version < 0 || static_cast<DWORD>(version) > GetSoftwareVersion()) return VFW_E_INVALID_FILE_VERSION;
  m_dwFileVersion = static_cast<DWORD>(version);
  hr = ReadFromStream(stream);
  if (SUCCEEDED(hr)) m_fDirty = false;
  return hr;
}

HRESULT STDMETHODCALLTYPE CPersistStream::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  HRESULT hr = WriteInt(stream, static_cast<int>(GetSoftwareVersion()));
  if (FAILED(hr)) return hr;
  hr = WriteToStream(stream);
  if (FAILED(hr)) return hr;
  if (clearDirty) m_fDirty = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CPersistStream::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  const int body = SizeMax();
  size->QuadPart = static_cast<ULONGLONG>(body > 0 ? body : 0) + kHeaderBytes;
  return S_OK;
}

HRESULT WriteInt(IStream* stream, int value) {
  if (!stream) return E_POINTER;
  char text[32];
  // The padding counts the sign, and the space is the twelfth character: 5 becomes 00000000005 and
  // -5 becomes -0000000005. The longest int, -2147483648, fills the 11 places exactly.
  std::snprintf(text, sizeof(text), "%011d ", value);
  WCHAR wide[12];
  for (int i = 0; i < 12; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  ULONG written = 0;
  const HRESULT hr = stream->Write(wide, sizeof(wide), &written);
  if (FAILED(hr)) return hr;
  return written == sizeof(wide) ? S_OK : STG_E_MEDIUMFULL;
}

int ReadInt(IStream* stream, HRESULT& result) {
  if (!stream) {
    result = E_POINTER;
    return 0;
  }
  WCHAR wide[12];
  ULONG read = 0;
  result = stream->Read(wide, sizeof(wide), &read);
  if (FAILED(result)) return 0;
  // A short read can come with a success code, so the byte count is checked as well.
  if (read != sizeof(wide) || wide[11] != L' ') {
    result = VFW_E_INVALID_FILE_FORMAT;
    return 0;
  }
  // Eleven digits can reach 99999999999, beyond 32 bits, so the sum is kept in 64 and
  // range-checked at the end.
  long long value = 0;
  int i = 0;
  const bool negative = wide[0] == L'-';
  if (negative) i = 1;
  for (; i < 11; ++i) {
    if (wide[i] < L'0' || wide[i] > L'9') {
      result = VFW_E_INVALID_FILE_FORMAT;
      return 0;
    }
    value = value * 10 + (wide[i] - L'0');
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL || value < -0x80000000LL) {
    result = VFW_E_INVALID_FILE_FORMAT;
    return 0;
  }
  result = S_OK;
  return static_cast<int>(value);
}

}  // namespace VexaExt::DirectShow
