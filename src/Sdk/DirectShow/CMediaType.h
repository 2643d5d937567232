#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DirectShow {

// An AM_MEDIA_TYPE that owns its format block and its pUnk: copies are deep,
// destruction frees both. A fresh type is empty (GUID_NULL everywhere), with
// fixed-size samples of 1 byte.
class CMediaType : public AM_MEDIA_TYPE {
 public:
  CMediaType();
  explicit CMediaType(const GUID* majorType);
  // A copy of source; result (when given) tells whether the format block could be copied.
  CMediaType(const AM_MEDIA_TYPE& source, HRESULT* result = nullptr);
  CMediaType(const CMediaType& source);
  ~CMediaType();

  CMediaType& operator=(const CMediaType& source);
  CMediaType& operator=(const AM_MEDIA_TYPE& source);
  // Same major type, subtype, format type and format bytes.
  bool operator==(const CMediaType& other) const;
  bool operator!=(const CMediaType& other) const { return !(*this == other); }

  // Replaces this type by a copy of source: S_OK or E_OUTOFMEMORY (then empty).
  HRESULT Set(const AM_MEDIA_TYPE& source);
  bool IsValid() const { return !IsEqualGUID(majortype, GUID_NULL); }

  const GUID* Type() const { return &majortype; }
  void SetType(const GUID* type) { majortype = *type; }
  const GUID* Subtype() const { return &subtype; }
  void SetSubtype(const GUID* type) { subtype = *type; }
  const GUID* FormatType() const { return &formattype; }
  void SetFormatType(const GUID* type) { formattype = *type; }

  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
  // A zeroed format block of length bytes, replacing the old one; null when out of memory.
  BYTE* AllocFormatBuffer(ULONG length);
  // Resizes the format block, keeping its first bytes; null (and unchanged) when out of memory.
  BYTE* ReallocFormatBuffer(ULONG length);
  bool SetFormat(const BYTE* format, ULONG length);
  void ResetFormatBuffer();

  bool IsFixedSize() const { return bFixedSizeSamples != FALSE; }
  bool IsTemporalCompressed() const { return bTemporalCompression != FALSE; }
  ULONG GetSampleSize() const { return IsFixedSize() ? lSampleSize : 0; }
  void SetSampleSize(ULONG size);
  void SetVariableSize();
  void SetTemporalCompression(bool compressed) { bTemporalCompression = compressed; }

  // A GUID_NULL major type, subtype or format type stands for "any".
  bool IsPartiallySpecified() const;
  // Whether this type fits partial: every field partial specifies is equal here.
  bool MatchesPartial(const CMediaType* partial) const;

  // Back to the fresh state, freeing what was owned.
  void InitMediaType();
};

// The free functions over plain AM_MEDIA_TYPEs (enumerators hand these out).
// Frees the format block and releases pUnk, leaving the type's other fields.
void FreeMediaType(AM_MEDIA_TYPE& type);
// FreeMediaType, then frees the task-memory block of the type itself.
void DeleteMediaType(AM_MEDIA_TYPE* type);
// A task-memory copy of source (for IEnumMediaTypes::Next); null when out of memory.
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source);
// Deep copy into target (whose previous contents are not freed).
HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);

}  // namespace VexaExt::DirectShow
